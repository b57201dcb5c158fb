#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::content {

// Development commands: the --dev-buy / --dev-cast / --dev-open flags call them, to try an
// upgrade, a booster or a window without playing for it.
//
// Buy one level of "run", "swim" or "capacity" (paid from the wallet), or raise the hero level by
// one ("hero", free: the shop's next rung with its capacity; without a shop the level itself as
// the swim and capacity level). True when done.
bool DevBuy(std::string_view what);
// Cast "lifebuoy", "speed" or "power" as its button would; a running time-limited booster is not
// cast again. True when cast.
bool DevCast(std::string_view what);
// Open "shop" (its hero tab), "boosters" (the shop on its booster tab) or "reward" (the daily
// reward made due now, given as soon as no menu is open), to look at them. True when done.
bool DevOpen(std::string_view what);
// The price of the next level of a track; 0 at its maximum, for the hero level or an unknown name.
int DevPrice(std::string_view what);
// The names DevBuy / DevCast know.
bool IsDevBuyName(std::string_view what);
bool IsDevCastName(std::string_view what);
bool IsDevOpenName(std::string_view what);
// "run,swim,,capacity" -> {"run", "swim", "capacity"}.
std::vector<std::string> SplitDevList(std::string_view list);

}  // namespace tw::content
