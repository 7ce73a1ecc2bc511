#include <cstdint>
#include <vector>

#include "engine/film/jpeg_decoder.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

int fuzzJpeg(const std::uint8_t* data, std::size_t size) {
  JpegDecoder decoder;
  decoder.setMaxSide(kFuzzJpegMaxSide);
  std::vector<std::uint32_t> first;
  const bool once = readerAccepts({"JPEG: "}, [&] { decoder.decode(data, size, first); });
  if (once) {
    expectResult(decoder.width() >= 1 && decoder.height() >= 1 &&
                     first.size() == std::size_t(decoder.width()) * std::size_t(decoder.height()),
                 "JPEG: Bildgröße");
  }
  // Again, with the tables of the first picture carried over. A picture
  // that decoded defined every table it used before using it, so it
  // decodes the same again.
  std::vector<std::uint32_t> second = first;
  const bool twice = readerAccepts({"JPEG: "}, [&] { decoder.decode(data, size, second); });
  if (once) expectResult(twice && second == first, "JPEG: zweimal dekodiert verschieden");
  if (!twice) expectResult(second == first, "JPEG: abgelehntes Bild änderte die Ausgabe");
  return 0;
}

}  // namespace halvex
