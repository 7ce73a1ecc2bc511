/*
 * Implements the platform SoundBackend and SoundBuffer over one FakeSoundState, which every object
 * shares through a shared_ptr. Each override first checks the state's failure fields and then
 * records counts, offsets and liveness in that state. The streaming buffer's memory is the state's
 * byte vector, so a lock returns pointers into that vector. Tests inspect the written audio there
 * directly through sampleAt.
 */
#pragma once
// A sound backend for the audio device's tests: the test moves the cursors,
// makes calls fail or the buffer lost, and reads what the device did. The
// state is shared with the test and safe to read while the device's thread
// runs.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound_buffer.h"

namespace halvex {

using krv::platform::SoundRegions;
using krv::platform::SoundResult;

struct FakeSoundState {
  // Set by the test.
  std::atomic<SoundResult> createResult{0};
  std::atomic<SoundResult> levelResult{0};
  std::atomic<bool> primaryOffered{false};
  std::atomic<SoundResult> setFormatResult{0};
  std::atomic<SoundResult> bufferResult{0};
  std::atomic<SoundResult> playResult{0};
  // Checked only after lost, so a lost buffer reports lost even when this field is also set.
  std::atomic<SoundResult> positionResult{0};  // a failure other than "lost"
  std::atomic<SoundResult> wholeLockResult{0};  // of the whole buffer
  std::atomic<SoundResult> lockResult{0};       // of ranges
  std::atomic<std::uint32_t> play{0};
  std::atomic<std::uint32_t> write{0};
  std::atomic<bool> lost{false};        // until restored
  std::atomic<bool> restoreFails{false};
  std::atomic<bool> lostAtLock{false};  // the next range lock finds the buffer lost

  // Seen by the test.
  std::atomic<bool> backendAlive{false};
  std::atomic<int> buffersAlive{0};
  std::atomic<int> creates{0};
  std::atomic<bool> playing{false};
  std::atomic<int> positionReads{0};
  std::atomic<int> rangeLocks{0};
  std::atomic<int> restores{0};
  std::atomic<int> plays{0};
  std::atomic<std::uint32_t> lastLockOffset{0};
  std::atomic<std::uint32_t> lastLockBytes{0};
  std::atomic<std::uint32_t> unlockedBytes{0};  // of the last unlock
  // Filled only by createStreamingBuffer, and empty until then. Every buffer object that shares
  // the state locks into this same vector.
  std::vector<std::uint8_t> bytes;             // the buffer, filled with 0x5A at creation

  // Reads a little-endian 16-bit sample: the low byte at offset and the high byte at offset + 1.
  // For example, 0x34 then 0x12 gives 0x1234. Both bytes must lie inside the vector.
  std::int16_t sampleAt(std::uint32_t offset) const {
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  }
};

class FakeSoundBuffer final : public krv::platform::SoundBuffer {
 public:
  explicit FakeSoundBuffer(std::shared_ptr<FakeSoundState> state) : state_(std::move(state)) {
    // buffersAlive goes up on construction and down on destruction, so 0 means every buffer has
    // been released.
    ++state_->buffersAlive;
  }
  ~FakeSoundBuffer() override { --state_->buffersAlive; }

  SoundResult setFormat(std::uint32_t) override { return state_->setFormatResult; }

  // On failure the out parameters are left untouched. positionReads counts failed reads as well.
  SoundResult getCurrentPosition(std::uint32_t& play, std::uint32_t& write) override {
    ++state_->positionReads;
    if (state_->lost) return krv::platform::kSoundBufferLost;
    if (state_->positionResult != 0) return state_->positionResult;
    play = state_->play;
    write = state_->write;
    return 0;
  }

  // A whole-buffer lock skips the range counters and covers the full vector. A range lock records
  // its offset and size before any failure check, so a step whose lock fails still shows where
  // that lock began.
  SoundResult lock(std::uint32_t offset, std::uint32_t bytes, bool entireBuffer, SoundRegions& regions) override {
    const auto size = static_cast<std::uint32_t>(state_->bytes.size());
    if (entireBuffer) {
      if (state_->wholeLockResult != 0) return state_->wholeLockResult;
      offset = 0;
      bytes = size;
    } else {
      ++state_->rangeLocks;
      state_->lastLockOffset = offset;
      state_->lastLockBytes = bytes;
      // exchange makes lostAtLock fire once. It also sets lost, so the buffer stays lost until
      // restore succeeds.
      if (state_->lostAtLock.exchange(false)) {
        state_->lost = true;
        return krv::platform::kSoundBufferLost;
      }
      if (state_->lost) return krv::platform::kSoundBufferLost;
      if (state_->lockResult != 0) return state_->lockResult;
    }
    if (offset >= size || bytes > size) return krv::platform::kSoundInvalidParam;
    regions.first = state_->bytes.data() + offset;
    // Splits a range that runs past the end. With size 2000, offset 1980 and 100 bytes, the first
    // region gets 20 bytes at 1980 and the second gets 80 bytes from offset 0.
    regions.firstBytes = std::min(bytes, size - offset);
    regions.secondBytes = bytes - regions.firstBytes;
    regions.second = regions.secondBytes > 0 ? state_->bytes.data() : nullptr;
    return 0;
  }

  SoundResult unlock(const SoundRegions& regions) override {
    // Only the total is recorded. Data is already in the vector, because the locked regions point
    // straight into it.
    state_->unlockedBytes = regions.firstBytes + regions.secondBytes;
    return 0;
  }

  SoundResult play() override {
    // Counts every attempt, including failed ones. playing becomes true only on success.
    ++state_->plays;
    if (state_->playResult != 0) return state_->playResult;
    state_->playing = true;
    return 0;
  }

  SoundResult stop() override {
    state_->playing = false;
    return 0;
  }

  SoundResult restore() override {
    // Counts every attempt. lost is cleared only when the restore succeeds.
    ++state_->restores;
    if (state_->restoreFails) return krv::platform::kSoundFailed;
    state_->lost = false;
    return 0;
  }

 private:
  std::shared_ptr<FakeSoundState> state_;
};

class FakeSoundBackend final : public krv::platform::SoundBackend {
 public:
  explicit FakeSoundBackend(std::shared_ptr<FakeSoundState> state) : state_(std::move(state)) {
    state_->backendAlive = true;
  }
  ~FakeSoundBackend() override { state_->backendAlive = false; }

  SoundResult create() override {
    ++state_->creates;
    return state_->createResult;
  }
  SoundResult setCooperativeLevel(const krv::platform::WindowBackend*) override { return state_->levelResult; }

  SoundResult createPrimaryBuffer(std::unique_ptr<krv::platform::SoundBuffer>& buffer) override {
    // Without primaryOffered the backend reports the primary buffer as unsupported and creates
    // nothing.
    if (!state_->primaryOffered) return krv::platform::kSoundUnsupported;
    buffer = std::make_unique<FakeSoundBuffer>(state_);
    return 0;
  }

  SoundResult createStreamingBuffer(std::uint32_t, std::uint32_t bytes,
                                    std::unique_ptr<krv::platform::SoundBuffer>& buffer) override {
    if (state_->bufferResult != 0) return state_->bufferResult;
    // 0x5A marks bytes no lock has written yet, so they stand apart from silence. The format
    // argument is ignored.
    state_->bytes.assign(bytes, 0x5A);
    buffer = std::make_unique<FakeSoundBuffer>(state_);
    return 0;
  }

 private:
  std::shared_ptr<FakeSoundState> state_;
};

// Each backend holds its own reference to the state. The test keeps another, so the state can
// still be read after the output and its backend are gone.
inline std::unique_ptr<krv::platform::SoundBackend> fakeBackend(const std::shared_ptr<FakeSoundState>& state) {
  return std::make_unique<FakeSoundBackend>(state);
}

}  // namespace halvex
