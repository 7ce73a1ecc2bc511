// The magic part of a saved game: written by the magic system, read back
// in check and apply mode, blocks written by the kit from the byte layout.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/magic_block_writer.h"
#include "tests/rules/magic_world.h"

namespace halvex::game::test {
namespace {

// Tests the magic system's part of a saved game. Blocks from writeState are compared with blocks
// that kit::writeMagicBlock builds from the byte layout. `written` captures what writeState
// produces, and `readError` turns a failed read into its message text. The tests round-trip a full
// block, carry a live state into a second World, and read version-1 and small blocks. A table of
// bad blocks is run through both modes of readState: false only checks the block, and true also
// replaces the state. In both modes a refused block must leave the written bytes exactly as they
// were.
std::vector<std::uint8_t> written(const MagicSystem& magic) {
  std::vector<std::uint8_t> bytes;
  magic.writeState(bytes);
  return bytes;
}

// The error text of reading the block, empty when it reads.
std::string readError(MagicSystem& magic, const kit::Bytes& block, bool apply) {
  try {
    // Any std::exception counts as a refusal, so ByteView's own range error is caught here as well
    // as the magic reader's errors.
    magic.readState(viewOf(block), apply);
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

class MagicStateTest : public MagicWorldTest {};

TEST_F(MagicStateTest, AFreshSystemWritesTheLayoutsFreshBlock) {
  const std::vector<std::uint8_t> bytes = written(magic);
  // The length is pinned apart from the kit comparison, so a change that alters both the system
  // and the kit in the same way still makes this test fail.
  EXPECT_EQ(bytes.size(), 53u);
  EXPECT_EQ(bytes, kit::writeMagicBlock(kit::MagicBlock{}));
}

TEST_F(MagicStateTest, AFullBlockReadsAndIsWrittenBackAsItWas) {
  const kit::Bytes block = kit::writeMagicBlock(kit::fullMagicBlock());
  // Apply mode replaces the state; the byte-for-byte comparison that follows shows every field
  // that is read is also written back.
  magic.readState(viewOf(block), true);
  EXPECT_EQ(written(magic), block);
  EXPECT_EQ(magic.ownedElements, (std::set<std::int32_t>{0, 3, 7}));
  // The expected value does not fit in 32 bits, so this shows nextCastTick is kept at full 64-bit
  // width through the read.
  EXPECT_EQ(magic.casterStates.at(0xC00010).nextCastTick, 0x100000007);
  ASSERT_EQ(magic.effects.size(), 3u);
  EXPECT_EQ(magic.effects[1].placement.points[1].z, 7.0f);
  EXPECT_EQ(magic.effects[1].placement.seed, 0xDEADBEEFu);
  EXPECT_TRUE(magic.effects[1].hold);
  ASSERT_EQ(magic.spells.size(), 1u);
  EXPECT_EQ(magic.spells[0].damage, 12);
  EXPECT_EQ(magic.pendingCasts[0].releaseTick, 48);
  // A negative value must survive the read as signed.
  EXPECT_EQ(magic.enemyNextCast.at(0xC00050), -7);
  // A fresh system has enemyCasting true, so false here can only have come from the block.
  EXPECT_FALSE(magic.enemyCasting);

  // Repeated keys: the set keeps one, the maps the last.
  kit::MagicBlock repeated;
  repeated.owned = {4, 4};
  repeated.uses = {{4, 1}, {4, 70}};
  repeated.dying = {{5, 1}, {5, 2}};
  // Reading in apply mode replaces the earlier state rather than merging into it: the full block's
  // owned elements 0, 3 and 7 are gone afterwards.
  magic.readState(viewOf(kit::writeMagicBlock(repeated)), true);
  EXPECT_EQ(magic.ownedElements, std::set<std::int32_t>{4});
  // Level 2 follows from the later count, 70, not from the first count, 1.
  EXPECT_EQ(magic.levelFor(4), 2);
  EXPECT_EQ(magic.dying.at(5), 2);
}

TEST_F(MagicStateTest, ALiveSystemGoesThroughItsBlockIntoAnotherWorld) {
  magic.grantOrb(2, 25);
  magic.assignOrb(hero->id, 2);
  magic.casterState(hero->id).recoveryCarry = 0.5f;
  world.tickCount = 12;
  magic.applyEffectOnChar(7, 3, hero->id);
  magic.play3dFx("RAIN", {{1, 2, 3}, {4, 5, 6}}, {7, 8, 9}, 0);
  magic.playTeleportEffect({10, 0, 10});
  magic.setDoorParticleEffect(2, 2, 3, 60);
  // The two draws advance the generator past its first values, so the draws checked on the loaded
  // system can only match if the generator's state travelled in the bytes.
  magic.random();
  magic.random();
  magic.slowed[hero->id] = 99;
  const std::vector<std::uint8_t> bytes = written(magic);

  // A second World with the same rules starts with a fresh magic system of its own.
  World other(root(), nullptr, nullptr, nullptr, nullptr, nullptr, gameWorldRules());
  enterWithKitHero(other, kit::kKitCampRoom, -1);
  auto& loaded = dynamic_cast<MagicSystem&>(other.magic());
  // Check mode runs first on the untouched system, so any partial apply would show as effects
  // present.
  loaded.readState(viewOf(bytes), false);
  EXPECT_TRUE(loaded.effects.empty()) << "the check changes nothing";
  loaded.readState(viewOf(bytes), true);
  // Equal bytes after the apply mean nothing the first system wrote was lost or changed on the
  // way.
  EXPECT_EQ(written(loaded), bytes);
  EXPECT_EQ(loaded.orbOf(hero->id), 2);
  EXPECT_EQ(loaded.effects.size(), magic.effects.size());
  // The generator goes on where it was.
  EXPECT_EQ(loaded.random(), 0.20738662810683417);
  EXPECT_EQ(loaded.random(), 0.38595771669529844);
}

TEST_F(MagicStateTest, AVersionOneBlockHasSpellsWithoutDamage) {
  kit::MagicBlock block = kit::fullMagicBlock();
  block.version = 1;
  // The duplicated spell makes the reader continue after the first spell, which has no damage
  // field; its correct model string shows the reader stayed aligned.
  block.spells.push_back(block.spells[0]);
  magic.readState(viewOf(kit::writeMagicBlock(block)), true);
  ASSERT_EQ(magic.spells.size(), 2u);
  EXPECT_EQ(magic.spells[0].damage, 0);
  EXPECT_EQ(magic.spells[1].damage, 0);
  EXPECT_EQ(magic.spells[1].model, "chars/items/feuerball.chr");
}

// The magic part the World's earlier small magic wrote: orbs held, effects
// with no more than an id and points.
TEST_F(MagicStateTest, TheBlocksOfTheEarlierSmallMagicRead) {
  const kit::Bytes bytes = kit::writeMagicBlock(kit::smallMagicBlock());
  magic.readState(viewOf(bytes), true);
  EXPECT_EQ(magic.orbOf(0xC00010), 3);
  // The small block is written back byte for byte, so reading it loses nothing.
  EXPECT_EQ(written(magic), bytes);
}

TEST_F(MagicStateTest, BadBlocksAreRefusedAndChangeNothing) {
  // Each bad case is the full block with exactly one change, so exactly that change causes the
  // refusal.
  const auto with = [](std::function<void(kit::MagicBlock&)> change) {
    kit::MagicBlock block = kit::fullMagicBlock();
    change(block);
    return kit::writeMagicBlock(block);
  };
  kit::Bytes cut = kit::writeMagicBlock(kit::MagicBlock{});
  // Three bytes end the data before the reader can check anything, so the failure comes from
  // ByteView's range check rather than from the magic reader.
  cut.resize(3);
  // A use-count list of 2 entries with 15 bytes after its count.
  kit::MagicBlock fifteen;
  fifteen.useCount = 2;
  fifteen.uses = {{1, 1}};
  kit::Bytes shortUses = kit::writeMagicBlock(fifteen);
  // The count says 2 entries, but the 15 bytes left are fewer than two entries need; the expected
  // error is `count` and not `outside`, so the count is weighed against the remaining bytes before
  // any entry is read.
  shortUses.resize(4 + 4 + 4 + 15);
  const std::string unknown = "Magie im Spielstand: unbekannte Fassung";
  const std::string count = "Magie im Spielstand: Anzahl unplausibel";
  const std::string text = "Magie im Spielstand: Zeichenkette abgeschnitten";
  const std::string behind = "Magie im Spielstand: Daten hinter dem Zustand";
  const std::string value = "Magie im Spielstand: Wert unplausibel";
  const std::string outside = "ByteView::read außerhalb des Bereichs";
  struct Case {
    const char* what;
    kit::Bytes block;
    std::string error;
  };
  // Elements run from 0 to 7 and levels from 0 to 2. A held element may also be -1, but -2 is
  // refused. Only the last case has an empty error and must read.
  const std::vector<Case> cases = {
      {"version 0", with([](kit::MagicBlock& b) { b.version = 0; }), unknown},
      {"version 3", with([](kit::MagicBlock& b) { b.version = 3; }), unknown},
      {"use counts past the end", shortUses, count},
      {"points past the end", with([](kit::MagicBlock& b) { b.effects[1].pointCount = 1000; }), count},
      {"a label past the end", with([](kit::MagicBlock& b) { b.effects[2].labelLength = 100000; }), text},
      {"one byte more", with([](kit::MagicBlock& b) { b.extra = {0}; }), behind},
      {"three bytes", cut, outside},
      {"owned element 8", with([](kit::MagicBlock& b) { b.owned.push_back(8); }), value},
      {"owned element -1", with([](kit::MagicBlock& b) { b.owned.push_back(-1); }), value},
      {"counted element 9", with([](kit::MagicBlock& b) { b.uses.push_back({9, 1}); }), value},
      {"held element 8", with([](kit::MagicBlock& b) { b.casters[0].held = 8; }), value},
      {"held element -2", with([](kit::MagicBlock& b) { b.casters[0].held = -2; }), value},
      {"previous element 8", with([](kit::MagicBlock& b) { b.casters[0].previous = 8; }), value},
      {"caster level 3", with([](kit::MagicBlock& b) { b.casters[0].levels[7] = 3; }), value},
      {"caster level -1", with([](kit::MagicBlock& b) { b.casters[0].levels[0] = -1; }), value},
      {"spell element 8", with([](kit::MagicBlock& b) { b.spells[0].element = 8; }), value},
      {"spell level -1", with([](kit::MagicBlock& b) { b.spells[0].level = -1; }), value},
      {"pending element -1", with([](kit::MagicBlock& b) { b.pendingCasts[0].element = -1; }), value},
      {"pending level 3", with([](kit::MagicBlock& b) { b.pendingCasts[0].level = 3; }), value},
      {"the edges of the values", with([](kit::MagicBlock& b) {
         b.casters[0].held = -1;
         b.casters[0].previous = 7;
         b.spells[0].element = 0;
         b.spells[0].level = 0;
       }),
       ""},
  };
  // A non-empty state before the loop lets a partly applied bad block show up as changed bytes.
  magic.grantOrb(5, 3);
  magic.play3dFx("RAIN", {{1, 2, 3}}, {}, 0);
  const std::vector<std::uint8_t> before = written(magic);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Check mode never changes the state, whether the block is good or bad.
    EXPECT_EQ(readError(magic, c.block, false), c.error);
    EXPECT_EQ(written(magic), before);
    EXPECT_EQ(readError(magic, c.block, true), c.error);
    // In apply mode the bytes stay equal exactly when the block is refused; the good edge-case
    // block must change them.
    EXPECT_EQ(written(magic) == before, !c.error.empty());
    // Restoring the starting bytes gives each case the same state to begin from.
    magic.readState(viewOf(before), true);
  }
}

}  // namespace
}  // namespace halvex::game::test
