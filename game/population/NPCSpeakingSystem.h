#pragma once
#include <string>
#include <string_view>

namespace tw {

// The emoji an NPC says: one sprite of the sheet "spritesheet", as a rich-text tag.
class NPCSpeakingSystem {
 public:
  // {0} stands for the sprite's index.
  static constexpr std::string_view format = R"(<sprite="spritesheet" index={0}>)";
  static constexpr int amount = 30;

  // The tag of a sprite drawn uniformly from 0 to amount - 1.
  static std::string GetRandomSmile();
  // The same into `out`, reusing its storage.
  static void GetRandomSmile(std::string& out);
  // The tag of one sprite.
  static void FormatSmile(int index, std::string& out);
};

}  // namespace tw
