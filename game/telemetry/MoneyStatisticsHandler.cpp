#include "telemetry/MoneyStatisticsHandler.h"

#include <exception>

#include "core/MoneyGlobalController.h"
#include "platform/diagnostics/Log.h"
#include "telemetry/Statistics.h"

namespace tw {

void MoneyStatisticsHandler::Awake() {
  if (Statistics* statistics = Statistics::Instance()) statistics->SetMetricOnce("total_money", 0);
}

void MoneyStatisticsHandler::OnEnable() {
  added_ = MoneyGlobalController::OnMoneyAdded.Subscribe([this](int amount, std::string_view) { MoneyAdded(amount); });
}

void MoneyStatisticsHandler::OnDisable() { added_.Reset(); }

void MoneyStatisticsHandler::MoneyAdded(int amount) {
  Statistics* statistics = Statistics::Instance();
  if (!statistics) return;
  // The wallet raises this from inside a coin's pay-in; a failing analytics service must not
  // break that chain (the coin would never go back to its pool).
  try {
    statistics->AddMetric("total_money", amount);
  } catch (const std::exception& e) {
    LogError("[MoneyStatisticsHandler] \"total_money\" could not be reported: {}", e.what());
  }
}

}  // namespace tw
