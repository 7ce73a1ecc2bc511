#pragma once
// A World in kit::gateRoomSpec's room (tests/kit/world_rooms.h), whose
// projections are worked out by hand, with the kit hero standing aside and
// a dialogue whose hero has something to say only to the characters a test
// names. Its exits are barred until a test opens them. The World's view is
// the size of the picture, so picture and view points are the same.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/rules/game_world_rules.h"
#include "engine/world/world.h"
#include "tests/kit/world_rooms.h"
#include "tests/world/kit_world.h"
#include "tests/world/recording_sinks.h"

namespace halvex::game::test {

// Records its operations; answers an event for the talkers only, and the
// state, line start, change count and offered companions a test sets.
class TalkingDialogue : public RecordingDialogue {
 public:
  using RecordingDialogue::RecordingDialogue;
  std::string eventFor(std::int32_t id) override { return talkers.contains(id) ? "hallo" : std::string(); }
  std::uint8_t state() const override { return talkState; }
  std::int32_t changeCount() const override { return changes; }
  std::vector<std::int32_t> candidates() const override { return offered; }
  std::int64_t lineStartTick() const override { return lineStart; }

  std::set<std::int32_t> talkers;
  std::uint8_t talkState = kDialogueNone;
  std::int64_t lineStart = 0;
  std::int32_t changes = 0;
  std::vector<std::int32_t> offered;
};

// Rules that give the World a TalkingDialogue on the lines, kept in *made.
// The combat is the game's.
inline WorldRules talkingRules(CallLines& lines, TalkingDialogue*& made) {
  WorldRules rules = gameWorldRules();
  rules.dialogue = [&lines, &made](World&) {
    auto dialogue = std::make_unique<TalkingDialogue>(lines);
    made = dialogue.get();
    return dialogue;
  };
  return rules;
}

// The view: the size of the room's picture.
inline constexpr std::int32_t kGateViewWidth = 320;
inline constexpr std::int32_t kGateViewHeight = 240;

class GateWorldTest : public KitWorldTest {
 protected:
  // Left of everything the tests point at: picture (80, 100) or so.
  static constexpr Vec3 kAside{-180, 0, 80};


  void SetUp() override {
    world = std::make_unique<World>(root(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                    talkingRules(calls, dialogue));
    world->reset();
    makeParty(*world, {});
    world->changeRoom(gateRoom(), -1, true);
    world->setViewSize(kGateViewWidth, kGateViewHeight);  // the whole picture, unscrolled
    for (const PartyMember& member : world->party) world->findCharacter(member.characterId)->position = kAside;
  }

  // A character standing at the position.
  std::int32_t place(const std::string& name, Vec3 position) {
    return world->createCharacter(name, position, 0.0f, -1)->id;
  }
  // One drawn with a model whose height is not known: its box is 230 units
  // high.
  std::int32_t placeFigure(const std::string& name, Vec3 position) {
    const std::int32_t id = place(name, position);
    world->findCharacter(id)->animationSet = &figureSet_;
    return id;
  }
  // Opens the gate's exit flag word.
  void openExit(std::int32_t door) {
    world->variables.setRoomWord(world->room->name, kFirstExitFlagKey + 4 * door, kExitOpen);
  }

  CallLines calls;
  TalkingDialogue* dialogue = nullptr;
  std::unique_ptr<World> world;

 private:
  CharacterAnimationSet figureSet_ = [] {
    CharacterAnimationSet set;
    set.modelName = "chars/figur/figur.chr";
    return set;
  }();
};

}  // namespace halvex::game::test
