/*
 * Turns a label's text runs into one ready-made SDL texture and keeps it, so an unchanged label
 * costs a lookup instead of a fresh rendering. A request compares the cached entry with the label
 * and, on a mismatch, renders in two passes: the first measures the pieces and breaks them into
 * lines, the second paints them onto a transparent surface. Inline sprites are painted pixel by
 * pixel into that same surface. Fonts open on first use, one for each pixel size. The caller must
 * end each frame with EndFrame, since the frame counter decides which textures have gone unused
 * long enough to be destroyed.
 */
#include "app/TextCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/diagnostics/Log.h"

namespace tw::app {
namespace {

// A simple hashed colour so different inline sprites look different.
Color SpriteColor(const TextRun& run) {
  // Matches a part of the name, unlike PaintInlineSprite, which takes the exact words first. Only
  // longer names such as "coin_big" get this far and become a plain gold box.
  if (run.spriteName.find("coin") != std::string::npos || run.spriteName.find("money") != std::string::npos)
    return Color::FromBytes(250, 200, 40);
  uint32_t h = 2166136261u;
  for (char c : run.spriteName) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  // The index is mixed in so that sprites sharing a name still differ. Index -1 multiplies to zero
  // and leaves the name's hash as it is.
  h ^= static_cast<uint32_t>(run.spriteIndex + 1) * 2654435761u;
  // Seven bits of the hash go to each channel, giving 120 to 247: light enough to stand out on
  // dark and never pure white.
  return Color::FromBytes(120 + static_cast<int>(h & 0x7F), 120 + static_cast<int>((h >> 8) & 0x7F),
                          120 + static_cast<int>((h >> 16) & 0x7F));
}

// The emoji sheet the holiday-makers' speech bubbles use: until there are pictures, each index is
// drawn as a small round face, its colour and mouth told by the index. No gold (the coins') and
// no red (the lifeguard's).
constexpr const char* kEmojiSheet = "spritesheet";

// Tests each pixel of the box against the shapes of a unit circle; pixels outside the circle stay
// untouched and so transparent. The index must not be negative, as it picks an array element;
// Render checks this before calling.
void PaintEmoji(SDL_Surface* surface, const SDL_Rect& box, int index) {
  static constexpr Color kFaces[] = {Color::FromBytes(174, 213, 129), Color::FromBytes(206, 147, 216),
                                     Color::FromBytes(128, 222, 234), Color::FromBytes(144, 202, 249),
                                     Color::FromBytes(128, 203, 196)};
  // The index gives 25 faces before they repeat: 7 takes colour 1 and mouth 2, and 25 looks like 0
  // again.
  const Color face = kFaces[(index / 5) % 5];
  const Color ink = Color::FromBytes(38, 50, 56);
  const int mouth = index % 5;  // smile, grin, open, flat, wavy
  const float r = std::min(box.w, box.h) * 0.5f;
  const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  // The pitch is in bytes, while the pixels are addressed as 32-bit values. This relies on the
  // four-byte format that Render creates.
  const int pitch = surface->pitch / 4;
  const uint32_t faceColor = SDL_MapRGBA(surface->format, face.R8(), face.G8(), face.B8(), 255);
  const uint32_t inkColor = SDL_MapRGBA(surface->format, ink.R8(), ink.G8(), ink.B8(), 255);
  // The loops are clamped to the surface, because the direct pixel writes have no clipping of
  // their own.
  for (int y = std::max(0, box.y); y < std::min(surface->h, box.y + box.h); ++y) {
    for (int x = std::max(0, box.x); x < std::min(surface->w, box.x + box.w); ++x) {
      // Normalised coordinates in the face, y pointing down.
      const float u = (x + 0.5f - cx) / r, v = (y + 0.5f - cy) / r;
      const float d = u * u + v * v;
      if (d > 1) continue;
      bool dark = d > 0.78f;  // outline
      // Taking the absolute value of u folds the face in half, so one circle test draws both eyes.
      const float eu = std::fabs(u) - 0.36f, ev = v + 0.25f;
      if (eu * eu + ev * ev < 0.03f) dark = true;  // eyes
      // Moves the origin to the mouth's height, a little below the middle of the face.
      const float m = v - 0.32f;
      switch (mouth) {
        case 0:  // smile: a thin arc
          dark |= std::fabs(m - 0.55f * u * u + 0.1f) < 0.08f && std::fabs(u) < 0.5f;
          break;
        case 1:  // grin: a filled half-moon
          dark |= m > -0.12f && m < 0.3f - 0.9f * u * u && std::fabs(u) < 0.55f;
          break;
        case 2:  // open mouth
          dark |= u * u + (m - 0.02f) * (m - 0.02f) < 0.035f;
          break;
        case 3:  // flat
          dark |= std::fabs(m) < 0.06f && std::fabs(u) < 0.4f;
          break;
        default:  // wavy
          dark |= std::fabs(m - 0.08f * std::sin(u * 9.0f)) < 0.07f && std::fabs(u) < 0.45f;
          break;
      }
      pixels[y * pitch + x] = dark ? inkColor : faceColor;
    }
  }
}

// The named sprites the texts carry, painted into the text's own picture: a coin (gold, rim and
// glint), the safety shield (the safety bar's blue badge with a white cross-bar) and the capacity
// (a swimmer's head on the teal body).
bool PaintInlineSprite(SDL_Surface* surface, const SDL_Rect& box, const std::string& name) {
  // Sorted out once before the loops, so no strings are compared per pixel. An unknown name
  // returns false with nothing painted, and Render falls back to a coloured box.
  enum class Kind { Coin, Safety, Capacity } kind;
  if (name == "coin" || name == "money") kind = Kind::Coin;
  else if (name == "safety") kind = Kind::Safety;
  else if (name == "capacity") kind = Kind::Capacity;
  else return false;
  auto* pixels = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  auto rgba = [&](int r, int g, int b) { return SDL_MapRGBA(surface->format, r, g, b, 255); };
  const float rad = std::min(box.w, box.h) * 0.5f;
  const float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.5f;
  for (int y = std::max(0, box.y); y < std::min(surface->h, box.y + box.h); ++y) {
    for (int x = std::max(0, box.x); x < std::min(surface->w, box.x + box.w); ++x) {
      const float u = (x + 0.5f - cx) / rad, v = (y + 0.5f - cy) / rad;  // v down
      const float d = u * u + v * v;
      uint32_t out = 0;
      // A break before this is set leaves the pixel as it was, which keeps the area round the
      // shape transparent.
      bool paint = false;
      switch (kind) {
        case Kind::Coin:
          if (d > 1) break;
          paint = true;
          out = d > 0.68f ? rgba(0xB0, 0x78, 0x00) : rgba(0xFF, 0xC1, 0x07);
          if ((u + 0.35f) * (u + 0.35f) + (v + 0.35f) * (v + 0.35f) < 0.04f) out = rgba(255, 255, 255);
          break;
        case Kind::Safety: {
          // A shield: straight shoulders, sides narrowing to a point at the foot.
          const float half = v < 0 ? 0.85f : 0.85f * (1 - v);
          // Half the width shrinks linearly below the middle: at v = 0.5 it is 0.425, and at v = 1
          // it reaches zero.
          if (v < -0.85f || v > 1 || std::fabs(u) > half) break;
          paint = true;
          const bool rim = std::fabs(u) > half - 0.2f || v < -0.65f;
          out = rim ? rgba(255, 255, 255) : rgba(0x3F, 0x51, 0xB5);
          if (!rim && ((std::fabs(u) < 0.12f && v > -0.5f && v < 0.45f) || (std::fabs(v + 0.05f) < 0.12f && std::fabs(u) < 0.4f)))
            out = rgba(255, 255, 255);
          break;
        }
        case Kind::Capacity:
          // The head is tested first, so it covers the top of the body where the two overlap.
          if (u * u + (v + 0.35f) * (v + 0.35f) < 0.2f) {
            paint = true;
            out = rgba(0xF6, 0xCE, 0xAA);
          } else if (v > 0.05f && u * u / 0.64f + (v - 0.55f) * (v - 0.55f) / 0.25f < 1) {
            paint = true;
            out = rgba(0x00, 0x89, 0x7B);
          }
          break;
      }
      if (paint) pixels[y * pitch + x] = out;
    }
  }
  return true;
}

}  // namespace

// These four tests sort the nine-way alignment by axis. An alignment that is neither left nor
// right is centred, and likewise for top and bottom.
bool HorizontalLeft(TextAlignment a) {
  return a == TextAlignment::TopLeft || a == TextAlignment::Left || a == TextAlignment::BottomLeft;
}
bool HorizontalRight(TextAlignment a) {
  return a == TextAlignment::TopRight || a == TextAlignment::Right || a == TextAlignment::BottomRight;
}
bool VerticalTop(TextAlignment a) {
  return a == TextAlignment::TopLeft || a == TextAlignment::Top || a == TextAlignment::TopRight;
}
bool VerticalBottom(TextAlignment a) {
  return a == TextAlignment::BottomLeft || a == TextAlignment::Bottom || a == TextAlignment::BottomRight;
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {}

// Fonts must be closed before the library shuts down, and the textures need the renderer, which
// this class does not own, to be still alive. TTF_Quit runs only if TTF_Init succeeded here, to
// keep the library's start count balanced.
TextCache::~TextCache() {
  for (auto& [slot, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (fontInitialised_) TTF_Quit();
}

// Returns a font the cache owns, so callers must not close it. One failure to start the library or
// open any size sets a lasting flag: later calls return null at once, and the warning is logged
// once rather than every frame.
TTF_Font* TextCache::Font(int pixelSize) {
  if (fontFailed_) return nullptr;
  // Clamped before the lookup, so sizes 300 and 400 share the single entry for 256.
  pixelSize = std::clamp(pixelSize, 6, 256);
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  if (!fontInitialised_) {
    if (TTF_Init() != 0) {
      LogWarning("SceneRenderer: the font library could not start ({}); text is skipped", TTF_GetError());
      fontFailed_ = true;
      return nullptr;
    }
    fontInitialised_ = true;
  }
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!font) {
    LogWarning("SceneRenderer: font '{}' could not be loaded ({}); text is skipped", fontPath_, TTF_GetError());
    fontFailed_ = true;
    return nullptr;
  }
  fonts_[pixelSize] = font;
  return font;
}

// The returned texture is borrowed and lasts until the label's entry is rebuilt or released. It
// can be null when rendering failed; the next request then tries again.
TextCache::Texture TextCache::LabelTexture(const Label& label, int pixelSize, int maxWidth) {
  Entry& cached = entries_[label.Slot()];
  // Opacity is left out of both the comparison and the picture, so a fading label keeps its
  // texture and the caller has to apply the alpha when drawing.
  Color rgb = label.EffectiveColor().WithAlpha(1);
  // The generation is compared because entries are keyed by slot alone, and a slot may come to
  // hold another label.
  if (!cached.texture || cached.generation != label.Generation() || cached.text != label.Text() ||
      cached.pixelSize != pixelSize || cached.width != maxWidth || cached.rich != label.richText ||
      !(cached.color == rgb)) {
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    cached = Entry{};
    cached.generation = label.Generation();
    cached.text = label.Text();
    cached.pixelSize = pixelSize;
    cached.width = maxWidth;
    cached.rich = label.richText;
    cached.color = rgb;
    cached.texture = Render(label, pixelSize, maxWidth, cached.w, cached.h);
  }
  // Refreshed on hits as well as rebuilds; otherwise a label on constant display would be swept
  // away.
  cached.lastUsed = frame_;
  return {cached.texture, cached.w, cached.h};
}

// The sweep runs before the counter advances, so whatever was drawn in this frame still carries
// the current number.
void TextCache::EndFrame() {
  if (frame_ % 60 == 0) ReleaseUnused();
  ++frame_;
}

// Returns a texture the caller must destroy, or null if a font, the surface or the texture cannot
// be made. Lines all take the base font's height, whatever the scale of their runs.
SDL_Texture* TextCache::Render(const Label& label, int pixelSize, int maxWidth, int& outW, int& outH) {
  TTF_Font* base = Font(pixelSize);
  if (!base) return nullptr;
  const auto& runs = label.Runs();
  Color labelColor = label.EffectiveColor().WithAlpha(1);

  struct Piece {
    int run;
    std::string text;
    bool sprite;
    int x, y, w, h;
    int line;
  };
  std::vector<Piece> pieces;
  std::vector<int> lineWidths{0};
  int lineHeight = TTF_FontLineSkip(base);
  int x = 0, line = 0;
  // Keeps lineWidths one entry longer than the line index, which place relies on when it stores a
  // width.
  auto newLine = [&] {
    lineWidths.push_back(0);
    ++line;
    x = 0;
  };
  auto place = [&](Piece p) {
    // Requiring x > 0 puts a word wider than the limit on a line of its own instead of breaking
    // before it in vain. With a limit of 100, a word of 60 and a space of 5 fit, and a next word
    // of 50 would reach 115 and wraps.
    if (label.wordWrap && maxWidth > 0 && x > 0 && x + p.w > maxWidth) {
      newLine();
      // A single space that caused the wrap is dropped, so the new line does not start indented.
      if (!p.sprite && p.text == " ") return;
    }
    p.x = x;
    p.line = line;
    x += p.w;
    lineWidths[line] = x;
    pieces.push_back(std::move(p));
  };
  for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
    const TextRun& run = runs[i];
    TTF_Font* font = Font(static_cast<int>(std::lround(pixelSize * run.sizeScale)));
    if (!font) return nullptr;
    if (run.kind == TextRun::Kind::Sprite) {
      // A square of 80% of the line height, so a line of 20 pixels gets a sprite of 16.
      int side = static_cast<int>(lineHeight * 0.8f);
      place(Piece{i, {}, true, 0, 0, side, side, 0});
      continue;
    }
    // Set before measuring, because bold and italic change the widths. The font object is shared
    // by runs of the same size, hence the reset after the run.
    TTF_SetFontStyle(font, (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0));
    // Words and the spaces between them, so lines can break between words.
    const std::string& t = run.text;
    size_t start = 0;
    while (start < t.size()) {
      // A newline breaks the line even with wrapping off, and two in a row leave an empty line.
      if (t[start] == '\n') {
        newLine();
        ++start;
        continue;
      }
      size_t end = start;
      if (t[start] == ' ') {
        while (end < t.size() && t[end] == ' ') ++end;
      } else {
        while (end < t.size() && t[end] != ' ' && t[end] != '\n') ++end;
      }
      std::string word = t.substr(start, end - start);
      int w = 0, h = 0;
      TTF_SizeUTF8(font, word.c_str(), &w, &h);
      place(Piece{i, std::move(word), false, 0, 0, w, h, 0});
      start = end;
    }
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  }
  // An empty label still yields a picture one pixel wide and one line high, since SDL refuses
  // textures of zero size.
  int width = std::max(1, *std::max_element(lineWidths.begin(), lineWidths.end()));
  int height = std::max(1, lineHeight * static_cast<int>(lineWidths.size()));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
  for (const Piece& p : pieces) {
    int lineX = 0;
    if (!HorizontalLeft(label.alignment)) {
      // Alignment is relative to the longest line, not to maxWidth: in a picture 100 wide, a line
      // of 60 starts at 40 when right-aligned and at 20 when centred.
      int spare = width - lineWidths[p.line];
      lineX = HorizontalRight(label.alignment) ? spare : spare / 2;
    }
    int px = lineX + p.x;
    int py = p.line * lineHeight;
    const TextRun& run = runs[p.run];
    // Sprites are tried in order: the emoji sheet, then the named pictures, then a box in a hashed
    // colour.
    if (p.sprite && run.spriteAsset == kEmojiSheet && run.spriteIndex >= 0) {
      PaintEmoji(surface, SDL_Rect{px + 1, py + (lineHeight - p.h) / 2, std::max(1, p.w - 2), p.h}, run.spriteIndex);
      continue;
    }
    if (p.sprite && PaintInlineSprite(surface, SDL_Rect{px + 1, py + (lineHeight - p.h) / 2, std::max(1, p.w - 2), p.h},
                                      run.spriteName))
      continue;
    if (p.sprite) {
      Color c = SpriteColor(run);
      SDL_Rect box{px + 1, py + (lineHeight - p.h) / 2, std::max(1, p.w - 2), p.h};
      SDL_FillRect(surface, &box, SDL_MapRGBA(surface->format, c.R8(), c.G8(), c.B8(), 255));
      continue;
    }
    // Spaces have already done their work by advancing x in the first pass.
    if (p.text.find_first_not_of(' ') == std::string::npos) continue;
    // Needs no null check: the first pass opened this very size, so it comes from the map.
    TTF_Font* font = Font(static_cast<int>(std::lround(pixelSize * run.sizeScale)));
    TTF_SetFontStyle(font, (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0));
    // A run's own colour wins over the label's. Only its red, green and blue are used; the glyphs
    // are rendered opaque.
    Color c = run.hasColor ? run.color : labelColor;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), SDL_Color{c.R8(), c.G8(), c.B8(), 255});
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (!glyphs) continue;
    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);  // pieces never overlap: copy alpha as is
    SDL_Rect dst{px, py + (lineHeight - glyphs->h) / 2, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, surface, &dst);
    SDL_FreeSurface(glyphs);
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  outW = width;
  outH = height;
  return texture;
}

// Entries do not free their textures themselves, so each is destroyed before its entry is erased.
// The sweep at frame 180 drops a label last used in frame 59 and keeps one last used in frame 60.
void TextCache::ReleaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.lastUsed < frame_ - 120) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tw::app
