/*
 * Builds a RoomData by parsing the occlusion, geometry, camera and colour-cube sections in that
 * order. The first parser that throws ends the call, so no partly filled record is returned.
 */
#include "engine/formats/room_data.h"

#include "engine/formats/colour_cube.h"
#include "engine/formats/format_error.h"
#include "engine/formats/pak_room.h"

namespace halvex {

RoomData readRoomData(const std::vector<ByteView>& sections) {
  if (sections.size() < kPakSectionCount) failFormat("Raumdaten: zu wenige Abschnitte");
  RoomData room;
  const ByteView occlusion = sections[kPakOcclusion];
  room.occlusion = parseOcclusionMap(occlusion.data, occlusion.size);
  room.geometry = parseRoomGeometry(sections[kPakGeometry]);
  room.camera = parseRoomCamera(sections[kPakCamera]);
  room.colourCube = readColourCube(sections[kPakColourCube]);
  return room;
}

}  // namespace halvex
