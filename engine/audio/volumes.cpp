/*
 * Passes the three player volumes through volumeGain onto the effects, speech and music gains; the
 * film gain stays as it is.
 */
#include "engine/audio/volumes.h"

namespace halvex {

void applyVolumes(const Settings& settings, Mixer& mixer) {
  mixer.setChannelGain(SoundChannel::Effects, volumeGain(settings.options.effectsVolume));
  mixer.setChannelGain(SoundChannel::Speech, volumeGain(settings.options.speechVolume));
  mixer.setChannelGain(SoundChannel::Music, volumeGain(settings.options.musicVolume));
}

}  // namespace halvex
