#pragma once
// The audio device's way to the sound hardware: a looping buffer of half a
// second that is kept 120 ms ahead of the playing position and filled from
// the mixer. Opened on the thread that makes the device; afterwards only the
// output thread touches it.
//
// Failures throw "DirectSound: <call> fehlgeschlagen (HRESULT 0x%08lX)".

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/audio/mixer.h"
#include "platform/sound_buffer.h"

namespace halvex {

class DirectSoundOutput {
 public:
  static constexpr std::uint32_t kBufferMilliseconds = 500;
  static constexpr std::uint32_t kLeadMilliseconds = 120;

  // Opens the backend's device for the window, makes the buffer, silences
  // it and starts it playing. On failure whatever was made is released
  // before the exception leaves.
  DirectSoundOutput(std::unique_ptr<krv::platform::SoundBackend> backend, const krv::platform::WindowBackend* window,
                    std::uint32_t rate);
  // Releases the buffers before the device.
  ~DirectSoundOutput();

  DirectSoundOutput(const DirectSoundOutput&) = delete;
  DirectSoundOutput& operator=(const DirectSoundOutput&) = delete;

  // Tops the data ahead of the play cursor up to the lead (or a quarter of
  // it beyond the write cursor when that lies further ahead) with the mix.
  // A lost buffer is restored; when that fails, nothing happens until the
  // next call.
  void refill(Mixer& mixer);

  void stop();

  std::uint32_t bufferBytes() const { return bufferBytes_; }
  std::uint32_t leadBytes() const { return leadBytes_; }
  // Where the next byte will be written.
  std::uint32_t writePosition() const { return writePosition_; }
  // Frames written into the buffer.
  std::uint64_t framesOutput() const { return framesOutput_.load(); }
  // Times the playback ran past the written data (or the cursors made no
  // sense) after something had been written.
  std::uint32_t dropouts() const { return dropouts_.load(); }

 private:
  // The cursors, after restoring a lost buffer; false when the restore
  // failed.
  bool readCursors(std::uint32_t& play, std::uint32_t& write);
  // bytes from the write position, restoring the buffer when it is lost;
  // false when the restore failed.
  bool lockRange(std::uint32_t bytes, krv::platform::SoundRegions& regions);
  // Restore and play again; false when the restore failed.
  bool restoreLost();

  // Members are released in reverse order: the buffers before the device.
  std::unique_ptr<krv::platform::SoundBackend> device_;
  std::unique_ptr<krv::platform::SoundBuffer> primary_;
  std::unique_ptr<krv::platform::SoundBuffer> buffer_;
  std::uint32_t bufferBytes_ = 0;
  std::uint32_t leadBytes_ = 0;
  std::uint32_t writePosition_ = 0;
  std::atomic<std::uint64_t> framesOutput_{0};
  std::atomic<std::uint32_t> dropouts_{0};
};

}  // namespace halvex
