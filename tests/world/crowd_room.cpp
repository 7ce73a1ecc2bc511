#include "tests/world/crowd_room.h"

#include <cstdint>
#include <vector>

#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/nav_rooms.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

constexpr std::uint32_t kSquares = 16;
constexpr float kSquare = 100.0f;
constexpr std::int32_t kWaypointCount = 8;

// Eight points on a ring round the room's middle.
std::vector<Vec3> ring() {
  const float low = 2.5f * kSquare;
  const float mid = 8.0f * kSquare;
  const float high = 13.5f * kSquare;
  return {{low, 0, low},   {mid, 0, low},  {high, 0, low}, {high, 0, mid},
          {high, 0, high}, {mid, 0, high}, {low, 0, high}, {low, 0, mid}};
}

// Walker k goes round the ring from point k, every other point or every
// third, so that the ways cross.
std::vector<std::int32_t> circuit(std::int32_t k) {
  const std::int32_t stride = k % 2 == 0 ? 3 : 5;
  std::vector<std::int32_t> numbers;
  for (std::int32_t i = 0; i < kWaypointCount; ++i) numbers.push_back((k + i * stride) % kWaypointCount);
  return numbers;
}

}  // namespace

CrowdRoom::CrowdRoom() {
  kit::writeDemoGame(folder_.path());
  kit::writeRoom(folder_.path(), kCrowdRoom, kit::gridRoomSpec(kSquares, kSquares, {}));
  folder_.write("halvex/levels/probe/gitter/gitter.sct", kit::sctBytes(kit::kitRoomScriptText(), kit::scriptNames()));
}

std::unique_ptr<World> CrowdRoom::enter() const {
  auto world = std::make_unique<World>(DataRoot(folder_.path()), nullptr, nullptr, nullptr, nullptr, nullptr);
  enterWithKitHero(*world, kCrowdRoom, -1);
  world->waypoints = ring();
  Character& hero = *world->selectedCharacter();
  hero.position = world->waypoints[0];
  hero.waypointNumbers = circuit(0);
  for (int i = 1; i <= 2; ++i) {
    addPartyMember(*world, kit::kitGame().companion.name, {hero.position.x + 50.0f * i, 0, hero.position.z});
  }
  for (std::int32_t k = 0; k < kCrowdWalkers; ++k) {
    const Vec3 start = world->waypoints[static_cast<std::size_t>(k % kWaypointCount)];
    Character& walker = *world->createCharacter(kit::kitGame().enemy.name,
                                                {start.x + 10.0f * static_cast<float>(k / kWaypointCount), 0, start.z},
                                                0.0f, kit::kitGame().enemyType);
    walker.waypointNumbers = circuit(k);
  }
  return world;
}

}  // namespace halvex::game::test
