#pragma once
// The four room sections of a PAK room read into one record: occlusion,
// geometry, camera and colour cube. The geometry keeps views into the
// PAK's unpacked bytes, which must outlive the RoomData.

#include <cstdint>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/formats/room_camera.h"
#include "engine/formats/room_geometry.h"
#include "engine/formats/room_occlusion.h"

namespace halvex {

struct RoomData {
  OcclusionMap occlusion;
  RoomGeometry geometry;
  RoomCamera camera;
  std::vector<std::uint8_t> colourCube;  // 262,144 bytes
};

// Reads sections 3 to 6 of a PAK room's section list; fewer than seven
// sections fail with "Raumdaten: zu wenige Abschnitte".
RoomData readRoomData(const std::vector<ByteView>& sections);

}  // namespace halvex
