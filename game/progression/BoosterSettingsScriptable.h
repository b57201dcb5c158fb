#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/JsonRecord.h"
#include "progression/BoosterType.h"

namespace tw {

// One booster kind's picture and texts.
struct BoosterInfo {
  std::string sprite;
  std::string name;
  std::string discription;
  BoosterType boosterType = BoosterType::Lifebuoy;
};
TW_RECORD(BoosterInfo, sprite, name, discription, boosterType)

// The booster settings asset ("BoosterSettingsComponent"). The list must not be empty.
class BoosterSettingsScriptable {
 public:
  static constexpr std::string_view kAssetKind = "BoosterSettingsScriptable";
  // Prefix of the discovery keys, followed by the BoosterType's name.
  static constexpr const char* firstBoosterOfCurrentTypeUsed = "TypeOfBoosterHasAlreadyBeenUsed";

  std::vector<BoosterInfo> boosterInfosList;
};
TW_RECORD(BoosterSettingsScriptable, boosterInfosList)

}  // namespace tw
