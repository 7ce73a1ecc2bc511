/*
 * Builds the kit's Smacker films as SmackerWriter descriptions: pictures of 4×4 blocks whose types
 * come from weighted random draws laid over a drifting colour field, palettes that shift a 6-bit
 * ramp, and integer-wave sound cut into per-frame shares. smkMixedFilm gathers smkMixedPicture and
 * smkTurningPalette frame by frame. addSound then slices one continuous tone per present track
 * across the frames with smkSoundFramesPerFrame, so consecutive sound blocks join without gaps.
 * The fixture and demo builders set rates, tracks and tree escapes on these films, while
 * smkCentredScreen and smkTrackSamples read back what a player should show and play.
 */
#include "tests/kit/smacker_films.h"

#include <algorithm>
#include <array>

#include "tests/kit/demo_scenes.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/temp_folder.h"

namespace kit {

namespace {

// The moving colour field: diagonal bands drifting right and down.
std::uint8_t fieldColour(std::uint32_t x, std::uint32_t y, int frame) {
  // The result always lies in 16..215 (16 plus a value mod 200), so Full blocks can add grain of
  // up to 3 without wrapping. Example: x 12, y 10, frame 1 gives (14 / 6) + (11 / 5) × 3 = 2 + 6 =
  // 8, colour 24.
  return std::uint8_t(16 + ((x + 2u * std::uint32_t(frame)) / 6 + (y + std::uint32_t(frame)) / 5 * 3) % 200);
}

// A small hash for the grain of full blocks.
std::uint32_t grain(std::uint32_t x, std::uint32_t y, int frame, std::uint64_t seed) {
  // The seed is mixed in so that films built with different seeds get different grain for the same
  // pixel and frame.
  std::uint64_t h = (x * 0x9E3779B1ull) ^ (y * 0x85EBCA77ull) ^ (std::uint64_t(frame) * 0xC2B2AE3Dull) ^ seed;
  h ^= h >> 15;
  h *= 0x2C1B3C6Dull;
  h ^= h >> 12;
  // Only the low two bits are kept, so grain is 0..3.
  return std::uint32_t(h & 3);
}

// A weighted pick over the mix. With the default weights 3, 2, 3, 2 (total 10), picks 0..2 give
// Mono, 3..4 Full, 5..7 Void and 8..9 Solid. When voidAllowed is false the skip weight drops out,
// leaving a total of 7, and Void can never be drawn; frame 0 relies on this because it has no
// earlier picture to keep.
SmkBlock drawType(PseudoRandom& random, const SmkBlockMix& mix, bool voidAllowed) {
  const int skip = voidAllowed ? mix.skip : 0;
  const int total = mix.mono + mix.full + skip + mix.solid;
  int pick = int(random.below(std::uint32_t(total)));
  if ((pick -= mix.mono) < 0) return SmkBlock::Mono;
  if ((pick -= mix.full) < 0) return SmkBlock::Full;
  if ((pick -= skip) < 0) return SmkBlock::Void;
  return SmkBlock::Solid;
}

// 6-bit ramp colour j.
void rampColour(std::array<std::uint8_t, 768>& colours, std::size_t i, std::uint32_t j) {
  // Every component stays within 0..63: j × 7 and j × 3 are taken mod 64, and (255 − j mod 256) /
  // 4 is at most 63. paletteCommands throws on anything above 63.
  colours[3 * i] = std::uint8_t(j * 7 % 64);
  colours[3 * i + 1] = std::uint8_t(j * 3 % 64);
  colours[3 * i + 2] = std::uint8_t((255 - j % 256) / 4);
}

// Integer waves: a triangle of 50 samples on the left, a saw with noise on
// the right, within ±9000.
std::int32_t toneSample(std::size_t frame, int channel) {
  if (channel == 0) {
    const std::int32_t phase = std::int32_t(frame % 50);
    // Channel 0 rises from −9000 at phase 0 to +9000 at phase 25, then falls back.
    return (phase < 25 ? phase : 50 - phase) * 720 - 9000;
  }
  const std::int32_t saw = std::int32_t(frame % 73) * 200 - 7300;
  // The saw runs from −7300 to +7100 with noise of −512..511 added. The noise generator is seeded
  // by the sample frame itself, so a sample has the same value however the sound is split into
  // blocks.
  return saw + std::int32_t(PseudoRandom(frame).below(1024)) - 512;
}

SmkTrack track(bool compressed, bool sixteenBit, bool stereo, std::uint32_t rate) {
  return SmkTrack{true, compressed, sixteenBit, stereo, rate, 0};
}

// Fills every frame's sound blocks for the tracks present; frame 0 carries
// leadSeconds of sound more than its share, as films lead their sound.
void addSound(SmackerWriter& film, std::uint32_t frameUnits, double leadSeconds = 0.0) {
  // There are seven track slots, matching the rate words in the header; absent tracks get no sound
  // blocks.
  for (int t = 0; t < 7; ++t) {
    const SmkTrack& tr = film.tracks[std::size_t(t)];
    if (!tr.present) continue;
    std::vector<std::size_t> counts = smkSoundFramesPerFrame(tr.rate, frameUnits, film.frames.size());
    // Only frame 0 gets the lead. For example, 0.5 s at 44,100 Hz adds 22,050 sample frames to
    // frame 0's share.
    counts.at(0) += std::size_t(leadSeconds * tr.rate);
    // first carries the running sample position, so each block continues the wave where the
    // previous block stopped.
    std::size_t first = 0;
    for (std::size_t n = 0; n < film.frames.size(); ++n) {
      SmkSound sound;
      sound.track = t;
      sound.pcm = smkToneBytes(first, counts[n], tr.stereo, tr.sixteenBit);
      first += counts[n];
      film.frames[n].sounds.push_back(std::move(sound));
    }
  }
}

}  // namespace

SmackerWriter smkMixedFilm(int version, std::uint32_t width, std::uint32_t height, int frames, std::uint64_t seed,
                           const SmkBlockMix& mix, const std::vector<int>& paletteFrames) {
  SmackerWriter film;
  film.version = version;
  film.width = width;
  film.height = height;
  // Each frame gets its own picture from (seed, n), so a frame can be rebuilt on its own later.
  for (int n = 0; n < frames; ++n) {
    SmkFrame frame;
    frame.picture = smkMixedPicture(width, height, n, seed, mix);
    for (const int p : paletteFrames) {
      // The turning palette depends only on n, so a frame listed twice simply gets the same
      // palette again.
      if (p == n) frame.palette = smkTurningPalette(n);
    }
    // Size flag 1 on frame 0 ends up in the low bits of its size word, marking the key frame.
    frame.sizeFlags = n == 0 ? 1 : 0;
    film.frames.push_back(std::move(frame));
  }
  return film;
}

SmkPicture smkMixedPicture(std::uint32_t width, std::uint32_t height, int frame, std::uint64_t seed,
                           const SmkBlockMix& mix) {
  SmkPicture picture;
  // Pixels outside whole 4×4 blocks (when width or height is not a multiple of 4) are never
  // written and stay 0.
  picture.pixels.resize(std::size_t(width) * height);
  const std::uint32_t columns = width / 4;
  const std::size_t blocks = std::size_t(columns) * (height / 4);
  // The generator is seeded from both seed and frame, so the same pair always yields the same
  // picture.
  PseudoRandom random(seed * 1000003u + std::uint64_t(frame));
  // A few mono shapes and colour pairs come back often, as in real films.
  static constexpr std::uint16_t kShapes[8] = {0x00FF, 0x3333, 0x0F0F, 0xFFF0, 0x8CEF, 0x137F, 0xF731, 0x0001};
  // The types are drawn first, in stretches of one type, and the last stretch is cut short at the
  // final block. Each stretch is 1..40 blocks long; one draw in ten instead gives 1..3000.
  while (picture.types.size() < blocks) {
    const SmkBlock type = drawType(random, mix, frame > 0);
    // Now and then a long stretch, for the long run lengths.
    const std::size_t stretch = 1 + (random.below(10) == 0 ? random.below(3000) : random.below(40));
    for (std::size_t i = 0; i < stretch && picture.types.size() < blocks; ++i) picture.types.push_back(type);
  }
  // The second pass makes the shape and colour draws for every block, whatever its type, from the
  // same random stream.
  for (std::size_t k = 0; k < blocks; ++k) {
    const std::uint32_t bx = 4 * std::uint32_t(k % columns);
    const std::uint32_t by = 4 * std::uint32_t(k / columns);
    const std::uint8_t base = fieldColour(bx, by, frame);
    const std::uint32_t shape = random.below(3) == 0 ? random.next() & 0xFFFF : kShapes[random.below(8)];
    // lo is base with its low four bits cleared, so it is at least 16. hi adds 40 or 48 (mod 256),
    // so hi never equals lo. Example: base 24 gives lo 16 and hi 56 or 64.
    const std::uint8_t lo = std::uint8_t(base & 0xF0);
    const std::uint8_t hi = std::uint8_t(lo + 40 + 8 * random.below(2));
    for (std::uint32_t y = 0; y < 4; ++y) {
      for (std::uint32_t x = 0; x < 4; ++x) {
        std::uint8_t& p = picture.pixels[std::size_t(by + y) * width + bx + x];
        switch (picture.types[k]) {
          case SmkBlock::Mono:
            // Bit 4y + x of the shape selects hi, the same bit order the writer uses for the mono
            // map. For example, shape 0x0001 lights only the top-left pixel.
            p = (shape >> (4 * y + x)) & 1 ? hi : lo;
            break;
          case SmkBlock::Full:
            // The field is at most 215 and the grain at most 3, so the sum fits in a byte.
            p = std::uint8_t(fieldColour(bx + x, by + y, frame) + grain(bx + x, by + y, frame, seed));
            break;
          case SmkBlock::Solid:
            // All 16 pixels get one colour, as runsOf requires for Solid. Neighbouring solid
            // blocks with an equal colour merge into one run.
            p = std::uint8_t(base & 0xF8);
            break;
          case SmkBlock::Void:
            // The pixels of a void block are never shown, since shownPictures skips void blocks; 0
            // is just a filler.
            p = 0;
            break;
        }
      }
    }
  }
  return picture;
}

SmkPicture smkPaintedPicture(std::uint32_t width, std::uint32_t height, Bytes& pixels, const Bytes* before,
                             bool fullBlocks) {
  SmkPicture picture;
  const std::uint32_t columns = width / 4;
  for (std::uint32_t k = 0; k < columns * (height / 4); ++k) {
    const std::uint32_t bx = 4 * (k % columns);
    const std::uint32_t by = 4 * (k / columns);
    const auto at = [&](std::uint32_t i) { return std::size_t(by + i / 4) * width + bx + i % 4; };
    std::array<int, 256> counts{};
    // Counts the colours of the block's 16 pixels. The loop below then lists the colours present
    // in ascending index order.
    for (std::uint32_t i = 0; i < 16; ++i) ++counts[pixels[at(i)]];
    std::vector<std::uint8_t> colours;
    for (int c = 0; c < 256; ++c) {
      if (counts[std::size_t(c)] > 0) colours.push_back(std::uint8_t(c));
    }
    // The stable sort by count keeps the lower index first on ties. Example: counts 5×8, 9×5, 12×3
    // turn the three pixels of colour 12 into 5.
    if (!fullBlocks && colours.size() > 2) {
      // The two most frequent colours stay; the others become the first.
      std::stable_sort(colours.begin(), colours.end(),
                       [&counts](std::uint8_t a, std::uint8_t b) { return counts[a] > counts[b]; });
      for (std::uint32_t i = 0; i < 16; ++i) {
        if (pixels[at(i)] != colours[0] && pixels[at(i)] != colours[1]) pixels[at(i)] = colours[0];
      }
      // From here on the block has at most two colours, and pixels holds the reduced block. The
      // void test below therefore compares reduced pixels with before.
      colours.resize(2);
    }
    // With no earlier frame, same starts false, so a key frame never gets void blocks.
    bool same = before != nullptr;
    for (std::uint32_t i = 0; i < 16 && same; ++i) same = (*before)[at(i)] == pixels[at(i)];
    // Void is tested first, so an unchanged block is void even if it has one colour.
    if (same) {
      picture.types.push_back(SmkBlock::Void);
    } else if (colours.size() == 1) {
      picture.types.push_back(SmkBlock::Solid);
    } else if (colours.size() == 2) {
      picture.types.push_back(SmkBlock::Mono);
    } else {
      picture.types.push_back(SmkBlock::Full);
    }
  }
  // Copies the caller's pixels, including any reduction made above.
  picture.pixels = pixels;
  return picture;
}

SmkPalette smkTurningPalette(int n) {
  SmkPalette palette;
  for (std::size_t i = 0; i < 256; ++i) {
    std::uint32_t j = std::uint32_t(i);
    // In palette n, entry i (16..239) holds the ramp colour i + 3n, which palette n − 1 held at
    // entry i + 3. Example: in palette 1, entry 16 gets ramp colour 19, which was entry 19 of
    // palette 0, so the writer codes a copy. Entries 0..15 never change and are coded as skips.
    if (i >= 16 && i < 240) j = std::uint32_t(i) + 3u * std::uint32_t(n);  // turns: copies of the palette before
    if (i >= 240) j = std::uint32_t(i) * 5u + 11u * std::uint32_t(n);      // new colours: literals
    rampColour(palette.colours, i, j);
  }
  return palette;
}

Bytes smkToneBytes(std::size_t first, std::size_t frames, bool stereo, bool sixteenBit) {
  Bytes bytes;
  // Samples are taken from sample frame first on, with channels interleaved left then right.
  for (std::size_t f = first; f < first + frames; ++f) {
    for (int channel = 0; channel < (stereo ? 2 : 1); ++channel) {
      const std::int32_t v = toneSample(f, channel);
      if (sixteenBit) {
        bytes.push_back(std::uint8_t(v & 0xFF));
        bytes.push_back(std::uint8_t((v >> 8) & 0xFF));
      } else {
        // Integer division truncates toward zero, so ±9000 maps to 128 ± 35, that is 93..163.
        bytes.push_back(std::uint8_t(128 + v / 256));
      }
    }
  }
  return bytes;
}

std::vector<std::size_t> smkSoundFramesPerFrame(std::uint32_t rate, std::uint32_t frameUnits, std::size_t frames) {
  std::vector<std::size_t> counts;
  for (std::uint64_t n = 0; n < frames; ++n) {
    // Each count is the difference of two floored running totals, so the first N counts add up to
    // exactly floor(N × rate × units / 100000). Example: 22,050 Hz at 6600 units gives 1455.3 per
    // frame, so frames 0..2 get 1455 and frame 3 gets 5821 − 4365 = 1456. n is 64-bit, so the
    // products do not overflow.
    counts.push_back(std::size_t((n + 1) * rate * frameUnits / 100000 - n * rate * frameUnits / 100000));
  }
  return counts;
}

std::vector<SmkFixture> smackerFixtureFilms() {
  std::vector<SmkFixture> films;

  SmackerWriter mixed = smkMixedFilm(2, 64, 48, 12, 1, SmkBlockMix{}, {0, 4, 8});
  mixed.frameRate = 66;
  mixed.tracks[0] = track(true, true, true, 22050);
  mixed.trees[kSmkMClr].escapes = true;
  mixed.trees[kSmkFull].escapes = true;
  // 6600 units of 10 µs match the 66 ms frame rate.
  addSound(mixed, 6600);
  films.push_back({"smk2_mixed", std::move(mixed)});

  SmackerWriter sound = smkMixedFilm(4, 64, 48, 12, 2, SmkBlockMix{4, 0, 3, 2}, {0, 6});
  sound.frameRate = -6667;
  sound.tracks[0] = track(true, false, false, 11025);
  sound.tracks[2] = track(false, true, true, 11025);
  // A negative rate counts 10 µs units, so −6667 means 6667 units per frame.
  addSound(sound, 6667);
  films.push_back({"smk4_sound", std::move(sound)});

  SmackerWriter plain = smkMixedFilm(2, 64, 48, 12, 3, SmkBlockMix{2, 3, 2, 3}, {0, 5});
  plain.frameRate = 0;
  for (SmkTreeChoice& tree : plain.trees) tree.escapes = true;
  plain.tracks[0] = track(false, false, false, 8000);
  plain.tracks[1] = track(true, false, true, 8000);
  plain.tracks[3] = track(true, true, false, 16000);
  // A rate of 0 means 100 ms frames, 10000 units.
  addSound(plain, 10000);
  films.push_back({"smk2_plain", std::move(plain)});

  SmackerWriter ring = smkMixedFilm(2, 64, 32, 10, 4, SmkBlockMix{}, {0, 3});
  ring.frameRate = 50;
  ring.ring = true;
  ring.doubled = true;
  SmkFrame back;
  // The frame is identical to frame 0: it has the same seed, frame number and default mix.
  back.picture = smkMixedPicture(64, 32, 0, 4);  // frame 0's picture again, no void block
  back.palette = smkTurningPalette(0);
  // The film now has 11 frames; the header frame count leaves out this ring frame.
  ring.frames.push_back(std::move(back));
  films.push_back({"smk2_ring", std::move(ring)});
  return films;
}

SmackerWriter demoSmackerFilm() {
  SmackerWriter film;
  film.width = kDemoSmackerWidth;
  film.height = kDemoSmackerHeight;
  const std::size_t blocks = std::size_t(kDemoSmackerWidth / 4) * (kDemoSmackerHeight / 4);
  SmkPalette palette;
  const PaletteBytes scene = kitDemoScenePalette();
  // The scene palette is scaled down to the 6-bit components the palette commands take.
  for (std::size_t i = 0; i < palette.colours.size(); ++i) palette.colours[i] = std::uint8_t(scene[i] / 4);
  for (std::size_t n = 0; n < 20; ++n) {
    SmkFrame frame;
    if (n == 0) frame.palette = palette;
    frame.sizeFlags = n == 0 ? 1 : 0;
    // The ship sails until the picture stands still, from the frame before
    // the still one on.
    if (n < kDemoSmackerStillFrame) {
      const double bow = kDemoSmackerShipStart + kDemoSmackerShipStep * double(n);
      frame.picture.pixels = demoCoast(int(kDemoSmackerWidth), int(kDemoSmackerHeight), bow).pixels();
      // From the still frame on, frames keep an empty picture. runsOf codes that as all void, so
      // the last sailing picture stays on screen.
      frame.picture.types.assign(blocks, SmkBlock::Full);
    }
    film.frames.push_back(std::move(frame));
  }
  film.frameRate = 66;
  film.tracks[0] = track(true, true, true, 44100);
  film.trees[kSmkFull].escapes = true;
  addSound(film, 6600, kDemoSmackerLeadSeconds);
  return film;
}

void addDemoSmackerFilm(MinimalGameFolder& game) {
  writeFileAt(game.folder + "/halvex/" + kDemoSmackerFilm, demoSmackerFilm().bytes());
  // The file is written under the game folder, and the list records it by its path relative to
  // that folder.
  game.files.push_back(std::string("halvex/") + kDemoSmackerFilm);
}

std::vector<std::uint32_t> smkCentredScreen(const SmackerWriter& film, int frame) {
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  // frame counts from 1. Index 0, or an index past the last frame, makes at() throw.
  const Bytes picture = film.shownPictures().at(std::size_t(frame - 1));
  const std::array<std::uint8_t, 768> palette = film.shownPalettes().at(std::size_t(frame - 1));
  const int width = int(film.width);
  // Doubled films show each stored row twice. Example: 64 × 32 doubled fills 64 × 64, placed at
  // left 288 and top 208.
  const int height = int(film.height) * (film.doubled ? 2 : 1);
  const int left = (kWidth - width) / 2;
  const int top = (kHeight - height) / 2;
  std::vector<std::uint32_t> screen(std::size_t(kWidth) * kHeight, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With doubled rows, screen rows 2r and 2r + 1 both read stored row r.
      const std::uint8_t index = picture.at(std::size_t(film.doubled ? y / 2 : y) * film.width + std::size_t(x));
      const std::uint8_t* rgb = palette.data() + 3 * index;
      screen[std::size_t(top + y) * kWidth + std::size_t(left + x)] =
          std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
    }
  }
  return screen;
}

SmackerWriter smkDamagedFilm() {
  SmackerWriter film = smkMixedFilm(2, 64, 48, 6, 7, SmkBlockMix{}, {0});
  film.frameRate = 100;
  film.tracks[0] = track(false, true, false, 11025);
  addSound(film, 10000);
  // An empty raw picture puts no picture bytes in that frame. buildTrees skips raw pictures, so
  // the trees come from the other frames only.
  film.frames.at(kSmkDamagedFrame).picture.raw = Bytes{};
  return film;
}

std::vector<std::int16_t> smkTrackSamples(const SmackerWriter& film, int track) {
  std::vector<std::int16_t> samples;
  for (const SmkFrame& frame : film.frames) {
    for (const SmkSound& sound : frame.sounds) {
      if (sound.track != track) continue;
      // Bytes are paired little-endian; a trailing odd byte is left out.
      for (std::size_t i = 0; i + 1 < sound.pcm.size(); i += 2) {
        samples.push_back(std::int16_t(std::uint16_t(sound.pcm[i] | sound.pcm[i + 1] << 8)));
      }
    }
  }
  return samples;
}

}  // namespace kit
