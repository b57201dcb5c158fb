#pragma once
#include <string>
#include <string_view>

namespace tw {

// Names a sound. Clips are not files: the window host synthesises one per id.
struct AudioClipId {
  std::string id;

  AudioClipId() = default;
  AudioClipId(std::string id_) : id(std::move(id_)) {}
  AudioClipId(const char* id_) : id(id_ ? id_ : "") {}

  bool Empty() const { return id.empty(); }
  explicit operator bool() const { return !id.empty(); }
  bool operator==(const AudioClipId&) const = default;
};

// In settings records a clip is written as its id.
inline void TwReadText(AudioClipId& clip, const std::string& text) { clip.id = text; }
template <class Json>
void to_json(Json& j, const AudioClipId& clip) {
  j = clip.id;
}

}  // namespace tw
