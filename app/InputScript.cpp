#include "app/InputScript.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"

namespace tw::app {

void InputScript::Record(const PointerSample& sample) {
  if (!samples_.empty()) {
    const auto& last = samples_.back();
    const bool same = last.down == sample.down && (!sample.down || last.position == sample.position) &&
                      last.frameTime == sample.frameTime && last.screenWidth == sample.screenWidth &&
                      last.screenHeight == sample.screenHeight && !sample.reset && sample.edges == 0;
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
    if (&s == &samples_.front() && startScene_ >= 0) j["scene"] = startScene_;
    out << j.dump() << '\n';
  }
  return static_cast<bool>(out);
}

namespace {

// Nothing when the line is damaged.
bool ParseSample(const std::string& line, int64_t previousFrame, PointerSample& s, int* scene) {
  auto j = nlohmann::json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  try {
    s.frame = j.value("frame", int64_t{0});
    s.down = j.value("down", false);
    s.position = {j.value("x", 0.0f), j.value("y", 0.0f)};
    s.frameTime = j.value("dt", PointerSample::kDefaultFrameTime);
    s.screenWidth = j.value("w", Screen::kDefaultWidth);
    s.screenHeight = j.value("h", Screen::kDefaultHeight);
    s.reset = j.value("reset", false);
    s.edges = j.value("edges", 0);
    if (scene) *scene = j.value("scene", -1);
  } catch (const nlohmann::json::exception&) {
    return false;
  }
  const auto side = [](int v) { return v >= 1 && v <= InputScript::kMaxScreenSide; };
  if (scene && *scene < -1) return false;
  if (s.edges < 0 || s.edges > InputScript::kMaxEdges) return false;
  return s.frame >= previousFrame && s.frameTime >= 0 && s.frameTime <= InputScript::kMaxFrameTime &&
         side(s.screenWidth) && side(s.screenHeight);
}

}  // namespace

bool InputScript::Load(const std::filesystem::path& path) {
  samples_.clear();
  cursor_ = 0;
  startScene_ = -1;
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
    PointerSample s;
    const bool first = samples_.empty();
    if (!ParseSample(line, first ? INT64_MIN : samples_.back().frame, s, first ? &startScene_ : nullptr)) {
      LogError("Input script " + path.string() + " is damaged at line " + std::to_string(lineNumber) +
               "; replaying the lines before it");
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
