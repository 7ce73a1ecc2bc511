/*
 * Reads Smacker's Huffman trees from a bit stream into node vectors and builds lookup tables to
 * decode them. readNode walks the pre-order encoding: a 1 bit is a branch with its left then right
 * subtree, a 0 bit a leaf whose value the caller's lambda reads. A big tree first reads two small
 * trees that code the low and high bytes of its 16-bit leaves, then three escape values whose
 * leaves it remembers in last. SmackerCodeTable::build then computes subtree heights and fills a
 * first table of at most 10 or 12 bits, chaining further tables or falling back to a walk when the
 * budget runs out.
 */
#include "engine/film/smacker_tree.h"

#include <algorithm>

#include "engine/formats/format_error.h"

namespace halvex {

namespace {

constexpr int kMaxBranchDepth = 31;  // a branch at depth 32 would give codes of 33 bits
constexpr int kSmallTableBits = 10;
constexpr int kBigTableBits = 12;
// Table entries hold node, value and entry indices in 25 bits; larger trees
// are walked bit by bit from the root, and no tables grow beyond.
constexpr std::size_t kMaxTableNodes = std::size_t{1} << 25;
// The tables of a tree hold at most this many entries per node beyond the
// first table.
constexpr std::size_t kEntriesPerNode = 4;

// Reads the nodes below one position; leaf(depth) reads a leaf's value and
// returns its value index. Returns the node's index and raises deepest to
// the depth of the deepest leaf.
template <typename Leaf>
std::int32_t readNode(SmackerBitReader& reader, std::vector<SmackerTreeNode>& nodes, int depth, int& deepest,
                      const Leaf& leaf) {
  const std::int32_t index = std::int32_t(nodes.size());
  nodes.emplace_back();
  if (reader.readBit()) {
    if (depth > kMaxBranchDepth) failFormat("Smacker: Huffman-Baum zu tief");
    const std::int32_t left = readNode(reader, nodes, depth + 1, deepest, leaf);
    const std::int32_t right = readNode(reader, nodes, depth + 1, deepest, leaf);
    nodes[std::size_t(index)].left = left;
    nodes[std::size_t(index)].right = right;
  } else {
    const std::int32_t value = leaf();
    nodes[std::size_t(index)].leaf = value;
    deepest = std::max(deepest, depth);
  }
  return index;
}

}  // namespace

std::size_t SmackerCodeTable::budget(std::size_t nodes, int maxBits) {
  // The room allowed is the first table plus four entries per node, capped: a small tree reserved
  // for 511 nodes at 10 bits gives 1024 + 2044 = 3068 entries.
  return std::min((std::size_t{1} << maxBits) + kEntriesPerNode * nodes, kMaxTableNodes);
}

void SmackerCodeTable::reserve(int maxBits, std::size_t nodes) {
  entries_.reserve(budget(nodes, maxBits));
  heights_.reserve(nodes);
}

void SmackerCodeTable::build(const std::vector<SmackerTreeNode>& nodes, int depth, int maxBits) {
  // A tree at or above the node cap gets a one-entry table of width 0 and no budget. A branch root
  // then becomes a walk entry, so every code starts from the root.
  bits_ = nodes.size() >= kMaxTableNodes ? 0 : std::min(depth, maxBits);
  budget_ = nodes.size() >= kMaxTableNodes ? 0 : budget(nodes.size(), maxBits);
  // Children stand after their parent, so one pass from the end gives every
  // subtree's height.
  heights_.assign(nodes.size(), 0);
  for (std::size_t i = nodes.size(); i-- > 0;) {
    const SmackerTreeNode& n = nodes[i];
    if (n.leaf < 0) {
      heights_[i] = std::uint8_t(1 + std::max(heights_[std::size_t(n.left)], heights_[std::size_t(n.right)]));
    }
  }
  entries_.assign(std::size_t{1} << bits_, 0);
  fill(nodes, 0, 0, 0, 0, bits_);
}

void SmackerCodeTable::fill(const std::vector<SmackerTreeNode>& nodes, std::uint32_t node, int depth,
                            std::uint32_t path, std::size_t base, int width) {
  const SmackerTreeNode& n = nodes[node];
  if (n.leaf >= 0) {
    const std::uint32_t entry = std::uint32_t(n.leaf) << kIndexShift | std::uint32_t(depth);
    // Bits are read low bit first, so a leaf at depth d fills every slot whose low d bits are its
    // path: depth 1, path 1 in a 3-bit table fills slots 1, 3, 5 and 7.
    for (std::size_t p = path; p < std::size_t{1} << width; p += std::size_t{1} << depth) entries_[base + p] = entry;
  } else if (depth == width) {
    const int more = std::min<int>(heights_[node], kMoreBits);
    const std::size_t start = entries_.size();
    // When the subtable would pass the budget, the entry names the node instead and marks it to be
    // walked bit by bit from there.
    if (start + (std::size_t{1} << more) > budget_) {
      entries_[base + path] = node << kIndexShift | kWalk | std::uint32_t(depth);
      return;
    }
    entries_[base + path] = std::uint32_t(start) << kIndexShift | kTable | std::uint32_t(more);
    entries_.resize(start + (std::size_t{1} << more), 0);
    fill(nodes, node, 0, 0, start, more);
  } else {
    fill(nodes, std::uint32_t(n.left), depth + 1, path, base, width);
    fill(nodes, std::uint32_t(n.right), depth + 1, path | 1u << depth, base, width);
  }
}

void readSmallTree(SmackerBitReader& reader, SmackerSmallTree& tree) {
  tree.nodes.clear();
  tree.values.clear();
  if (!reader.readBit()) return;
  int deepest = 0;
  readNode(reader, tree.nodes, 0, deepest, [&] {
    tree.values.push_back(std::uint8_t(reader.readBits(8)));
    return std::int32_t(tree.values.size() - 1);
  });
  if (reader.readBit()) failFormat("Smacker: Endbit hinter kleinem Baum ist nicht 0");
  tree.table_.build(tree.nodes, deepest, kSmallTableBits);
}

void SmackerSmallTree::reserve() {
  nodes.reserve(511);
  values.reserve(256);
  table_.reserve(kSmallTableBits, 511);
}

SmackerSmallTree readSmallTree(SmackerBitReader& reader) {
  SmackerSmallTree tree;
  readSmallTree(reader, tree);
  return tree;
}

SmackerBigTree readBigTree(SmackerBitReader& reader) {
  SmackerBigTree tree;
  if (!reader.readBit()) {
    // An absent big tree becomes one leaf with value index 0, and all three last slots point at
    // value 1, so they share one extra zero value.
    tree.nodes.push_back(SmackerTreeNode{-1, -1, 0});
    tree.values = {0, 0};
    tree.last = {1, 1, 1};
    tree.table_.build(tree.nodes, 0, kBigTableBits);
    return tree;
  }
  const SmackerSmallTree low = readSmallTree(reader);
  const SmackerSmallTree high = readSmallTree(reader);
  for (std::uint16_t& escape : tree.escapes) escape = std::uint16_t(reader.readBits(16));
  int deepest = 0;
  readNode(reader, tree.nodes, 0, deepest, [&] {
    const std::uint32_t lo = low.decode(reader);
    std::uint16_t value = std::uint16_t(lo + 256u * high.decode(reader));
    const std::int32_t index = std::int32_t(tree.values.size());
    // A leaf equal to an escape is stored as 0 and its index is remembered in last; only the first
    // matching escape counts.
    for (std::size_t i = 0; i < 3; ++i) {
      if (value == tree.escapes[i]) {
        tree.last[i] = index;
        value = 0;
        break;
      }
    }
    tree.values.push_back(value);
    return index;
  });
  if (reader.readBit()) failFormat("Smacker: Endbit hinter großem Baum ist nicht 0");
  // Escapes that matched no leaf get a fresh zero value at the end, so every last slot names a
  // real value.
  for (std::int32_t& slot : tree.last) {
    if (slot >= 0) continue;
    slot = std::int32_t(tree.values.size());
    tree.values.push_back(0);
  }
  tree.table_.build(tree.nodes, deepest, kBigTableBits);
  return tree;
}

}  // namespace halvex
