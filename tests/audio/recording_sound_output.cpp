/*
 * Records each sound call as one line through the CallRecorder base and answers starts from a
 * running voice counter. playFile and playMusic record first, then call start; the stop, volume
 * and pause calls only record.
 */
#include "tests/audio/recording_sound_output.h"

namespace halvex::test {

// A refused name returns 0 and leaves lastVoice unchanged, so accepted starts stay consecutive: 1,
// refused 0, then 2.
std::uint32_t RecordingSoundOutput::start(const std::string& name) { return refused.contains(name) ? 0 : ++lastVoice; }

std::uint32_t RecordingSoundOutput::playFile(const std::string& name, const PlayParams& request) {
  record("output.playFile", name, static_cast<int>(request.channel), double{request.volume}, double{request.pan},
         request.loop);
  return start(name);
}

std::uint32_t RecordingSoundOutput::playMusic(const std::string& name, float volume, bool loop) {
  record("output.playMusic", name, double{volume}, loop);
  return start(name);
}

void RecordingSoundOutput::stopMusic() { record("output.stopMusic"); }
void RecordingSoundOutput::stopVoice(std::uint32_t id) { record("output.stopVoice", id); }
void RecordingSoundOutput::setVoiceVolume(std::uint32_t id, float volume) {
  record("output.setVoiceVolume", id, double{volume});
}
void RecordingSoundOutput::stopAll() { record("output.stopAll"); }
void RecordingSoundOutput::pauseEffects(bool held) { record("output.pauseEffects", held); }

}  // namespace halvex::test
