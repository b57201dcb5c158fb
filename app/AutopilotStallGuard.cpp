/*
 * Times one key's progress against its best measure and keeps given-up keys in a fixed table until
 * their bars expire.
 */
#include "app/AutopilotStallGuard.h"

namespace tw::app {

AutopilotStallGuard::Verdict AutopilotStallGuard::Observe(const void* key, float measure, double now) {
  if (key != key_) {
    key_ = key;
    best_ = measure;
    since_ = now;
    lifted_ = false;
    return Verdict::Go;
  }
  // Compared with the best, not the last frame, so slow creeping adds up: from 10, 9.6 leaves the
  // wait running and 9.4 restarts it.
  if (measure < best_ - kStep) {
    best_ = measure;
    since_ = now;
    lifted_ = false;
    return Verdict::Go;
  }
  const double waited = now - since_;
  if (waited >= kGiveUpAfter) {
    BarTarget(key, now);
    key_ = nullptr;
    return Verdict::GiveUp;
  }
  if (waited >= kLiftAfter && !lifted_) {
    lifted_ = true;
    return Verdict::Lift;
  }
  return Verdict::Go;
}

bool AutopilotStallGuard::Barred(const void* key, double now) const {
  if (!key) return false;
  for (const Bar& bar : barred_)
    if (bar.key == key && now < bar.until) return true;
  return false;
}

void AutopilotStallGuard::BarTarget(const void* key, double now) {
  Bar* slot = &barred_[0];
  // The first bar that is this key's or has expired is reused; failing that, the one ending
  // soonest is overwritten.
  for (Bar& bar : barred_) {
    if (bar.key == key || now >= bar.until) {
      slot = &bar;
      break;
    }
    if (bar.until < slot->until) slot = &bar;
  }
  *slot = {key, now + kBarredFor};
}

}  // namespace tw::app
