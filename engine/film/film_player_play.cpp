// Playing a film: its clock, its frames, seeking and drawing.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/film/film_player.h"
#include "platform/clock.h"

namespace halvex {
namespace {

// The sound is decoded this far ahead of the picture.
constexpr double kSoundAheadSeconds = 0.5;

// Colours and sizes of the box drawn for an AVI film without converted pictures, its progress
// track and its bar.
constexpr std::uint32_t kBoxColour = 0x181820;
constexpr std::uint32_t kTrackColour = 0x3C3C3C;
constexpr std::uint32_t kBarColour = 0xC8B45A;
constexpr int kBarGap = 8;
constexpr int kBarHeight = 6;

// Surface::fillRect for a rectangle whose corner and size may lie far
// outside the int range of the surface.
void fillClipped(Surface& surface, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                 std::uint32_t colour) {
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t right = std::min<std::int64_t>(x + w, surface.width());
  const std::int64_t bottom = std::min<std::int64_t>(y + h, surface.height());
  // Nothing to fill when the rectangle lies wholly off the surface or has no width or height; e.g.
  // x -10, w 30 on a 640-wide surface fills columns 0 to 19.
  if (left >= right || top >= bottom) return;
  surface.fillRect(int(left), int(top), int(right - left), int(bottom - top), colour);
}

// The corner that centres a picture of that size on the surface side.
std::int64_t centred(int side, std::int64_t size) { return (std::int64_t(side) - size) / 2; }

}  // namespace

const AviStream* FilmPlayer::videoStream() const {
  // Null for a Smacker film and for an AVI file without streams.
  return videoStreamIndex_ >= 0 ? &avi_->streams[std::size_t(videoStreamIndex_)] : nullptr;
}

double FilmPlayer::framesPerSecond() const {
  const AviStream* video = videoStream();
  // 0 without a video stream, which keeps the AVI position at frame 0 and its duration at 0.
  return video ? video->framesPerSecond() : 0.0;
}

bool FilmPlayer::advance(double t) {
  if (ended_) return false;
  // clockOffset_ is negative after a seek and the restart time after a loop, so elapsed is time on
  // the film's own clock.
  const double elapsed = t - clockOffset_;
  return smacker_ ? advanceSmacker(elapsed) : advanceAvi(t, elapsed);
}

bool FilmPlayer::advanceSmacker(double elapsed) {
  // Compared in double: a far time or a tiny frame duration asks for more
  // frames than any integer holds.
  const double due = 1.0 + std::trunc(elapsed * 1000.0 / smacker_->header().frameMilliseconds());
  bool changed = false;
  for (int decoded = 0; double(framesShown_) < due && decoded < kFilmFramesPerAdvance; ++decoded) {
    // Only without loop, past the last frame.
    if (!smacker_->nextFrame(loop_)) {
      ended_ = true;
      if (filmSound_) filmSound_->markEnded();
      logLine("Film zu Ende nach %lld Bildern", static_cast<long long>(framesShown_));
      return changed;
    }
    ++framesShown_;
    changed = true;
  }
  return changed;
}

bool FilmPlayer::advanceAvi(double t, double elapsed) {
  double ft = elapsed;
  // With a film sound its clock, counted from where the sound began after a seek, sets the
  // picture's time.
  if (filmSound_) ft = filmSound_->clock(elapsed - soundStartSeconds_) + soundStartSeconds_;

  if (sound_) {
    // In sample frames; e.g. 2.0 s at 22050 Hz wants 2.5 × 22050 = 55125 frames decoded.
    const double wanted = (ft + kSoundAheadSeconds) * soundSource_->streams[std::size_t(soundStreamIndex_)].samplesPerSecond;
    const PcmBlockSink sink = [this](const PcmBlock& block) { onSoundBlock(block); };
    while (double(sound_->framesDecoded) < wanted) {
      // The sound has run out of chunks.
      if (!sound_->decodeNext(sink)) {
        if (filmSound_) filmSound_->markEnded();
        break;
      }
    }
  }

  // Example: 1.5 s at 15 frames a second is position 22.5, shown as frame 22.
  const double position = ft * framesPerSecond();
  std::uint32_t index = 0;
  // Past the end: a looping film restarts at this time, otherwise its last frame is held (0 for a
  // film without frames).
  if (position >= double(frameCount_)) {
    if (loop_) {
      restartAvi(t);
      return true;
    }
    logLine("Film zu Ende nach %.2f s", ft);
    ended_ = true;
    index = frameCount_ == 0 ? 0 : frameCount_ - 1;
  } else if (position > 0.0) {
    index = static_cast<std::uint32_t>(position);
  }
  const bool changed = index != frameIndex_;
  frameIndex_ = index;
  if (changed && mjpeg_) decodeMjpeg(index);
  return changed;
}

void FilmPlayer::restartAvi(double t) {
  // The caller's t becomes the film's 0, and the seek's sound start no longer applies.
  clockOffset_ = t;
  soundStartSeconds_ = 0.0;
  frameIndex_ = 0;
  if (sound_) {
    // Sound decoding starts again from the first chunk.
    sound_->nextChunk = 0;
    sound_->framesDecoded = 0;
  }
  // A fresh film sound: the old one has been told the sound ended.
  if (ownDevice_) makeFilmSound();
  // frameIndex_ is 0 again, so its picture is decoded here instead of in advanceAvi.
  if (mjpeg_) mjpeg_->frame(0);
}

void FilmPlayer::decodeMjpeg(std::uint32_t n) {
  const std::int64_t start = krv::platform::performanceCounter();
  mjpeg_->frame(n);
  const std::int64_t ticks = krv::platform::performanceCounter() - start;
  // Summed for the average logged by the destructor.
  mjpegMillis_ += double(ticks) * 1000.0 / double(krv::platform::performanceFrequency());
  ++mjpegFrames_;
}

void FilmPlayer::seek(double t) {
  // Written so that NaN is also ignored.
  if (!(t > 0.0)) return;
  // A negative offset makes elapsed = t_caller + t.
  clockOffset_ = -t;
  if (sound_) {
    const double rate = soundSource_->streams[std::size_t(soundStreamIndex_)].samplesPerSecond;
    while (double(sound_->framesDecoded) < t * rate) {
      // Decoded with an empty sink, so the skipped sound is neither counted nor played.
      if (!sound_->decodeNext(PcmBlockSink())) break;
    }
    // The sound can only start at a chunk boundary; e.g. t 10 s at 22050 Hz stops at or past
    // 220500 frames, and the actual frame count sets the start advanceAvi lines the sound clock up
    // with.
    soundStartSeconds_ = rate > 0.0 ? double(sound_->framesDecoded) / rate : 0.0;
  }
  logLine("Sprung auf %.2f s (Ton ab %.3f s)", t, soundStartSeconds_);
}

double FilmPlayer::durationSeconds() const {
  // Milliseconds a frame times frames; e.g. 66.67 ms × 300 frames is 20 s.
  if (smacker_) return smacker_->header().frameMilliseconds() * smacker_->header().frames / 1000.0;
  const double fps = framesPerSecond();
  return fps > 0.0 ? frameCount_ / fps : 0.0;
}

void FilmPlayer::draw(Surface& surface) {
  if (smacker_) {
    drawSmacker(surface);
  } else {
    drawAvi(surface);
  }
}

void FilmPlayer::drawSmacker(Surface& surface) const {
  const IndexedImage image = smacker_->shownImage();
  if (room_) {
    // The room picture is shifted by the crop, and the film lies at its room place relative to
    // that same crop.
    surface.blitIndexed(room_->picture.indexed(), room_->picture.palette, -cropX_, -cropY_);
    surface.blitIndexed(image, smacker_->palette(), animX_ - cropX_, animY_ - cropY_);
    return;
  }
  surface.clear(0);
  surface.blitIndexed(image, smacker_->palette(), int(centred(surface.width(), image.width)),
                      int(centred(surface.height(), image.height)));
}

void FilmPlayer::drawAvi(Surface& surface) {
  surface.clear(0);
  if (mjpeg_) {
    const std::vector<std::uint32_t>& pixels = mjpeg_->frame(frameIndex_);
    const std::int64_t width = mjpeg_->width();
    const std::int64_t height = mjpeg_->height();
    const std::int64_t x = centred(surface.width(), width);
    const std::int64_t y = centred(surface.height(), height);
    // The picture may be larger than the surface, making x negative; only the visible columns left
    // to right are copied.
    const std::int64_t left = std::max<std::int64_t>(0, -x);
    const std::int64_t right = std::min<std::int64_t>(width, surface.width() - x);
    if (left >= right) return;
    for (std::int64_t row = std::max<std::int64_t>(0, -y); row < height && y + row < surface.height(); ++row) {
      const std::uint32_t* from = pixels.data() + row * width;
      std::copy(from + left, from + right, surface.row(int(y + row)) + (x + left));
    }
    return;
  }
  const std::int64_t width = avi_->width;
  const std::int64_t height = avi_->height;
  const std::int64_t x = centred(surface.width(), width);
  const std::int64_t y = centred(surface.height(), height);
  fillClipped(surface, x, y, width, height, kBoxColour);
  fillClipped(surface, x, y + height + kBarGap, width, kBarHeight, kTrackColour);
  // Example: frame 49 of 100 with width 320 gives 50 × 320 / 100 = 160; the last frame fills the
  // whole width.
  const std::int64_t bar = std::int64_t((std::uint64_t(frameIndex_) + 1) * std::uint64_t(width) /
                                        std::max<std::uint32_t>(frameCount_, 1));
  fillClipped(surface, x, y + height + kBarGap, bar, kBarHeight, kBarColour);
}

}  // namespace halvex
