#pragma once
// The system side of the engine's sound output, shaped after what the audio
// device expects of the Windows sound interface: an output device that
// makes looping byte buffers of 16-bit stereo frames, each with a play
// cursor (where the device takes its data) and a write cursor (from where
// it is safe to write), lock and unlock of one range (two regions when it
// wraps round the buffer's end), looping playback, stop, and the restore of
// a lost buffer. Every call answers with a result code of that interface;
// the audio device keeps all the rules.
//
// makeSdlSoundBackend (platform/sdl_sound.h) is the real one; tests put a
// fake one in its place whose cursors they move.

#include <cstdint>
#include <memory>

namespace krv::platform {

class WindowBackend;

// A result code: 0 or another value below 2^31 is success, a value with
// the top bit set a failure.
using SoundResult = std::uint32_t;

inline constexpr SoundResult kSoundOk = 0;
inline constexpr SoundResult kSoundBufferLost = 0x88780096;    // the buffer must be restored
inline constexpr SoundResult kSoundNoDriver = 0x88780078;      // no output device
inline constexpr SoundResult kSoundUnsupported = 0x80004001;   // the call is not offered
inline constexpr SoundResult kSoundFailed = 0x80004005;        // any other failure
inline constexpr SoundResult kSoundInvalidParam = 0x80070057;  // a range outside the buffer

inline bool soundFailed(SoundResult result) { return (result & 0x80000000u) != 0; }

// Bytes of one frame: two channels of 16 bits, little-endian, left first.
inline constexpr std::uint32_t kSoundFrameBytes = 4;

// What a lock gives: the range from the offset up to the buffer's end, and
// when the range wraps, the rest from the buffer's start. The pointers stay
// valid until the unlock.
struct SoundRegions {
  std::uint8_t* first = nullptr;
  std::uint32_t firstBytes = 0;
  std::uint8_t* second = nullptr;
  std::uint32_t secondBytes = 0;
};

class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;

  // The format of a primary buffer: 16-bit stereo at the rate.
  virtual SoundResult setFormat(std::uint32_t rate) = 0;

  // Both cursors as byte offsets into the buffer, whole frames. The bytes
  // between them are the device's already.
  virtual SoundResult getCurrentPosition(std::uint32_t& play, std::uint32_t& write) = 0;

  // Opens bytes from offset for writing; entireBuffer ignores both and
  // opens the whole buffer from its start.
  virtual SoundResult lock(std::uint32_t offset, std::uint32_t bytes, bool entireBuffer, SoundRegions& regions) = 0;
  virtual SoundResult unlock(const SoundRegions& regions) = 0;

  // Plays the buffer round and round from the play cursor.
  virtual SoundResult play() = 0;
  virtual SoundResult stop() = 0;
  // Gives a lost buffer its memory back; its contents must be written anew.
  virtual SoundResult restore() = 0;
};

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;

  // Opens the default output device.
  virtual SoundResult create() = 0;
  // Shares the device with others at the priority level, tied to the
  // window's focus (none: the desktop's).
  virtual SoundResult setCooperativeLevel(const WindowBackend* window) = 0;
  // The buffer whose format is the device's own.
  virtual SoundResult createPrimaryBuffer(std::unique_ptr<SoundBuffer>& buffer) = 0;
  // A looping buffer of bytes bytes of 16-bit stereo frames at the rate,
  // audible whichever window has the focus; silent until played.
  virtual SoundResult createStreamingBuffer(std::uint32_t rate, std::uint32_t bytes,
                                            std::unique_ptr<SoundBuffer>& buffer) = 0;
};

}  // namespace krv::platform
