/*
 * Builds a settings toggle as a button carrying two labels, one for each state, and adds the
 * component that matches the requested kind. That component receives both labels and owns the
 * setting; the builder keeps no state of its own.
 */
#include "content/FeedbackToggles.h"

#include <string>

#include "content/Palette.h"
#include "content/UiBuild.h"
#include "feedback/HapticButton.h"
#include "interface/ButtonOnClickEventCaller.h"
#include "interface/HintsButton.h"
#include "interface/MusicButton.h"
#include "interface/SoundButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw::content {

GameObject& BuildFeedbackToggle(Scene& scene, GameObject& parent, FeedbackToggle kind, float top) {
  // The last branch takes whatever is left, so a new kind would be labelled "Hints" here and get
  // no component from the switch below until both are extended.
  const char* name = kind == FeedbackToggle::Sound       ? "Sound"
                     : kind == FeedbackToggle::Music     ? "Music"
                     : kind == FeedbackToggle::Vibration ? "Vibration"
                                                         : "Hints";
  GameObject& o = scene.CreateObject(std::string(name) + "Toggle", &parent);
  // The y axis points up, hence the minus: a `top` of 80 puts the button's upper edge 80 below the
  // parent's. Stacked toggles need steps of more than 64, the button's height.
  AddRect(o, {0.5f, 1}, kFeedbackToggleSize, {0, -top}, {0.5f, 1});
  auto& background = o.AddComponent<Image>();
  background.sprite = sprites::kPanel;
  background.color = palette::kMenuButton;  // a button on the menu's window, like its others
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &background;
  // Both states are written out, so the setting reads without knowing an icon.
  GameObject& on =
      AddText(o, "On", std::string(name) + ": on", 28, palette::kPanelText, {0.5f, 0.5f}, kFeedbackToggleSize)
          .gameObject();
  // Both labels fill the same rect and neither is hidden here, so they would overlap without the
  // toggle component choosing between them.
  GameObject& off =
      AddText(o, "Off", std::string(name) + ": off", 28, palette::kPanelText, {0.5f, 0.5f}, kFeedbackToggleSize)
          .gameObject();
  // The toggle before the caller: the click cue and tap then follow the new setting.
  switch (kind) {
    case FeedbackToggle::Sound: {
      auto& t = o.AddComponent<SoundButton>();
      t.imageOn = &on;
      t.imageOff = &off;
      break;
    }
    case FeedbackToggle::Music: {
      auto& t = o.AddComponent<MusicButton>();
      t.imageOn = &on;
      t.imageOff = &off;
      break;
    }
    case FeedbackToggle::Vibration: {
      auto& t = o.AddComponent<HapticButton>();
      t.imageOn = &on;
      t.imageOff = &off;
      break;
    }
    case FeedbackToggle::Hints: {
      auto& t = o.AddComponent<HintsButton>();
      t.imageOn = &on;
      t.imageOff = &off;
      break;
    }
  }
  o.AddComponent<ButtonOnClickEventCaller>();
  return o;
}

}  // namespace tw::content
