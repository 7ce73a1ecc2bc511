#pragma once
// Kit rooms read as room loading reads them: room sections, floor data and
// the mesh.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/formats/room_camera.h"
#include "engine/formats/room_data.h"
#include "engine/formats/walk_data.h"
#include "engine/world/nav_mesh.h"
#include "tests/kit/room_writer.h"

namespace halvex::game::test {

// The room data and floor data of a kit room; the geometry's views point
// into the section bytes held here.
struct ReadRoom {
  explicit ReadRoom(const kit::RoomSpec& spec)
      // The reader only checks the colour cube's size.
      : sections(kit::pakSectionList(kit::roomParts(kit::roomSections(spec, kit::Bytes(262144, 0))))),
        data(readRoomData(viewsOf(sections))),
        walk(buildWalkData(data.geometry)) {}
  ReadRoom(const ReadRoom&) = delete;
  ReadRoom& operator=(const ReadRoom&) = delete;

  static std::vector<ByteView> viewsOf(const std::vector<std::vector<std::uint8_t>>& sections) {
    std::vector<ByteView> views;
    for (const std::vector<std::uint8_t>& section : sections) views.push_back(viewOf(section));
    return views;
  }

  std::vector<std::vector<std::uint8_t>> sections;
  RoomData data;
  WalkData walk;
};

struct NavRoom {
  NavMesh mesh;
  ImageCamera camera;  // fitted to the room picture
};

// The mesh and camera of a kit room, with nothing of the room's bytes left
// behind: they are overwritten and freed before the mesh is handed out, so
// a mesh that kept a reference into them would answer wrongly (and
// AddressSanitizer would report the read).
inline NavRoom readNavRoom(const kit::RoomSpec& spec) {
  NavRoom room;
  ReadRoom read(spec);
  room.mesh = NavMesh::build(read.data.geometry, read.walk);
  room.camera = makeImageCamera(read.data.camera, static_cast<int>(spec.width), static_cast<int>(spec.height));
  for (std::vector<std::uint8_t>& section : read.sections) {
    std::fill(section.begin(), section.end(), std::uint8_t{0xEE});
    std::vector<std::uint8_t>().swap(section);
  }
  return room;
}

}  // namespace halvex::game::test
