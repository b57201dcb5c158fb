/*
 * Keeps a run's input as a list of changes, writes it as one JSON record per line and reads it
 * back with range checks. Load fetches the text and hands it to Parse, which gives each line to
 * ParseSample, and that pulls the fields through SampleReader. At then finds the sample in force
 * at a frame. The lookup needs samples_ sorted by frame: Parse enforces that for text, while
 * Record relies on its caller to pass frames in order.
 */
#include "app/InputScript.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/RegularFile.h"

namespace tw::app {

void InputScript::Record(const PointerSample& sample) {
  // The frame number is not compared, so unchanged input adds nothing however many frames pass. A
  // reset or a non-zero edge count is stored even when the rest matches, because it belongs to
  // that very frame.
  if (!samples_.empty()) {
    const auto& last = samples_.back();
    const bool same = last.down == sample.down && (!sample.down || last.position == sample.position) &&
                      last.frameTime == sample.frameTime && last.screenWidth == sample.screenWidth &&
                      last.screenHeight == sample.screenHeight && !sample.reset && sample.edges == 0 &&
                      last.keys == sample.keys;
    if (same) return;
  }
  samples_.push_back(sample);
}

bool InputScript::Save(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    LogError("Could not write the input script " + path.string());
    return false;
  }
  for (const auto& s : samples_) {
    // Doubles are written in their shortest exact form, so a frame time reads back bit for bit.
    nlohmann::json j{{"frame", s.frame},  {"down", s.down},     {"x", s.position.x},  {"y", s.position.y},
                     {"dt", s.frameTime}, {"w", s.screenWidth}, {"h", s.screenHeight}};
    if (s.reset) j["reset"] = true;
    if (s.edges > 0) j["edges"] = s.edges;
    if (s.keys != 0) j["keys"] = s.keys;
    // The start scene goes on the first record alone. Comparing addresses finds it because the
    // loop holds references into samples_, not copies.
    if (&s == &samples_.front() && startScene_ >= 0) j["scene"] = startScene_;
    out << j.dump() << '\n';
  }
  return static_cast<bool>(out);
}

namespace {

// Each field read with its range, never through a narrowing conversion; false with `error`
// naming the field that does not fit.
class SampleReader {
 public:
  SampleReader(const nlohmann::json& j, std::string& error) : j_(j), error_(error) {}

  bool Int(const char* key, int64_t lo, int64_t hi, int64_t& out) {
    auto it = j_.find(key);
    // A missing key is no error: `out` keeps the caller's value, which is how absent fields get
    // their defaults.
    if (it == j_.end()) return true;
    const bool whole = it->is_number_integer() || (it->is_number_unsigned() && it->get<uint64_t>() <= INT64_MAX);
    if (!whole || it->get<int64_t>() < lo || it->get<int64_t>() > hi)
      return Fail(key, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = it->get<int64_t>();
    return true;
  }
  bool Int(const char* key, int lo, int hi, int& out) {
    // Going through 64 bits lets the range be tested before the cast to int. The int64_t bounds
    // select the other overload rather than this one again.
    int64_t v = out;
    if (!Int(key, int64_t{lo}, int64_t{hi}, v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  bool Number(const char* key, double lo, double hi, double& out) {
    auto it = j_.find(key);
    if (it == j_.end()) return true;
    // A value of another type becomes NAN, which fails both comparisons, so one negated test
    // refuses it together with numbers out of range.
    const double v = it->is_number() ? it->get<double>() : NAN;
    if (!(v >= lo && v <= hi)) return Fail(key, "a number from " + fmt::format("{} to {}", lo, hi));
    out = v;
    return true;
  }
  bool Bool(const char* key, bool& out) {
    auto it = j_.find(key);
    if (it == j_.end()) return true;
    if (!it->is_boolean()) return Fail(key, "true or false");
    out = it->get<bool>();
    return true;
  }

 private:
  // Returns false so a reader can report and leave in one statement. A "w" of 0 gives: "w" is not
  // a whole number from 1 to 16384.
  bool Fail(const char* key, const std::string& expected) {
    error_ = std::string("\"") + key + "\" is not " + expected;
    return false;
  }
  const nlohmann::json& j_;
  std::string& error_;
};

bool ParseSample(std::string_view line, int64_t previousFrame, PointerSample& s, int* scene, std::string& error) {
  nlohmann::json j = ParseJson(line, &error);
  if (j.is_discarded() || !j.is_object()) {
    if (error.empty()) error = "not a JSON object";
    return false;
  }
  SampleReader r(j, error);
  double x = 0, y = 0;
  const double c = InputScript::kMaxCoordinate;
  const int side = InputScript::kMaxScreenSide;
  // Stops at the first field that fails, so `error` names that one; `s` may then be half filled
  // and must be dropped. `scene` is null after the first record, where a "scene" key is ignored.
  if (!r.Int("frame", int64_t{0}, InputScript::kMaxFrame, s.frame) || !r.Bool("down", s.down) ||
      !r.Number("x", -c, c, x) || !r.Number("y", -c, c, y) ||
      !r.Number("dt", 0, InputScript::kMaxFrameTime, s.frameTime) || !r.Int("w", 1, side, s.screenWidth) ||
      !r.Int("h", 1, side, s.screenHeight) || !r.Bool("reset", s.reset) ||
      !r.Int("edges", 0, InputScript::kMaxEdges, s.edges) || !r.Int("keys", 0, InputScript::kAllKeys, s.keys) ||
      (scene && !r.Int("scene", -1, InputScript::kMaxScene, *scene)))
    return false;
  s.position = {static_cast<float>(x), static_cast<float>(y)};
  // Equal frames are accepted; At then returns the later of the two.
  if (s.frame < previousFrame) {
    error = "its frame goes back in time";
    return false;
  }
  return true;
}

}  // namespace

bool InputScript::Load(const std::filesystem::path& path) {
  samples_.clear();
  cursor_ = 0;
  startScene_ = -1;
  std::string text;
  const FileReadResult r = ReadRegularFile(path, text, kMaxFileBytes);
  if (!r.Ok()) {
    LogError("Could not read the input script " + path.string() + ": " + r.Describe(kMaxFileBytes));
    return false;
  }
  return Parse(text, path.string());
}

bool InputScript::Parse(std::string_view text, const std::string& sourceName) {
  samples_.clear();
  cursor_ = 0;
  startScene_ = -1;
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    PointerSample s;
    const bool first = samples_.empty();
    std::string error;
    if (!ParseSample(line, first ? 0 : samples_.back().frame, s, first ? &startScene_ : nullptr, error)) {
      LogError("Input script " + sourceName + " is damaged at line " + std::to_string(lineNumber) + " (" + error +
               "); replaying the lines before it");
      return false;
    }
    samples_.push_back(s);
  }
  return true;
}

PointerSample InputScript::At(int64_t frame) {
  if (samples_.empty()) return {};
  // The cursor stays where the last call left it, so rising frames cost little, and an earlier
  // frame restarts the scan. With samples at 0, 10 and 20, At(15) stops at the one for 10; At(5)
  // then goes back to the one for 0.
  if (cursor_ >= samples_.size() || samples_[cursor_].frame > frame) cursor_ = 0;
  while (cursor_ + 1 < samples_.size() && samples_[cursor_ + 1].frame <= frame) ++cursor_;
  if (samples_[cursor_].frame > frame) return {};
  return samples_[cursor_];
}

}  // namespace tw::app
