#pragma once
// The engine's sound output: plays sound files by name on its mixer, keeps
// decoded effects in a cache, and runs the one output thread, which every
// 10 ms tops up the sound buffer from the mixer. Without a usable sound
// device (a background run, no device, any failure of it) the device runs
// silent: the thread renders the mix by the clock and throws it away, so
// voices end and film clocks advance as they would with sound.
//
//   AudioDevice device(&window.backend(), root, Mixer::kDefaultRate);
//   const std::uint32_t id = device.playFile("sound/ping.wav", PlayParams{});
//   if (id == 0) ... // nothing plays; the reason was logged once per file
//
// Everything but the output thread runs on the thread that made the device.
// The mixer's lock guards the voices; the device's own lock guards the clip
// cache and the names already reported, and is never held while a file is
// read or while the thread renders.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/direct_sound_output.h"
#include "engine/audio/mixer.h"
#include "engine/audio/silent_clock.h"
#include "engine/audio/sound_output.h"
#include "engine/core/data_root.h"
#include "platform/manual_reset_event.h"
#include "platform/sound_buffer.h"

namespace halvex {

class AudioDevice final : public SoundOutput {
 public:
  // Effects below this size are decoded whole and cached; larger ones,
  // and every other channel, are streamed from the file.
  static constexpr std::uint64_t kClipLimit = 0x40000;
  // The output latency a film's clock makes up for.
  static constexpr double kLatencySeconds = 0.12;

  // On the system's sound device (SDL). The window is the one the sound
  // belongs to (none: the desktop); the root must outlive the device.
  // Throws only "Ton: Faden nicht startbar"; any sound-device problem
  // makes a silent device instead.
  AudioDevice(const krv::platform::WindowBackend* window, const DataRoot& root, std::uint32_t rate);
  // The same on a given backend (tests give a fake one).
  AudioDevice(std::unique_ptr<krv::platform::SoundBackend> backend, const krv::platform::WindowBackend* window,
              const DataRoot& root, std::uint32_t rate);
  // Ends the thread, stops the buffer and logs what was output.
  ~AudioDevice() override;

  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // 0.12 while the sound device plays, else 0.
  double latencySeconds() const;
  // Whether the sound goes to the system's sound device (else it runs silent).
  bool directSoundActive() const { return directSoundActive_; }

  std::uint32_t playFile(const std::string& name, const PlayParams& request) override;
  // A name ending in 1 whose partner ending in 2 exists below sound/ plays
  // the first once, then the partner (looping when asked).
  std::uint32_t playMusic(const std::string& name, float volume, bool loop) override;
  void stopMusic() override;
  void stopVoice(std::uint32_t id) override;
  void setVoiceVolume(std::uint32_t id, float volume) override;
  // Leaves the remembered music voice as it is.
  void stopAll() override;
  void pauseEffects(bool held) override;

  // For the film sound and the volume settings.
  Mixer& mixer() { return mixer_; }
  // The voice of the music started last (0: none).
  std::uint32_t musicVoice() const { return musicId_; }

 private:
  void openDirectSound(std::unique_ptr<krv::platform::SoundBackend> backend,
                       const krv::platform::WindowBackend* window);
  void outputLoop();
  void silentStep();
  // The decoded clip of the file; empty when it failed, now or before.
  std::shared_ptr<const SoundClip> loadClip(const std::string& key);
  // Logs "Ton: <key>: <message>" the first time for each key.
  void reportOnce(const std::string& key, const std::string& message);
  void shutDown();

  const DataRoot& root_;
  Mixer mixer_;
  std::uint32_t musicId_ = 0;
  std::unique_ptr<DirectSoundOutput> output_;
  std::atomic<bool> directSoundActive_{false};
  SilentClock silentClock_;
  std::vector<std::int16_t> silentScratch_;  // one second of the mix, thrown away
  krv::platform::ManualResetEvent stopEvent_;
  std::thread thread_;
  std::mutex mutex_;  // the clip cache and the reported names
  std::map<std::string, std::shared_ptr<const SoundClip>> clips_;
  std::set<std::string> reported_;
};

}  // namespace halvex
