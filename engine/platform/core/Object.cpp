#include "platform/core/Object.h"

namespace tw {
namespace {

// Slots whose object is gone, to be reused. Constant-initialised like the generations.
constinit ProcessTable<uint32_t> freeSlots;

}  // namespace

Object::Object() {
  auto& generations = object_detail::generations;
  if (!freeSlots.empty()) {
    slot_ = freeSlots.back();
    freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(generations.size());
    generations.push_back(0);
  }
  generation_ = ++generations[slot_];  // now odd
}

Object::~Object() { Expire(); }

void Object::Expire() {
  auto& generations = object_detail::generations;
  if (generations[slot_] == generation_) {
    ++generations[slot_];  // even: free
    freeSlots.push_back(slot_);
  }
}

bool Object::IsDestroyed() const { return !IsAlive(slot_, generation_); }

}  // namespace tw
