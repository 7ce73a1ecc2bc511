#pragma once
// A SoundOutput that writes one line per call into a shared list, in the
// form of the World's recording sinks (tests/world/recording_sinks.h):
//   "output.playFile sound/brunnen.wav 0 1 0 1"   name, channel, volume, pan, loop
//   "output.playMusic theme1 1 1"                  name, volume, loop
//   "output.stopMusic", "output.stopVoice 3", "output.setVoiceVolume 3 1.5",
//   "output.stopAll", "output.pauseEffects 1"
// Every started sound gets the next voice id from 1 on, except the names a
// test refuses, which answer 0 as a failed start does.

#include <cstdint>
#include <set>
#include <string>

#include "engine/audio/sound_output.h"
#include "tests/world/recording_sinks.h"

namespace halvex::test {

class RecordingSoundOutput final : public SoundOutput, protected game::test::CallRecorder {
 public:
  explicit RecordingSoundOutput(game::test::CallLines& lines) : CallRecorder(lines) {}

  std::uint32_t playFile(const std::string& name, const PlayParams& request) override;
  std::uint32_t playMusic(const std::string& name, float volume, bool loop) override;
  void stopMusic() override;
  void stopVoice(std::uint32_t id) override;
  void setVoiceVolume(std::uint32_t id, float volume) override;
  void stopAll() override;
  void pauseEffects(bool held) override;

  std::set<std::string> refused;  // names that start nothing
  std::uint32_t lastVoice = 0;    // the id handed out last

 private:
  std::uint32_t start(const std::string& name);
};

}  // namespace halvex::test
