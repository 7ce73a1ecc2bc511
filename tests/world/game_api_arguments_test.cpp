// The shared operations of the script functions: position, text and room
// arguments, lines, character lists in the general heap, remembered
// positions and forced scrolls.

#include "engine/world/game_api_impl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/kit/hang_guard.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"
#include "tests/world/script_probe.h"

namespace halvex::game::test {
namespace {

class GameApiArgumentsTest : public KitWorldTest {
 protected:
  GameApiArgumentsTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr) {}

  // Creates a character with the kit companion's name at the given position, facing 0, and returns
  // the new id; the ids of the tests below are whatever the World hands out.
  std::int32_t createAt(Vec3 position) { return world.createCharacter(game().companion.name, position, 0.0f, -1)->id; }

  // Built on the kit data root with all five sink pointers null, so nothing these calls do is
  // recorded anywhere.
  World world;
};

struct PositionCase {
  const char* what;
  std::int32_t value;
  bool valid;
  Vec3 point;
};

// positionArg answers true and fills the point either from three consecutive data words or from a
// living character's handle; on every other value it answers false and must leave the point as it
// was.
TEST_F(GameApiArgumentsTest, PositionsComeFromDataWordsOrACharactersHandle) {
  ScriptProbe probe(world, "spot: word 10 -5 20");
  probe.enter();
  const std::int32_t id = createAt({3.5f, 1.0f, -2.25f});
  const std::int32_t gone = createAt({});
  // Erasing the character keeps its id valid as a number, so its handle no longer resolves to
  // anyone.
  world.characters.erase(gone);
  const auto handle = [](std::int32_t character) { return character + 0xB400000; };
  // Handles are id + 0xB400000: for id 0xC00005 that is 0xC000005, the same as 0x0C000000 + 5,
  // which the assertion checks for the actual id.
  ASSERT_EQ(handle(id), 0x0C000000 + (id - 0xC00000));

  // A sentinel nobody would compute: a failing call that wrote anything into the point would show
  // up here.
  const Vec3 untouched{-1, -1, -1};
  const std::vector<PositionCase> cases = {
      {"three data words", ScriptProbe::address(0), true, {10, -5, 20}},
      {"a character's handle", handle(id), true, {3.5f, 1.0f, -2.25f}},
      {"the handle of a character that is gone", handle(gone), false, untouched},
      {"no data address", 5, false, untouched},
      {"just before the data", static_cast<std::int32_t>(kScriptDataBase) - 1, false, untouched},
  };
  for (const PositionCase& row : cases) {
    Vec3 point = untouched;
    EXPECT_EQ(world.api.positionArg(row.value, point), row.valid) << row.what;
    // Compared through callArgument's text, so the floats are matched as the script call would
    // print them.
    EXPECT_EQ(callArgument(point), callArgument(row.point)) << row.what;
  }
}

// stringArg reads from the data of the script that is currently calling; roomKey lowercases area
// and room and joins them with a slash, an unreadable area leaving only "/dockside".
TEST_F(GameApiArgumentsTest, TextsAndRoomKeysComeFromTheCallingScript) {
  ScriptProbe probe(world, R"(
    area: string "Tessival"
    room: string "DockSide"
  )");
  probe.enter();
  const std::int32_t area = ScriptProbe::address(0);
  const std::int32_t room = ScriptProbe::address(3);  // "Tessival" and its NUL fill three words
  EXPECT_EQ(world.api.stringArg(area), "Tessival");
  EXPECT_EQ(world.api.roomKey(area, room), "tessival/dockside");
  EXPECT_EQ(world.api.roomKey(5, room), "/dockside");
  EXPECT_EQ(world.api.stringArg(5), "");
  // With no current script there is no data to read, so even a valid address gives the empty
  // string.
  world.api.currentVm = nullptr;
  EXPECT_EQ(world.api.stringArg(area), "") << "without a calling script";
}

TEST_F(GameApiArgumentsTest, APointIsLeftOfALineOnlyStrictlyOnItsPositiveSide) {
  // From (0, _, 0) to (0, _, 100): the positive side is −x.
  ScriptProbe probe(world, "line: word 0 9 0 0 9 100");
  probe.enter();
  const std::int32_t line = ScriptProbe::address(0);
  EXPECT_TRUE(world.api.isLeftOfLine(line, {-5, 0, 50}));
  EXPECT_FALSE(world.api.isLeftOfLine(line, {5, 0, 50}));
  // (0, 0, 200) lies on the line's extension beyond its end, so its side value is exactly 0 and
  // that is not left.
  EXPECT_FALSE(world.api.isLeftOfLine(line, {0, 0, 200}));  // on the line
  // 5 is no data address, so there is no line and the answer is false.
  EXPECT_FALSE(world.api.isLeftOfLine(5, {-5, 0, 50}));
}

// A script may raise a list's count to the limit of int: the list is still
// walked in the time its stored ids take, last added first, and ids of
// characters that are gone are skipped.
TEST_F(GameApiArgumentsTest, AListWithAHugeCountGivesItsCharactersAtOnce) {
  const std::int32_t a = createAt({});
  const std::int32_t b = createAt({});
  const std::int32_t gone = createAt({});
  world.characters.erase(gone);
  // One word past the general heap's base, so it is a list slot of its own.
  const std::int32_t list = kGeneralHeap + 1;
  // fn_4 stores a and b in words 1 and 2 and raises the count in word 0 to 2.
  for (const std::int32_t id : {a, gone, b}) world.api.fn_4(list, id);  // the one that is gone is not added
  // Words far past the count are written straight into the object; they are only seen once the
  // count is raised.
  world.variables.setObjectWord(list, 0, 3, gone);
  world.variables.setObjectWord(list, 0, 1000, a);

  const auto ids = [&] {
    std::vector<std::int32_t> out;
    for (const Character* character : world.api.charactersOfList(list)) out.push_back(character->id);
    return out;
  };
  // With the count 2 only words 2 and 1 are read, last added first: b, then a.
  EXPECT_EQ(ids(), (std::vector<std::int32_t>{b, a}));
  world.variables.setObjectWord(list, 0, 0, std::numeric_limits<std::int32_t>::max());
  {
    // The guard bounds how long the walk may take, so walking up to the count itself would fail
    // here.
    const kit::HangGuard guard(10);
    // Only the stored words are visited, highest first: word 1000 (a), word 3 (gone, skipped),
    // word 2 (b), word 1 (a).
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{a, b, a}));
  }
  // A negative count reads nothing at all.
  world.variables.setObjectWord(list, 0, 0, -3);
  EXPECT_TRUE(ids().empty());
  // The heap's base itself is no list.
  EXPECT_TRUE(world.api.charactersOfList(kGeneralHeap).empty());
}

TEST_F(GameApiArgumentsTest, RememberedPositionsAreCountedByRoomAndId) {
  // Remembered positions are keyed by the pair of room key and id; each key stands for one
  // position.
  world.rememberedPositions[{"tessival/markt", 7}] = {1, 2, 3};
  EXPECT_EQ(world.api.countRememberedPositions("tessival/markt", 7), 1u);
  EXPECT_EQ(world.api.countRememberedPositions("tessival/markt", 8), 0u);
  EXPECT_EQ(world.api.countRememberedPositions("tessival/dockside", 7), 0u);
}

// The room's camera maps (x, y, 1000) to the picture pixel (x, y).
TEST_F(GameApiArgumentsTest, AForcedScrollCentresTheProjectedPoint) {
  // Without a room there is no camera to project with, so nothing starts despite a valid speed.
  world.api.scrollToPoint({700.6f, 500.4f, 1000}, 0x18000, 0);
  EXPECT_EQ(world.forcedScroll.active, 0) << "no room";

  world.room = std::make_unique<Room>();
  world.room->pictureWidth = 1400;
  world.room->pictureHeight = 1000;
  world.room->camera.right = {-1, 0, 0};
  world.room->camera.up = {0, -1, 0};
  world.room->camera.forward = {0, 0, 1};
  world.room->camera.focal = 1000;
  world.api.scrollToPoint({700.6f, 500.4f, 1000}, 0, 0);
  EXPECT_EQ(world.forcedScroll.active, 0) << "no speed";
  // z 5 lies in front of the eye but before the near plane, so the projection fails and nothing
  // starts.
  world.api.scrollToPoint({700.6f, 500.4f, 5}, 0x18000, 0);
  EXPECT_EQ(world.forcedScroll.active, 0) << "a point before the camera's near plane";

  const std::int32_t followed = createAt({});
  world.api.scrollToPoint({700.6f, 500.4f, 1000}, 0x18000, followed);
  EXPECT_EQ(world.forcedScroll.active, 1);
  // The projected pixel is rounded to the nearest (700.6 to 701, 500.4 to 500) and the offsets 320
  // and 240 are subtracted so that pixel ends up centred.
  EXPECT_EQ(world.forcedScroll.targetX, 701 - 320);
  EXPECT_EQ(world.forcedScroll.targetY, 500 - 240);
  EXPECT_EQ(world.forcedScroll.speed, 0x18000);
  EXPECT_EQ(world.forcedScroll.followId, followed);
}

}  // namespace
}  // namespace halvex::game::test
