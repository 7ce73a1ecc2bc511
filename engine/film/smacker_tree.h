#pragma once
// The Huffman trees of Smacker films. A tree is stored root first: a 1 bit
// is a branch followed by its left subtree (code bit 0) and its right
// subtree (code bit 1), a 0 bit a leaf followed by its value; a branch may
// stand at depth 31 at most, and a closing 0 bit follows the root.
//
// An 8-bit tree (SmackerSmallTree) holds bytes; an empty one (presence bit
// 0) decodes to 0 without reading. A 16-bit tree (SmackerBigTree) stores
// each leaf's value as a low and a high byte coded with two 8-bit trees of
// its own, and keeps the three values decoded last in three slots: a leaf
// whose value is one of the tree's three escape codes stands for that slot.
// An absent 16-bit tree decodes to 0 without reading.
//
// Decoding looks the next bits up in tables built from the tree (up to 12
// bits at once, then up to 8) and walks on bit by bit only where the tables
// would grow too large; the values and the slots are those of the tree
// walked bit by bit.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/film/smacker_bit_reader.h"

namespace halvex {

struct SmackerTreeNode {
  std::int32_t left = -1;  // a branch's children; −1 in a leaf
  std::int32_t right = -1;
  std::int32_t leaf = -1;  // a leaf's value index; −1 in a branch
};

// The lookup tables of a tree. The first looks at the next bits (up to
// maxBits); where a code is longer, its entry names a table of the bits
// after them for the node reached (up to kMoreBits), and so on. An entry
// holds the leaf reached and the bits it takes in its table, or where the
// next table begins and how many bits it looks at. Past a budget of entries
// (a few per node) no more tables are made, and the walk goes on bit by bit
// from the node.
class SmackerCodeTable {
 public:
  void build(const std::vector<SmackerTreeNode>& nodes, int depth, int maxBits);
  // Room for the tables of any tree of at most nodes nodes.
  void reserve(int maxBits, std::size_t nodes);

  // The value index of the next code; the tree has a node.
  __attribute__((always_inline)) std::uint32_t decode(const std::vector<SmackerTreeNode>& nodes,
                                                     SmackerBitReader& reader) const {
    int width = bits_;
    std::uint32_t entry = entries_[reader.peek(width)];
    while (entry & kTable) {
      reader.skip(width);
      width = int(entry & kLengthMask);
      entry = entries_[(entry >> kIndexShift) + reader.peek(width)];
    }
    if (!(entry & kWalk)) {
      reader.skip(int(entry & kLengthMask));
      return entry >> kIndexShift;
    }
    reader.skip(width);
    std::uint32_t node = entry >> kIndexShift;
    while (nodes[node].leaf < 0) node = std::uint32_t(reader.readBit() ? nodes[node].right : nodes[node].left);
    return std::uint32_t(nodes[node].leaf);
  }

  static constexpr int kMoreBits = 8;

 private:
  static constexpr std::uint32_t kLengthMask = 31;
  static constexpr std::uint32_t kWalk = 32;
  static constexpr std::uint32_t kTable = 64;
  static constexpr int kIndexShift = 7;

  // Fills the table of width bits at base for the subtree of node, which
  // stands depth bits below the table's first bit, along path.
  void fill(const std::vector<SmackerTreeNode>& nodes, std::uint32_t node, int depth, std::uint32_t path,
            std::size_t base, int width);
  static std::size_t budget(std::size_t nodes, int maxBits);

  std::vector<std::uint32_t> entries_;
  std::vector<std::uint8_t> heights_;  // of each node's subtree, while building
  std::size_t budget_ = 0;
  int bits_ = 0;
};

class SmackerSmallTree {
 public:
  std::vector<SmackerTreeNode> nodes;  // empty: decodes to 0
  std::vector<std::uint8_t> values;

  __attribute__((always_inline)) std::uint8_t decode(SmackerBitReader& reader) const {
    return nodes.empty() ? 0 : values[table_.decode(nodes, reader)];
  }

  // Room for any tree of distinct byte values, so that reading one into
  // this tree allocates nothing.
  void reserve();

 private:
  friend void readSmallTree(SmackerBitReader& reader, SmackerSmallTree& tree);
  SmackerCodeTable table_;
};

class SmackerBigTree {
 public:
  std::vector<SmackerTreeNode> nodes;
  std::vector<std::uint16_t> values;
  std::array<std::int32_t, 3> last{-1, -1, -1};  // the slots: value indices
  std::array<std::uint16_t, 3> escapes{};

  __attribute__((always_inline)) std::uint16_t decode(SmackerBitReader& reader) {
    const std::uint16_t v = values[table_.decode(nodes, reader)];
    std::uint16_t* const slot0 = &values[std::size_t(last[0])];
    if (v != *slot0) {
      values[std::size_t(last[2])] = values[std::size_t(last[1])];
      values[std::size_t(last[1])] = *slot0;
      *slot0 = v;
    }
    return v;
  }

  // The three slot values become 0 (at the start of every picture).
  void resetRecent() {
    for (const std::int32_t i : last) values[std::size_t(i)] = 0;
  }

 private:
  friend SmackerBigTree readBigTree(SmackerBitReader& reader);
  SmackerCodeTable table_;
};

// Reads an 8-bit tree into tree, whose storage is reused. Fails with
// "Smacker: Huffman-Baum zu tief" and "Smacker: Endbit hinter kleinem Baum
// ist nicht 0".
void readSmallTree(SmackerBitReader& reader, SmackerSmallTree& tree);
SmackerSmallTree readSmallTree(SmackerBitReader& reader);

// Fails with "Smacker: Huffman-Baum zu tief" and "Smacker: Endbit hinter
// großem Baum ist nicht 0", and as its 8-bit trees do.
SmackerBigTree readBigTree(SmackerBitReader& reader);

}  // namespace halvex
