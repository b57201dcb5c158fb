#pragma once
// The upgrade settings asset lives in the core, below the lifeguard that reads its levels; this
// name stays for the upgrade system's users.
#include "core/UpgradesScriptable.h"
