/*
 * Opens a film and routes its sound. The constructor picks the decoder by the name's ending: a
 * Smacker film decodes its first frame at once and may be placed on its room's picture, while an
 * AVI film is parsed, its converted MJPEG version is looked up and checked, and its sound stream
 * is taken from whichever file has one. Every decoded sound block passes through onSoundBlock.
 * There it is counted and pushed to the film sound when one exists; during opening it is instead
 * copied, so that attachAudioDevice can feed it to the first film sound. The destructor logs the
 * counts and releases the film sound before its device.
 */
#include "engine/film/film_player.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/normalize_path.h"
#include "engine/film/converted_film_path.h"
#include "engine/film/room_animation_scan.h"
#include "engine/formats/format_error.h"
#include "engine/render/surface.h"
#include "engine/script/sct_file.h"

namespace halvex {
namespace {

// Only the first three blocks get a log line of their own; all are counted.
constexpr std::uint32_t kLoggedSoundBlocks = 3;

bool endsWith(const std::string& text, const char* tail) {
  const std::string end(tail);
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// -1 when no stream has that type.
int firstStreamOfType(const AviFile& avi, const char* type) {
  for (std::size_t i = 0; i < avi.streams.size(); ++i) {
    if (avi.streams[i].type == type) return static_cast<int>(i);
  }
  return -1;
}

// The corner of the 640×480 cut that centres a film of that size at that
// place, kept inside the room picture where it is large enough.
int cropStart(int place, std::int64_t size, int screen, int picture) {
  // Example: place 600, size 200, screen 640, picture 1000 gives 600+100-320 = 380, clamped to
  // 1000-640 = 360. A picture narrower than the screen makes the upper bound negative, so the
  // result is 0.
  const std::int64_t centred = std::int64_t(place) + size / 2 - screen / 2;
  return int(std::max<std::int64_t>(0, std::min<std::int64_t>(centred, std::int64_t(picture) - screen)));
}

}  // namespace

FilmPlayer::FilmPlayer(const DataRoot& root, const std::string& name, bool loop, bool roomBackground,
                       const std::string& convertedFolder)
    : root_(root), passedName_(name), name_(normalizePath(name)), loop_(loop) {
  // The file is mapped by the name as passed, while its kind is told from the normalized name.
  film_ = std::make_unique<MappedFile>(root.path(name));
  if (endsWith(name_, ".smk")) {
    openSmacker(roomBackground);
  } else if (endsWith(name_, ".avi")) {
    openAvi(convertedFolder);
  } else {
    failFormat("-video: nur .smk und .avi");
  }
  // Opening is over: from now on, blocks decoded while no film sound exists are counted and
  // dropped, not kept.
  keepingSound_ = false;
}

void FilmPlayer::openSmacker(bool roomBackground) {
  smacker_ = std::make_unique<SmackerDecoder>(film_->data(), film_->size());
  // Set before the first frame is decoded, so that frame's sound is already caught and kept.
  smacker_->soundSink = [this](const PcmBlock& block) { onSoundBlock(block); };
  smacker_->nextFrame(loop_);
  // Counts the frame just decoded, so advanceSmacker starts asking for frame 2.
  framesShown_ = 1;
  const SmackerHeader& header = smacker_->header();
  logLine("Film %s: SMK%d %ux%u, %u Bilder, %.2f ms je Bild, Flags %u%s", passedName_.c_str(), header.version,
          header.width, header.height, header.frames, header.frameMilliseconds(), header.flags,
          header.ringFrame() ? " (Ringbild)" : "");
  // Needs the header of the decoder just made.
  if (roomBackground) placeInRoom();
}

void FilmPlayer::openAvi(const std::string& convertedFolder) {
  avi_ = std::make_unique<AviFile>(parseAvi(film_->data(), film_->size()));
  logLine("Film %s: AVI %ux%u, %u Bilder, %u us je Bild, %zu Ströme", passedName_.c_str(), avi_->width,
          avi_->height, avi_->totalFrames, avi_->microsecondsPerFrame, avi_->streams.size());
  for (std::size_t i = 0; i < avi_->streams.size(); ++i) {
    const AviStream& stream = avi_->streams[i];
    logLine("  Strom %zu: %s %s, %zu Blöcke", i, stream.type.c_str(), stream.handler.c_str(), stream.chunks.size());
  }
  // The picture's frame count and rate come from the first video stream;
  // a file without one falls back to its first stream.
  videoStreamIndex_ = firstStreamOfType(*avi_, "vids");
  if (videoStreamIndex_ < 0 && !avi_->streams.empty()) videoStreamIndex_ = 0;
  // Without streams frameCount_ stays 0.
  if (const AviStream* video = videoStream()) frameCount_ = std::uint32_t(video->chunks.size());
  // The original's sound until a converted file with its own sound stream replaces it.
  chooseSourceSound();

  const std::string path = convertedFilmPath(root_, name_, convertedFolder);
  if (!fileExists(path)) {
    logLine("  keine gewandelte Fassung (%s): ohne Bild, siehe tools/convert-videos.sh", path.c_str());
  } else {
    openConverted(path);
  }

  if (soundSource_) {
    // The sound's chunks point into the bytes of the file that holds them: the original unless the
    // source is the converted film's index.
    const MappedFile& holder = soundSource_ == avi_.get() ? *film_ : *convertedFile_;
    sound_ = std::make_unique<AviAudioStream>(holder.data(), holder.size(),
                                              soundSource_->streams[std::size_t(soundStreamIndex_)],
                                              soundStreamIndex_);
  }
}

void FilmPlayer::openConverted(const std::string& path) {
  // Any failure here, from mapping through the size check to the first picture, drops the
  // converted version; the film then plays without pictures.
  try {
    convertedFile_ = std::make_unique<MappedFile>(path);
    mjpeg_ = std::make_unique<MjpegFilm>(convertedFile_->data(), convertedFile_->size());
    // The converted film must have one frame per chunk of the original's video stream and the same
    // size, or frame indices and centring would not match.
    if (mjpeg_->frameCount() != frameCount_ || mjpeg_->width() != avi_->width || mjpeg_->height() != avi_->height) {
      failFormat("passt nicht zum Original (" + std::to_string(mjpeg_->frameCount()) + " Bilder, " +
                 std::to_string(mjpeg_->width()) + "x" + std::to_string(mjpeg_->height()) + ")");
    }
    // Decodes the first picture now, so a broken file fails while opening and the decoder has
    // components to log.
    mjpeg_->frame(0);
    const JpegDecoder& jpeg = mjpeg_->decoder();
    // A one-component picture logs 1x1 for the second sampling.
    const bool two = jpeg.componentCount() >= 2;
    logLine("  gewandelte Fassung %s: MJPEG, %u Bilder, %d Komponenten, Abtastung %dx%d/%dx%d", path.c_str(),
            mjpeg_->frameCount(), jpeg.componentCount(), jpeg.component(0).h, jpeg.component(0).v,
            two ? jpeg.component(1).h : 1, two ? jpeg.component(1).v : 1);
    if (mjpeg_->soundStreamIndex() >= 0) {
      // The converted file's sound is preferred whenever it has a sound stream.
      soundSource_ = &mjpeg_->avi();
      soundStreamIndex_ = mjpeg_->soundStreamIndex();
    }
  } catch (const std::exception& e) {
    logLine("  gewandelte Fassung %s unbrauchbar: %s", path.c_str(), e.what());
    mjpeg_.reset();
    convertedFile_.reset();
    // soundSource_ may point into the MJPEG film just destroyed, so the source is chosen again
    // from the original.
    chooseSourceSound();
  }
}

void FilmPlayer::chooseSourceSound() {
  soundStreamIndex_ = firstStreamOfType(*avi_, "auds");
  // No "auds" stream leaves the film without sound.
  soundSource_ = soundStreamIndex_ >= 0 ? avi_.get() : nullptr;
}

// Any name or file that does not fit returns quietly, and the film is then drawn centred. Example:
// "levels/a/b/c.smk" gives area "a", room "b", file "c.smk" and script "levels/a/b/b.sct";
// "levels/a/b/c/d.smk" is rejected by the third slash search.
void FilmPlayer::placeInRoom() {
  // levels/<area>/<room>/<file>, nothing more.
  const std::string prefix = "levels/";
  if (name_.compare(0, prefix.size(), prefix) != 0) return;
  const std::size_t areaEnd = name_.find('/', prefix.size());
  if (areaEnd == std::string::npos) return;
  const std::size_t roomEnd = name_.find('/', areaEnd + 1);
  if (roomEnd == std::string::npos || name_.find('/', roomEnd + 1) != std::string::npos) return;
  const std::string area = name_.substr(prefix.size(), areaEnd - prefix.size());
  const std::string room = name_.substr(areaEnd + 1, roomEnd - areaEnd - 1);
  const std::string file = name_.substr(roomEnd + 1);
  // At least four characters, so the ".smk" ending can be cut off below.
  if (area.empty() || room.empty() || file.size() < 4) return;

  const std::string scriptPath = root_.path(prefix + area + "/" + room + "/" + room + ".sct");
  const std::string roomPath = root_.roomPakPath(area + "/" + room);
  if (!fileExists(scriptPath) || !fileExists(roomPath)) return;

  const ByteBuffer scriptBytes = readFile(scriptPath);
  const std::vector<RoomAnimationDecl> animations = findRoomAnimations(loadSct(viewOf(scriptBytes)));
  const std::string filmName = file.substr(0, file.size() - 4);
  // The first declaration whose normalized name equals the file name without its ending and whose
  // place is not negative.
  const auto found = std::find_if(animations.begin(), animations.end(), [&](const RoomAnimationDecl& decl) {
    return normalizePath(decl.name) == filmName && decl.x >= 0 && decl.y >= 0;
  });
  if (found == animations.end()) return;

  const ByteBuffer roomBytes = readFile(roomPath);
  room_ = std::make_unique<PakRoom>(parsePak(roomBytes.data(), roomBytes.size()));
  animX_ = found->x;
  animY_ = found->y;
  const SmackerHeader& header = smacker_->header();
  // The height as drawn, matching shownImage's doubled rows.
  const std::int64_t shownHeight = std::int64_t(header.height) * (header.doubledHeight() ? 2 : 1);
  cropX_ = cropStart(animX_, header.width, kFrameWidth, room_->picture.width);
  cropY_ = cropStart(animY_, shownHeight, kFrameHeight, room_->picture.height);
  logLine("Raumanimation %s in %s bei %d,%d (SMACKER_X/Y aus Skript %u), Ausschnitt ab %d,%d", filmName.c_str(),
          (area + "/" + room).c_str(), animX_, animY_, unsigned(found->script), cropX_, cropY_);
}

FilmPlayer::~FilmPlayer() {
  if (soundBlocks_ > 0) {
    logLine("Ton: %u Blöcke, %llu Abtastwerte je Kanal, Spitze %d, %s", soundBlocks_,
            static_cast<unsigned long long>(samplesPerChannel_), peak_,
            filmSound_ ? "an engine/audio übergeben" : "verworfen (kein Tongerät)");
  }
  if (filmSound_) {
    logLine("Filmton: %.2f s übergeben, %.2f s gemischt, %u Aussetzer", filmSound_->secondsFed(),
            filmSound_->secondsMixed(), filmSound_->dropouts());
  }
  if (mjpegFrames_ > 0) {
    // Only with frames decoded, so the average never divides by zero.
    logLine("MJPEG: %u Bilder dekodiert, im Mittel %.2f ms", mjpegFrames_, mjpegMillis_ / mjpegFrames_);
  }
  // The film sound stops its voice before its device goes.
  filmSound_.reset();
  ownDevice_.reset();
}

void FilmPlayer::attachAudioDevice(const krv::platform::WindowBackend* window) {
  try {
    // The old film sound goes before the old device, then the device.
    filmSound_.reset();
    ownDevice_.reset();
    // The device runs at the mixer's default rate.
    ownDevice_ = std::make_unique<AudioDevice>(window, root_, Mixer::kDefaultRate);
    makeFilmSound();
    logLine("Filmton über engine/audio (%s, Vorlauf %.0f ms)", ownDevice_->directSoundActive() ? "DirectSound" : "still",
            ownDevice_->latencySeconds() * 1000.0);
    // The first frame's sound was decoded while the film opened.
    for (KeptBlock& kept : keptBlocks_) {
      // The copied samples replace the pointer into the decoder's buffer from when the block was
      // decoded.
      kept.block.samples = kept.samples.data();
      filmSound_->push(kept.block);
    }
    // Cleared, so a later device gets no kept blocks.
    keptBlocks_.clear();
  } catch (const std::exception& e) {
    filmSound_.reset();
    ownDevice_.reset();
    logLine("Filmton aus: %s", e.what());
  }
}

void FilmPlayer::makeFilmSound() {
  // Made before the one it replaces goes, which stops its voice.
  auto fresh = std::make_unique<FilmSound>(ownDevice_->mixer(), ownDevice_->latencySeconds(), -1, 1.0f);
  filmSound_ = std::move(fresh);
}

void FilmPlayer::onSoundBlock(const PcmBlock& block) {
  // Frames times channels; a negative channel count counts as 0.
  const std::size_t count = block.frames * std::size_t(std::max(block.channels, 0));
  for (std::size_t i = 0; i < count; ++i) peak_ = std::max(peak_, std::abs(int(block.samples[i])));
  if (soundBlocks_ < kLoggedSoundBlocks) {
    logLine("Ton: Spur %d, %u Hz, %d Kanäle, %zu Werte ab %.3f s", block.track, block.rate, block.channels,
            block.frames, block.startSeconds);
  }
  ++soundBlocks_;
  samplesPerChannel_ += block.frames;
  if (filmSound_) {
    filmSound_->push(block);
  } else if (keepingSound_) {
    // The samples are copied because the block only points into the decoder's buffer.
    KeptBlock kept{block, std::vector<std::int16_t>(block.samples, block.samples + count)};
    keptBlocks_.push_back(std::move(kept));
  }
}

}  // namespace halvex
