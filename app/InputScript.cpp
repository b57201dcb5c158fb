#include "app/InputScript.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"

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

bool InputScript::Load(const std::filesystem::path& path) {
  samples_.clear();
  cursor_ = 0;
  std::ifstream in(path);
  if (!in) {
    LogError("Could not read the input script " + path.string());
    return false;
  }
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      LogError("Input script " + path.string() + " is damaged at line " + std::to_string(lineNumber) +
               "; replaying the lines before it");
      return false;
    }
    PointerSample s;
    s.frame = j.value("frame", int64_t{0});
    s.down = j.value("down", false);
    s.position = {j.value("x", 0.0f), j.value("y", 0.0f)};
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
