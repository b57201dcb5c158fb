#include "app/InputScript.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/RegularFile.h"

namespace tw::app {

void InputScript::Record(int64_t frame, bool down, Vec2 position) {
  if (!samples_.empty()) {
    const auto& last = samples_.back();
    if (last.down == down && (!down || last.position == position)) return;
  }
  samples_.push_back({frame, down, position});
}

bool InputScript::Save(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    LogError("Could not write the input script " + path.string());
    return false;
  }
  for (const auto& s : samples_) {
    nlohmann::json j{{"frame", s.frame}, {"down", s.down}, {"x", s.position.x}, {"y", s.position.y}};
    out << j.dump() << '\n';
  }
  return static_cast<bool>(out);
}

namespace {
// Reads one sample's fields; false with `error` naming the field that does not fit.
bool ReadSample(const nlohmann::json& j, PointerSample& s, std::string& error) {
  if (auto it = j.find("frame"); it != j.end()) {
    const bool whole = it->is_number_integer() || it->is_number_unsigned();
    if (!whole || (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{INT64_MAX}) || it->get<int64_t>() < 0 ||
        it->get<int64_t>() > InputScript::kMaxFrame) {
      error = "\"frame\" is not a frame number (0.." + std::to_string(InputScript::kMaxFrame) + ")";
      return false;
    }
    s.frame = it->get<int64_t>();
  }
  if (auto it = j.find("down"); it != j.end()) {
    if (!it->is_boolean()) {
      error = "\"down\" is not true or false";
      return false;
    }
    s.down = it->get<bool>();
  }
  for (const char* axis : {"x", "y"}) {
    auto it = j.find(axis);
    if (it == j.end()) continue;
    const double v = it->is_number() ? it->get<double>() : NAN;
    if (!(std::fabs(v) <= InputScript::kMaxCoordinate)) {
      error = std::string("\"") + axis + "\" is not a screen position";
      return false;
    }
    (axis[0] == 'x' ? s.position.x : s.position.y) = static_cast<float>(v);
  }
  return true;
}
}  // namespace

bool InputScript::Load(const std::filesystem::path& path) {
  samples_.clear();
  cursor_ = 0;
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
  int lineNumber = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++lineNumber;
    if (line.empty()) continue;
    std::string error;
    nlohmann::json j = ParseJson(line, &error);
    PointerSample s;
    if (j.is_discarded() || !j.is_object() || !ReadSample(j, s, error)) {
      LogError("Input script " + sourceName + " is damaged at line " + std::to_string(lineNumber) + " (" +
               (error.empty() ? "not a JSON object" : error) + ")");
      return false;
    }
    samples_.push_back(s);
  }
  return true;
}

PointerSample InputScript::At(int64_t frame) {
  if (samples_.empty()) return {};
  if (cursor_ >= samples_.size() || samples_[cursor_].frame > frame) cursor_ = 0;
  while (cursor_ + 1 < samples_.size() && samples_[cursor_ + 1].frame <= frame) ++cursor_;
  if (samples_[cursor_].frame > frame) return {};
  return samples_[cursor_];
}

}  // namespace tw::app
