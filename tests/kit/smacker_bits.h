#pragma once
// The bit level of Smacker files: a bit stream filled from the least
// significant bit of each byte on, and Huffman trees stored as the format
// stores them. A tree is written root first: a 1 bit is a branch, followed
// by its left subtree (code bit 0) and then its right subtree (code bit 1);
// a 0 bit is a leaf, followed by its value. A code is the path from the
// root, one bit per step, the root's step first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kit {

using Bytes = std::vector<std::uint8_t>;

class SmkBitWriter {
 public:
  void bit(std::uint32_t value);
  // The count low bits of value, bit 0 first; count 0..32.
  void bits(std::uint32_t value, int count);
  void append(const SmkBitWriter& other);
  std::uint64_t bitCount() const { return count_; }
  // The bytes so far, the last one filled up with 0 bits.
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
  std::uint64_t count_ = 0;
};

// An explicit Huffman tree; nodes[0] is the root, an empty tree has no
// nodes.
struct SmkTree {
  struct Node {
    int left = -1;  // −1 for a leaf
    int right = -1;
    std::uint32_t value = 0;  // a leaf's value
  };
  std::vector<Node> nodes;
  // Per value: the code bits (the root's step in bit 0) and their count.
  std::map<std::uint32_t, std::pair<std::uint64_t, int>> codes;

  bool empty() const { return nodes.empty(); }
  int depth() const;
  // Writes the code of value; throws std::invalid_argument when the value
  // has no leaf.
  void code(SmkBitWriter& out, std::uint32_t value) const;
};

// A Huffman tree of the values with a count above 0, no code longer than
// maxDepth (counts are flattened until it fits). One value gives a single
// leaf at the root (a code of no bits); none gives the empty tree. Ties are
// broken by value, so the same counts give the same tree everywhere.
SmkTree smkHuffmanTree(const std::map<std::uint32_t, std::uint64_t>& counts, int maxDepth = 24);

// A tree whose leaves lie at the given depths (up to 63, deeper than a
// file may hold), left to right, with the given values; the depths must
// fill a whole tree (Kraft sum 1), or be a single 0 for a lone root leaf.
SmkTree smkTreeOfDepths(const std::vector<std::pair<std::uint32_t, int>>& valueDepths);

// The tree's nodes, root first, each leaf's value written by leafValue.
template <typename LeafValue>
void smkWriteNodes(SmkBitWriter& out, const SmkTree& tree, int node, const LeafValue& leafValue) {
  const SmkTree::Node& n = tree.nodes[std::size_t(node)];
  if (n.left < 0) {
    out.bit(0);
    leafValue(out, n.value);
    return;
  }
  out.bit(1);
  smkWriteNodes(out, tree, n.left, leafValue);
  smkWriteNodes(out, tree, n.right, leafValue);
}

// An 8-bit tree in the file: presence bit (0 for the empty tree), the
// nodes with 8-bit leaf values, and the closing 0 bit of a present tree.
void smkWriteSmallTree(SmkBitWriter& out, const SmkTree& tree);

// An 8-bit tree of the byte counts: empty when 0 is the only byte.
SmkTree smkByteTree(const std::map<std::uint32_t, std::uint64_t>& counts, int maxDepth = 24);
// Writes the code of a byte; an empty tree stands for 0 and takes no bits.
void smkByteCode(SmkBitWriter& out, const SmkTree& tree, std::uint32_t value);

// The 8-bit trees for the low and the high bytes of a 16-bit tree's leaves.
std::pair<SmkTree, SmkTree> smkLeafByteTrees(const SmkTree& tree);

// A present 16-bit tree in the file: presence bit 1, the low-byte and the
// high-byte trees, the three escape codes (16 bits each), the nodes (each
// leaf's low byte, then its high byte, coded with those trees) and the
// closing bit (0 in a good file).
void smkWriteBigTree(SmkBitWriter& out, const SmkTree& tree, const SmkTree& low, const SmkTree& high,
                     const std::array<std::uint16_t, 3>& escapes, std::uint32_t endBit = 0);

}  // namespace kit
