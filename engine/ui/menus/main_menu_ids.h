#pragma once
// The command numbers of the title menu's buttons and sliders, shared by
// its pages and its input handling.

#include <cstdint>

namespace halvex::main_menu_ids {

// Buttons.
inline constexpr std::int32_t kStart = 1;
inline constexpr std::int32_t kLoadPage = 2;
inline constexpr std::int32_t kOptionsPage = 3;
inline constexpr std::int32_t kQuitPage = 4;
inline constexpr std::int32_t kBack = 5;
inline constexpr std::int32_t kLoadSlot = 6;  // also the load page's list
inline constexpr std::int32_t kPrefsPage = 7;
inline constexpr std::int32_t kSoundPage = 8;
inline constexpr std::int32_t kControls = 9;
inline constexpr std::int32_t kMenuAutoClose = 10;
inline constexpr std::int32_t kEnergyDisplay = 11;
inline constexpr std::int32_t kWeaponSwitch = 12;
inline constexpr std::int32_t kDialogMode = 13;
inline constexpr std::int32_t kLeftHanded = 14;
inline constexpr std::int32_t kYes = 15;
inline constexpr std::int32_t kNo = 16;

// Sliders.
inline constexpr std::int32_t kBrightness = 1;
inline constexpr std::int32_t kEffects = 2;
inline constexpr std::int32_t kMusic = 3;
inline constexpr std::int32_t kSpeech = 4;

}  // namespace halvex::main_menu_ids
