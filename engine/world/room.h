#pragma once
// The loaded room of the World: everything read about one room of the game
// from its PAK file, its floor data and its room script. A room is named
// "area/room"; its name is the key of every per-room word.
//
// The room data's geometry keeps views into the unpacked PAK bytes held
// here, and a room script machine keeps a pointer to the script: a Room is
// made in place by loadRoom, held by pointer and never copied or moved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/data_root.h"
#include "engine/core/vec3.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_camera.h"
#include "engine/formats/room_data.h"
#include "engine/formats/walk_data.h"
#include "engine/script/area_table.h"
#include "engine/script/room_exits.h"
#include "engine/script/sct_file.h"
#include "engine/world/nav_mesh.h"

namespace halvex::game {

// Zone ids of the click-zone faces that stop projectiles and aimed shots.
inline constexpr std::int32_t kFirstCollisionZone = 18;
inline constexpr std::int32_t kLastCollisionZone = 25;

// A click-zone face of the room (kind byte 4).
struct ClickZone {
  std::int32_t id = 0;        // the second byte of the face's kind word
  std::vector<Vec3> outline;  // the face's corners in order
  Vec3 centre;                // their mean

  bool isCollisionZone() const { return id >= kFirstCollisionZone && id <= kLastCollisionZone; }
};

struct Room {
  Room() = default;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  std::string name;     // "area/room" as requested
  std::string area;     // the part before the first "/"
  std::int32_t variant = 0;  // of the PAK file used; 0 for the room's own file
  std::string pakPath;
  ByteBuffer pakBytes;  // the file as read
  PakRoom pak;          // unpacked: sections, picture and palette
  RoomData data;
  WalkData walkData;
  NavMesh navMesh;
  ImageCamera camera;  // fitted to the picture
  std::vector<RoomExit> exits;
  std::vector<ClickZone> clickZones;
  std::int32_t pictureWidth = 0;
  std::int32_t pictureHeight = 0;
  std::uint8_t hasScript = 0;
  ByteBuffer scriptBytes;
  SctFile script;

  // The first exit with that door number, or null.
  const RoomExit* findExit(std::int32_t door) const;
};

// Reads the room: its PAK file (repN.pak for a variant N above 0 when that
// file exists), room data, floor data, floor mesh, camera, exits, click
// zones and, when its file exists, its room script. A name without the
// area/room form throws "Raum als gebiet/raum erwartet: " and the name;
// the readers' errors pass through.
std::unique_ptr<Room> loadRoom(const DataRoot& dataRoot, const AreaTable& areas, const std::string& name,
                               std::int32_t variant);

}  // namespace halvex::game
