#include <algorithm>
#include <optional>
#include <vector>

#include "engine/film/smacker_decoder.h"
#include "engine/formats/smacker_header.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// The film decoded with a sound sink: nextFrame(true) up to twice the
// table's length (at most kFuzzSmackerCalls calls), as long as the picture
// budget lasts.
void decodeFilm(const std::uint8_t* data, std::size_t size) {
  std::optional<SmackerDecoder> opened;
  if (!readerAccepts({"Smacker: "}, [&] { opened.emplace(data, size); })) return;
  SmackerDecoder& film = *opened;
  const SmackerHeader& header = film.header();
  film.soundSink = [&](const PcmBlock& block) {
    expectResult(block.track >= 0 && block.track < 7 && (block.channels == 1 || block.channels == 2) &&
                     (block.frames == 0 || block.samples != nullptr),
                 "Smacker: Tonblock");
  };
  const std::uint64_t pixels = std::uint64_t{header.width} * header.height * (header.doubledHeight() ? 2 : 1);
  const std::uint64_t calls = std::min<std::uint64_t>(2 * std::uint64_t{header.tableFrames()}, kFuzzSmackerCalls);
  std::uint64_t spent = 0;
  for (std::uint64_t call = 0; call < calls && spent + pixels <= kFuzzPictureBudget; ++call) {
    spent += pixels;
    const std::int64_t before = film.currentFrame();
    bool shown = false;
    if (readerAccepts({"Smacker: "}, [&] { shown = film.nextFrame(true); })) {
      expectResult(shown && film.currentFrame() >= 0 && film.currentFrame() < std::int64_t{header.tableFrames()},
                   "Smacker: Bildnummer");
    } else {
      expectResult(film.currentFrame() == before, "Smacker: Bildnummer nach Fehler");
      break;
    }
    const IndexedImage picture = film.shownImage();
    expectResult(std::uint64_t(picture.width) * std::uint64_t(picture.height) == pixels, "Smacker: Bildgröße");
  }
}

// The bytes with the frame size words spread over the file behind the
// trees, each frame an equal share (whole words) and the flags kept, so that
// mutations of the frames are decoded rather than refused as lying behind
// the end of the file. Nothing when the tables and trees do not fit.
std::optional<std::vector<std::uint8_t>> withFramesSpread(const std::uint8_t* data, std::size_t size,
                                                          const SmackerHeader& header) {
  const std::uint64_t n = header.tableFrames();
  const std::uint64_t framesStart = kSmackerHeaderBytes + 5 * n + std::uint64_t{header.treesSize};
  if (framesStart > size) return std::nullopt;
  const std::uint64_t share = std::min<std::uint64_t>(((size - framesStart) / n) & ~std::uint64_t{3}, 0xFFFFFFFCu);
  std::vector<std::uint8_t> spread(data, data + size);
  for (std::uint64_t i = 0; i < n; ++i) {
    std::uint8_t* word = spread.data() + kSmackerHeaderBytes + 4 * i;
    const auto value = static_cast<std::uint32_t>(share) | (word[0] & 3u);
    for (int b = 0; b < 4; ++b) word[b] = static_cast<std::uint8_t>(value >> (8 * b));
  }
  return spread;
}

}  // namespace

int fuzzSmacker(const std::uint8_t* data, std::size_t size) {
  SmackerHeader header;
  if (!readerAccepts({"Smacker: "}, [&] { header = parseSmackerHeader(viewOf(data, size)); })) return 0;
  expectResult(header.version == 2 || header.version == 4, "Smacker: Version");
  expectResult(header.width >= 1 && header.width <= 4096 && header.height >= 1 && header.height <= 4096,
               "Smacker: Bildgröße");
  expectResult(header.frames >= 1 && header.tableFrames() >= header.frames, "Smacker: Bildzahl");
  header.frameMilliseconds();
  for (const std::uint32_t rate : header.audioRate) smackerTrackInfo(rate);

  decodeFilm(data, size);
  if (const auto spread = withFramesSpread(data, size, header)) decodeFilm(spread->data(), spread->size());
  return 0;
}

}  // namespace halvex
