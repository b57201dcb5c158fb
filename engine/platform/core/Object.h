#pragma once
#include <cstdint>

#include "platform/core/ProcessTable.h"

namespace tw {

namespace object_detail {
// Every slot's generation, odd while its object lives. Constant-initialised, so it is there before
// any object and outlives them all; read inline, as every Ref reads it.
inline constinit ProcessTable<uint32_t> generations;
}  // namespace object_detail

// An object's identity for the whole run: two objects never share one, even when the later one
// reuses the earlier one's memory or slot. The safe key for a lookup table of scene objects.
using ObjectId = uint64_t;

// Everything a Ref<T> can point at: game objects and components. Each one holds a slot in a
// process-wide table of generations; destroying it bumps the generation, so every Ref to it
// reads as empty from then on while the slot is reused by later objects.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }
  ObjectId Id() const { return (static_cast<ObjectId>(generation_) << 32) | slot_; }
  // True from the moment it was destroyed (at the end of the frame of its Destroy call).
  bool IsDestroyed() const;
  static bool IsAlive(uint32_t slot, uint32_t generation) {
    const auto& g = object_detail::generations;
    return slot < g.size() && g[slot] == generation;
  }

 protected:
  // Makes every Ref to this object read as empty; the memory stays until its owner frees it.
  void Expire();

 private:
  uint32_t slot_;
  uint32_t generation_;
};

}  // namespace tw
