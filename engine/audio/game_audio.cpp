/*
 * Maps the game's sound requests, keyed by caller id, to voices on a SoundOutput. A table sound is
 * resolved through SoundDefs to one variant and a volume. Every start with an id goes through
 * startVoice, which records the voice for stopSound, setSoundVolume and stopAllSounds. setSpeed
 * drops the voices when the speed goes above 1, and replays the remembered music and looping table
 * sounds when it comes back. Cues have no id, so nothing here can stop them once started.
 */
#include "engine/audio/game_audio.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/script/sound_paths.h"

namespace halvex {
namespace {

// Floor for a variant's volume: a word3 of 5 gives 0.05, which is raised to 0.1.
constexpr float kSoftestVariant = 0.1f;
constexpr float kCueVolume = 0.8f;

PlayParams request(SoundChannel channel, float volume, bool loop) {
  PlayParams params;
  params.channel = channel;
  params.volume = volume;
  params.pan = 0.0f;
  params.loop = loop;
  return params;
}

SoundDefs loadTable(const DataRoot& root) {
  try {
    // Any exception while reading ends here, so a broken table never stops construction.
    return loadSoundDefs(root);
  } catch (const std::exception& error) {
    logLine("Tontabelle: %s", error.what());
    return SoundDefs{};
  }
}

// A name that would leave the data folder has no file there either.
bool soundFileExists(const DataRoot& root, const std::string& path) {
  // Checked first, so root.path is only reached for names inside the data folder.
  if (!isContainedDataName(path)) return false;
  return fileExists(root.path(path));
}

}  // namespace

GameAudio::GameAudio(SoundOutput& output, const DataRoot& root)
    : output_(output), root_(root), table_(loadTable(root)) {}

GameAudio::~GameAudio() = default;

void GameAudio::playSound(std::uint32_t id, std::int32_t set, std::int32_t entry, bool loop, bool /*hasPosition*/,
                          const Vec3* /*position*/) {
  // Remembered before playing, so setSpeed can restart the sound even when it is silenced now or
  // fails to start.
  if (loop) looping_[id] = LoopingTableSound{set, entry};
  playFromSet(id, set, entry, loop);
}

void GameAudio::playFromSet(std::uint32_t id, std::int32_t set, std::int32_t entry, bool loop) {
  const SoundSet* sounds = table_.entry(set, entry);
  if (sounds == nullptr || sounds->variants.empty()) return;
  std::size_t chosen = 0;
  // With 3 variants, a rand() result of 7 picks index 1.
  if (sounds->random) chosen = static_cast<std::size_t>(std::rand()) % sounds->variants.size();
  const SoundVariant& variant = sounds->variants[chosen];
  if (variant.name.empty()) return;
  // A word3 of 40 gives 0.4; a word3 of 250 is capped at 1.0.
  const float volume = std::clamp(static_cast<float>(variant.word3) / 100.0f, kSoftestVariant, 1.0f);
  startVoice(id, soundFilePath(variant.name), request(SoundChannel::Effects, volume, loop));
}

void GameAudio::startVoice(std::uint32_t id, const std::string& path, const PlayParams& params) {
  if (silenced_) return;
  const std::uint32_t voice = output_.playFile(path, params);
  // A voice of 0 means nothing started, so no entry is made. A new voice replaces the id's earlier
  // one in the map.
  if (voice != 0) voices_[id] = voice;
}

void GameAudio::playNamedSound(std::uint32_t id, const std::string& name, bool /*hasPosition*/,
                               const Vec3* /*position*/) {
  startVoice(id, soundFilePath(name), request(SoundChannel::Effects, 1.0f, false));
}

void GameAudio::playSpeech(std::uint32_t id, const std::string& path) {
  startVoice(id, path, request(SoundChannel::Speech, 1.0f, false));
}

void GameAudio::playCue(const std::string& name, bool /*hasPosition*/, const Vec3* /*position*/) {
  if (silenced_) return;
  const std::string path = soundFilePath(name);
  if (!soundFileExists(root_, path)) return;
  // The returned voice is not recorded, so a cue cannot be stopped by id.
  output_.playFile(path, request(SoundChannel::Effects, kCueVolume, false));
}

void GameAudio::stopSound(std::uint32_t id) {
  // The loop is forgotten even when no voice is recorded, so setSpeed will not restart it.
  looping_.erase(id);
  const auto voice = voices_.find(id);
  if (voice == voices_.end()) return;
  output_.stopVoice(voice->second);
  voices_.erase(voice);
}

void GameAudio::setSoundVolume(std::uint32_t id, std::int32_t percent) {
  const auto voice = voices_.find(id);
  // Negative percents become 0, and 150 becomes 1.5.
  if (voice != voices_.end()) output_.setVoiceVolume(voice->second, static_cast<float>(std::max(percent, 0)) / 100.0f);
}

void GameAudio::setMusic(const std::string& name) {
  // The name is kept even while silenced, so that setSpeed can start it later.
  music_ = name;
  if (silenced_) return;
  if (name.empty()) {
    output_.stopMusic();
  } else {
    output_.playMusic(name, 1.0f, true);
  }
}

void GameAudio::stopAllSounds() {
  for (const auto& [id, voice] : voices_) output_.stopVoice(voice);
  voices_.clear();
  looping_.clear();
}

void GameAudio::setEffectsRunning(bool running) { output_.pauseEffects(!running); }

void GameAudio::setSpeed(std::int32_t speed) {
  const bool silenced = speed > 1;
  // An unchanged state returns at once, so repeated calls do not restart the music.
  if (silenced == silenced_) return;
  silenced_ = silenced;
  if (silenced_) {
    output_.stopAll();
    // The output's stopAll ends the voices, so their ids are dropped. looping_ and music_ are kept
    // for the return to speed 1.
    voices_.clear();
    return;
  }
  if (!music_.empty()) output_.playMusic(music_, 1.0f, true);
  for (const auto& [id, sound] : looping_) playFromSet(id, sound.set, sound.entry, true);
}

}  // namespace halvex
