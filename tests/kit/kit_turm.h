#pragma once
// The kit game's tower (kit_game.h): the room ovlen/turm, a long flat
// ground where the hero arrives at its exit 1 and finds a hostile caster
// straight ahead, and the caster's folder and template.
//
// The hero stands at the arrival point of exit 1 (kKitTurmArrival),
// looking along +z (a direct start keeps the heading it was made with); the
// caster stands kKitTurmCasterDistance further along +z, facing the hero,
// on a balcony (the room's island, beyond the raised floor): it stays
// where it is and fights with spells only, within the
// reach of the modern layout's Q and of a hostile caster's search for a
// target. So far away, the hero's spell arrives after the caster's first
// decision, and the caster's spell after it has fallen.
//
// levels/ovlen/turm/turm.sct: its initial script, when it finds no living
// foe (get_num_of_enemies answers 0), creates the caster (create_enemy with
// kitCasterType) at kKitTurmCasterSpot and holds it at its post
// (freeze_enemy): it seeks no opponent of its own, its spells apart.
// chars/chartemp.sct: template kKitCasterType "fzauberer", second name
//   "Turmmagier", kind 1, effects -1 -1, the orb tuple (0, 0, 0, extra 0):
//   it casts Feuer (element 0) on its own; AI words 5 1.
// chars/zauberer/ (the caster's folder)
//   zauberer.chr  boxes: a body 40 wide, 16 deep and 150 high, and a head
//   zauberer.sct  LEVEL, STRENGTH, WISDOM, HP and MAGIC of kKitCasterStats
//                 (typed kind 3 words 4, 8, 20, 28, 32): a frail caster
//                 that one spell of the hero's fells
//   tod.anm       its death (slot 38 "Tod" of gen_anim.sct), last frame
//                 kKitCasterDeathLastFrame

#include <cstdint>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr const char* kKitTowerRoom = "ovlen/turm";
inline constexpr const char* kKitCasterName = "fzauberer";
inline constexpr const char* kKitCasterFolder = "zauberer";
inline constexpr const char* kKitCasterTitle = "Turmmagier";
inline constexpr std::uint32_t kKitCasterDeathLastFrame = 12;

struct KitCasterStats {
  std::int32_t level = 0;
  std::int32_t strength = 0;
  std::int32_t wisdom = 0;
  std::int32_t hitPoints = 0;
  std::int32_t magic = 0;
};
inline constexpr KitCasterStats kKitCasterStats{2, 8, 40, 1, 30};

inline constexpr KitSpot kKitTurmArrival{-330, 0, -250};
inline constexpr std::int32_t kKitTurmCasterDistance = 860;
inline constexpr KitSpot kKitTurmCasterSpot{kKitTurmArrival.x, 0, kKitTurmArrival.z + kKitTurmCasterDistance};

// The template's index in chartemp.sct: after the arena's fighters.
std::int32_t kitCasterType();

// The room as kitGame() lists it.
KitRoom kitTurmRoom();

// Writes the room's script and the caster's folder into the game folder
// and lists them in game.files.
void addKitTurm(MinimalGameFolder& game);

}  // namespace kit
