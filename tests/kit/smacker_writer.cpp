/*
 * Serialises a SmackerWriter description into Smacker file bytes. bytes() walks every coded
 * picture's value stream twice. First, buildTrees counts the symbols per tree after the
 * recent-value escape step and builds one 16-bit Huffman tree each; then pictureBytes codes each
 * frame with those trees. Both passes run forEachPictureSymbol, which restarts the recent values
 * for every picture, so they see the same symbols. Each frame becomes a palette block, sound
 * blocks in track order and the picture, padded to four bytes, behind the header, size table, type
 * table and tree bits. Optional fields override computed words or blocks. shownPictures and
 * shownPalettes replay what a decoder should display.
 */
#include "tests/kit/smacker_writer.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "tests/kit/byte_out.h"
#include "tests/kit/byte_writer.h"

namespace kit {

namespace {

using Counts = std::map<std::uint32_t, std::uint64_t>;
using Colours = std::array<std::uint8_t, 768>;

// Run field to block count: fields 0..58 give 1..59 blocks, and fields 59..63 give 128, 256, 512,
// 1024 and 2048.
constexpr std::uint32_t kRunLengths[64] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,   16,
                                           17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,  29,  30,  31,   32,
                                           33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,  45,  46,  47,   48,
                                           49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 128, 256, 512, 1024, 2048};

// ---- pictures -------------------------------------------------------------

struct Run {
  SmkBlock type;
  int field;
  std::uint8_t colour;
  // first and count refer to the picture's blocks in row order.
  std::size_t first;  // block index
  std::size_t count;  // blocks coded (may stop short of the run at the end)
};

int fieldFor(std::uint32_t length) {
  // The inverse of the table; runsOf only asks for lengths taken from it.
  for (int field = 0; field < 64; ++field) {
    if (kRunLengths[field] == length) return field;
  }
  throw std::logic_error("kit: no Smacker run field for a length");
}

// The largest run length not above n.
std::uint32_t largestRun(std::size_t n) {
  // Starting from 1 means a request below 1 still gets a valid length. Example: 100 gives 59, and
  // 300 gives 256.
  std::uint32_t best = 1;
  for (const std::uint32_t length : kRunLengths) {
    if (length <= n) best = std::max(best, length);
  }
  return best;
}

// The smallest run length reaching n (n ≤ 2048).
std::uint32_t reachingRun(std::size_t n) {
  // Example: 100 gives 128, and exactly 2048 gives 2048.
  for (const std::uint32_t length : kRunLengths) {
    if (length >= n) return length;
  }
  throw std::logic_error("kit: Smacker run longer than 2048");
}

struct PictureGeometry {
  std::uint32_t width;
  std::uint32_t height;
  std::size_t columns() const { return width / 4; }
  // Partial blocks at the right and bottom edges are not counted.
  std::size_t blocks() const { return columns() * (height / 4); }
  // Pixel (x, y) of block k in the picture's pixels.
  std::size_t at(std::size_t k, int x, int y) const {
    // Example: width 64 (16 columns), k 17, x 1, y 2 gives row 6 and column 5, pixel 6 × 64 + 5 =
    // 389.
    return (4 * (k / columns()) + std::size_t(y)) * width + 4 * (k % columns()) + std::size_t(x);
  }
};

SmkBlock typeOf(const SmkPicture& picture, std::size_t k) {
  // A picture with no types counts as all void.
  return picture.types.empty() ? SmkBlock::Void : picture.types[k];
}

std::vector<Run> runsOf(const SmkPicture& picture, const PictureGeometry& g) {
  if (!picture.types.empty() && picture.types.size() != g.blocks()) {
    throw std::invalid_argument("kit: Smacker picture needs one type per block");
  }
  // Pixels are only required when some block is not void, so an empty or all-void picture may
  // leave them out.
  const bool needsPixels =
      std::any_of(picture.types.begin(), picture.types.end(), [](SmkBlock b) { return b != SmkBlock::Void; });
  if (needsPixels && picture.pixels.size() != std::size_t(g.width) * g.height) {
    throw std::invalid_argument("kit: Smacker picture needs width × height pixels");
  }
  std::vector<Run> runs;
  std::size_t k = 0;
  while (k < g.blocks()) {
    const SmkBlock type = typeOf(picture, k);
    // A solid run's colour is taken from the block's top-left pixel; forEachPictureValue checks
    // the other 15 pixels.
    const std::uint8_t colour = type == SmkBlock::Solid ? picture.pixels[g.at(k, 0, 0)] : 0;
    std::size_t end = k + 1;
    // A stretch grows while the type repeats, and for solid blocks only while the colour also
    // matches.
    while (end < g.blocks() && typeOf(picture, end) == type &&
           (type != SmkBlock::Solid || picture.pixels[g.at(end, 0, 0)] == colour)) {
      ++end;
    }
    const bool last = end == g.blocks();
    while (k < end) {
      std::size_t left = end - k;
      std::uint32_t length = largestRun(left);
      // On the final stretch, once at most 2048 blocks remain, one run may claim more blocks than
      // exist. Example: 100 blocks left are coded as field 59 (128), with count 100. Otherwise a
      // stretch is cut greedily: 300 becomes 256 + 44.
      if (last && picture.lastRunPastEnd && left <= 2048) length = reachingRun(left);
      runs.push_back(Run{type, fieldFor(length), colour, k, std::min<std::size_t>(length, left)});
      k += std::min<std::size_t>(length, left);
    }
  }
  return runs;
}

// Calls emit(tree, value) for the picture's values in stream order.
template <typename Emit>
void forEachPictureValue(const SmkPicture& picture, const PictureGeometry& g, const Emit& emit) {
  const Bytes& p = picture.pixels;
  for (const Run& run : runsOf(picture, g)) {
    // Bits 0–1 hold the type, 2–7 the run field, 8–15 the solid colour. Example: field 58 with
    // colour 16 gives type + 232 + 4096.
    emit(kSmkType, std::uint32_t(run.type) | std::uint32_t(run.field) << 2 | std::uint32_t(run.colour) << 8);
    for (std::size_t k = run.first; k < run.first + run.count; ++k) {
      switch (run.type) {
        case SmkBlock::Mono: {
          // lo and hi are the block's smallest and largest colours.
          std::uint8_t lo = p[g.at(k, 0, 0)];
          std::uint8_t hi = lo;
          for (int i = 0; i < 16; ++i) {
            lo = std::min(lo, p[g.at(k, i % 4, i / 4)]);
            hi = std::max(hi, p[g.at(k, i % 4, i / 4)]);
          }
          std::uint32_t map = 0;
          for (int i = 0; i < 16; ++i) {
            const std::uint8_t v = p[g.at(k, i % 4, i / 4)];
            if (v != lo && v != hi) throw std::invalid_argument("kit: Smacker mono block with more than two colours");
            // Bit i (pixel i % 4, i / 4) is set for hi. A one-colour block gets map 0 with lo
            // equal to hi.
            if (v == hi && hi != lo) map |= 1u << i;
          }
          emit(kSmkMClr, std::uint32_t(lo) | std::uint32_t(hi) << 8);
          emit(kSmkMMap, map);
          break;
        }
        case SmkBlock::Full:
          for (int y = 0; y < 4; ++y) {
            // Each row gives two values, columns 2–3 before columns 0–1; each pair carries its
            // left pixel in the low byte.
            emit(kSmkFull, std::uint32_t(p[g.at(k, 2, y)]) | std::uint32_t(p[g.at(k, 3, y)]) << 8);
            emit(kSmkFull, std::uint32_t(p[g.at(k, 0, y)]) | std::uint32_t(p[g.at(k, 1, y)]) << 8);
          }
          break;
        case SmkBlock::Solid:
          // A solid block adds no values beyond its run's type value; its pixels are only checked
          // here.
          for (int i = 0; i < 16; ++i) {
            if (p[g.at(k, i % 4, i / 4)] != run.colour)
              throw std::invalid_argument("kit: Smacker solid block not of one colour");
          }
          break;
        case SmkBlock::Void:
          break;
      }
    }
  }
}

// A value as coded: a literal leaf, or escape slot 0..2.
struct Symbol {
  int slot;  // −1 for a literal
  std::uint32_t value;
};

// The three values a 16-bit tree decoded last, as the decoder keeps them:
// a value that differs from the newest pushes the others back.
class Recent {
 public:
  // The slot is looked up before the history changes. Example, with escapes on and history 0, 0,
  // 0: 5 is a literal (history 5, 0, 0), 5 again is slot 0 (history unchanged), 7 is a literal (7,
  // 5, 0), and 5 then becomes slot 1 (5, 7, 5).
  Symbol code(std::uint32_t value, bool escapes) {
    Symbol symbol{-1, value};
    if (escapes) {
      for (int i = 0; i < 3; ++i) {
        if (values_[std::size_t(i)] == value) {
          symbol.slot = i;
          break;
        }
      }
    }
    // The history moves even when escapes are off, so each tree's history follows every value it
    // has seen.
    if (value != values_[0]) {
      values_[2] = values_[1];
      values_[1] = values_[0];
      values_[0] = value;
    }
    return symbol;
  }

 private:
  std::array<std::uint32_t, 3> values_{};
};

// Calls use(tree, symbol) for the picture's values in stream order.
template <typename Use>
void forEachPictureSymbol(const SmackerWriter& w, const SmkPicture& picture, const Use& use) {
  // One history per tree, since each of the four trees keeps its own.
  std::array<Recent, 4> recent{};  // every picture starts from 0, 0, 0
  forEachPictureValue(picture, PictureGeometry{w.width, w.height}, [&](int tree, std::uint32_t value) {
    use(tree, recent[std::size_t(tree)].code(value, w.trees[std::size_t(tree)].escapes));
  });
}

// ---- 16-bit trees ---------------------------------------------------------

struct BigTree {
  // An absent tree writes only a 0 presence bit and codes no bits, so it can stand only for value
  // 0.
  bool absent = true;
  SmkTree tree;
  SmkTree low;
  SmkTree high;
  std::array<std::uint16_t, 3> escapes{};
  std::uint32_t endBit = 0;

  // An escape slot is coded as the leaf of its escape value.
  std::uint32_t leafValue(const Symbol& s) const { return s.slot < 0 ? s.value : escapes[std::size_t(s.slot)]; }

  void code(SmkBitWriter& out, const Symbol& s) const {
    if (absent) {
      if (leafValue(s) != 0) throw std::invalid_argument("kit: absent Smacker tree for a value other than 0");
      return;
    }
    tree.code(out, leafValue(s));
  }

  void write(SmkBitWriter& out) const {
    if (absent) {
      out.bit(0);
    } else {
      smkWriteBigTree(out, tree, low, high, escapes, endBit);
    }
  }
};

BigTree buildBigTree(const SmkTreeChoice& choice, const Counts& literals,
                     const std::array<std::uint64_t, 3>& slotUses) {
  BigTree big;
  big.endBit = choice.endBit;
  const bool used = !literals.empty() || slotUses[0] + slotUses[1] + slotUses[2] > 0;
  // The tree is absent when forced, or when nothing uses it and neither counts nor depths are
  // given.
  if (choice.absent || (!used && !choice.counts && !choice.depths)) return big;
  big.absent = false;

  // Escape codes: values that are no literal leaf, unless given.
  const Counts& leafCounts = choice.counts ? *choice.counts : literals;
  if (choice.escapeCodes) {
    big.escapes = *choice.escapeCodes;
  } else {
    // Escape values count down from 0xFFFF, skipping literal leaves. Example: if 0xFFFF is a
    // literal, the escapes are 0xFFFE, 0xFFFD and 0xFFFC.
    std::uint32_t candidate = 0xFFFF;
    for (std::uint16_t& e : big.escapes) {
      while (leafCounts.count(candidate)) --candidate;
      e = std::uint16_t(candidate--);
    }
  }
  if (choice.depths) {
    // Given depths fix the tree. Any value the pictures need without a leaf then makes code throw.
    big.tree = smkTreeOfDepths(*choice.depths);
  } else {
    Counts counts = leafCounts;
    for (std::size_t i = 0; i < 3; ++i) {
      // Only slots in use get a leaf, weighted by how often they are used.
      if (slotUses[i] > 0) counts[big.escapes[i]] += slotUses[i];
    }
    big.tree = smkHuffmanTree(counts, choice.maxDepth);
  }
  const auto [low, high] = smkLeafByteTrees(big.tree);
  big.low = choice.lowTree ? *choice.lowTree : low;
  big.high = choice.highTree ? *choice.highTree : high;
  return big;
}

std::array<BigTree, 4> buildTrees(const SmackerWriter& w) {
  std::array<Counts, 4> literals;
  std::array<std::array<std::uint64_t, 3>, 4> slotUses{};
  for (const SmkFrame& frame : w.frames) {
    // Raw pictures are written verbatim, so their values add nothing to the counts.
    if (frame.picture.raw) continue;
    forEachPictureSymbol(w, frame.picture, [&](int tree, const Symbol& s) {
      if (s.slot < 0) {
        ++literals[std::size_t(tree)][s.value];
      } else {
        ++slotUses[std::size_t(tree)][std::size_t(s.slot)];
      }
    });
  }
  std::array<BigTree, 4> trees;
  for (std::size_t t = 0; t < 4; ++t) trees[t] = buildBigTree(w.trees[t], literals[t], slotUses[t]);
  return trees;
}

// ---- frame parts ----------------------------------------------------------

Bytes pictureBytes(const SmackerWriter& w, const SmkPicture& picture, const std::array<BigTree, 4>& trees) {
  if (picture.raw) return *picture.raw;
  SmkBitWriter out;
  forEachPictureSymbol(w, picture, [&](int tree, const Symbol& s) { trees[std::size_t(tree)].code(out, s); });
  // The last byte is filled with 0 bits.
  return out.bytes();
}

Bytes paletteCommands(const Colours& old, const Colours& wanted) {
  const auto same = [&](std::size_t a, std::size_t b) {
    return old[3 * a] == wanted[3 * b] && old[3 * a + 1] == wanted[3 * b + 1] && old[3 * a + 2] == wanted[3 * b + 2];
  };
  Bytes commands;
  std::size_t c = 0;
  while (c < 256) {
    if (same(c, c)) {
      std::size_t n = 1;
      while (n < 128 && c + n < 256 && same(c + n, c + n)) ++n;
      // A skip keeps up to 128 unchanged entries in one byte, 0x80 plus n − 1. Example: 16
      // unchanged entries give 0x8F.
      commands.push_back(std::uint8_t(0x80 | (n - 1)));
      c += n;
      continue;
    }
    std::size_t bestStart = 0;
    std::size_t bestLength = 0;
    for (std::size_t s = 0; s < 256; ++s) {
      std::size_t n = 0;
      while (n < 64 && s + n < 256 && c + n < 256 && same(s + n, c + n)) ++n;
      if (n > bestLength) {
        bestLength = n;
        bestStart = s;
      }
    }
    if (bestLength >= 2) {
      commands.push_back(std::uint8_t(0x40 | (bestLength - 1)));
      commands.push_back(std::uint8_t(bestStart));
      c += bestLength;
      continue;
    }
    // Otherwise the entry goes in as three literal components, each at most 63 and so below every
    // command byte.
    for (int i = 0; i < 3; ++i) {
      const std::uint8_t v = wanted[3 * c + std::size_t(i)];
      if (v > 63) throw std::invalid_argument("kit: Smacker palette component above 63");
      commands.push_back(v);
    }
    ++c;
  }
  return commands;
}

Bytes paletteBlock(const SmkPalette& palette, const Colours& old) {
  const Bytes commands = palette.commands ? *palette.commands : paletteCommands(old, palette.colours);
  // The length is counted in 4-byte units and includes the length byte. Example: 17 command bytes
  // need 5 units, a 20-byte block with 2 bytes of zero padding.
  const std::size_t length = (commands.size() + 1 + 3) / 4;
  if (length > 255) throw std::invalid_argument("kit: Smacker palette block longer than 1020 bytes");
  Bytes block;
  block.push_back(palette.lengthByte ? *palette.lengthByte : std::uint8_t(length));
  block.insert(block.end(), commands.begin(), commands.end());
  block.resize(4 * length, 0);
  return block;
}

Bytes compressedSound(const SmkTrack& track, const SmkSound& sound) {
  const bool stereo = sound.stereoBit.value_or(track.stereo);
  const bool sixteen = sound.sixteenBitBit.value_or(track.sixteenBit);
  Bytes block;
  // The block starts with the unpacked size, which defaults to the PCM byte count.
  appendU32Le(block, sound.unpackedSize.value_or(std::uint32_t(sound.pcm.size())));
  SmkBitWriter out;
  if (sound.silent) {
    // A silent block is the size word followed by a single 0 bit.
    out.bit(0);
    block.insert(block.end(), out.bytes().begin(), out.bytes().end());
    return block;
  }
  const std::size_t channels = stereo ? 2 : 1;
  std::vector<std::uint32_t> samples;  // unsigned: 16-bit words or bytes
  if (sixteen) {
    for (std::size_t i = 0; i + 1 < sound.pcm.size(); i += 2) samples.push_back(sound.pcm[i] | sound.pcm[i + 1] << 8);
  } else {
    samples.assign(sound.pcm.begin(), sound.pcm.end());
  }
  if (samples.size() < channels) throw std::invalid_argument("kit: Smacker sound block without start values");
  const std::uint32_t mask = sixteen ? 0xFFFF : 0xFF;

  // Deltas per channel and their byte counts: per channel one tree of
  // 8-bit sound, a low-byte and a high-byte tree of 16-bit sound.
  const std::size_t treesPerChannel = sixteen ? 2 : 1;
  std::vector<Counts> counts(channels * treesPerChannel);
  std::vector<std::uint32_t> deltas(samples.size());
  {
    // The first one or two samples are the channel start values; deltas begin after them.
    std::array<std::uint32_t, 2> value{samples[0], channels == 2 ? samples[1] : 0};
    for (std::size_t k = channels; k < samples.size(); ++k) {
      // In stereo, odd samples belong to the right channel.
      const std::size_t ch = (k % 2 == 1 && stereo) ? 1 : 0;
      // Deltas wrap within the sample width. Example: 8-bit 10 → 5 gives 251.
      deltas[k] = (samples[k] - value[ch]) & mask;
      value[ch] = samples[k];
      // Counts are kept per channel for the low byte, and for 16-bit sound also for the high byte.
      ++counts[ch * treesPerChannel][deltas[k] & 0xFF];
      if (sixteen) ++counts[ch * 2 + 1][deltas[k] >> 8];
    }
  }
  std::vector<SmkTree> trees;
  // A channel whose deltas are all zero gets the empty tree and codes no delta bits.
  for (const Counts& c : counts) trees.push_back(smkByteTree(c, sound.maxDepth));

  out.bit(1);
  out.bit(stereo);
  out.bit(sixteen);
  for (const SmkTree& tree : trees) smkWriteSmallTree(out, tree);
  // Start values go right channel first. A 16-bit start has its bytes swapped, so 0x1234 puts 0x12
  // into the stream before 0x34.
  for (std::size_t i = channels; i-- > 0;) {
    const std::uint32_t start = samples[i];
    out.bits(sixteen ? ((start & 0xFF) << 8 | start >> 8) : start, sixteen ? 16 : 8);
  }
  for (std::size_t k = channels; k < samples.size(); ++k) {
    const std::size_t ch = (k % 2 == 1 && stereo) ? 1 : 0;
    smkByteCode(out, trees[ch * treesPerChannel], deltas[k] & 0xFF);
    if (sixteen) smkByteCode(out, trees[ch * 2 + 1], deltas[k] >> 8);
  }
  block.insert(block.end(), out.bytes().begin(), out.bytes().end());
  return block;
}

Bytes soundBlock(const SmackerWriter& w, const SmkSound& sound) {
  if (sound.track < 0 || sound.track > 6) throw std::invalid_argument("kit: Smacker sound track outside 0..6");
  const SmkTrack& track = w.tracks[std::size_t(sound.track)];
  // A raw override wins. Otherwise compressed tracks are packed, and uncompressed ones take the
  // PCM bytes as they are.
  const Bytes contents = sound.raw ? *sound.raw : track.compressed ? compressedSound(track, sound) : sound.pcm;
  Bytes block;
  // The length word counts its own 4 bytes.
  appendU32Le(block, sound.lengthWord.value_or(std::uint32_t(contents.size() + 4)));
  block.insert(block.end(), contents.begin(), contents.end());
  return block;
}

std::uint32_t rateWord(const SmkTrack& t) {
  if (t.rate >= (1u << 24)) throw std::invalid_argument("kit: Smacker sound rate above 24 bits");
  // Bits 0–23 hold the rate, 28 stereo, 29 16-bit, 30 present and 31 compressed. Example: 22,050
  // Hz compressed 16-bit stereo gives 0xF0005622.
  return t.rate | (t.present ? 1u << 30 : 0) | (t.compressed ? 1u << 31 : 0) | (t.sixteenBit ? 1u << 29 : 0) |
         (t.stereo ? 1u << 28 : 0) | t.moreBits;
}

Colours widenedSmackerWriter(const Colours& six) {
  Colours out{};
  // Widens 6-bit components to 8 bits: 63 becomes 255, 32 becomes 130 and 0 stays 0.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::uint8_t((six[i] & 63) << 2 | (six[i] & 63) >> 4);
  return out;
}

}  // namespace

// The field is masked to 0..63, so any int indexes the table.
int smkRunLength(int field) { return int(kRunLengths[field & 63]); }

Bytes SmackerWriter::headerBytes() const {
  Bytes header = bytes();
  // The header fields written by bytes() take exactly 104 bytes; the frame size table follows
  // them.
  header.resize(104);
  return header;
}

Bytes SmackerWriter::bytes() const {
  if (version != 2 && version != 4) throw std::invalid_argument("kit: Smacker version must be 2 or 4");
  // The trees are built from all the pictures before any frame is coded.
  const std::array<BigTree, 4> built = buildTrees(*this);

  Bytes treeBytes;
  if (treeData) {
    // Replaces only the tree bits; the pictures are still coded with the built trees.
    treeBytes = *treeData;
  } else {
    SmkBitWriter out;
    for (const BigTree& tree : built) tree.write(out);
    treeBytes = out.bytes();
  }

  // The frames, each padded to a multiple of four bytes.
  std::vector<Bytes> frameBytes;
  std::vector<std::uint8_t> types;
  std::array<std::uint32_t, 7> largestSound{};
  Colours palette6{};
  for (const SmkFrame& frame : frames) {
    Bytes data;
    std::uint8_t type = 0;
    if (frame.palette) {
      const Bytes block = paletteBlock(*frame.palette, palette6);
      data.insert(data.end(), block.begin(), block.end());
      // A palette given as commands leaves palette6 as it is, so a later computed palette is
      // diffed against the last palette given as colours.
      if (!frame.palette->commands) palette6 = frame.palette->colours;
      type |= 1;
    }
    std::vector<const SmkSound*> sounds;
    for (const SmkSound& s : frame.sounds) sounds.push_back(&s);
    std::stable_sort(sounds.begin(), sounds.end(),
                     [](const SmkSound* a, const SmkSound* b) { return a->track < b->track; });
    for (const SmkSound* s : sounds) {
      const Bytes block = soundBlock(*this, *s);
      data.insert(data.end(), block.begin(), block.end());
      // Bit 0 marks a palette, and track t sets bit t + 1.
      type = std::uint8_t(type | (2u << s->track));
      // The header records the largest sound block of each track.
      largestSound[std::size_t(s->track)] = std::max(largestSound[std::size_t(s->track)], std::uint32_t(block.size()));
    }
    const Bytes picture = pictureBytes(*this, frame.picture, built);
    data.insert(data.end(), picture.begin(), picture.end());
    // Pads to a multiple of 4, for example 37 bytes to 40.
    data.resize((data.size() + 3) / 4 * 4, 0);
    frameBytes.push_back(std::move(data));
    types.push_back(frame.typeByte.value_or(type));
  }

  ByteWriter out;
  out.bytes({'S', 'M', 'K', std::uint8_t('0' + version)});
  out.u32(width).u32(height);
  // A ring film's last frame is not counted.
  out.u32(frameCountWord.value_or(std::uint32_t(frames.size() - (ring && !frames.empty() ? 1 : 0))));
  out.i32(frameRate);
  out.u32(flagsWord.value_or((ring ? 1u : 0) | (interlaced ? 2u : 0) | (doubled ? 4u : 0)));
  for (const std::uint32_t size : largestSound) out.u32(size);
  out.u32(treesSizeWord.value_or(std::uint32_t(treeBytes.size())));
  // Tree table sizes: four bytes per node.
  for (std::size_t t = 0; t < 4; ++t) {
    // An absent tree is recorded with size 0.
    out.u32(treeSizeWords[t].value_or(built[t].absent ? 0 : std::uint32_t(4 * built[t].tree.nodes.size())));
  }
  for (const SmkTrack& track : tracks) out.u32(rateWord(track));
  out.u32(0);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // Frame sizes are multiples of four, so the size flags take the low two bits.
    out.u32(frames[i].sizeWord.value_or(std::uint32_t(frameBytes[i].size()) | (frames[i].sizeFlags & 3)));
  }
  for (const std::uint8_t type : types) out.u8(type);
  out.bytes(treeBytes);
  for (const Bytes& data : frameBytes) out.bytes(data);
  return out.take();
}

std::vector<Bytes> SmackerWriter::shownPictures() const {
  const PictureGeometry g{width, height};
  std::vector<Bytes> shown;
  // The shown picture starts all 0.
  Bytes current(std::size_t(width) * height, 0);
  for (const SmkFrame& frame : frames) {
    const SmkPicture& picture = frame.picture;
    // Raw pictures and pictures without types leave the shown picture unchanged.
    if (!picture.raw) {
      for (std::size_t k = 0; k < g.blocks() && !picture.types.empty(); ++k) {
        if (picture.types[k] == SmkBlock::Void) continue;
        for (int i = 0; i < 16; ++i) current[g.at(k, i % 4, i / 4)] = picture.pixels[g.at(k, i % 4, i / 4)];
      }
    }
    shown.push_back(current);
  }
  return shown;
}

std::vector<std::array<std::uint8_t, 768>> SmackerWriter::shownPalettes() const {
  std::vector<Colours> shown;
  // Colours before the first palette are all 0.
  Colours current{};
  for (const SmkFrame& frame : frames) {
    // Palettes given as commands leave the shown colours unchanged; the others are widened to 8
    // bits.
    if (frame.palette && !frame.palette->commands) current = widenedSmackerWriter(frame.palette->colours);
    shown.push_back(current);
  }
  return shown;
}

}  // namespace kit
