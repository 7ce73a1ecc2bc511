#pragma once
// Smacker films ("SMK2", "SMK4") from their documented layout, all
// little-endian:
//
//   header, 104 bytes: signature, width, height, frame count (without the
//     ring frame), frame rate (> 0 ms, < 0 in 10 µs units negated, 0 for
//     100 ms), flags (bit 0 ring frame, 1 interlaced, 2 doubled height),
//     seven largest sound block sizes, the byte size of the tree data, four
//     tree table sizes (MMap, MClr, Full, Type; four bytes per node: ffmpeg
//     refuses smaller ones), seven sound rate words (bit 31 compressed, 30
//     present, 29 16-bit, 28 stereo, 26/27 Bink, 0..23 the rate) and one
//     spare word;
//   per frame (ring frame included) a size word whose two low bits are
//     flags, then per frame a type byte (bit 0 palette, bit i + 1 sound of
//     track i);
//   the tree data: four 16-bit Huffman trees in one bit stream (see
//     smacker_bits.h for bits and trees): presence bit, a low-byte and a
//     high-byte 8-bit tree, three 16-bit escape codes, the nodes (a leaf's
//     value is its low byte and its high byte, each as a code of the 8-bit
//     trees) and a closing 0 bit; a leaf whose value is an escape code
//     stands for one of the three values decoded last;
//   the frames: palette block (length byte L, 4·L bytes with it: skips,
//     copies from the old palette and literal 6-bit colours), sound blocks
//     (a 32-bit length that counts itself, then raw samples, or a 32-bit
//     unpacked size and a bit stream of flags, 8-bit trees, start values
//     and deltas) and the picture (one bit stream: per run a type value
//     from the Type tree, then per 4×4 block its colours and map or its
//     full rows), padded to a multiple of four bytes.
//
// Trees are Huffman trees of the values a film uses. Every part can be
// replaced by raw bytes or single fields overridden, for damaged files.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "tests/kit/smacker_bits.h"

namespace kit {

enum class SmkBlock : std::uint8_t { Mono = 0, Full = 1, Void = 2, Solid = 3 };

// The four 16-bit trees in file order.
enum SmkTreeIndex { kSmkMMap = 0, kSmkMClr = 1, kSmkFull = 2, kSmkType = 3 };

struct SmkTreeChoice {
  // Presence bit 0: only when every value coded with the tree is 0.
  bool absent = false;
  // Values equal to one of the three decoded last are coded through an
  // escape leaf (slot 0 first); escape leaves only for the slots used.
  bool escapes = false;
  // Written instead of the chosen escape codes (values no leaf has); a
  // leaf with such a value becomes an escape leaf.
  std::optional<std::array<std::uint16_t, 3>> escapeCodes;
  int maxDepth = 24;
  // When set, the tree is built from these values' counts instead of the
  // values coded (a tree with leaves never used; every value coded must
  // still be among them).
  std::optional<std::map<std::uint32_t, std::uint64_t>> counts;
  // When set, the leaves at these depths (see smkTreeOfDepths) instead.
  std::optional<std::vector<std::pair<std::uint32_t, int>>> depths;
  // Written instead of the 8-bit trees built from the leaves' bytes.
  std::optional<SmkTree> lowTree;
  std::optional<SmkTree> highTree;
  // Written instead of the closing 0 bit.
  std::uint32_t endBit = 0;
};

struct SmkTrack {
  bool present = false;
  bool compressed = false;
  bool sixteenBit = false;
  bool stereo = false;
  std::uint32_t rate = 0;      // Hz, below 2^24
  std::uint32_t moreBits = 0;  // or-ed into the rate word (Bink bits 26 and 27)
};

struct SmkPalette {
  // 256 colours of three 6-bit components (0..63); the writer codes the
  // change from the palette before: skips for unchanged entries, copies of
  // two or more entries found in the old palette, literals for the rest.
  std::array<std::uint8_t, 768> colours{};
  // Written instead of the coded commands; the block is padded to 4·L.
  std::optional<Bytes> commands;
  // Written instead of L.
  std::optional<std::uint8_t> lengthByte;
};

struct SmkSound {
  int track = 0;
  // Raw tracks: the bytes of the block (unsigned 8-bit or 16-bit
  // little-endian samples, interleaved). Compressed tracks: the same
  // samples, compressed by the writer.
  Bytes pcm;
  bool silent = false;  // compressed: the first bit 0, no sound
  // Compressed: written instead of pcm.size() and the track's flags.
  std::optional<std::uint32_t> unpackedSize;
  std::optional<bool> stereoBit;
  std::optional<bool> sixteenBitBit;
  int maxDepth = 24;
  // Written as the block's contents after its length word instead.
  std::optional<Bytes> raw;
  // Written instead of the block's true length word.
  std::optional<std::uint32_t> lengthWord;
};

struct SmkPicture {
  // One per 4×4 block, row by row; empty means every block void.
  std::vector<SmkBlock> types;
  // The wanted picture, width × height indices; void blocks ignore it, mono
  // blocks may hold two indices, solid blocks one.
  Bytes pixels;
  // The last run is coded with the smallest run field that reaches the end
  // of the picture (up to 2048 blocks) instead of exactly.
  bool lastRunPastEnd = false;
  // Written instead of the coded picture.
  std::optional<Bytes> raw;
};

struct SmkFrame {
  std::optional<SmkPalette> palette;
  std::vector<SmkSound> sounds;  // written in track order
  SmkPicture picture;
  std::uint32_t sizeFlags = 0;            // the size word's two low bits
  std::optional<std::uint8_t> typeByte;   // written instead of the computed one
  std::optional<std::uint32_t> sizeWord;  // written instead of the computed one
};

struct SmackerWriter {
  int version = 2;  // 2 "SMK2", 4 "SMK4"
  std::uint32_t width = 64;
  std::uint32_t height = 48;
  std::int32_t frameRate = 100;
  bool ring = false;  // frames' last entry is the ring frame
  bool interlaced = false;
  bool doubled = false;
  std::array<SmkTrack, 7> tracks{};
  std::array<SmkTreeChoice, 4> trees{};
  std::vector<SmkFrame> frames;

  // Written instead of the computed fields.
  std::optional<std::uint32_t> frameCountWord;
  std::optional<std::uint32_t> flagsWord;
  std::optional<std::uint32_t> treesSizeWord;
  std::array<std::optional<std::uint32_t>, 4> treeSizeWords{};  // the tables' sizes, 4 bytes per node
  std::optional<Bytes> treeData;                                // written instead of the four trees

  Bytes bytes() const;
  // The 104-byte header alone, nothing after it, as bytes() begins: for
  // readers of the header only. Without frames, frameCountWord gives the
  // frame count (0 when unset).
  Bytes headerBytes() const;

  // The pictures a correct decoder shows after each frame in file order
  // (ring frame included): the wanted pixels of every coded block, the
  // picture before for void blocks, 0 before the first frame.
  std::vector<Bytes> shownPictures() const;
  // The palettes (8-bit components, each 6-bit v widened to v·4 + v/16)
  // after each frame in file order.
  std::vector<std::array<std::uint8_t, 768>> shownPalettes() const;
};

// Smacker's run lengths: fields 0..58 give 1..59, 59..63 give 128, 256,
// 512, 1024 and 2048 blocks.
int smkRunLength(int field);

}  // namespace kit
