#pragma once
#include <string>
#include <string_view>

namespace tw {

// A persistent key -> value store of ints and strings. A key holds one value of one type;
// reading it as the other type gives the default. A set is kept once its frame has ended: the
// engine commits the frame's sets at its end (Commit) and makes them durable at pause, focus loss
// and quit (Checkpoint). A set that answers false could not be saved yet (it is readable in this
// run, and the store keeps trying).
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
  // The end of a frame: the changes since the last commit are kept from here on, without
  // flushing the disk. True when none is left pending.
  virtual bool Commit() { return true; }
  // Pause, focus loss, quit: commits and flushes everything to disk.
  virtual bool Checkpoint() { return Commit(); }
};

}  // namespace tw
