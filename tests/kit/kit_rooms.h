#pragma once
// The rooms of the kit game (kit_game.h): each KitRoom as a RoomSpec with
// the faces, floor links and door sets its record lists, and a picture
// rendered from the room's solids with the demo room's materials, at half
// size (demo_side_rooms.h), so all rooms share the demo room's palette and
// colour cube.
//
// What the pictures show besides the floors, exits and zones: a back wall
// behind the raised floor; dockside the quay's edge, the water to its right
// and the boat (the island) on it; markt walls left and right and the stage
// (the island) beyond the right one; h_camptp a wall on the right and the
// rock (the island) in the stream on the left; the arena and lager the
// same wall and stream, the arena's wall a low barrier with the ledge
// beyond it. The click zone shows as a
// mark on its floor, the collision zone as a board, the room's one
// occluder: what stands behind it is hidden.

#include <string>

#include "tests/kit/game_folder.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/room_writer.h"

namespace kit {

// The spec of a kit room, made once per process; throws for another name.
const RoomSpec& kitRoomSpec(const std::string& name);

// Writes levels/<name>/<room>.pak of each kit room, and markt's rep2.pak
// (the same sections, the picture with a banner across its top), and lists
// them in game.files.
void addKitRooms(MinimalGameFolder& game);
// The same for the rooms of the tutorial variant (kit_tutorial.h).
void addKitTutorialRooms(MinimalGameFolder& game);
// The same for those of the path variant's rooms (kit_paths.h) that the
// list names; written anew for each call.
void addKitPathRooms(MinimalGameFolder& game, const std::vector<const KitRoom*>& rooms);
// The PAK file of the room as it is described, made anew: for a variant
// of a kit room, which has the room's name but not its sections.
Bytes kitRoomPak(const KitRoom& room);

}  // namespace kit
