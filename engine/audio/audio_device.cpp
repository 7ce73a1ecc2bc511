/*
 * Plays sound files by name through a Mixer and runs one background thread that keeps the output
 * fed. The constructor tries to open a DirectSoundOutput. If that fails, or a later refill throws,
 * the loop switches to silent stepping: a SilentClock counts the frames that are due and the mixer
 * renders them into scratch memory. playFile chooses between a cached, fully decoded clip for
 * small effects and a stream over a mapped file, and playMusic can chain two streams. Failures are
 * logged once per name through reportOnce, and mutex_ guards the clip cache and the set of
 * reported names.
 */
#include "engine/audio/audio_device.h"

#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/files.h"
#include "common/mapped_file.h"
#include "engine/audio/wav_stream.h"
#include "engine/core/background_run.h"
#include "engine/core/log.h"
#include "engine/core/normalize_path.h"
#include "engine/script/sound_paths.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/sdl_sound.h"

namespace halvex {

namespace {

// Wait timeout of the output loop. Each wake either tops up the device buffer or renders the
// frames the silent clock says are due.
constexpr std::uint32_t kWakeMilliseconds = 10;

// The size the file's attributes give; throws "Datei fehlt" when nothing
// is there. What is no regular file counts as empty: reading it fails
// later with its own message.
std::uint64_t attributeSize(const std::string& path) {
  const krv::platform::PathKind kind = krv::platform::pathKind(path);
  if (kind == krv::platform::PathKind::Missing) throw std::runtime_error("Datei fehlt");
  if (kind != krv::platform::PathKind::File) return 0;
  const krv::platform::FileHandle file = krv::platform::openForReading(path);
  // A handle that cannot be opened, or a size that cannot be read, also gives 0. An effect then
  // takes the clip path, and the read in loadClip reports its own error.
  return file.valid() ? krv::platform::fileSize(file).value_or(0) : 0;
}

std::unique_ptr<WavStream> streamOf(const std::string& path) {
  // The mapped file is held by shared ownership, so the stream keeps it alive after this returns.
  // Any exception while opening it leaves before the mixer gets a voice.
  return std::make_unique<WavStream>(std::make_shared<const MappedFile>(path));
}

}  // namespace

AudioDevice::AudioDevice(const krv::platform::WindowBackend* window, const DataRoot& root, std::uint32_t rate)
    : AudioDevice(krv::platform::makeSdlSoundBackend(), window, root, rate) {}

AudioDevice::AudioDevice(std::unique_ptr<krv::platform::SoundBackend> backend,
                         const krv::platform::WindowBackend* window, const DataRoot& root, std::uint32_t rate)
    : root_(root), mixer_(rate), silentClock_(mixer_.outputRate(), krv::platform::performanceFrequency()) {
  // The device is opened before the thread starts, so outputLoop already sees the final output_
  // and flag. The clock restart makes the first silent step count from here, not from
  // construction.
  openDirectSound(std::move(backend), window);
  silentClock_.restart(krv::platform::performanceCounter());
  // The thread keeps the priority it is given: raising it needs privileges
  // that a game does not have.
  try {
    // By the time the body runs, every member outputLoop touches has been constructed.
    thread_ = std::thread(&AudioDevice::outputLoop, this);
  } catch (const std::system_error&) {
    throw std::runtime_error("Ton: Faden nicht startbar");
  }
}

// Destroying a joinable std::thread calls std::terminate, so the thread must be joined here before
// members go away.
AudioDevice::~AudioDevice() { shutDown(); }

void AudioDevice::openDirectSound(std::unique_ptr<krv::platform::SoundBackend> backend,
                                  const krv::platform::WindowBackend* window) {
  try {
    // A background run takes the same path as a device failure: it is logged and the device stays
    // silent.
    if (isBackgroundRun()) throw std::runtime_error("Hintergrundmodus");
    output_ = std::make_unique<DirectSoundOutput>(std::move(backend), window, mixer_.outputRate());
    // The flag is set only once output_ exists. outputLoop dereferences output_ only while the
    // flag is true.
    directSoundActive_ = true;
    logLine("Ton: DirectSound %u Hz 16 Bit Stereo, Puffer %u ms, Vorlauf %u ms", mixer_.outputRate(),
            DirectSoundOutput::kBufferMilliseconds, DirectSoundOutput::kLeadMilliseconds);
  } catch (const std::exception& e) {
    logLine("Ton aus (läuft still weiter): %s", e.what());
  }
}

double AudioDevice::latencySeconds() const { return directSoundActive_ ? kLatencySeconds : 0.0; }

void AudioDevice::outputLoop() {
  // The loop ends once stopEvent_ is set, at most one wait period after shutDown sets it.
  while (!stopEvent_.wait(kWakeMilliseconds)) {
    try {
      if (directSoundActive_) {
        output_->refill(mixer_);
      } else {
        silentStep();
      }
    } catch (const std::exception& e) {
      logLine("Ton: Ausgabe beendet, läuft still weiter: %s", e.what());
      // Nothing in this class sets the flag back to true, so after a failure the device stays
      // silent. The clock restart counts silent frames from the failure onward.
      directSoundActive_ = false;
      if (output_) output_->stop();
      silentClock_.restart(krv::platform::performanceCounter());
    }
  }
}

void AudioDevice::silentStep() {
  const std::uint32_t frames = silentClock_.due(krv::platform::performanceCounter());
  if (frames == 0) return;
  // Scratch holds 2 × rate samples, one second of stereo: at 44100 Hz that is 88200 samples. After
  // the first call the resize changes nothing.
  silentScratch_.resize(2 * std::size_t{mixer_.outputRate()});
  mixer_.render(silentScratch_.data(), frames);
}

std::uint32_t AudioDevice::playFile(const std::string& name, const PlayParams& request) {
  // The normalized key names the file in both the clip cache and the reported set, so names that
  // normalize alike share one entry and one log line.
  const std::string key = normalizePath(name);
  try {
    const std::string path = root_.path(key);
    // Only effects under kClipLimit (262144 bytes) become clips. A 100 KB effect is cached; a 300
    // KB effect, and all music and speech, are streamed.
    if (request.channel == SoundChannel::Effects && attributeSize(path) < kClipLimit) {
      return mixer_.playClip(loadClip(key), request);
    }
    return mixer_.playStream(streamOf(path), request);
  } catch (const std::exception& e) {
    // A missing file, a name outside the root or a failing stream all give 0 to the caller, with
    // the key logged at most once.
    reportOnce(key, e.what());
    return 0;
  }
}

std::shared_ptr<const SoundClip> AudioDevice::loadClip(const std::string& key) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto cached = clips_.find(key);
    if (cached != clips_.end()) return cached->second;
  }
  std::shared_ptr<const SoundClip> clip;
  try {
    const ByteBuffer bytes = readFile(root_.path(key));
    clip = decodeWavClip(bytes.data(), bytes.size());
  } catch (const std::exception& e) {
    reportOnce(key, e.what());
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  // A failure stores an empty pointer as well, so a broken file is read and decoded only once.
  clips_[key] = clip;
  return clip;
}

void AudioDevice::reportOnce(const std::string& key, const std::string& message) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (reported_.insert(key).second) logLine("Ton: %s: %s", key.c_str(), message.c_str());
}

std::uint32_t AudioDevice::playMusic(const std::string& name, float volume, bool loop) {
  // Stopping first means an empty name, or a failed start, leaves no old music playing.
  stopMusic();
  if (name.empty()) return 0;
  const PlayParams request{SoundChannel::Music, volume, 0.0f, loop};
  const std::string path = soundFilePath(name);
  const std::string partner = partnerSoundPath(name);
  bool twoParts = false;
  try {
    // A throw here (a name outside the data folder) leaves twoParts false. playFile then runs and
    // logs the reason.
    twoParts = !partner.empty() && fileExists(root_.path(partner));
  } catch (const std::exception&) {
    // A name that leaves the data folder; playFile says so.
  }
  if (twoParts) {
    try {
      // Both streams are built before the mixer call. If either fails, nothing plays and the
      // failure is reported under the first part's path.
      musicId_ = mixer_.playMusic(streamOf(root_.path(path)), streamOf(root_.path(partner)), request);
    } catch (const std::exception& e) {
      reportOnce(path, e.what());
      musicId_ = 0;
    }
  } else {
    // playFile catches its own failures and returns 0, so musicId_ is 0 then.
    musicId_ = playFile(path, request);
  }
  return musicId_;
}

void AudioDevice::stopMusic() {
  if (musicId_ == 0) return;
  mixer_.stopVoice(musicId_);
  musicId_ = 0;
}

void AudioDevice::stopVoice(std::uint32_t id) { mixer_.stopVoice(id); }

void AudioDevice::setVoiceVolume(std::uint32_t id, float volume) { mixer_.setVoiceVolume(id, volume); }

void AudioDevice::stopAll() { mixer_.stopAll(); }

void AudioDevice::pauseEffects(bool held) { mixer_.pauseEffects(held); }

void AudioDevice::shutDown() {
  if (thread_.joinable()) {
    // The thread is stopped before the output is stopped and its counters read, so no refill can
    // run during the report.
    stopEvent_.set();
    thread_.join();
  }
  if (output_) output_->stop();
  // A device that was silent from the start has no output_ and reports 0 s and 0 dropouts.
  const std::uint64_t frames = output_ ? output_->framesOutput() : 0;
  const std::uint32_t dropouts = output_ ? output_->dropouts() : 0;
  // For example, 2205000 frames at 44100 Hz log as 50.0 s.
  logLine("Ton: %.1f s ausgegeben, %u Aussetzer, %llu begrenzte Werte",
          static_cast<double>(frames) / mixer_.outputRate(), dropouts,
          static_cast<unsigned long long>(mixer_.clippedSamples()));
  output_.reset();
  const std::lock_guard<std::mutex> lock(mutex_);
  reported_.clear();
  clips_.clear();
}

}  // namespace halvex
