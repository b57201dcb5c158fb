#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/presentation/Color.h"
#include "platform/ui/Label.h"

namespace tw::app {

// Which side of its box a label's text keeps to; the centre when neither.
bool HorizontalLeft(TextAlignment a);
bool HorizontalRight(TextAlignment a);
bool VerticalTop(TextAlignment a);
bool VerticalBottom(TextAlignment a);

// The fonts by pixel size and one texture per label, so the interface renders its text only when
// a label's text, size, wrapping width or colour changes. Textures of labels no longer drawn are
// freed a couple of seconds later.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::string fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The font at `pixelSize` (clamped to 6..256), or null once the font could not be loaded.
  TTF_Font* Font(int pixelSize);

  struct Texture {
    SDL_Texture* texture = nullptr;  // null when the text could not be rendered
    int w = 0, h = 0;
  };
  // The label's text rendered at `pixelSize`, wrapped at `maxWidth`, with its colour baked in
  // (alpha is left to the drawing). Owned by the cache.
  Texture LabelTexture(const Label& label, int pixelSize, int maxWidth);

  // Call once per drawn picture: ages the cache and now and then frees what went unused.
  void EndFrame();

 private:
  struct Entry {
    uint32_t generation = 0;
    std::string text;
    int pixelSize = 0;
    int width = 0;
    bool rich = true;
    Color color;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int64_t lastUsed = 0;
  };

  SDL_Texture* Render(const Label& label, int pixelSize, int maxWidth, int& w, int& h);
  void ReleaseUnused();

  SDL_Renderer* renderer_;
  std::string fontPath_;
  bool fontFailed_ = false;
  bool fontInitialised_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::unordered_map<uint32_t, Entry> entries_;
  int64_t frame_ = 1;
};

}  // namespace tw::app
