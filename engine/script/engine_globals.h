#pragma once
// The engine globals of the game variables: 102 words, 101 of them named.

#include <cstdint>
#include <string_view>

namespace halvex {

inline constexpr std::uint32_t kEngineGlobalCount = 102;

// Globals the engine itself reads or writes.
inline constexpr std::uint32_t kGlobalCurrentLevel = 0;  // data address of the level name
inline constexpr std::uint32_t kGlobalCurrentScene = 1;  // data address of the room name
inline constexpr std::uint32_t kGlobalSelectedWeapon = 24;  // global_selected_weapon
inline constexpr std::uint32_t kGlobalScriptObject = 37;  // owner of the typed words
inline constexpr std::uint32_t kGlobalSavedGamesCount = 81;  // saved_games_count
inline constexpr std::uint32_t kGlobalScriptTime = 91;    // the script clock

// The scripts' name of global `index`; null for 101, which has none, and for
// indexes above 101.
const char* engineGlobalName(std::uint32_t index);

// The first index whose name equals `name` byte for byte, -1 when none does.
int engineGlobalIndex(std::string_view name);

}  // namespace halvex
