/*
 * Fuzzes the AVI reader. It parses the file, decodes each audio stream chunk by chunk while
 * checking every PCM block it delivers, and then decodes the first, middle and last MJPEG frames
 * within a pixel budget. Errors carrying the readers' own prefixes are accepted as refusals;
 * anything else fails the run.
 */
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/film/avi_audio_stream.h"
#include "engine/film/avi_file.h"
#include "engine/film/mjpeg_film.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// Every chunk of a sound stream to the end; a chunk that fails is passed
// over, as the film player passes over it.
void decodeSound(const std::uint8_t* data, std::size_t size, const AviStream& stream, int index) {
  std::optional<AviAudioStream> opened;
  if (!readerAccepts({"AVI: "}, [&] { opened.emplace(data, size, stream, index); })) return;
  AviAudioStream& sound = *opened;
  const PcmBlockSink sink = [&](const PcmBlock& block) {
    expectResult(block.track == index && block.channels == int(stream.channels) &&
                     block.rate == stream.samplesPerSecond && (block.frames == 0 || block.samples != nullptr),
                 "AVI: Tonblock");
  };
  std::uint64_t frames = 0;
  // There are at most one call per chunk plus one that reports nothing more, so a decoder that
  // never ends cannot loop forever.
  for (std::size_t calls = 0; calls <= stream.chunks.size(); ++calls) {
    bool more = false;
    const std::uint64_t before = sound.framesDecoded;
    // Only accepted calls add to the frame total; a rejected chunk must leave framesDecoded
    // unchanged.
    if (readerAccepts({"AVI: ", "IMA ADPCM: "}, [&] { more = sound.decodeNext(sink); })) {
      if (!more) break;
      frames += sound.framesDecoded - before;
    } else {
      expectResult(sound.framesDecoded == before, "AVI: Bilder eines abgelehnten Blocks gezählt");
    }
  }
  // Afterwards every chunk must be consumed, and the frames counted here must match the decoder's
  // own count.
  expectResult(sound.nextChunk == stream.chunks.size() && sound.framesDecoded == frames, "AVI: Tonstrom nicht zu Ende");
}

// Frames 0, a middle one and the last of a converted film, as long as the
// picture budget lasts.
void decodeFrames(const std::uint8_t* data, std::size_t size) {
  std::optional<MjpegFilm> opened;
  if (!readerAccepts({"AVI: "}, [&] { opened.emplace(data, size); })) return;
  MjpegFilm& film = *opened;
  const std::uint64_t pixels = std::uint64_t{film.width()} * film.height();
  std::uint64_t spent = 0;
  const std::uint32_t last = film.frameCount() - 1;
  // For ten frames, last is 9 and the frames asked for are 0, 4 and 9.
  for (const std::uint32_t n : {0u, last / 2, last}) {
    // A frame that would push the pixels spent past the budget ends the loop, so large films
    // decode fewer frames.
    if (spent + pixels > kFuzzAviPictureBudget) break;
    spent += pixels;
    const std::vector<std::uint32_t>* frame = nullptr;
    if (readerAccepts({"AVI: ", "JPEG: "}, [&] { frame = &film.frame(n); })) {
      expectResult(frame->size() == pixels, "AVI: Bildgröße");
    }
  }
}

}  // namespace

int fuzzAvi(const std::uint8_t* data, std::size_t size) {
  AviFile avi;
  if (!readerAccepts({"AVI: "}, [&] { avi = parseAvi(data, size); })) return 0;
  for (std::size_t i = 0; i < avi.streams.size(); ++i) {
    // Only audio streams are decoded, each under its position in the stream list.
    if (avi.streams[i].type == "auds") decodeSound(data, size, avi.streams[i], int(i));
  }
  decodeFrames(data, size);
  return 0;
}

}  // namespace halvex
