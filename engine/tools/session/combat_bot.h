#pragma once
// The combat bot: plays the hero's part in fights and in the opening
// tutorial so that a game runs without a player. It clicks dialogue lines
// on and answers questions, follows the tutorial's instruction words, walks
// out of the tutorial's two rooms, hands the hero the short sword when it
// is missing and attacks the nearest enemy every fourth tick.
//
// It learns the instruction words as the World's dialogue sink: the game's
// data start dialogue events named "system" whose qualifier is the word.
// The developer session tools own one bot and make it the World's
// dialogue sink from the start (so it listens also while switched off);
// the game calls its step once per update, before that update's ticks,
// while -combat-bot is given.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/world/dialog_sink.h"
#include "engine/world/player_command.h"

namespace halvex::game {
class ItemSystem;
class World;
}  // namespace halvex::game

namespace halvex {

inline constexpr const char* kTutorialHouse = "tessival/vemhouse";
inline constexpr const char* kTutorialInnerRoom = "tessival/veminner";
inline constexpr const char* kTutorialEvent = "s_vmrhur";
inline constexpr std::int32_t kShortSwordType = 16;
inline constexpr std::int32_t kTutorialShieldType = 48;

class CombatBot : public game::DialogSink {
 public:
  // An event "system" makes its qualifier the next instruction word,
  // lower-cased and without the "l_" that the game's data put before it;
  // the tutorial's own event is noted; others are ignored.
  void topicStarted(const std::string& event, const std::string& qualifier, const std::string& topic) override;

  // Appends this update's commands; nothing without a selected hero, a
  // combat system or a room.
  void step(game::World& world, std::vector<game::PlayerCommand>& commands);

  game::ItemSystem* items = nullptr;  // the session's; needed only for the short sword
  std::string pendingWord;            // the last instruction word heard
  bool heroEventSeen = false;
  std::int64_t houseTimer1 = 0;  // 0: unset
  std::int64_t roomEnteredTick = -1;
  std::int64_t houseTimer3 = 0;  // 0: unset
  std::string lastRoom;
  std::int32_t shieldTicks = 0;  // steps left that raise the shield

  // Each timed move fires once, at the first step at or after its tick,
  // so that a step running several ticks cannot pass it by: the house's
  // two exits once per run, the inner room's sword check and exit once
  // per entry.
  bool houseExitSent = false;
  bool houseReturnSent = false;
  bool swordChecked = false;
  bool innerExitSent = false;

 private:
  // The tutorial's rooms; false when none of their rules applies.
  bool tutorialStep(game::World& world, std::int64_t t, std::vector<game::PlayerCommand>& commands);
  void checkShortSword(game::World& world);
  void fightStep(game::World& world, std::int64_t t, std::vector<game::PlayerCommand>& commands);
};

}  // namespace halvex
