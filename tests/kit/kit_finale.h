#pragma once
// The finale variant of the kit game (kit::writeKitFinaleGame): the path
// variant (kit_paths.h) with an end, for a play-through from a new game to
// the game's end. The files of the plain kit game and of the path variant
// stay as they are.
//
//   dockside   a new game's scene (kit_room_scripts.h) gains, last: the
//              party's money kKitFinaleMoney (fn_272), the world map (fn_248
//              with kKitWorldMapItem) and the fire orb lying on the ground
//              at kKitFinaleOrbSpot ("i" + its item name); its tick script
//              resumes the pause of a conversation the player started at
//              once (kit_dialogues.h)
//   gewoelbe   the vault, written at last as its variant kKitMissingVariant
//              (rep5.pak; exit 0 back to sued); its script, on the first
//              entry, puts down a robber (the kit enemy's template) at
//              kKitVaultFoeSpot, facing the arrival, and its tick script
//              ends the game (fn_38) once that robber is dead, which the
//              data word kKitVaultEndedWord then marks with 1

#include <cstdint>
#include <string>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_orbs.h"  // kKitFireOrb, the orb laid out here
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr std::int32_t kKitFinaleMoney = 50;
inline constexpr std::int32_t kKitWorldMapItem = 107;
inline constexpr KitSpot kKitFinaleOrbSpot{-120, 0, 40};
inline constexpr KitSpot kKitVaultFoeSpot{-150, 0, 40};
inline constexpr std::uint32_t kKitVaultEndedWord = 4;

// dockside's part of the finale: a new game's money, map and orb, and the
// pause resumed.
KitStartRoomPart kitFinaleDocksidePart();

// The kit game's path variant with the finale's files.
MinimalGameFolder writeKitFinaleGame(const std::string& folder);

}  // namespace kit
