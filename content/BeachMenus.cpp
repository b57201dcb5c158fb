#include "content/BeachMenus.h"

#include <utility>

#include "buildings/BuildingGlobalController.h"
#include "buildings/NearestAviableBuildingRouteManager.h"
#include "buildings/NearestMoneyRouteManager.h"
#include "content/FeedbackToggles.h"
#include "content/Palette.h"
#include "content/UiBuild.h"
#include "economy/MoneyParticlesUI.h"
#include "economy/MoneyTextUI.h"
#include "interface/ButtonSetObjectActive.h"
#include "interface/KeyShortcut.h"
#include "interface/MenuController.h"
#include "interface/RestartButton.h"
#include "interface/SettingsCloseButton.h"
#include "interface/SettingsOpenButton.h"
#include "platform/core/Scene.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw::content {

namespace pal = palette;

namespace {

constexpr float kWindowWidth = 400;
constexpr float kRowHeight = 72;
constexpr float kRowGap = 14;

Image& AddPanelImage(GameObject& o, Color color, bool takesHits = false) {
  auto& image = o.AddComponent<Image>();
  image.sprite = sprites::kPanel;
  image.color = color;
  image.raycastTarget = takesHits;
  return image;
}

// A wide button of the menu's window with a bold caption.
Button& MenuButton(Scene& scene, GameObject& window, const char* name, const char* caption, float y, Color color) {
  GameObject& o = scene.CreateObject(name, &window);
  AddRect(o, {0.5f, 1}, {kWindowWidth - 64, kRowHeight}, {0, y}, {0.5f, 1});
  auto& background = AddPanelImage(o, color, true);
  auto& button = o.AddComponent<Button>();
  button.targetGraphic = &background;
  AddText(o, "Label", caption, 34, pal::kPanelText, {0.5f, 0.5f}, {kWindowWidth - 64, kRowHeight});
  return button;
}

// Two white bars: the pause sign, on the HUD's settings button.
void PauseSign(Scene& scene, GameObject& parent) {
  for (float x : {-8.0f, 8.0f}) {
    GameObject& bar = scene.CreateObject("Bar", &parent);
    AddRect(bar, {0.5f, 0.5f}, {9, 26}, {x, 0});
    auto& image = bar.AddComponent<Image>();
    image.color = pal::kPanelText;
    image.raycastTarget = false;
  }
}

}  // namespace

void BuildSettingsMenu(Scene& scene, GameObject& hudCanvas) {
  // The HUD's button, on the balance's row between it and the safety bar, clear of the hints below.
  GameObject& open = scene.CreateObject("SettingsButton", &hudCanvas);
  AddRect(open, {0, 1}, {56, 56}, {212, -24}, {0, 1});
  auto& openBackground = AddPanelImage(open, pal::kPanel, true);
  auto& openButton = open.AddComponent<Button>();
  openButton.targetGraphic = &openBackground;
  PauseSign(scene, open);

  GameObject& canvasObject = MakeCanvas(scene, "SettingsMenu");
  canvasObject.GetComponent<Canvas>()->sortingOrder = 50;  // over every other panel
  // The whole screen dims and takes the presses, so nothing under the menu can be touched.
  GameObject& panel = scene.CreateObject("SettingsPanel", &canvasObject);
  panel.AddComponent<RectTransform>().StretchToParent();
  auto& backdrop = panel.AddComponent<Image>();
  backdrop.color = pal::kMenuBackdrop;
  backdrop.raycastTarget = true;
  panel.AddComponent<MenuController>();

  const float rows = 6;  // the four toggles, restart and resume
  const float windowHeight = 120 + rows * (kRowHeight + kRowGap) + 24;
  GameObject& window = scene.CreateObject("Window", &panel);
  AddRect(window, {0.5f, 0.5f}, {kWindowWidth, windowHeight}, {0, 0});
  AddPanelImage(window, pal::kMenuWindow, true);
  Label& title = AddText(window, "Title", "<b>Paused</b>", 48, pal::kPanelText, {0.5f, 1}, {kWindowWidth, 100});
  title.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -56};

  // The sound, music and vibration toggles, a row each.
  float y = -120;
  const std::pair<const char*, FeedbackToggle> toggles[] = {{kSoundButtonSlot, FeedbackToggle::Sound},
                                                            {kMusicButtonSlot, FeedbackToggle::Music},
                                                            {kHapticButtonSlot, FeedbackToggle::Vibration},
                                                            {kHintsButtonSlot, FeedbackToggle::Hints}};
  for (const auto& [slot, kind] : toggles) {
    GameObject& holder = scene.CreateObject(slot, &window);
    AddRect(holder, {0.5f, 1}, {kWindowWidth - 64, kRowHeight}, {0, y}, {0.5f, 1});
    BuildFeedbackToggle(scene, holder, kind, (kRowHeight - kFeedbackToggleSize.y) / 2);
    y -= kRowHeight + kRowGap;
  }

  Button& restart = MenuButton(scene, window, "RestartButton", "<b>New game</b>", y, pal::kMenuButton);
  restart.gameObject().AddComponent<RestartButton>();
  y -= kRowHeight + kRowGap;
  Button& resume = MenuButton(scene, window, "ResumeButton", "<b>Resume</b>", y, pal::kMenuDefaultButton);
  resume.isDefault = true;  // Enter or Space resumes
  resume.gameObject().AddComponent<SettingsCloseButton>();
  // Closing is the scene's own wiring, so nothing that clears code listeners can take it away.
  resume.onClick.SubscribeScene([panelRef = Ref<GameObject>(&panel)] {
    if (GameObject* p = panelRef.Get()) p->SetActive(false);
  });

  open.AddComponent<SettingsOpenButton>();
  open.AddComponent<ButtonSetObjectActive>().objectToActivate = &panel;
  panel.SetActive(false);

  // Escape closes the menu when it is open (its resume button can be clicked), else opens it.
  auto& escape = scene.CreateObject("EscapeKey").AddComponent<KeyShortcut>();
  escape.key = Key::Escape;
  escape.buttons = {&resume, &openButton};
}

void BuildMoneyFeedback(GameObject& moneyPanel, GameObject& balance, GameObject& coinIcon) {
  Scene& scene = moneyPanel.scene();
  // A short swell of the whole panel on every change of the balance.
  auto& pulse = moneyPanel.AddComponent<LegacyAnimation>();
  pulse.playAutomatically = false;
  AnimationClip clip;
  clip.name = "MoneyPulse";
  clip.length = 0.24f;
  clip.curves.push_back(
      {ClipProperty::UniformScale, AnimationCurve({{0, 1, 0, 0}, {0.08f, 1.12f, 0, 0}, {0.24f, 1, 0, 0}})});
  pulse.AddClip(std::move(clip));
  auto& text = balance.AddComponent<MoneyTextUI>();
  text.format = "<b>{0}</b>";
  text._animation = &pulse;

  // Gold sparks fly out of the coin when money comes in; slower white glints when it is spent.
  auto burst = [&](const char* name, Color color, float speed) -> ParticleEffect& {
    GameObject& o = scene.CreateObject(name, &coinIcon);
    o.AddComponent<RectTransform>().StretchToParent();
    auto& p = o.AddComponent<ParticleEffect>();
    p.interfaceSpace = true;
    p.playOnAwake = false;
    p.loop = false;
    p.duration = 0.05f;
    p.emissionRate = 0;
    p.burstCount = 12;
    p.maxParticles = 32;  // within what an effect holds from the start: a burst allocates nothing
    p.lifetime = 0.55f;
    p.startSpeed = speed;
    p.startSize = 10;
    p.color = color;
    return p;
  };
  auto& particles = moneyPanel.AddComponent<MoneyParticlesUI>();
  particles.particleIn = &burst("MoneyInBurst", pal::kGold, 260);
  particles.particleOut = &burst("MoneyOutBurst", pal::kGlint, 160);
}

void BuildGuidance(Scene& scene, GameObject& lifeguard) {
  auto* registry = scene.FindObjectOfType<BuildingGlobalController>(true);
  GameObject& guidance = scene.CreateObject("Guidance");
  auto& buildings = guidance.AddComponent<NearestAviableBuildingRouteManager>();
  buildings.playerTrans = &lifeguard;
  buildings.buildGlobalController = registry;
  auto& money = guidance.AddComponent<NearestMoneyRouteManager>();
  money.playerTrans = &lifeguard;
  money.buildGlobalController = registry;
}

}  // namespace tw::content
