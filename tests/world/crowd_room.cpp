/*
 * Builds a crowded test room. The constructor writes the demo game, a grid room and the kit room
 * script into a temporary folder, once. Each call to enter then makes a fresh World on that
 * folder. It puts the kit hero in the room, replaces the waypoints with the kit's ring, and places
 * two companions and kCrowdWalkers enemies, each with a waypoint circuit.
 */
#include "tests/world/crowd_room.h"

#include <cstdint>
#include <vector>

#include "tests/kit/demo_game.h"
#include "tests/kit/kit_crowd_room.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/nav_rooms.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

// The kit's ring of waypoints as the World's points.
std::vector<Vec3> ring() {
  std::vector<Vec3> points;
  for (const kit::Point3& p : kit::crowdRing()) points.push_back({p.x, p.y, p.z});
  return points;
}

}  // namespace

CrowdRoom::CrowdRoom() {
  // The demo game comes first; the room and its script are written into the same folder after it.
  kit::writeDemoGame(folder_.path());
  kit::writeRoom(folder_.path(), kCrowdRoom, kit::gridRoomSpec(kit::kCrowdSquares, kit::kCrowdSquares, {}));
  folder_.write("halvex/levels/probe/gitter/gitter.sct", kit::sctBytes(kit::kitRoomScriptText(), kit::scriptNames()));
}

std::unique_ptr<World> CrowdRoom::enter() const {
  auto world = std::make_unique<World>(DataRoot(folder_.path()), nullptr, nullptr, nullptr, nullptr, nullptr);
  enterWithKitHero(*world, kCrowdRoom, -1);
  world->waypoints = ring();
  Character& hero = *world->selectedCharacter();
  // The hero starts on the ring's first point and walks circuit 0.
  hero.position = world->waypoints[0];
  hero.waypointNumbers = kit::crowdCircuit(0);
  for (int i = 1; i <= 2; ++i) {
    // Companions stand 50 and 100 units along x from the hero.
    addPartyMember(*world, kit::kitGame().companion.name, {hero.position.x + 50.0f * i, 0, hero.position.z});
  }
  const auto points = static_cast<std::int32_t>(world->waypoints.size());
  for (std::int32_t k = 0; k < kCrowdWalkers; ++k) {
    // Walker k starts at waypoint k modulo the number of points, moved 10 units along x for each
    // full lap of the ring k has made, so walkers sharing a waypoint do not start on one spot.
    const Vec3 start = world->waypoints[static_cast<std::size_t>(k % points)];
    Character& walker = *world->createCharacter(kit::kitGame().enemy.name,
                                                {start.x + 10.0f * static_cast<float>(k / points), 0, start.z}, 0.0f,
                                                kit::kitGame().enemyType);
    // Each walker walks its own circuit k.
    walker.waypointNumbers = kit::crowdCircuit(k);
  }
  return world;
}

}  // namespace halvex::game::test
