#pragma once
// Fire casters for crowds in the kit game's arena (kit_arena.h), beside
// the arena's fighters: writeArenaCasters writes chars/chartemp.sct of a
// written demo game anew with one foe template after the arena's fighters,
//   kKitArenaCasterType "fraeuber!" (the kit enemy's folder raeuber),
//   second name "Feuerwerfer": kind 1, style 2, the sabre and then the
//   fire orb (item 0), AI words 5 1.
// The fire orb is its template's last orb tuple, so a character of that
// name is a hostile caster of fire; the robbers "fraeuber" keep their own
// template, and the arena's "fsgrunt" fighters stay without magic.

#include <cstdint>
#include <string>

#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_orbs.h"

namespace kit {

inline constexpr std::int32_t kKitArenaCasterType = 18;
inline constexpr const char* kKitArenaCasterName = "fraeuber!";

const KitArenaFighter& kitArenaCaster();

// Rewrites chars/chartemp.sct in the game folder with the caster added.
void writeArenaCasters(const std::string& gameFolder);

}  // namespace kit
