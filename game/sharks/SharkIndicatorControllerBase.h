#pragma once
#include <string>
#include <vector>

#include "interface/DrowningNPCUIDirectionIndicatorController.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;
class Image;
class Label;

// The indicator of a swimmer a shark is after. On screen it shows a help bubble over the swimmer,
// white while the shark closes in and red once it holds the swimmer; off screen the usual pointer
// with the attack's fill, which gives way to a second pointer once the swimmer is seized.
class SharkIndicatorControllerBase : public DrowningNPCUIDirectionIndicatorController {
 public:
  std::vector<Ref<GameObject>> offscreenObjs;
  std::vector<Ref<GameObject>> inScreenObj;
  Ref<GameObject> secondOffscreenPointer;
  Ref<GameObject> secondOffscreenFiller;
  Ref<Image> helpBack;
  // The help bubble's two pictures, by sprite name.
  std::string helpBackWhite;
  std::string helpBackRed;
  Ref<Label> text;

  // The attack time has run out: the shark holds the swimmer.
  bool Seized() const;

  void DoTargetingLogicInUpdate(bool isInitial) override;

 private:
  static void SetAll(const std::vector<Ref<GameObject>>& objects, bool active);
  void SetSecondPointer(bool active);
};

}  // namespace tw
