// Movement on tessival/dockside's floors: followers and the distances they
// keep, waypoint circuits, steering with its slide along the floor's edge,
// walking a path, teleport zones, speeds and the animation clock.
//
// The dockside: the ground x −360..360, z −260..100 at y 0; the raised
// floor behind it (z 100..260) at y 25; the island x 420..540 at y −20.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "tests/world/headless_run.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

// Shared tolerance of same().
constexpr float kNear = 1e-3f;

// Compares only x and z, so a point on the raised floor matches whatever its height.
bool same(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < kNear && std::fabs(a.z - b.z) < kNear; }

class MotionTest : public KitWorldTest {
 protected:
  // Headless World with no sinks; the room is the kit's dockside.
  MotionTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr) {
    world.room = kitRoom(kit::kKitStartRoom);
  }
  World world;
};

// One follower row: how far it starts from the hero, whether it is already walking, and the tick,
// input mode and script hold under which moveCharacter is called once.
struct FollowCase {
  const char* name;
  bool partyMember;  // at index 1 of the party, else following the hero by its id
  float distance;    // from the hero, along x
  bool underWay;     // already walking towards a far point
  // The World's tickCount for the call; the rows use 7 and 20, and only 20 is a tenth tick.
  std::int64_t tick;
  std::int32_t inputMode;
  std::int32_t scriptHold;
  const char* want;  // "to the hero", "stays", "stops", "on its way"
};

TEST_F(MotionTest, FollowersKeepTheirDistance) {
  // The hero stands still at heroAt; each row places the follower at its distance along +x from
  // it.
  const Vec3 heroAt{-150, 0, -100};
  const Vec3 far{300, 0, 50};
  // A party member at index 1 keeps 50 × 2 + 110 = 210 and sets off
  // beyond 270; a follower by id keeps 120 and sets off beyond 180.
  const std::vector<FollowCase> cases = {
      {"beyond 270", true, 271, false, 7, 1, 0, "to the hero"},
      {"within 270", true, 269, false, 7, 1, 0, "stays"},
      {"nearer than 210", true, 209, true, 7, 1, 0, "stops"},
      {"between 210 and 270", true, 211, true, 7, 1, 0, "on its way"},
      {"under way between searches", true, 300, true, 7, 1, 0, "on its way"},
      {"under way on a tenth tick", true, 300, true, 20, 1, 0, "to the hero"},
      {"held by a script", true, 300, false, 7, 1, 1, "stays"},
      {"outside normal input", true, 300, false, 7, 2, 0, "stays"},
      {"by id beyond 180", false, 181, false, 7, 1, 0, "to the hero"},
      {"by id within 180", false, 179, false, 7, 1, 0, "stays"},
      {"by id nearer than 120", false, 119, true, 7, 1, 0, "stops"},
  };
  for (const FollowCase& row : cases) {
    SCOPED_TRACE(row.name);
    // reset clears the World, so the room is set again for every row.
    world.reset();
    world.room = kitRoom(kit::kKitStartRoom);
    Character& hero = addPartyMember(world, game().hero.name, heroAt);
    // Rows that set off also expect the follower to run.
    hero.running = 1;
    const Vec3 start{heroAt.x + row.distance, 0, heroAt.z};
    Character& follower = row.partyMember ? addPartyMember(world, game().companion.name, start)
                                          : *world.createCharacter("nHund", start, 0.0f, -1);
    if (!row.partyMember) follower.followId = hero.id;
    // A running walk to far, so "on its way" means this path is kept and "stops" means it was
    // cleared.
    if (row.underWay) world.walkTo(follower, far, true);
    world.tickCount = row.tick;
    world.inputMode = row.inputMode;
    follower.scriptHold = row.scriptHold;

    // One call per row; its result is read from the path and the position alone.
    world.moveCharacter(follower);
    const std::string want = row.want;
    if (want == "to the hero") {
      ASSERT_FALSE(follower.path.empty());
      EXPECT_TRUE(same(follower.path.back(), heroAt));
      EXPECT_EQ(follower.running, 1);
    } else if (want == "on its way") {
      ASSERT_FALSE(follower.path.empty());
      EXPECT_TRUE(same(follower.path.back(), far));
    } else {
      EXPECT_TRUE(follower.path.empty());
      // Neither staying nor stopping moves the follower in this call.
      expectAt(follower, start);
    }
  }
}

// exitToTake marks the companion as under way to an exit; with no followId of its own it keeps its
// path though the hero is 350 away.
TEST_F(MotionTest, APartyMemberUnderWayToAnExitOrADoorFollowsNobody) {
  Character& hero = addPartyMember(world, game().hero.name, {-150, 0, -100});
  Character& companion = addPartyMember(world, game().companion.name, {200, 0, -100});
  world.walkTo(companion, {250, 0, -100}, true);
  companion.exitToTake = 1;
  world.tickCount = 1;
  world.moveCharacter(companion);
  EXPECT_TRUE(same(companion.path.back(), {250, 0, -100}));
  // With its own followed character it follows that one instead.
  companion.followId = hero.id;
  world.moveCharacter(companion);
  EXPECT_TRUE(same(companion.path.back(), {250, 0, -100}));  // 400 away, but no tenth tick
  // On a tenth tick the search runs again and the path is turned to the hero's position.
  world.tickCount = 10;
  world.moveCharacter(companion);
  EXPECT_TRUE(same(companion.path.back(), hero.position));
}

TEST_F(MotionTest, AWaypointCircuitSkipsNumbersTheRoomLacks) {
  const Vec3 a{-100, 0, -100};
  const Vec3 b{-100, 0, -60};
  world.waypoints = {a, b};
  Character& guard = *world.createCharacter("nWache", a, 0.0f, -1);
  // The numbers index world.waypoints, which holds two points: 1 is b, 0 is a, and 9 and -1 name
  // none.
  guard.waypointNumbers = {1, 9, 0, -1};
  std::vector<std::string> walks;  // per tick that found the guard idle: the target taken, "-" for none
  for (int tick = 0; tick < 40; ++tick) {
    // Idleness is taken before the move, so only ticks that begin without a path add an entry.
    const bool idle = guard.path.empty();
    world.moveCharacter(guard);
    if (idle) walks.push_back(guard.path.empty() ? "-" : same(guard.path.back(), a) ? "a" : "b");
  }
  // b, then 9 (none), a, then −1 (none), b again: 40 units at 5 a tick.
  ASSERT_GE(walks.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(walks.begin(), walks.begin() + 5),
            (std::vector<std::string>{"b", "-", "a", "-", "b"}));
  // The cursor moves on once per idle tick, also when no waypoint is taken, and is not wrapped at
  // the list's four entries.
  EXPECT_EQ(guard.waypointCursor, static_cast<std::uint32_t>(walks.size()));

  // No circuit while a one-shot animation plays.
  guard.path.clear();
  // playOnce stops the circuit: the move neither gives a path nor advances the cursor.
  guard.playOnce = 1;
  const std::uint32_t cursor = guard.waypointCursor;
  world.moveCharacter(guard);
  EXPECT_TRUE(guard.path.empty());
  EXPECT_EQ(guard.waypointCursor, cursor);
}

struct SteerCase {
  const char* name;
  Vec3 from;
  Vec3 direction;
  Vec3 want;
  // Expected facing in degrees; the rows show 0 as +z, 90 as +x and 180 as -z.
  float heading;
};

TEST_F(MotionTest, SteeringMovesBySpeedAndSlidesAlongTheFloorsEdge) {
  const float v = game().hero.walkSpeed;  // 5
  // Direction (3, 0, 4) has length 5, so it is scaled to (0.6, 0.8): 3 along x and 4 along z at
  // speed 5, a heading of atan2(0.6, 0.8), 36.87 degrees. From x 358 that x step of 3 would pass
  // the ground's edge at 360, so only the 4 along z is kept; straight into the edge the hero stays
  // put yet still turns to 90.
  const std::vector<SteerCase> cases = {
      {"along +x", {0, 0, -100}, {1, 0, 0}, {v, 0, -100}, 90.0f},
      {"a long direction counts as 1", {0, 0, -100}, {3, 0, 4}, {0.6f * v, 0, -100 + 0.8f * v}, 36.869896f},
      {"a short one slows down", {0, 0, -100}, {0, 0, -0.5f}, {0, 0, -100 - 0.5f * v}, 180.0f},
      {"up the step to the raised floor", {0, 0, 98}, {0, 0, 1}, {0, 25, 98 + v}, 0.0f},
      {"along the ground's edge", {358, 0, -150}, {3, 0, 4}, {358, 0, -150 + 0.8f * v}, 36.869896f},
      {"into the edge", {358, 0, -150}, {1, 0, 0}, {358, 0, -150}, 90.0f},
  };
  for (const SteerCase& row : cases) {
    SCOPED_TRACE(row.name);
    world.reset();
    world.room = kitRoom(kit::kKitStartRoom);
    Character& hero = addPartyMember(world, game().hero.name, row.from);
    hero.steering = row.direction;
    // Steering holds for one move only; the move clears steeringActive again.
    hero.steeringActive = 1;
    world.moveCharacter(hero);
    expectAt(hero, row.want);
    EXPECT_NEAR(hero.facing, row.heading, 1e-3f);
    EXPECT_EQ(hero.steeringActive, 0);
    // Even a move the edge blocks counts as walking.
    EXPECT_EQ(hero.motionState, kMotionWalking);
  }
}

TEST_F(MotionTest, APathIsWalkedPointByPointWithinTheTicksSpeed) {
  Character& hero = addPartyMember(world, game().hero.name, {0, 0, -100});
  hero.path = {{3, 0, -100}, {3, 0, -90}};
  world.moveCharacter(hero);  // 3 units to the first point, 2 towards the second
  expectAt(hero, {3, 0, -98});
  // pathIndex 1: the first point is passed and the second is the current target.
  EXPECT_EQ(hero.pathIndex, 1u);
  // Facing 0 because the step left is along +z.
  EXPECT_NEAR(hero.facing, 0.0f, 1e-4f);
  EXPECT_EQ(hero.motionState, kMotionWalking);
  EXPECT_EQ(hero.animation, game().hero.walk.path);
  // Two more moves: -98 to -93, then the last 3 units to -90, where the path is cleared and the
  // idle animation returns.
  for (int i = 0; i < 2; ++i) world.moveCharacter(hero);
  expectAt(hero, {3, 0, -90});
  EXPECT_TRUE(hero.path.empty());
  EXPECT_EQ(hero.motionState, kMotionIdle);
  EXPECT_EQ(hero.animation, game().hero.idle.path);
}

TEST_F(MotionTest, SpeedsComeFromTheSetAndTheAnimationSpeed) {
  Character& hero = addPartyMember(world, game().hero.name, {});
  // With no animation set the speed falls back to fixed values, 7.6 walking and 15 running, each
  // times the animation speed.
  Character& bare = *world.createCharacter("nNiemand", {}, 0.0f, -1);
  bare.animationSet = nullptr;
  // Both factors vary: at animation speed 2 a running bare character moves 30.
  for (const float animationSpeed : {1.0f, 2.0f}) {
    hero.animationSpeed = bare.animationSpeed = animationSpeed;
    for (const std::uint8_t running : {0, 1}) {
      hero.running = bare.running = running;
      EXPECT_FLOAT_EQ(world.characterSpeed(hero),
                      animationSpeed * (running ? game().hero.runSpeed : game().hero.walkSpeed));
      EXPECT_FLOAT_EQ(world.characterSpeed(bare), animationSpeed * (running ? 15.0f : 7.6f));
    }
  }
}

TEST_F(MotionTest, TeleportZonesTakePartyMembersSteppingInToTheirTargetsInTurn) {
  TeleportZone zone;
  // Centre x 100 with radius 30 covers x 70 to 130 on each walk from x 40 to 160.
  zone.centre = {100, 0, -100};
  zone.radius = 30;
  zone.targets = {{-100, 0, -200}, {-200, 0, -200}};
  // A zone without targets at the same spot comes first; the second zone still takes the hero, so
  // the empty one is passed over.
  world.teleportZones = {TeleportZone{{100, 0, -100}, 30, {}, 0}, zone};  // the first has no targets
  Character& hero = addPartyMember(world, game().hero.name, {});
  Character& stranger = *world.createCharacter("nFremder", {}, 0.0f, -1);

  const auto walkThrough = [&](Character& character, Vec3 from) {
    character.position = from;
    world.walkTo(character, {160, 0, -100}, true);
    // The moves stop once the path is empty, which a teleport brings about at once, or after 30
    // moves.
    for (int i = 0; i < 30 && !character.path.empty(); ++i) world.moveCharacter(character);
  };
  walkThrough(hero, {40, 0, -100});
  expectAt(hero, zone.targets[0]);
  EXPECT_TRUE(hero.path.empty());
  // The second pass takes the next target, and with two targets the cursor then wraps back to 0.
  walkThrough(hero, {40, 0, -100});
  expectAt(hero, zone.targets[1]);
  EXPECT_EQ(world.teleportZones[1].cursor, 0u);

  // Those who are no party members, are dead, or start inside walk on.
  walkThrough(stranger, {40, 0, -100});
  expectAt(stranger, {160, 0, -100});
  hero.dead = 1;
  walkThrough(hero, {40, 0, -100});  // a dead hero does not walk
  expectAt(hero, {40, 0, -100});
  hero.dead = 0;
  // Starting at x 90 the hero is already inside the zone, so it is not taken.
  walkThrough(hero, {90, 0, -100});
  expectAt(hero, {160, 0, -100});
  // None of the last three walks advanced the cursor.
  EXPECT_EQ(world.teleportZones[1].cursor, 0u);
}

// wantTime is the animation time in frames after the moves; oneShotLength is the one-shot's frame
// count.
struct ClockCase {
  const char* name;
  const kit::KitCharacter* character;
  std::int32_t oneShotLength;  // 0: none
  bool hold;
  int ticks;
  float wantTime;
  const char* wantAnimation;  // "one-shot", else the idle
  std::uint8_t wantMotion;
};

TEST_F(MotionTest, TheAnimationClock) {
  // The clock advances one frame per move: a 10-frame one-shot ends after 10 moves with the idle
  // at 0, 13 moves leave the idle at 3, and held it stops on frame 9, the last of its 10.
  const std::vector<ClockCase> cases = {
      {"a looping idle wraps", &game().hero, 0, false, 31, 1.0f, "idle", kMotionIdle},
      {"an idle that does not animate stays on its first frame", &game().chest, 0, false, 7, 0.0f, "idle", kMotionIdle},
      {"a held one-shot stays on its last frame", &game().hero, 10, true, 25, 9.0f, "one-shot", kMotionOneShot},
      {"a one-shot ends in the idle", &game().hero, 10, false, 10, 0.0f, "idle", kMotionIdle},
      {"the idle after a one-shot", &game().hero, 10, false, 13, 3.0f, "idle", kMotionIdle},
  };
  for (const ClockCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Rows share the fixture's World; each creates its own character, so earlier rows do not
    // affect its clock.
    Character& character = *world.createCharacter(row.character->name, {}, 0.0f, -1);
    if (row.oneShotLength > 0) {
      // Starts a one-shot of oneShotLength frames in place of the idle.
      world.setCharacterAnimation(character, "chars/anims/hieb.anm", row.oneShotLength, true);
      character.holdLastFrame = row.hold ? 1 : 0;
    }
    for (int i = 0; i < row.ticks; ++i) world.moveCharacter(character);
    EXPECT_FLOAT_EQ(character.animationTime, row.wantTime);
    // The idle is compared with the kit character's own idle path.
    EXPECT_EQ(character.animation,
              std::string(row.wantAnimation) == "one-shot" ? "chars/anims/hieb.anm" : row.character->idle.path);
    EXPECT_EQ(character.motionState, row.wantMotion);
  }
}

}  // namespace
}  // namespace halvex::game::test
