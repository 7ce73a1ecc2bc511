#pragma once
// A kit room read as room loading reads it (room sections, floor data,
// mesh), with nothing of the room's bytes left behind: the bytes are
// overwritten and freed before the mesh is handed out, so a mesh that
// kept a reference into them would answer wrongly (and AddressSanitizer
// would report the read).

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

struct NavRoom {
  NavMesh mesh;
  ImageCamera camera;  // fitted to the room picture
};

inline NavRoom readNavRoom(const kit::RoomSpec& spec) {
  // The reader only checks the colour cube's size.
  std::vector<std::vector<std::uint8_t>> sections =
      kit::pakSectionList(kit::roomParts(kit::roomSections(spec, kit::Bytes(262144, 0))));
  std::vector<ByteView> views;
  for (const std::vector<std::uint8_t>& section : sections) views.push_back(viewOf(section));
  NavRoom room;
  {
    const RoomData data = readRoomData(views);
    room.mesh = NavMesh::build(data.geometry, buildWalkData(data.geometry));
    room.camera = makeImageCamera(data.camera, static_cast<int>(spec.width), static_cast<int>(spec.height));
  }
  for (std::vector<std::uint8_t>& section : sections) {
    std::fill(section.begin(), section.end(), std::uint8_t{0xEE});
    std::vector<std::uint8_t>().swap(section);
  }
  return room;
}

}  // namespace halvex::game::test
