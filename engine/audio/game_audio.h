#pragma once
// The game's sound: the World's AudioSink on a SoundOutput. It plays the
// sounds of the game's sound table (sound/sfxdefs.sct), sound files by
// name, speech, music and short cues, remembers which voice each caller id
// started and which looping table sounds were asked for, and keeps the
// music's name, so that everything can be stopped by id, changed in volume,
// and started again when the run returns from fast speeds (which silence
// the game) to speed 1.
//
//   GameAudio audio(device, root);   // "Tontabelle: %s" when the table fails
//   World world(root, &audio, ...);
//   audio.setSpeed(4);               // silent; music and loops remembered
//   audio.setSpeed(1);               // the music from its start, then the loops
//
// Positions are accepted and not used: all game sound plays unplaced. A
// random set draws its variant from std::rand(), which the engine never
// seeds, so every run draws the same sequence. Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/sound_output.h"
#include "engine/core/data_root.h"
#include "engine/script/audio_sink.h"
#include "engine/script/sound_defs.h"

namespace halvex {

// A looping table sound: the set (from 0) and the entry (from 1).
struct LoopingTableSound {
  std::int32_t set = 0;
  std::int32_t entry = 0;

  bool operator==(const LoopingTableSound&) const = default;
};

class GameAudio final : public game::AudioSink {
 public:
  // The output and the root must outlive it. Reads the sound table; when
  // that fails the failure is logged as "Tontabelle: %s" and every table
  // sound stays silent.
  GameAudio(SoundOutput& output, const DataRoot& root);
  // Forgets its tables; sounds that play go on.
  ~GameAudio() override;
  GameAudio(const GameAudio&) = delete;
  GameAudio& operator=(const GameAudio&) = delete;

  // A looping sound is remembered under the id whether or not it plays.
  void playSound(std::uint32_t id, std::int32_t set, std::int32_t entry, bool loop, bool hasPosition,
                 const Vec3* position) override;
  void playNamedSound(std::uint32_t id, const std::string& name, bool hasPosition, const Vec3* position) override;
  void stopSound(std::uint32_t id) override;
  // percent / 100 from 0 up, without an upper limit.
  void setSoundVolume(std::uint32_t id, std::int32_t percent) override;
  void setMusic(const std::string& name) override;
  // Every voice started with an id; the music goes on.
  void stopAllSounds() override;
  void playSpeech(std::uint32_t id, const std::string& path) override;
  // A cue whose file is missing plays nothing and says nothing.
  void playCue(const std::string& name, bool hasPosition, const Vec3* position) override;

  // One variant of the table's entry, at its volume (limited to
  // 0.1..1.0); nothing for a missing entry or a variant without a name.
  void playFromSet(std::uint32_t id, std::int32_t set, std::int32_t entry, bool loop);
  // The file under the id, unless silenced; the id then names the new
  // voice (an earlier one of the id plays on, out of reach).
  void startVoice(std::uint32_t id, const std::string& path, const PlayParams& request);

  // Not running: effects and speech are held where they are.
  void setEffectsRunning(bool running);
  // Above 1 the game is silent: every voice and the music stop. Back at 1
  // the music starts again from its beginning, then every looping sound in
  // id order.
  void setSpeed(std::int32_t speed);

  const std::map<std::uint32_t, std::uint32_t>& voices() const { return voices_; }
  const std::map<std::uint32_t, LoopingTableSound>& loopingSounds() const { return looping_; }
  const std::string& musicName() const { return music_; }
  bool silenced() const { return silenced_; }

 private:
  SoundOutput& output_;
  const DataRoot& root_;
  SoundDefs table_;
  std::map<std::uint32_t, std::uint32_t> voices_;  // caller id → voice on the output
  std::map<std::uint32_t, LoopingTableSound> looping_;
  std::string music_;
  bool silenced_ = false;
};

}  // namespace halvex
