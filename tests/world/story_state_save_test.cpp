// The story state's part of a saved game: parts made by the kit's writer
// from the byte layout are read whole or refused with the reader's
// messages, older parts without the history or its handles still load, a
// check changes nothing, and a saved part reads back to the same bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/world.h"
#include "tests/kit/messages.h"
#include "tests/kit/story_part_writer.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

using kit::StoryPart;
using kit::StoryPartEnd;

// The exact texts the reader throws; each refused case compares its whole message against one of
// them. This tells apart four kinds of failure: a fixed-size read past the end, a count too large,
// a string longer than the bytes left, and bytes left over after the last field.
constexpr const char* kOutOfRange = "ByteView::read außerhalb des Bereichs";
constexpr const char* kImplausibleCount = "Handlung im Spielstand: Anzahl unplausibel";
constexpr const char* kCutString = "Handlung im Spielstand: Zeichenkette abgeschnitten";
constexpr const char* kTrailingBytes = "Handlung im Spielstand: Daten hinter dem Zustand";

// A part with every field set.
StoryPart fullPart() {
  StoryPart part;
  part.arrivalDoor = 2;
  part.visited = {kit::kKitCampRoom, kit::kKitStartRoom};
  part.mapUnlocked = 1;
  part.gameEnded = 0;
  part.sentCharacter = 0xC00030;
  // The request's fields in order are name, hasPosition, position, door, arrivalDoor, setState,
  // stateValue and reason, as the older-parts test reads them back. The coordinates are exact
  // binary fractions, so the float comparisons there can be exact.
  part.prepared = {"tessival/markt", 1, {10.5f, -2.0f, 300.25f}, 2, 1, 1, 6, "193 send_char_to_scene (n 6)"};
  // One handle is non-zero and one is zero, so a part ending after the names, whose handles read
  // as 0, differs from the whole part only in the first entry.
  part.history = {{"HMIRA", 0x50000}, {"HKAEL", 0}};
  return part;
}

// Takes the bytes by value and drops the last `dropped` of them; dropped must not exceed the size,
// since the subtraction is unsigned.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t dropped) {
  bytes.resize(bytes.size() - dropped);
  return bytes;
}

// Each test gets a World on the kit data with no sinks, whose story state the loads and saves
// below act on.
class StoryPartTest : public KitWorldTest {
 protected:
  StoryPartTest() : world(root(), nullptr, nullptr, nullptr, nullptr, nullptr) {}

  // Serialises the current story state; the tests use it as a snapshot to show that a load changed
  // nothing that is saved.
  std::vector<std::uint8_t> saved() const {
    std::vector<std::uint8_t> bytes;
    world.storyState.save(bytes);
    return bytes;
  }
  // With apply false the load only checks the bytes, as the check test shows; with true it
  // replaces the state.
  void load(const std::vector<std::uint8_t>& bytes, bool apply) { world.storyState.load(viewOf(bytes), apply); }

  World world;
};

struct RefusedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* message;
};

TEST_F(StoryPartTest, ARefusedPartLeavesTheStateAsItWas) {
  // Builds the full part, lets one case change a single field or count, and returns the writer's
  // bytes, so each case differs from a valid part in just one place.
  const auto with = [](auto change) {
    StoryPart part = fullPart();
    change(part);
    return kit::storyPartBytes(part);
  };
  // The first visited name, 14 bytes, begins at byte 12.
  const std::vector<std::uint8_t> whole = with([](StoryPart&) {});
  // The first two cases are too short for the arrival door's four bytes, then for the visited
  // count. Keeping 25 bytes of whole leaves 13 of the first name's 14 bytes. With the part ending
  // after the request, dropping 1 byte shortens the reason string, while dropping 40 reaches back
  // into the request's arrival door. Dropping 2 from the whole part cuts the last handle.
  const std::vector<RefusedCase> cases = {
      {"three bytes", {2, 0, 0}, kOutOfRange},
      {"no visited count", {2, 0, 0, 0}, kOutOfRange},
      {"too many visited names", with([](StoryPart& p) { p.visitedCount = 1000; }), kImplausibleCount},
      {"a visited name cut short", {whole.begin(), whole.begin() + 25}, kCutString},
      {"too many old records", with([](StoryPart& p) { p.oldRecordCount = 400; }), kImplausibleCount},
      {"the request's arrival door cut", cut(with([](StoryPart& p) { p.end = StoryPartEnd::AfterRequest; }), 40),
       kOutOfRange},
      {"the request's reason cut", cut(with([](StoryPart& p) { p.end = StoryPartEnd::AfterRequest; }), 1), kCutString},
      {"too many history names", with([](StoryPart& p) { p.historyCount = 100; }), kImplausibleCount},
      {"a handle cut", cut(whole, 2), kOutOfRange},
      {"a byte after the handles", with([](StoryPart& p) { p.extra = {0}; }), kTrailingBytes},
  };
  // No valid part here holds these values, so a refused load that applied any field would show in
  // the snapshot; filmName is not in the saved bytes and is checked on its own.
  world.storyState.visitedRooms = {"demo/halle"};
  world.storyState.history = {{"HALT", 7}};
  world.storyState.filmName = "intro/info.avi";
  const std::vector<std::uint8_t> before = saved();
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused part must leave the state untouched in both modes. A part read whole clears
    // filmName when applied, as the check test shows, but a refused one keeps it.
    for (const bool apply : {false, true}) {
      EXPECT_EQ(kit::messageOf([&] { load(c.bytes, apply); }), c.message);
      EXPECT_EQ(saved(), before);
      EXPECT_EQ(world.storyState.filmName, "intro/info.avi");
    }
  }
}

struct OlderCase {
  const char* name;
  StoryPartEnd end;
  std::vector<HistoryEntry> history;
};

TEST_F(StoryPartTest, OlderPartsLackTheHistoryOrItsHandles) {
  // The whole part gives both handles. A part ending after the request has no history and loads it
  // empty. A part ending after the names keeps them, with each handle 0.
  const std::vector<OlderCase> cases = {
      {"whole", StoryPartEnd::Whole, {{"HMIRA", 0x50000}, {"HKAEL", 0}}},
      {"ends after the request", StoryPartEnd::AfterRequest, {}},
      {"ends after the names", StoryPartEnd::AfterNames, {{"HMIRA", 0}, {"HKAEL", 0}}},
  };
  for (const OlderCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoryPart part = fullPart();
    part.end = c.end;
    // Two old records, one with an empty string, are not read back into the state, yet each field
    // checked below still has to match.
    part.oldRecords = {{"alte Zeile", 3, 4}, {"", 0, 0}};
    load(kit::storyPartBytes(part), true);
    const StoryState& story = world.storyState;
    // Every field before the history reads the same whatever the part's end.
    EXPECT_EQ(story.arrivalDoor, 2);
    EXPECT_EQ(story.visitedRooms, (std::set<std::string>{kit::kKitCampRoom, kit::kKitStartRoom}));
    EXPECT_EQ(story.mapUnlocked, 1);
    EXPECT_EQ(story.gameEnded, 0);
    EXPECT_EQ(story.sentCharacter, 0xC00030);
    const RoomChangeRequest& request = story.preparedRequest;
    EXPECT_EQ(request.name, "tessival/markt");
    EXPECT_EQ(request.hasPosition, 1);
    EXPECT_EQ(request.position.x, 10.5f);
    EXPECT_EQ(request.position.y, -2.0f);
    EXPECT_EQ(request.position.z, 300.25f);
    EXPECT_EQ(request.door, 2);
    EXPECT_EQ(request.arrivalDoor, 1);
    EXPECT_EQ(request.setState, 1);
    EXPECT_EQ(request.stateValue, 6);
    EXPECT_EQ(request.reason, "193 send_char_to_scene (n 6)");
    EXPECT_EQ(story.history, c.history);
  }
}

TEST_F(StoryPartTest, ACheckChangesNothingAndLoadingStartsFromAResetState) {
  world.storyState.visitedRooms = {"demo/halle"};
  world.storyState.filmName = "intro/info.avi";
  world.storyState.requestPending = 1;
  world.storyState.openSaveScreen = 1;
  const std::vector<std::uint8_t> before = saved();
  const std::vector<std::uint8_t> part = kit::storyPartBytes(fullPart());
  // A check-only load of a valid part leaves both the saved fields and the unsaved filmName and
  // requestPending as they were.
  load(part, false);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(world.storyState.filmName, "intro/info.avi");
  EXPECT_EQ(world.storyState.requestPending, 1);

  // Applying starts from a reset state: the unsaved fields are cleared and the visited set is
  // replaced, not merged, so demo/halle is gone.
  load(part, true);
  EXPECT_EQ(world.storyState.filmName, "");
  EXPECT_EQ(world.storyState.requestPending, 0);
  EXPECT_EQ(world.storyState.openSaveScreen, 0);
  EXPECT_FALSE(world.storyState.visitedRooms.contains("demo/halle"));
}

TEST_F(StoryPartTest, ASavedPartHasTheLayoutAndReadsBackToTheSameBytes) {
  StoryState& story = world.storyState;
  story.arrivalDoor = 2;
  story.visitedRooms = {kit::kKitStartRoom, kit::kKitCampRoom};
  story.mapUnlocked = 1;
  story.sentCharacter = 0xC00030;
  // These are the same values as fullPart; gameEnded stays at its default, matching fullPart's 0.
  story.preparedRequest = {"tessival/markt", 1, {10.5f, -2.0f, 300.25f}, 2, 1, 1, 6, "193 send_char_to_scene (n 6)"};
  story.history = {{"HMIRA", 0x50000}, {"HKAEL", 0}};
  story.filmName = "intro/info.avi";  // not saved
  // requestPending is also outside the layout, so first still equals the writer's bytes.
  story.requestPending = 1;
  const std::vector<std::uint8_t> first = saved();
  EXPECT_EQ(first, kit::storyPartBytes(fullPart()));

  // A fresh world loads and saves again; equal bytes show that no field is lost or reordered in
  // the round trip.
  World other(root(), nullptr, nullptr, nullptr, nullptr, nullptr);
  other.storyState.load(viewOf(first), true);
  std::vector<std::uint8_t> second;
  other.storyState.save(second);
  EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace halvex::game::test
