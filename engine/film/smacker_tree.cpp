#include "engine/film/smacker_tree.h"

#include <algorithm>
#include <stdexcept>

namespace halvex {

void throwSmackerBitsShort() { throw std::runtime_error("Smacker: Bitstrom zu kurz"); }

namespace {

constexpr int kMaxBranchDepth = 31;  // a branch at depth 32 would give codes of 33 bits
constexpr int kSmallTableBits = 10;
constexpr int kBigTableBits = 12;
// Table entries hold node and value indices in 26 bits; larger trees are
// walked bit by bit from the root.
constexpr std::size_t kMaxTableNodes = std::size_t{1} << 26;

[[noreturn]] void throwTooDeep() { throw std::runtime_error("Smacker: Huffman-Baum zu tief"); }

// Reads the nodes below one position; leaf(depth) reads a leaf's value and
// returns its value index. Returns the node's index and raises deepest to
// the depth of the deepest leaf.
template <typename Leaf>
std::int32_t readNode(SmackerBitReader& reader, std::vector<SmackerTreeNode>& nodes, int depth, int& deepest,
                      const Leaf& leaf) {
  const std::int32_t index = std::int32_t(nodes.size());
  nodes.emplace_back();
  if (reader.readBit()) {
    if (depth > kMaxBranchDepth) throwTooDeep();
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

void SmackerCodeTable::build(const std::vector<SmackerTreeNode>& nodes, int depth, int maxBits) {
  bits_ = nodes.size() >= kMaxTableNodes ? 0 : std::min(depth, maxBits);
  entries_.assign(std::size_t{1} << bits_, 0);
  fill(nodes, 0, 0, 0);
}

void SmackerCodeTable::fill(const std::vector<SmackerTreeNode>& nodes, std::uint32_t node, int depth,
                            std::uint32_t path) {
  const SmackerTreeNode& n = nodes[node];
  if (n.leaf >= 0) {
    const std::uint32_t entry = std::uint32_t(n.leaf) << kIndexShift | std::uint32_t(depth);
    for (std::size_t p = path; p < entries_.size(); p += std::size_t{1} << depth) entries_[p] = entry;
  } else if (depth == bits_) {
    entries_[path] = node << kIndexShift | kWalk | std::uint32_t(depth);
  } else {
    fill(nodes, std::uint32_t(n.left), depth + 1, path);
    fill(nodes, std::uint32_t(n.right), depth + 1, path | 1u << depth);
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
  if (reader.readBit()) throw std::runtime_error("Smacker: Endbit hinter kleinem Baum ist nicht 0");
  tree.table_.build(tree.nodes, deepest, kSmallTableBits);
}

void SmackerSmallTree::reserve() {
  nodes.reserve(511);
  values.reserve(256);
  table_.reserve(kSmallTableBits);
}

SmackerSmallTree readSmallTree(SmackerBitReader& reader) {
  SmackerSmallTree tree;
  readSmallTree(reader, tree);
  return tree;
}

SmackerBigTree readBigTree(SmackerBitReader& reader) {
  SmackerBigTree tree;
  if (!reader.readBit()) {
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
  if (reader.readBit()) throw std::runtime_error("Smacker: Endbit hinter großem Baum ist nicht 0");
  for (std::int32_t& slot : tree.last) {
    if (slot >= 0) continue;
    slot = std::int32_t(tree.values.size());
    tree.values.push_back(0);
  }
  tree.table_.build(tree.nodes, deepest, kBigTableBits);
  return tree;
}

}  // namespace halvex
