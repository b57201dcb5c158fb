/*
 * Records sound requests without playing them. Play turns a clip id into an index into clips_,
 * counts it, writes the index to a ring of recent plays and takes a voice slot; the queries read
 * these records. Clips are only ever appended, so the indexes kept in the ring and the voices stay
 * valid.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>

namespace tw {

// Registers an unknown id with zero plays. The queries use Find instead, so asking about a clip
// does not add it.
int SilentAudioBackend::Index(const std::string& id) {
  if (int i = Find(id); i >= 0) return i;
  clips_.push_back(Clip{id});
  return static_cast<int>(clips_.size()) - 1;
}

int SilentAudioBackend::Find(std::string_view id) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].id == id) return static_cast<int>(i);
  return -1;
}

int SilentAudioBackend::Play(const AudioClipId& clip, float volume, bool loop) {
  if (clip.Empty()) return -1;
  const int index = Index(clip.id);
  ++clips_[static_cast<size_t>(index)].plays;
  ++total_;
  // The count keeps growing and its remainder picks the slot: with 256 plays recorded, the next
  // goes to slot 0, over the oldest.
  history_[static_cast<size_t>(historyCount_ % kHistory)] = index;
  ++historyCount_;
  // A free voice, else the oldest one makes room (a device would cut it off too).
  Voice* slot = &voices_[0];
  for (Voice& v : voices_) {
    if (v.handle < 0) {
      slot = &v;
      break;
    }
    // Handles are given out in rising order, so the lowest one marks the oldest voice.
    if (v.handle < slot->handle) slot = &v;
  }
  *slot = Voice{nextHandle_++, index, loop, volume};
  if (nextHandle_ < 0) nextHandle_ = 0;
  return slot->handle;
}

// Free voices hold handle -1, so the voice >= 0 test keeps a failed Play's -1 from matching them.
void SilentAudioBackend::Stop(int voice) {
  for (Voice& v : voices_)
    if (v.handle == voice && voice >= 0) v = Voice{};
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
  for (Voice& v : voices_)
    if (v.handle == voice && voice >= 0) v.volume = volume;
}

int SilentAudioBackend::PlayCount(std::string_view clip) const {
  const int i = Find(clip);
  return i < 0 ? 0 : clips_[static_cast<size_t>(i)].plays;
}

int SilentAudioBackend::RunningLoops(std::string_view clip) const {
  const int i = Find(clip);
  if (i < 0) return 0;
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [i](const Voice& v) { return v.handle >= 0 && v.loop && v.clip == i; }));
}

float SilentAudioBackend::RunningVolume(std::string_view clip) const {
  const int i = Find(clip);
  float loudest = -1;
  for (const Voice& v : voices_)
    if (i >= 0 && v.handle >= 0 && v.clip == i) loudest = std::max(loudest, v.volume);
  return loudest;
}

std::vector<std::string> SilentAudioBackend::RecentPlays() const {
  std::vector<std::string> out;
  const int n = std::min(historyCount_, kHistory);
  // After 300 plays, k runs from 44 to 299, reading slots 44 to 255 and then 0 to 43.
  for (int k = historyCount_ - n; k < historyCount_; ++k)
    out.push_back(clips_[static_cast<size_t>(history_[static_cast<size_t>(k % kHistory)])].id);
  return out;
}

// Voices are left alone, so loops started earlier still count as running.
void SilentAudioBackend::ClearRecord() {
  for (Clip& c : clips_) c.plays = 0;
  historyCount_ = 0;
  total_ = 0;
}

}  // namespace tw
