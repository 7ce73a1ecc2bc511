#pragma once
// The player's settings as the engine and the launcher hold them, and the
// few values the engine derives from them (brightness table, channel gains,
// whether the intro films play). Reading and writing halvex.ini live in
// settings_text.h and settings_file.h.

#include <array>
#include <cstdint>

#include "common/frame_size.h"

namespace halvex {

// The brightness at which the picture is shown as drawn.
inline constexpr std::int32_t kNeutralBrightness = 50;

// The part of the settings that the options pages of the menus show and
// edit; it moves as one unit between the settings and the pages.
struct SettingsOptions {
  std::int32_t brightness = kNeutralBrightness;  // 0..100
  bool menuAutoClose = false;
  bool energyDisplayAlways = true;
  bool autoWeaponSwitch = true;
  std::int32_t dialogMode = 2;  // 0 text, 1 speech, 2 both
  bool leftHandedMouse = false;
  std::int32_t effectsVolume = 100;  // 0..100 each
  std::int32_t musicVolume = 100;
  std::int32_t speechVolume = 100;

  bool operator==(const SettingsOptions&) const = default;
};

// A plain value record; a default one holds the defaults of halvex.ini.
struct Settings {
  SettingsOptions options;
  bool faithfulMode = false;
  bool skipIntro = true;
  bool saveAnywhere = true;
  std::int32_t controls = 0;      // 1 modern, any other value classic
  std::int32_t windowFactor = 0;  // 0..8; 0 = the largest factor that fits on the screen
  bool fullscreen = false;
  bool exclusiveFullscreen = false;
  bool integerScaling = true;    // false: fit the frame into the window
  bool blurredBorders = true;    // false: black borders
  std::int32_t width = kFrameWidth;    // 320..7680
  std::int32_t height = kFrameHeight;  // 240..4320
  std::int32_t aspectRatio = 0;  // 0 4:3, 1 16:9, 2 16:10
  std::int32_t filter = 0;       // 0 pixel, 1 smooth, 2 edges

  bool operator==(const Settings&) const = default;
};

// Takes the options pages' values into the settings: brightness and the
// volumes clamped to 0..100, the dialogue mode wrapped into 0..2 (-1 gives 2,
// 3 gives 0), the flags as they are. The other fields stay.
void clampSettingsOptions(Settings& settings, const SettingsOptions& options);

// Gives the settings' option part, unchanged, to an options page.
void copySettingsOptions(SettingsOptions& target, const Settings& source);

// Whether the intro films are skipped: never when the command line asks to
// play them, always when it asks to skip them, else when the settings skip
// them and the faithful mode is off.
bool shouldSkipIntro(const Settings& settings, bool skipFlag, bool playFlag);

// Maps a colour component to its shown value.
using BrightnessTable = std::array<std::uint8_t, 256>;

// table[i] = 255 × (i / 255)^g rounded, g = 2^((50 − b) / 50) with b the
// brightness clamped to 0..100: 50 is the identity, higher values lift the
// dark components.
void applyBrightness(std::int32_t brightness, BrightnessTable& table);

// The mixer gain of a volume: (clamp(v, 0, 100) / 100)², in float.
float volumeGain(std::int32_t volume);

}  // namespace halvex
