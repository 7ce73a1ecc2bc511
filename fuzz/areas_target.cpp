/*
 * Reads the mended input as an SCT file, finds its area table and lists the exits of the kit's
 * sample room against that table.
 */
#include <optional>
#include <vector>

#include "engine/formats/room_geometry.h"
#include "engine/formats/walk_data.h"
#include "engine/script/area_table.h"
#include "engine/script/room_exits.h"
#include "engine/script/sct_file.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/sct_mend.h"
#include "tests/kit/room_geometry_writer.h"
#include "tests/kit/room_writer.h"

namespace halvex {

namespace {

// The kit's sample room, whose exits lead into the table.
struct SampleRoom {
  // The members are initialised in declaration order: the geometry is parsed from bytes and the
  // walk data built from the geometry.
  std::vector<std::uint8_t> bytes = kit::geometrySectionBytes(kit::geometryOf(kit::sampleRoomSpec()));
  RoomGeometry geometry = parseRoomGeometry(viewOf(bytes));
  WalkData walk = buildWalkData(geometry);
};

}  // namespace

int fuzzAreas(const std::uint8_t* data, std::size_t size) {
  // The sample room is built once and shared by every input.
  static const SampleRoom room;
  const std::vector<std::uint8_t> bytes = mendSct(data, size);
  std::optional<AreaTable> areas;
  if (!readerAccepts({"SCT: ", "levels.sct: "}, [&] { areas = findAreaTable(loadSct(viewOf(bytes))); })) return 0;
  listRoomExits(room.geometry, room.walk, *areas);
  return 0;
}

}  // namespace halvex
