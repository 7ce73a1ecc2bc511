/*
 * Writes the probe/menge room: a square grid room and a room script, given as assembler source and
 * turned into bytes with sctBytes. crowdRing gives the waypoint positions and crowdCircuit the
 * visiting order for each walker. crowdRoomScriptText combines them into initial-script calls and
 * data words, which kitRoomScriptText wraps into the kit room script.
 */
#include "tests/kit/kit_crowd_room.h"

#include <cmath>

#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/nav_rooms.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

constexpr float kSquare = 100.0f;
constexpr std::int32_t kRingPoints = 8;

// Rounds to the nearest integer before printing, so the script source carries whole numbers only.
std::string number(float value) { return std::to_string(static_cast<std::int32_t>(std::lround(value))); }

}  // namespace

std::vector<Point3> crowdRing() {
  // 250, 800 and 1350 are the corners and edge midpoints of a square centred on 800, the middle of
  // the 16-square room.
  const float low = 2.5f * kSquare;
  const float mid = 8.0f * kSquare;
  const float high = 13.5f * kSquare;
  return {{low, 0, low},   {mid, 0, low},  {high, 0, low}, {high, 0, mid},
          {high, 0, high}, {mid, 0, high}, {low, 0, high}, {low, 0, mid}};
}

std::vector<std::int32_t> crowdCircuit(std::int32_t k) {
  // 3 and 5 share no factor with 8, so every circuit visits all eight points once. k = 1 gives 1,
  // 6, 3, 0, 5, 2, 7, 4, and k = 0 gives 0, 3, 6, 1, 4, 7, 2, 5.
  const std::int32_t stride = k % 2 == 0 ? 3 : 5;
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < kRingPoints; ++i) numbers.push_back((k + i * stride) % kRingPoints);
  return numbers;
}

std::string crowdRoomScriptText() {
  const std::vector<Point3> ring = crowdRing();
  std::string init;
  std::string data = "      walker: word 0\n      walkerName: string \"" + std::string(kCrowdWalkerName) + "\"\n";
  for (const Point3& p : ring) {
    init += "      call create_waypoint(" + number(p.x) + ", " + number(p.y) + ", " + number(p.z) + ")\n";
  }
  for (std::int32_t k = 0; k < kCrowdRoomWalkers; ++k) {
    // Walkers that share a ring point stand apart in x.
    const Point3& start = ring[static_cast<std::size_t>(k % kRingPoints)];
    const std::string spot = "spot" + std::to_string(k);
    // The x offset grows by 10 for each full round of the ring. Walkers 8 to 15 stand 10 units
    // right of their points, and walker 16 stands at ring point 0 with x 270.
    data += "      " + spot + ": word " + number(start.x + 10.0f * static_cast<float>(k / kRingPoints)) + " " +
            number(start.y) + " " + number(start.z) + "\n";
    // Every walker's handle goes into the same walker word, and it is used at once for that
    // walker's waypoint calls before the next walker overwrites it.
    init += "      word(walker) = call create_char(addr(" + spot + "), addr(walkerName), 0, 0)\n";
    for (const std::int32_t w : crowdCircuit(k)) {
      init += "      call add_waypoint_to_char(word(walker), " + std::to_string(w) + ")\n";
    }
  }
  return kitRoomScriptText(init, data);
}

void writeCrowdRoom(const std::string& gameFolder) {
  const std::string room = kCrowdScriptRoom;
  writeRoom(gameFolder, room, gridRoomSpec(kCrowdSquares, kCrowdSquares, {}));
  // The leaf is what follows the first '/', "menge", giving levels/probe/menge/menge.sct.
  const std::string leaf = room.substr(room.find('/') + 1);
  writeFileAt(gameFolder + "/halvex/levels/" + room + "/" + leaf + ".sct",
              sctBytes(crowdRoomScriptText(), scriptNames()));
}

}  // namespace kit
