/*
 * Turns trigger callbacks into lines of text, so that recorders on several objects can share one
 * vector and a test can check the order of calls across all of them.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace tw::testing {

// Writes "<object> enter|stay|exit <other object>" for every trigger call it receives.
class TriggerRecorder : public Component {
 public:
  explicit TriggerRecorder(std::vector<std::string>& log) : log_(&log) {}
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, Collider& other) {
    log_->push_back(gameObject().Name() + " " + what + " " + other.gameObject().Name());
  }
  // Not owned: the vector must outlive the component.
  std::vector<std::string>* log_;
};

}  // namespace tw::testing
