/*
 * Helpers for the film tests. Fixture files are read from the folder given by
 * KORVEL_SMACKER_FIXTURES. decodeAll steps a SmackerDecoder through every frame-table entry and
 * collects each frame's indices, its rgb24 through the current palette and, for doubled films, the
 * doubled image; when sound is wanted, a sink appends each block's samples to its track.
 */
#include "tests/film/smacker_test_support.h"

#include "common/files.h"

namespace halvex::test {

Bytes smackerFixture(const std::string& fileName) {
  return readFile(std::string(KORVEL_SMACKER_FIXTURES) + "/" + fileName);
}

Bytes rgbOf(const SmackerImage& image, const Palette& palette) {
  Bytes rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (const std::uint8_t i : image.pixels) {
    for (int c = 0; c < 3; ++c) rgb.push_back(palette.rgb[3 * std::size_t(i) + std::size_t(c)]);
  }
  return rgb;
}

DecodedFilm decodeAll(const Bytes& film, bool withSound) {
  DecodedFilm out;
  SmackerDecoder decoder(film.data(), film.size());
  if (withSound) {
    decoder.soundSink = [&out](const PcmBlock& block) {
      std::vector<std::int16_t>& samples = out.sound[block.track];
      samples.insert(samples.end(), block.samples, block.samples + block.frames * std::size_t(block.channels));
      PcmBlock kept = block;
      // The pointer is cleared because only the block's details are kept; its samples were already
      // copied above.
      kept.samples = nullptr;
      out.blocks.push_back(kept);
    };
  }
  const std::uint32_t entries = decoder.header().tableFrames();
  for (std::uint32_t i = 0; i < entries; ++i) {
    // Loop is asked for only at the entry just past the frame count, so ordinary frames decode as
    // plain steps and the ring frame is reached by looping.
    decoder.nextFrame(i == decoder.header().frames);
    out.pictures.push_back(decoder.image().pixels);
    out.rgb.push_back(rgbOf(decoder.image(), decoder.palette()));
    if (decoder.header().doubledHeight()) out.doubled.push_back(decoder.doubledImage().pixels);
  }
  return out;
}

}  // namespace halvex::test
