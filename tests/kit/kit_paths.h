#pragma once
// The path variant of the kit game (kit::writeKitPathGame): the kit game
// with a fifth area, pfad (area table row 4), for the autopilot's way from
// room to room. The other kit files stay as they are, so runs of the plain
// kit game see none of it.
//
// dockside's variant word (key 4) reads kKitDocksideVariant, and its
// rep3.pak is dockside with one exit more: exit 2 in the left wall, to the
// yard's exit 0. Every room of pfad has the plan of the kit rooms
// (kit_game.h), a ground 640 wide with a raised floor behind it; an exit
// "left" lies in the left wall, "right" in the right one, "back" in the
// raised floor's back wall. All exits start open (flag word 2).
//
//   hof       left 0 -> dockside 2, right 1 -> tor 0. Its script, on the
//             first entry, puts down two robbers (the kit enemy's
//             template): one on the ground at kKitYardFoeSpot, one held at
//             its post (freeze_enemy) on the island at kKitYardIslandSpot,
//             which no path reaches; and it gives the hero the store key.
//             A room entry takes the exits' open bit, so they stay shut
//             until the robber on the ground is dead: the other counts as
//             out of reach.
//   tor       left 0 -> hof 1; right 1 -> glocke 0, locked with the store
//             key; back 2 -> nord 0, locked with kKitGateBackKey, which no
//             one in the party carries (door_key.sct, kitGateDoors)
//   glocke    kKitBellRoomWidth wide; left 0 -> tor 1; click zone 18 lying
//             on the ground at the far right, off the view the hero first
//             sees; its script starts the looping room animation
//             "BellRing" (levels/pfad/glocke/bellring.smk, 4 frames of
//             100 ms) high in the picture's right half; glocke.eng holds
//             the event kKitPauseEvent, whose one topic is a pause ("BREAK")
//   nord, ost, sued, west: a ring, each room's right exit 1 leading to the
//             next one's left exit 0 (nord -> ost -> sued -> west -> nord);
//             nord to west is one exit the short way (nord 0) and three
//             the long one. sued's back exit 2 leads to gewoelbe; west has
//             a second exit numbered 1, in its back wall, to gewoelbe
//   gewoelbe  in the area table with variant word kKitMissingVariant, but
//             neither its room file nor any repN.pak is written

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"

namespace kit {

inline constexpr const char* kKitYard = "pfad/hof";
inline constexpr const char* kKitGate = "pfad/tor";
inline constexpr const char* kKitBellRoom = "pfad/glocke";
inline constexpr const char* kKitRingNorth = "pfad/nord";
inline constexpr const char* kKitRingEast = "pfad/ost";
inline constexpr const char* kKitRingSouth = "pfad/sued";
inline constexpr const char* kKitRingWest = "pfad/west";
inline constexpr const char* kKitMissingRoom = "pfad/gewoelbe";

inline constexpr std::int32_t kKitDocksideVariant = 3;
inline constexpr std::int32_t kKitMissingVariant = 5;
inline constexpr std::int32_t kKitGateBackKey = 4;  // the demo's key
inline constexpr std::uint32_t kKitBellRoomWidth = 1280;
inline constexpr std::uint8_t kKitBellZone = 18;
inline constexpr const char* kKitPauseEvent = "PAUSE";

inline constexpr KitSpot kKitYardFoeSpot{120, 0, -60};
inline constexpr KitSpot kKitYardIslandSpot{440, 0, -150};

// The rooms of pfad in area table order, gewoelbe last.
std::vector<KitRoom> kitPathRooms();
// dockside as its variant kKitDocksideVariant shows it.
KitRoom kitDocksideVariant();
// The door-key records of tor's exits 1 and 2.
std::vector<KitDoorKey> kitGateDoors();
// levels.sct of the path variant: the kit game's rooms with dockside's
// variant, pfad's rooms and more.
std::string kitPathLevelsText(const std::vector<const KitRoom*>& more = {});

// The kit game (writeDemoGame) with the path variant's files; levels.sct
// and door_key.sct written anew.
MinimalGameFolder writeKitPathGame(const std::string& folder);

}  // namespace kit
