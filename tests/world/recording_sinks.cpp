/*
 * Test doubles for the engine's sinks and systems that turn each call into a named record with its
 * arguments. The callArgument overloads give the text form of each argument kind, with "-" for a
 * null point or an empty list. The combat recorder wraps a base class, records each call and then
 * passes it on. The item, dialog, movie, magic and dialogue recorders only record and hand back
 * fixed results. Script calls can be answered from a scriptAnswers map keyed by function number.
 */
#include "tests/world/recording_sinks.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/world/character.h"

namespace halvex::game::test {

// Passes the line as the argument to a %s format, so any percent sign in it is printed as it is
// rather than read as a conversion.
void CallRecorder::logCall(const std::string& line) { logLine("%s", line.c_str()); }

std::string callArgument(std::int64_t value) { return std::to_string(value); }

// Booleans are written as 1 and 0, the same text as those integers.
std::string callArgument(bool value) { return value ? "1" : "0"; }

// %g keeps six significant digits, so 1.5 is written as 1.5 and 1234567 as 1.23457e+06; its
// longest outputs fit well within 32 characters.
std::string callArgument(double value) {
  char text[32];
  // Adding 0 turns −0 into 0: a height on the floor is written as 0 either way.
  std::snprintf(text, sizeof text, "%g", value + 0.0);
  return text;
}

std::string callArgument(const std::string& value) { return value; }

std::string callArgument(const char* value) { return value; }

// Components are widened to double and joined by commas, so {1, 0.5, -2} becomes 1,0.5,-2.
std::string callArgument(Vec3 value) {
  return callArgument(double{value.x}) + "," + callArgument(double{value.y}) + "," + callArgument(double{value.z});
}

// A null pointer is written as -; otherwise the point itself is written.
std::string callArgument(const Vec3* value) { return value == nullptr ? "-" : callArgument(*value); }

// Points are separated by semicolons so they stay apart from the commas inside each one, as in
// 1,2,3;4,5,6; an empty list gives -.
std::string callArgument(const std::vector<Vec3>& values) {
  std::string text;
  for (const Vec3& value : values) text += (text.empty() ? "" : ";") + callArgument(value);
  return text.empty() ? "-" : text;
}

// The size is narrowed to uint32 to reuse the pointer-and-count form.
std::string callArgument(const std::vector<std::int32_t>& values) {
  return callArguments(values.data(), static_cast<std::uint32_t>(values.size()));
}

// With count 0 the pointer is never read and the text is -; three values 5, 6 and 7 give 5,6,7.
std::string callArguments(const std::int32_t* arguments, std::uint32_t count) {
  std::string text;
  for (std::uint32_t i = 0; i < count; ++i) text += (i == 0 ? "" : ",") + std::to_string(arguments[i]);
  return text.empty() ? "-" : text;
}

// Each audio call is recorded under its name with all its arguments, and nothing is played.
void RecordingAudioSink::playSound(std::uint32_t id, std::int32_t set, std::int32_t entry, bool loop,
                                   bool hasPosition, const Vec3* position) {
  record("audio.playSound", id, set, entry, loop, hasPosition, position);
}
void RecordingAudioSink::playNamedSound(std::uint32_t id, const std::string& name, bool hasPosition,
                                        const Vec3* position) {
  record("audio.playNamedSound", id, name, hasPosition, position);
}
void RecordingAudioSink::stopSound(std::uint32_t id) { record("audio.stopSound", id); }
void RecordingAudioSink::setSoundVolume(std::uint32_t id, std::int32_t percent) {
  record("audio.setSoundVolume", id, percent);
}
void RecordingAudioSink::setMusic(const std::string& name) { record("audio.setMusic", name); }
void RecordingAudioSink::stopAllSounds() { record("audio.stopAllSounds"); }
void RecordingAudioSink::playSpeech(std::uint32_t id, const std::string& path) {
  record("audio.playSpeech", id, path);
}
void RecordingAudioSink::playCue(const std::string& name, bool hasPosition, const Vec3* position) {
  record("audio.playCue", name, hasPosition, position);
}

namespace {

// Looks up a canned answer set by the test; when the function has none it returns false and leaves
// result as it was.
bool answer(const std::map<std::uint32_t, std::int32_t>& answers, std::uint32_t function, std::int32_t& result) {
  const auto found = answers.find(function);
  if (found == answers.end()) return false;
  result = found->second;
  return true;
}

}  // namespace

// Like every forwarding method below, it records the call first and then hands it on to Base
// unchanged.
template <class Base>
void CombatCallRecorder<Base>::attachWorld(World& world) {
  record("combat.attachWorld");
  Base::attachWorld(world);
}
template <class Base>
std::string CombatCallRecorder<Base>::templateName(std::int32_t templateIndex) {
  record("combat.templateName", templateIndex);
  return Base::templateName(templateIndex);
}
template <class Base>
void CombatCallRecorder<Base>::registerCharacter(std::int32_t id, std::int32_t templateIndex) {
  record("combat.registerCharacter", id, templateIndex);
  Base::registerCharacter(id, templateIndex);
}
template <class Base>
void CombatCallRecorder<Base>::setTarget(std::int32_t attacker, std::int32_t target, std::int32_t action) {
  record("combat.setTarget", attacker, target, action);
  Base::setTarget(attacker, target, action);
}
template <class Base>
void CombatCallRecorder<Base>::command(std::int32_t actor, std::int32_t target, std::int32_t action, Vec3 point) {
  record("combat.command", actor, target, action, point);
  Base::command(actor, target, action, point);
}
template <class Base>
void CombatCallRecorder<Base>::setShotAllowance(std::int32_t id, std::int32_t count) {
  record("combat.setShotAllowance", id, count);
  Base::setShotAllowance(id, count);
}
// The argument array is folded into one text, so the record holds the whole list as a single
// argument.
template <class Base>
void CombatCallRecorder<Base>::notifyScriptCall(std::uint32_t function, const std::int32_t* arguments,
                                                std::uint32_t count) {
  record("combat.notifyScriptCall", function, callArguments(arguments, count));
  Base::notifyScriptCall(function, arguments, count);
}
template <class Base>
void CombatCallRecorder<Base>::enterRoom() {
  record("combat.enterRoom");
  Base::enterRoom();
}
template <class Base>
void CombatCallRecorder<Base>::tick() {
  record("combat.tick");
  Base::tick();
}
// A canned answer wins and Base is not asked, since || stops at the first true; otherwise Base
// decides and fills result itself.
template <class Base>
bool CombatCallRecorder<Base>::handleScriptCall(std::uint32_t function, const std::int32_t* arguments,
                                                std::uint32_t count, std::int32_t& result) {
  record("combat.handleScriptCall", function, callArguments(arguments, count));
  return answer(scriptAnswers, function, result) || Base::handleScriptCall(function, arguments, count, result);
}

// These are explicit instantiations: the member templates are defined only in this file, so these
// two bases are the ones other files can link against.
template class CombatCallRecorder<CombatSink>;
template class CombatCallRecorder<CombatSystem>;

// Unlike the forwarding methods, this records after the base call so that the id it returned is
// part of the record.
std::int32_t RecordingCombat::spawnEnemy(std::int32_t templateIndex, std::int32_t handleOffset, Vec3 position,
                                         float heading) {
  const std::int32_t id = CombatSystem::spawnEnemy(templateIndex, handleOffset, position, heading);
  record("combat.spawnEnemy", templateIndex, handleOffset, position, heading, id);
  return id;
}

// Has no base to fall back on: without a canned answer it returns false and leaves result
// untouched.
bool RecordingItemSink::handleScriptCall(World& /*world*/, GameApiImpl& /*api*/, std::uint32_t function,
                                         const std::int32_t* arguments, std::uint32_t count,
                                         std::int32_t& result) {
  record("items.handleScriptCall", function, callArguments(arguments, count));
  return answer(scriptAnswers, function, result);
}
// Returns whatever roomItemAnswer the test has set, without placing anything.
std::int32_t RecordingItemSink::placeRoomItem(World& /*world*/, const std::string& itemName, Vec3 position) {
  record("items.placeRoomItem", itemName, position);
  return roomItemAnswer;
}
// Returns code 0 for every character, recording only its id.
std::int32_t RecordingItemSink::specialAttackCode(World& /*world*/, const Character& character) {
  record("items.specialAttackCode", character.id);
  return 0;
}
void RecordingItemSink::spendSpecialCharge(World& /*world*/, const Character& character) {
  record("items.spendSpecialCharge", character.id);
}
// Reports success on every call, whatever the item type.
bool RecordingItemSink::useAmmunition(World& /*world*/, const Character& character, std::int32_t rangedItemType) {
  record("items.useAmmunition", character.id, rangedItemType);
  return true;
}
// Reports no held item and leaves both out parameters as they were, so they keep whatever the
// caller put there.
bool RecordingItemSink::heldItem(std::int32_t id, std::int32_t& /*itemType*/, std::int32_t& /*level*/) {
  record("items.heldItem", id);
  return false;
}
void RecordingItemSink::tick(World& /*world*/) { record("items.tick"); }
void RecordingItemSink::giveStartingItems(World& /*world*/, std::int32_t id, std::int32_t templateIndex) {
  record("items.giveStartingItems", id, templateIndex);
}
void RecordingItemSink::markKeyDoors(GameVariables& /*variables*/) { record("items.markKeyDoors"); }
// Exits are never reported locked, and canUnlockExit below never reports a way to unlock and
// leaves point unchanged.
bool RecordingItemSink::isExitLocked(World& /*world*/, std::int32_t door) {
  record("items.isExitLocked", door);
  return false;
}
bool RecordingItemSink::canUnlockExit(World& /*world*/, std::int32_t door, Vec3& /*point*/) {
  record("items.canUnlockExit", door);
  return false;
}
void RecordingItemSink::unlockExit(World& /*world*/, std::int32_t id, std::int32_t door) {
  record("items.unlockExit", id, door);
}
// Writes nothing and returns false; the validate and load calls below record only the length of
// the data, not its bytes.
bool RecordingItemSink::saveState(std::vector<std::uint8_t>& /*out*/) {
  record("items.saveState");
  return false;
}
void RecordingItemSink::validateState(const std::uint8_t* /*data*/, std::size_t length) {
  record("items.validateState", length);
}
void RecordingItemSink::loadState(const std::uint8_t* /*data*/, std::size_t length) {
  record("items.loadState", length);
}
// Returns false without writing to out.
bool RecordingItemSink::equipmentOf(World& /*world*/, const Character& character,
                                    std::array<std::int32_t, 4>& /*out*/) {
  record("items.equipmentOf", character.id);
  return false;
}
void RecordingItemSink::setShieldHits(World& /*world*/, Character& character, std::int32_t hits) {
  record("items.setShieldHits", character.id, hits);
}

// Dialog notifications are recorded with their strings in the order given.
void RecordingDialogSink::topicStarted(const std::string& event, const std::string& qualifier,
                                       const std::string& topic) {
  record("dialog.topicStarted", event, qualifier, topic);
}
void RecordingDialogSink::lineSpoken(const std::string& key, const std::string& speaker,
                                     const std::string& speechPath) {
  record("dialog.lineSpoken", key, speaker, speechPath);
}
void RecordingDialogSink::pauseStarted(std::int32_t ticks) { record("dialog.pauseStarted", ticks); }
void RecordingDialogSink::dialogEnded(const std::string& event) { record("dialog.dialogEnded", event); }

// Records the film name without playing it; endGame is recorded with no arguments.
void RecordingMovieSink::playFilm(const std::string& name) { record("movies.playFilm", name); }
void RecordingMovieSink::endGame() { record("movies.endGame"); }

void RecordingMagic::tick() { record("magic.tick"); }
void RecordingMagic::clearRoom() { record("magic.clearRoom"); }
void RecordingMagic::reset() { record("magic.reset"); }
// Records kind, hero index, orb, orb level, area flag, target and point; other fields of the
// command, such as value and exit, are not in the record.
void RecordingMagic::castCommand(const PlayerCommand& command) {
  record("magic.castCommand", command.kind, command.heroIndex, command.orb, command.orbLevel, command.areaCast,
         command.target, command.point);
}
// These magic calls record and return fixed results: false for orb assignment, effect removal and
// script casts, and 0 for effect ids.
bool RecordingMagic::assignOrb(std::int32_t id, std::int32_t element) {
  record("magic.assignOrb", id, element);
  return false;
}
void RecordingMagic::grantOrb(std::int32_t element, std::int32_t minimumUses) {
  record("magic.grantOrb", element, minimumUses);
}
std::int32_t RecordingMagic::play3dFx(const std::string& name, const std::vector<Vec3>& points, Vec3 target,
                                      std::int32_t number) {
  record("magic.play3dFx", name, points, target, number);
  return 0;
}
std::int32_t RecordingMagic::playTeleportEffect(Vec3 point) {
  record("magic.playTeleportEffect", point);
  return 0;
}
bool RecordingMagic::removeEffect(std::int32_t effectId) {
  record("magic.removeEffect", effectId);
  return false;
}
std::int32_t RecordingMagic::applyEffectOnChar(std::int32_t table, std::int32_t entry, std::int32_t id) {
  record("magic.applyEffectOnChar", table, entry, id);
  return 0;
}
bool RecordingMagic::scriptCast(std::int32_t casterId, std::int32_t targetId, std::int32_t element,
                                std::int32_t level) {
  record("magic.scriptCast", casterId, targetId, element, level);
  return false;
}
std::int32_t RecordingMagic::setDoorParticleEffect(std::int32_t door, std::int32_t intensity, std::int32_t type,
                                                   std::int32_t durationTicks) {
  record("magic.setDoorParticleEffect", door, intensity, type, durationTicks);
  return 0;
}

// Dialogue calls are recorded and otherwise do nothing; start and advanceTopicIndex below answer
// with fixed values.
void RecordingDialogue::tick() { record("dialogue.tick"); }
void RecordingDialogue::enterRoom(const std::string& room) { record("dialogue.enterRoom", room); }
void RecordingDialogue::reset() { record("dialogue.reset"); }
void RecordingDialogue::approach(std::int32_t id) { record("dialogue.approach", id); }
void RecordingDialogue::next() { record("dialogue.next"); }
void RecordingDialogue::answer(std::uint8_t yes) { record("dialogue.answer", yes); }
void RecordingDialogue::chooseCompanions(const std::vector<std::int32_t>& ids) {
  record("dialogue.chooseCompanions", ids);
}
void RecordingDialogue::leaveTrader() { record("dialogue.leaveTrader"); }
// Reports false for every event and qualifier, and no dialogue is begun.
bool RecordingDialogue::start(const std::string& event, const std::string& qualifier) {
  record("dialogue.start", event, qualifier);
  return false;
}
std::int32_t RecordingDialogue::advanceTopicIndex(const std::string& event, const std::string& qualifier) {
  record("dialogue.advanceTopicIndex", event, qualifier);
  return 0;
}
void RecordingDialogue::setTopicIndex(const std::string& event, const std::string& qualifier, std::int32_t index) {
  record("dialogue.setTopicIndex", event, qualifier, index);
}
void RecordingDialogue::resume() { record("dialogue.resume"); }
void RecordingDialogue::abort() { record("dialogue.abort"); }
void RecordingDialogue::setDefaultDialogName(const std::string& name) {
  record("dialogue.setDefaultDialogName", name);
}
void RecordingDialogue::setCharacterDialogName(std::int32_t id, const std::string& name) {
  record("dialogue.setCharacterDialogName", id, name);
}
void RecordingDialogue::setReply(std::int32_t reply) { record("dialogue.setReply", reply); }
void RecordingDialogue::setSavedInputSystem(std::int32_t mode) { record("dialogue.setSavedInputSystem", mode); }
void RecordingDialogue::clearPendingApproach() { record("dialogue.clearPendingApproach"); }

}  // namespace halvex::game::test
