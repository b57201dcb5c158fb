#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/storage/PreferenceStore.h"

namespace tw {

// Keeps everything in memory: for tests and for runs without a data folder.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Value = std::variant<int, std::string>;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  bool SetInt(std::string_view key, int value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;

  size_t Size() const { return values_.size(); }
  const std::map<std::string, Value, std::less<>>& Values() const { return values_; }
  // Replaces the contents at once (the SQLite store keeps its read cache this way).
  void Assign(std::string_view key, Value value);

 private:
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace tw
