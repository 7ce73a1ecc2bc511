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
// Decoding looks the next bits up in a table built from the tree (up to 12
// bits at once) and walks on bit by bit only for longer codes; the values
// and the slots are those of the tree walked bit by bit.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/film/smacker_bit_reader.h"

namespace halvex {

struct SmackerTreeNode {
  std::int32_t left = -1;  // a branch's children; −1 in a leaf
  std::int32_t right = -1;
  std::int32_t leaf = -1;  // a leaf's value index; −1 in a branch
};

// The lookup table of a tree: per pattern of the next bits the leaf reached
// and the bits it takes, or the node at which the walk goes on.
class SmackerCodeTable {
 public:
  void build(const std::vector<SmackerTreeNode>& nodes, int depth, int maxBits);
  void reserve(int maxBits) { entries_.reserve(std::size_t{1} << maxBits); }

  // The value index of the next code; the tree has a node.
  std::uint32_t decode(const std::vector<SmackerTreeNode>& nodes, SmackerBitReader& reader) const {
    const std::uint32_t entry = entries_[reader.peek(bits_)];
    if (!(entry & kWalk)) {
      reader.skip(int(entry & kLengthMask));
      return entry >> kIndexShift;
    }
    reader.skip(bits_);
    std::uint32_t node = entry >> kIndexShift;
    while (nodes[node].leaf < 0) node = std::uint32_t(reader.readBit() ? nodes[node].right : nodes[node].left);
    return std::uint32_t(nodes[node].leaf);
  }

 private:
  static constexpr std::uint32_t kLengthMask = 31;
  static constexpr std::uint32_t kWalk = 32;
  static constexpr int kIndexShift = 6;

  void fill(const std::vector<SmackerTreeNode>& nodes, std::uint32_t node, int depth, std::uint32_t path);

  std::vector<std::uint32_t> entries_;
  int bits_ = 0;
};

class SmackerSmallTree {
 public:
  std::vector<SmackerTreeNode> nodes;  // empty: decodes to 0
  std::vector<std::uint8_t> values;

  std::uint8_t decode(SmackerBitReader& reader) const {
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

  std::uint16_t decode(SmackerBitReader& reader) {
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
