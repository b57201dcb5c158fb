#pragma once
#include <string>
#include <string_view>

namespace tw {

// A persistent key -> value store of ints and strings. A key holds one value of one type;
// reading it as the other type gives the default. Every set is durable when it answers true;
// false means it could not be saved yet (it is readable in this run, and the store keeps trying).
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual bool DeleteKey(std::string_view key) = 0;
  virtual bool DeleteAll() = 0;
};

}  // namespace tw
