#pragma once

namespace tw {
class GameObject;
class Scene;
}  // namespace tw

namespace tw::content {

// The names of the settings menu's rows that hold the sound, music and vibration toggles, between
// the menu's title and the restart button.
inline constexpr const char* kSoundButtonSlot = "SoundButtonSlot";
inline constexpr const char* kMusicButtonSlot = "MusicButtonSlot";
inline constexpr const char* kHapticButtonSlot = "HapticButtonSlot";
inline constexpr const char* kHintsButtonSlot = "HintsButtonSlot";

// The settings menu (hidden until opened), its pause button on the HUD, and Escape, which opens
// it and closes it again. Opening it pauses the game; Enter or Space resumes.
void BuildSettingsMenu(Scene& scene, GameObject& hudCanvas);

// The balance's pulse and its bursts of sparks as money comes in and goes out, on the money panel.
void BuildMoneyFeedback(GameObject& moneyPanel, GameObject& balance, GameObject& coinIcon);

// The building and money routes, pointing from the lifeguard.
void BuildGuidance(Scene& scene, GameObject& lifeguard);

}  // namespace tw::content
