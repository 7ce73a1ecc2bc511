/*
 * Streams the mixer's output into a looping buffer on a SoundBackend. The constructor creates the
 * device, tries to set the primary buffer's format, sizes the buffer and the lead in whole frames,
 * zeroes the buffer and starts it. The output thread then calls refill again and again. It reads
 * the cursors, measures how far the written data runs ahead of the play cursor, resynchronizes to
 * the write cursor when that distance cannot be right, and renders the missing bytes into the one
 * or two locked regions. A lost buffer is restored in readCursors and lockRange; any other failed
 * call throws through check.
 */
#include "engine/audio/direct_sound_output.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"

namespace halvex {

namespace {

using krv::platform::kSoundBufferLost;
using krv::platform::kSoundFrameBytes;
using krv::platform::SoundRegions;
using krv::platform::SoundResult;
using krv::platform::soundFailed;

// "<call> fehlgeschlagen (HRESULT 0x…)", at most 127 characters.
std::string failureText(const char* call, SoundResult result) {
  char text[128];
  // The result is printed as eight hex digits; snprintf cuts anything past 127 characters.
  std::snprintf(text, sizeof text, "%s fehlgeschlagen (HRESULT 0x%08" PRIX32 ")", call, result);
  return text;
}

void check(const char* call, SoundResult result) {
  if (soundFailed(result)) throw std::runtime_error("DirectSound: " + failureText(call, result));
}

// The frames of one locked region, rendered straight into it.
void renderInto(Mixer& mixer, std::uint8_t* bytes, std::uint32_t size) {
  if (size == 0) return;
  // Locked sizes are in bytes; dividing by kSoundFrameBytes gives the frame count the mixer fills.
  mixer.render(reinterpret_cast<std::int16_t*>(bytes), size / kSoundFrameBytes);
}

}  // namespace

DirectSoundOutput::DirectSoundOutput(std::unique_ptr<krv::platform::SoundBackend> backend,
                                     const krv::platform::WindowBackend* window, std::uint32_t rate)
    : device_(std::move(backend)) {
  check("DirectSoundCreate8", device_->create());
  check("SetCooperativeLevel", device_->setCooperativeLevel(window));

  // The primary buffer only carries the format; without one the system
  // converts.
  if (!soundFailed(device_->createPrimaryBuffer(primary_)) && primary_) {
    const SoundResult result = primary_->setFormat(rate);
    if (soundFailed(result)) {
      logLine("Ton: %s, Ausgabe läuft trotzdem", failureText("Format des primären Puffers", result).c_str());
    }
  }

  // Frames are computed first and then scaled, so both sizes are whole frames. At 44100 Hz that is
  // 22050 frames for the buffer and 5292 for the lead. The 64-bit product keeps rate × 500 from
  // overflowing.
  bufferBytes_ = static_cast<std::uint32_t>(std::uint64_t{rate} * kBufferMilliseconds / 1000) * kSoundFrameBytes;
  leadBytes_ = static_cast<std::uint32_t>(std::uint64_t{rate} * kLeadMilliseconds / 1000) * kSoundFrameBytes;
  check("CreateSoundBuffer", device_->createStreamingBuffer(rate, bufferBytes_, buffer_));

  SoundRegions all;
  // The whole buffer is locked and zeroed so that playback starts on silence.
  check("Lock", buffer_->lock(0, 0, true, all));
  if (all.first != nullptr) std::memset(all.first, 0, all.firstBytes);
  if (all.second != nullptr) std::memset(all.second, 0, all.secondBytes);
  buffer_->unlock(all);

  check("Play", buffer_->play());
  std::uint32_t play = 0;
  // Writing starts at the write cursor, because the bytes between the play and write cursors may
  // already be committed to the hardware.
  check("GetCurrentPosition", buffer_->getCurrentPosition(play, writePosition_));
}

DirectSoundOutput::~DirectSoundOutput() = default;

void DirectSoundOutput::stop() { buffer_->stop(); }

bool DirectSoundOutput::restoreLost() {
  // When the restore fails, the callers return without writing and try again on the next refill.
  if (soundFailed(buffer_->restore())) return false;
  buffer_->play();
  return true;
}

bool DirectSoundOutput::readCursors(std::uint32_t& play, std::uint32_t& write) {
  SoundResult result = buffer_->getCurrentPosition(play, write);
  // There is one retry after a successful restore; the second result goes through check.
  if (result == kSoundBufferLost) {
    if (!restoreLost()) return false;
    result = buffer_->getCurrentPosition(play, write);
  }
  check("GetCurrentPosition", result);
  return true;
}

bool DirectSoundOutput::lockRange(std::uint32_t bytes, SoundRegions& regions) {
  SoundResult result = buffer_->lock(writePosition_, bytes, false, regions);
  if (result == kSoundBufferLost) {
    if (!restoreLost()) return false;
    result = buffer_->lock(writePosition_, bytes, false, regions);
  }
  check("Lock", result);
  return true;
}

void DirectSoundOutput::refill(Mixer& mixer) {
  std::uint32_t play = 0;
  std::uint32_t write = 0;
  if (!readCursors(play, write)) return;

  // Both below the buffer's size, so no sum here passes 2 × 2^31.
  const std::uint32_t size = bufferBytes_;
  // ahead is the written data beyond the play cursor; safe is the distance from the play cursor to
  // the write cursor. With size 1000, play 900, writePosition_ 100 and write 950, ahead is 200 and
  // safe is 50.
  std::uint32_t ahead = (size - play % size + writePosition_) % size;
  const std::uint32_t safe = (size - play % size + write % size) % size;
  // With a lead of 20000 and safe 18000, the target is 23000, a quarter of the lead beyond the
  // write cursor.
  const std::uint32_t target = std::max(leadBytes_, safe + leadBytes_ / 4);
  // ahead below safe means playback passed the written data. A resync before anything has been
  // written is not counted as a dropout.
  if (ahead < safe || ahead > target) {
    writePosition_ = write % size;
    ahead = safe;
    if (framesOutput_.load() > 0) dropouts_.fetch_add(1);
  }
  if (ahead >= target) return;
  // The gap is rounded down to whole frames: with 4-byte frames, a gap of 4803 bytes writes 4800.
  const std::uint32_t bytes = (target - ahead) / kSoundFrameBytes * kSoundFrameBytes;
  if (bytes == 0) return;

  SoundRegions regions;
  if (!lockRange(bytes, regions)) return;
  // The regions go back to the buffer whatever the mixer does.
  struct Unlock {
    krv::platform::SoundBuffer& buffer;
    const SoundRegions& regions;
    ~Unlock() { buffer.unlock(regions); }
  } unlock{*buffer_, regions};
  renderInto(mixer, regions.first, regions.firstBytes);
  renderInto(mixer, regions.second, regions.secondBytes);

  const std::uint32_t written = regions.firstBytes + regions.secondBytes;
  writePosition_ = static_cast<std::uint32_t>((std::uint64_t{writePosition_} + written) % size);
  framesOutput_.fetch_add(written / kSoundFrameBytes);
}

}  // namespace halvex
