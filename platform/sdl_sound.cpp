#include "platform/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "platform/debug_output.h"

namespace krv::platform {

namespace {

// Frames SDL takes in one call: about 12 ms at 44,100 Hz, far less than
// the engine keeps written ahead.
constexpr Uint16 kCallbackFrames = 512;

void sayWhy(const char* call) { writeDebugOutput(std::string("SDL-Ton: ") + call + ": " + SDL_GetError() + "\n"); }

class SdlSoundBuffer final : public SoundBuffer {
 public:
  explicit SdlSoundBuffer(std::uint32_t bytes) : bytes_(bytes, 0) {}
  ~SdlSoundBuffer() override {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }
  SdlSoundBuffer(const SdlSoundBuffer&) = delete;
  SdlSoundBuffer& operator=(const SdlSoundBuffer&) = delete;

  // Opens SDL's output for this buffer, paused; false when it cannot.
  bool open(std::uint32_t rate) {
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_S16LSB;
    want.channels = 2;
    want.samples = kCallbackFrames;
    want.callback = &SdlSoundBuffer::take;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    const std::uint32_t size = this->size();
    inFlight_ = std::min(have.size, size - kSoundFrameBytes) / kSoundFrameBytes * kSoundFrameBytes;
    return true;
  }

  SoundResult setFormat(std::uint32_t) override { return kSoundUnsupported; }

  SoundResult getCurrentPosition(std::uint32_t& play, std::uint32_t& write) override {
    // SDL keeps calling for data when its device has gone; it only tells
    // by the status.
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) return kSoundFailed;
    play = play_.load(std::memory_order_acquire);
    write = (play + inFlight_) % size();
    return kSoundOk;
  }

  SoundResult lock(std::uint32_t offset, std::uint32_t bytes, bool entireBuffer, SoundRegions& regions) override {
    const std::uint32_t size = this->size();
    if (entireBuffer) {
      offset = 0;
      bytes = size;
    }
    if (offset >= size || bytes == 0 || bytes > size) return kSoundInvalidParam;
    regions.first = bytes_.data() + offset;
    regions.firstBytes = std::min(bytes, size - offset);
    regions.secondBytes = bytes - regions.firstBytes;
    regions.second = regions.secondBytes > 0 ? bytes_.data() : nullptr;
    SDL_LockAudioDevice(device_);
    ++locks_;
    return kSoundOk;
  }

  SoundResult unlock(const SoundRegions&) override {
    if (locks_ == 0) return kSoundInvalidParam;
    --locks_;
    SDL_UnlockAudioDevice(device_);
    return kSoundOk;
  }

  SoundResult play() override {
    SDL_PauseAudioDevice(device_, 0);
    return kSoundOk;
  }

  // Once stop returns the play cursor stands: the device's lock, taken
  // after the pause, waits for a call of SDL's still under way.
  SoundResult stop() override {
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    SDL_UnlockAudioDevice(device_);
    return kSoundOk;
  }

  SoundResult restore() override { return kSoundOk; }

 private:
  std::uint32_t size() const { return static_cast<std::uint32_t>(bytes_.size()); }

  // SDL's audio thread, under the device's lock: hands over len bytes from
  // the play cursor on, round the end, and moves the cursor past them.
  static void SDLCALL take(void* user, Uint8* stream, int len) {
    auto& self = *static_cast<SdlSoundBuffer*>(user);
    const std::uint32_t size = self.size();
    std::uint32_t play = self.play_.load(std::memory_order_relaxed);
    for (auto left = static_cast<std::uint32_t>(std::max(len, 0)); left > 0;) {
      const std::uint32_t piece = std::min(left, size - play);
      std::memcpy(stream, self.bytes_.data() + play, piece);
      stream += piece;
      left -= piece;
      play = (play + piece) % size;
    }
    self.play_.store(play, std::memory_order_release);
  }

  std::vector<std::uint8_t> bytes_;
  SDL_AudioDeviceID device_ = 0;
  std::atomic<std::uint32_t> play_{0};
  std::uint32_t inFlight_ = 0;  // what SDL takes in one call
  int locks_ = 0;
};

class SdlSoundBackend final : public SoundBackend {
 public:
  SdlSoundBackend() = default;
  ~SdlSoundBackend() override {
    if (ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  SdlSoundBackend(const SdlSoundBackend&) = delete;
  SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

  SoundResult create() override {
    if (ready_) return kSoundOk;
    // Ctrl+C and SIGTERM stay with the program (see sdl_video.cpp).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!ready_) {
      sayWhy("SDL_InitSubSystem");
      return kSoundNoDriver;
    }
    return kSoundOk;
  }

  // SDL plays whichever window has the focus.
  SoundResult setCooperativeLevel(const WindowBackend*) override { return ready_ ? kSoundOk : kSoundFailed; }

  SoundResult createPrimaryBuffer(std::unique_ptr<SoundBuffer>&) override { return kSoundUnsupported; }

  SoundResult createStreamingBuffer(std::uint32_t rate, std::uint32_t bytes,
                                    std::unique_ptr<SoundBuffer>& buffer) override {
    if (!ready_) return kSoundFailed;
    if (rate == 0 || rate > INT_MAX || bytes < 2 * kSoundFrameBytes || bytes % kSoundFrameBytes != 0) {
      return kSoundInvalidParam;
    }
    auto made = std::make_unique<SdlSoundBuffer>(bytes);
    if (!made->open(rate)) {
      sayWhy("SDL_OpenAudioDevice");
      return kSoundNoDriver;
    }
    buffer = std::move(made);
    return kSoundOk;
  }

 private:
  bool ready_ = false;
};

}  // namespace

std::unique_ptr<SoundBackend> makeSdlSoundBackend() { return std::make_unique<SdlSoundBackend>(); }

}  // namespace krv::platform
