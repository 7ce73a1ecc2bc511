// The idle conversation of two characters with command lists: the partner
// walks over, both turn to each other, they take turns with gestures for
// several exchanges and go back to their lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/command_list_assembler.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/world/captured_log.h"
#include "tests/world/command_list_rig.h"

namespace halvex::game::test {
namespace {

// Fixed ids, so that begin() can erase and recreate the same two characters.
constexpr std::int32_t kOpenerId = 0xC00100;
constexpr std::int32_t kPartnerId = 0xC00200;
// The limit on ticks for each tickUntil wait.
constexpr std::int64_t kTickLimit = 6000;

// A gesture that was begun, by character id and the animation file's stem.
struct Gesture {
  std::int32_t id = 0;
  std::string name;  // the file's stem
};

class ConversationTest : public CommandListTest {
 protected:
  ConversationTest() { begin(); }

  // The opener at (-150, 0, -100) and its partner 300 to the right, each
  // with its list, at tick 0.
  void begin() {
    // Erasing by id before creating characters with the same ids lets begin() run again within one
    // test.
    world.characters.erase(kOpenerId);
    world.characters.erase(kPartnerId);
    world.commandLists.clear();
    world.tickCount = 0;
    opener = world.createCharacter("nRedner", {-150, 0, -100}, 0.0f, -1, kOpenerId);
    partner = world.createCharacter("nHoerer", {150, 0, -100}, 0.0f, -1, kPartnerId);
    // The opener's list starts a conversation with the character whose id is stored in partner_id,
    // then stores 1 in done; the partner's list only waits.
    loadData(kit::commandListData("opener_list", "Converse @partner_id; Store @done 1; Halt") +
             kit::commandListData("partner_list", "Wait 100000; Halt") + R"(
      partner_id: word 0
      done: word 0
    )");
    // The partner id is written into the data before the lists start, so that Converse reads it.
    setWord("partner_id", kPartnerId);
    startList(*opener, "opener_list");
    startList(*partner, "partner_list");
    gestures.clear();
    rounds = 0;
  }

  CommandListState& openerSide() { return world.commandLists.states.at(kOpenerId); }
  CommandListState& partnerSide() { return world.commandLists.states.at(kPartnerId); }

  bool inConversation(std::int32_t id) {
    const auto found = world.commandLists.states.find(id);
    // Phases above kListComplete are the talk phases; a character with no list state is not in a
    // conversation.
    return found != world.commandLists.states.end() && found->second.phase > kListComplete;
  }

  // One tick, noting the gestures begun and the rounds drawn.
  void tick() {
    const std::int32_t ids[2] = {kOpenerId, kPartnerId};
    // Notes who was already playing a one-shot animation before the tick, so that only gestures
    // begun during this tick are recorded.
    bool wasPlaying[2] = {};
    for (int i = 0; i < 2; ++i) {
      const Character* c = world.findCharacter(ids[i]);
      wasPlaying[i] = c != nullptr && c->playOnce != 0;
    }
    world.tick();
    for (int i = 0; i < 2; ++i) {
      const Character* c = world.findCharacter(ids[i]);
      if (c == nullptr || c->playOnce == 0 || wasPlaying[i]) continue;
      const std::string& path = c->animation;
      const std::size_t slash = path.rfind('/');
      // Drops the directory and the last four characters: for "g/nod.ani", slash is 1 and size is
      // 9, so substr(2, 3) gives "nod".
      gestures.push_back({c->id, path.substr(slash + 1, path.size() - slash - 5)});
    }
    // The rounds are read on the first tick the opener is in a conversation and kept from then on.
    if (rounds == 0 && inConversation(kOpenerId)) rounds = openerSide().rounds;
  }

  // Ticks until the condition holds; false at the limit.
  template <class Condition>
  bool tickUntil(Condition condition) {
    for (std::int64_t i = 0; i < kTickLimit; ++i) {
      if (condition()) return true;
      tick();
    }
    // One last check after the final tick, so a condition met on the limit tick still counts.
    return condition();
  }

  bool bothBack() {
    // The opener must still have a list state, neither side may be talking, and done must be 1.
    return world.commandLists.states.count(kOpenerId) != 0 && !inConversation(kOpenerId) &&
           !inConversation(kPartnerId) && word("done") == 1;
  }

  Character* opener = nullptr;
  Character* partner = nullptr;
  std::vector<Gesture> gestures;
  std::int32_t rounds = 0;
};

// Whether name is among the entries from index from up to index to - 1 of the gesture table.
bool inTable(const std::string& name, std::size_t from, std::size_t to) {
  const std::vector<std::string>& all = kit::kitMarketLists().gestures;  // ten speaking, then ten replying
  return std::find(all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to),
                   name) != all.begin() + static_cast<std::ptrdiff_t>(to);
}

TEST_F(ConversationTest, TwoCharactersApproachTurnTakeTurnsAndGoBackToTheirLists) {
  CapturedLog log;
  // The partner has walked over once it waits to listen; the two then stand about 150 apart.
  ASSERT_TRUE(tickUntil([&] { return inConversation(kPartnerId) && partnerSide().phase == kTalkWaitToListen; }));
  const float dx = partner->position.x - opener->position.x;
  const float dz = partner->position.z - opener->position.z;
  EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 150.0f, 1.0f);

  ASSERT_TRUE(tickUntil([&] { return openerSide().phase == kTalkTurned; }));
  // The opener is at x -150 with its partner to the right, so they face 90 and -90.
  EXPECT_NEAR(opener->facing, 90.0f, 0.01f);
  EXPECT_NEAR(partner->facing, -90.0f, 0.01f);

  ASSERT_TRUE(tickUntil([&] { return bothBack(); }));
  EXPECT_GE(rounds, 3);
  EXPECT_LE(rounds, 8);
  // Each exchange: a speaking gesture, then the other side's reply; the
  // opener speaks first.
  ASSERT_EQ(gestures.size(), 2u * static_cast<std::size_t>(rounds));
  EXPECT_EQ(gestures[0].id, kOpenerId);
  // Even entries are speaking gestures from the first ten, odd ones are replies from the second
  // ten, and each pair comes from different characters.
  for (std::size_t i = 0; i < gestures.size(); i += 2) {
    EXPECT_TRUE(inTable(gestures[i].name, 0, 10)) << i << " " << gestures[i].name;
    EXPECT_TRUE(inTable(gestures[i + 1].name, 10, 20)) << i << " " << gestures[i + 1].name;
    EXPECT_NE(gestures[i].id, gestures[i + 1].id) << i;
  }
  EXPECT_EQ(openerSide().partner, 0);
  EXPECT_EQ(partnerSide().partner, 0);
  EXPECT_EQ(partnerSide().programCounter, 0);  // back at its wait
  ASSERT_TRUE(tickUntil([&] { return world.commandLists.reachedHalt(kOpenerId); }));
  // Nothing is logged during the whole conversation.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConversationTest, TheSameStartGivesTheSameGestures) {
  ASSERT_TRUE(tickUntil([&] { return bothBack(); }));
  const std::vector<Gesture> first = gestures;
  const std::int32_t firstRounds = rounds;
  // begin() resets the tick count and the characters, so the second run must give the same rounds
  // and the same gestures in the same order.
  begin();
  ASSERT_TRUE(tickUntil([&] { return bothBack(); }));
  EXPECT_EQ(rounds, firstRounds);
  ASSERT_EQ(gestures.size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(gestures[i].id, first[i].id) << i;
    EXPECT_EQ(gestures[i].name, first[i].name) << i;
  }
}

TEST_F(ConversationTest, ASideWhosePartnerLeavesGoesBackToItsList) {
  // Either the partner's removal or a fresh list for it ends the opener's conversation on the next
  // tick.
  for (const bool removed : {true, false}) {
    begin();
    ASSERT_TRUE(tickUntil([&] { return openerSide().phase >= kTalkSpeakGesture; })) << removed;
    if (removed) {
      world.findCharacter(kPartnerId)->removed = 1;
    } else {
      // The room script gives the partner a new list.
      startList(*partner, "partner_list");
    }
    tick();
    EXPECT_EQ(openerSide().phase, kListExecute) << removed;
    EXPECT_EQ(openerSide().partner, 0) << removed;
    // A removed partner loses its list state; one given a new list keeps one.
    EXPECT_EQ(world.commandLists.states.count(kPartnerId), removed ? 0u : 1u);
    EXPECT_TRUE(tickUntil([&] { return word("done") == 1; })) << removed;
  }
}

TEST_F(ConversationTest, AListenerHeldWhileTheSpeakerPassesStillAnswers) {
  WorldCombat& combat = *world.combatSystem();
  // The listener is held from the opener's phase `from` until it reaches
  // `until`, so it misses the phase it waits for.
  const struct {
    std::int32_t from;
    std::int32_t until;
  } cases[] = {{kTalkTurned, kTalkSpeaking}, {kTalkSpeaking, kTalkExchangeEnd}};
  for (const auto& c : cases) {
    begin();
    ASSERT_TRUE(tickUntil([&] { return openerSide().phase == c.from; })) << c.from;
    combat.findCombatant(kPartnerId)->frozen = true;
    ASSERT_TRUE(tickUntil([&] { return openerSide().phase == c.until; })) << c.from;
    // One more tick while frozen, so the opener is past the phase before the listener resumes.
    tick();
    combat.findCombatant(kPartnerId)->frozen = false;
    EXPECT_TRUE(tickUntil([&] { return bothBack(); })) << c.from;
    // The gestures still come in pairs, two for each round.
    EXPECT_EQ(gestures.size(), 2u * static_cast<std::size_t>(rounds)) << c.from;
  }
}

}  // namespace
}  // namespace halvex::game::test
