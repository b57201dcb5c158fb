/*
 * Stores named animation parameters and one-shot triggers in a flat list searched linearly.
 * Setters go through Get, which creates a missing entry, while queries use Find and report false
 * or 0 without adding one. The stored values, together with the speed, feed the state hash.
 */
#include "platform/presentation/Animator.h"

#include "platform/diagnostics/StateHash.h"

namespace tw {

Animator::Animator() { parameters_.reserve(8); }

Animator::Parameter* Animator::Find(std::string_view name, Kind kind) {
  for (auto& p : parameters_)
    if (p.kind == kind && p.name == name) return &p;
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name, Kind kind) const {
  for (auto& p : parameters_)
    if (p.kind == kind && p.name == name) return &p;
  return nullptr;
}

// The kind is part of the key, so one name can exist as both a bool and a trigger. The reference
// lasts only until another parameter is added, since the vector may reallocate.
Animator::Parameter& Animator::Get(std::string_view name, Kind kind) {
  if (Parameter* p = Find(name, kind)) return *p;
  parameters_.push_back(Parameter{std::string(name), kind});
  return parameters_.back();
}

void Animator::SetTrigger(std::string_view name) {
  Parameter& p = Get(name, Kind::Trigger);
  p.set = true;
  // Counts every call, even when the trigger is already set; resetting or consuming leaves the
  // count alone.
  ++p.count;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, Kind::Trigger)) p->set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name, Kind::Trigger);
  return p && p->set;
}

// Returns true once per set trigger: setting it twice before consuming still yields a single true.
bool Animator::ConsumeTrigger(std::string_view name) {
  Parameter* p = Find(name, Kind::Trigger);
  if (!p || !p->set) return false;
  p->set = false;
  return true;
}

int Animator::TriggerCount(std::string_view name) const {
  const Parameter* p = Find(name, Kind::Trigger);
  return p ? p->count : 0;
}

void Animator::SetBool(std::string_view name, bool value) { Get(name, Kind::Bool).set = value; }
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name, Kind::Bool);
  return p && p->set;
}
void Animator::SetFloat(std::string_view name, float value) { Get(name, Kind::Float).f = value; }
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name, Kind::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) { Get(name, Kind::Int).i = value; }
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name, Kind::Int);
  return p ? p->i : 0;
}

// Matches a name of any kind, unlike Find.
bool Animator::HasParameter(std::string_view name) const {
  for (auto& p : parameters_)
    if (p.name == name) return true;
  return false;
}

void Animator::HashState(StateHash& hash) const {
  hash.Add(speed).Add(parameters_.size());
  // Entries are added in creation order, so setting the same parameters in a different order feeds
  // a different sequence.
  for (const Parameter& p : parameters_) hash.Add(p.name).Add(p.kind).Add(p.set).Add(p.f).Add(p.i).Add(p.count);
}

}  // namespace tw
