#pragma once
// Sinks and systems for the World that write one line per call into a
// shared list, so that a test sees which calls came, with which arguments
// and in which order. A line is the sink's name, a dot, the operation and
// its arguments, each after a blank: "combat.registerCharacter 12582928 -1".
// Numbers are decimal (fractions in the shortest "%g" form, −0 written as
// 0), flags 0 or 1, points "x,y,z",
// an absent point "-"; World, game variables and the api are not written.
//
// RecordingSinks bundles the five sinks on one list and passes them to a
// World. Beyond recording, the sinks answer as the World's built-in ones
// do, except for the script calls and room items a test chooses to answer;
// a test that needs other answers derives from one. A recorder made
// without a list writes its lines into the engine log instead, between
// the World's own lines.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/rules/combat_system.h"
#include "engine/script/audio_sink.h"
#include "engine/world/combat_sink.h"
#include "engine/world/dialog_sink.h"
#include "engine/world/item_sink.h"
#include "engine/world/movie_sink.h"
#include "engine/world/player_command.h"
#include "engine/world/world_dialogue.h"
#include "engine/world/world_magic.h"

namespace halvex::game::test {

using CallLines = std::vector<std::string>;

// The text of one argument.
std::string callArgument(std::int64_t value);
std::string callArgument(bool value);
std::string callArgument(double value);
std::string callArgument(const std::string& value);
std::string callArgument(const char* value);
std::string callArgument(Vec3 value);
std::string callArgument(const Vec3* value);
std::string callArgument(const std::vector<Vec3>& values);
std::string callArgument(const std::vector<std::int32_t>& values);
// A script call's arguments, "a,b,c"; "-" for none.
std::string callArguments(const std::int32_t* arguments, std::uint32_t count);

// Appends "<operation> <argument> …" to lines; without lines (null) it
// logs the line.
class CallRecorder {
 public:
  explicit CallRecorder(CallLines& lines) : lines_(&lines) {}
  explicit CallRecorder(CallLines* lines) : lines_(lines) {}

  template <class... Args>
  void record(const std::string& operation, const Args&... arguments) const {
    std::string line = operation;
    ((line += ' ', line += callArgument(argumentValue(arguments))), ...);
    if (lines_ == nullptr) {
      logCall(line);
    } else {
      lines_->push_back(std::move(line));
    }
  }

 private:
  template <class T>
  static auto argumentValue(const T& value) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
      return static_cast<std::int64_t>(value);
    } else {
      return value;
    }
  }

  static void logCall(const std::string& line);

  CallLines* lines_;
};

class RecordingAudioSink : public AudioSink, protected CallRecorder {
 public:
  using CallRecorder::CallRecorder;
  void playSound(std::uint32_t id, std::int32_t set, std::int32_t entry, bool loop, bool hasPosition,
                 const Vec3* position) override;
  void playNamedSound(std::uint32_t id, const std::string& name, bool hasPosition, const Vec3* position) override;
  void stopSound(std::uint32_t id) override;
  void setSoundVolume(std::uint32_t id, std::int32_t percent) override;
  void setMusic(const std::string& name) override;
  void stopAllSounds() override;
  void playSpeech(std::uint32_t id, const std::string& path) override;
  void playCue(const std::string& name, bool hasPosition, const Vec3* position) override;
};

// A combat sink that records each call and then passes it on to Base,
// which answers: the script functions in scriptAnswers excepted.
template <class Base>
class CombatCallRecorder : public Base, protected CallRecorder {
 public:
  explicit CombatCallRecorder(CallLines& lines) : CallRecorder(lines) {}
  explicit CombatCallRecorder(CallLines* lines) : CallRecorder(lines) {}
  void attachWorld(World& world) override;
  std::string templateName(std::int32_t templateIndex) override;
  void registerCharacter(std::int32_t id, std::int32_t templateIndex) override;
  void setTarget(std::int32_t attacker, std::int32_t target, std::int32_t action) override;
  void command(std::int32_t actor, std::int32_t target, std::int32_t action, Vec3 point) override;
  void setShotAllowance(std::int32_t id, std::int32_t count) override;
  void notifyScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override;
  void enterRoom() override;
  void tick() override;
  bool handleScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count,
                        std::int32_t& result) override;

  // Script functions it takes, with their results.
  std::map<std::uint32_t, std::int32_t> scriptAnswers;
};

extern template class CombatCallRecorder<CombatSink>;
extern template class CombatCallRecorder<CombatSystem>;

// The World's do-nothing sink, recording. Not a WorldCombat: a World given
// it has no combat system.
using RecordingCombatSink = CombatCallRecorder<CombatSink>;

// The game's combat system, recording also the enemies it spawns.
class RecordingCombat : public CombatCallRecorder<CombatSystem> {
 public:
  using CombatCallRecorder::CombatCallRecorder;
  std::int32_t spawnEnemy(std::int32_t templateIndex, std::int32_t handleOffset, Vec3 position,
                          float heading) override;
};

class RecordingItemSink : public ItemSink, protected CallRecorder {
 public:
  using CallRecorder::CallRecorder;
  bool handleScriptCall(World& world, GameApiImpl& api, std::uint32_t function, const std::int32_t* arguments,
                        std::uint32_t count, std::int32_t& result) override;
  std::int32_t placeRoomItem(World& world, const std::string& itemName, Vec3 position) override;
  std::int32_t specialAttackCode(World& world, const Character& character) override;
  void spendSpecialCharge(World& world, const Character& character) override;
  bool useAmmunition(World& world, const Character& character, std::int32_t rangedItemType) override;
  bool heldItem(std::int32_t id, std::int32_t& itemType, std::int32_t& level) override;
  void tick(World& world) override;
  void giveStartingItems(World& world, std::int32_t id, std::int32_t templateIndex) override;
  void markKeyDoors(GameVariables& variables) override;
  bool isExitLocked(World& world, std::int32_t door) override;
  bool canUnlockExit(World& world, std::int32_t door, Vec3& point) override;
  void unlockExit(World& world, std::int32_t id, std::int32_t door) override;
  bool saveState(std::vector<std::uint8_t>& out) override;
  void validateState(const std::uint8_t* data, std::size_t length) override;
  void loadState(const std::uint8_t* data, std::size_t length) override;
  bool equipmentOf(World& world, const Character& character, std::array<std::int32_t, 4>& out) override;
  void setShieldHits(World& world, Character& character, std::int32_t hits) override;

  // Script functions it takes, with their results.
  std::map<std::uint32_t, std::int32_t> scriptAnswers;
  // What placeRoomItem answers.
  std::int32_t roomItemAnswer = 0;
};

class RecordingDialogSink : public DialogSink, protected CallRecorder {
 public:
  using CallRecorder::CallRecorder;
  void topicStarted(const std::string& event, const std::string& qualifier, const std::string& topic) override;
  void lineSpoken(const std::string& key, const std::string& speaker, const std::string& speechPath) override;
  void pauseStarted(std::int32_t ticks) override;
  void dialogEnded(const std::string& event) override;
};

class RecordingMovieSink : public MovieSink, protected CallRecorder {
 public:
  using CallRecorder::CallRecorder;
  void playFilm(const std::string& name) override;
  void endGame() override;
};

// A magic system that records the calls that change something and answers
// as the WorldMagic base does.
class RecordingMagic : public WorldMagic, protected CallRecorder {
 public:
  using CallRecorder::CallRecorder;
  void tick() override;
  void clearRoom() override;
  void reset() override;
  void castCommand(const PlayerCommand& command) override;
  bool assignOrb(std::int32_t id, std::int32_t element) override;
  void grantOrb(std::int32_t element, std::int32_t minimumUses) override;
  std::int32_t play3dFx(const std::string& name, const std::vector<Vec3>& points, Vec3 target,
                        std::int32_t number) override;
  std::int32_t playTeleportEffect(Vec3 point) override;
  bool removeEffect(std::int32_t effectId) override;
  std::int32_t applyEffectOnChar(std::int32_t table, std::int32_t entry, std::int32_t id) override;
  bool scriptCast(std::int32_t casterId, std::int32_t targetId, std::int32_t element,
                  std::int32_t level) override;
  std::int32_t setDoorParticleEffect(std::int32_t door, std::int32_t intensity, std::int32_t type,
                                     std::int32_t durationTicks) override;
};

// A dialogue that records its operations (not the value reads) and answers
// as the WorldDialogue base does.
class RecordingDialogue : public WorldDialogue, protected CallRecorder {
 public:
  using CallRecorder::CallRecorder;
  void tick() override;
  void enterRoom(const std::string& room) override;
  void reset() override;
  void approach(std::int32_t id) override;
  void next() override;
  void answer(std::uint8_t yes) override;
  void chooseCompanions(const std::vector<std::int32_t>& ids) override;
  void leaveTrader() override;
  bool start(const std::string& event, const std::string& qualifier) override;
  std::int32_t advanceTopicIndex(const std::string& event, const std::string& qualifier) override;
  void setTopicIndex(const std::string& event, const std::string& qualifier, std::int32_t index) override;
  void resume() override;
  void abort() override;
  void setDefaultDialogName(const std::string& name) override;
  void setCharacterDialogName(std::int32_t id, const std::string& name) override;
  void setReply(std::int32_t reply) override;
  void setSavedInputSystem(std::int32_t mode) override;
  void clearPendingApproach() override;
};

// The five sinks on one list of lines, or, made with kCallsIntoLog, on the
// engine log.
struct CallsIntoLog {};
inline constexpr CallsIntoLog kCallsIntoLog{};

struct RecordingSinks {
  CallLines lines;  // empty when the calls go into the log
  RecordingAudioSink audio{lines};
  RecordingCombatSink combat{lines};
  RecordingItemSink items{lines};
  RecordingDialogSink dialog{lines};
  RecordingMovieSink movies{lines};

  RecordingSinks() = default;
  explicit RecordingSinks(CallsIntoLog)
      : audio(nullptr), combat(nullptr), items(nullptr), dialog(nullptr), movies(nullptr) {}
  RecordingSinks(const RecordingSinks&) = delete;
  RecordingSinks& operator=(const RecordingSinks&) = delete;
};

}  // namespace halvex::game::test
