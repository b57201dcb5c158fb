/*
 * Keeps one flag per booster type in the preference store, telling whether that type was
 * introduced, and looks up a type's picture and texts in the asset's list.
 */
#include "progression/BoosterSettingsScriptable.h"

#include "core/PersistentKeys.h"
#include "platform/diagnostics/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace tw {
namespace {
std::string DiscoveryKey(BoosterType type) {
  return PersistentKeys::Join(BoosterSettingsScriptable::firstBoosterOfCurrentTypeUsed, BoosterTypeName(type));
}
}  // namespace

bool BoosterSettingsScriptable::WasBoosterTypeDiscovered(BoosterType type) {
  return PlayerPrefs::GetInt(DiscoveryKey(type), 0) != 0;
}

void BoosterSettingsScriptable::SaveDiscoveryOfCurrentBoosterType(BoosterType type) {
  PlayerPrefs::SetInt(DiscoveryKey(type), 1);
}

// An empty list gives a blank entry that still carries the requested type. A type missing from a
// filled list gets the first entry, whose boosterType then differs from the request.
BoosterInfo BoosterSettingsScriptable::GetBoosterInfo(BoosterType requiredType) const {
  for (const BoosterInfo& info : boosterInfosList)
    if (info.boosterType == requiredType) return info;
  if (boosterInfosList.empty()) {
    LogError("BoosterSettingsScriptable: the booster info list is empty, {} has no picture or texts",
             BoosterTypeName(requiredType));
    BoosterInfo blank;
    blank.boosterType = requiredType;
    return blank;
  }
  return boosterInfosList.front();
}

}  // namespace tw
