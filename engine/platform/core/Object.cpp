#include "platform/core/Object.h"

namespace tw {
namespace {

struct GenerationTable {
  std::vector<uint32_t> generations;  // odd = alive
  std::vector<uint32_t> freeSlots;
};

GenerationTable& Table() {
  static GenerationTable table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.generations.size());
    t.generations.push_back(0);
  }
  generation_ = ++t.generations[slot_];  // now odd
}

Object::~Object() { Expire(); }

void Object::Expire() {
  auto& t = Table();
  if (t.generations[slot_] == generation_) {
    ++t.generations[slot_];  // even: free
    t.freeSlots.push_back(slot_);
  }
}

bool Object::IsDestroyed() const { return !IsAlive(slot_, generation_); }

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
  auto& t = Table();
  return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace tw
