#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"

namespace tw {

class Button;
class GameObject;
class Image;
class Label;

// One hero level as the tutorial's popup describes it.
struct UpgradeInfo {
  std::string name;
  int capacity = 0;
  std::string icon;
};

// The tutorial layer of the shop's hero page: while the tutorial runs it puts one button in place
// of the page's content; pressing it brings the content back and grants the first hero level.
class PlayerTutorialUpgradeUI : public Component,
                                public SceneInstance<PlayerTutorialUpgradeUI, InstancePolicy::FirstWins> {
 public:
  static constexpr const char* kNoInfoError = "PlayerTutorialUpgradeUI: no upgrade info at index {} (of {})";

  std::vector<Ref<GameObject>> contentToShow;
  std::vector<Ref<GameObject>> contentToHide;
  Ref<GameObject> alwaysHide;
  Ref<Button> btnToFinishTutorial;
  std::vector<Ref<GameObject>> upgradeWindow;
  Ref<Label> upgradeName;
  Ref<Label> capacityText;
  Ref<Image> icon;
  std::vector<UpgradeInfo> upgradeInfos;
  Event<> OnTutorialButtonPressed;

  void ShowTutorialUpgradeUI();
  void ShowUpgradePopUp(int upgradeIndex);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Finish();
  void ClosePopUp();

  Subscription finish_;
  Subscription close_;
};

}  // namespace tw
