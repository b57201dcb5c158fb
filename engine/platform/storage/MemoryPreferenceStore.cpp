/*
 * A preference store over one sorted map, where each key holds either an int or a string. Both
 * setters go through Assign, and reads check which type is held. No operation here can fail to
 * save, so every mutator answers true.
 */
#include "platform/storage/MemoryPreferenceStore.h"

namespace tw {

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

bool MemoryPreferenceStore::SetInt(std::string_view key, int value) {
  Assign(key, value);
  return true;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

bool MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
  Assign(key, std::string(value));
  return true;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting a key that is absent also counts as success.
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryPreferenceStore::DeleteAll() {
  values_.clear();
  return true;
}

void MemoryPreferenceStore::Assign(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Replaces the type along with the value: after an int 5 is overwritten by "x", GetInt gives
    // its default. The lookup takes the view as it is; a key string is built only for a new entry.
    it->second = std::move(value);
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

}  // namespace tw
