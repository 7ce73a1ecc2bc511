/*
 * Builds Huffman trees and writes them in the bit layout of Smacker tree headers. SmkBitWriter
 * packs bits least significant first; SmkTree keeps nodes, index 0 the root, and a map from each
 * leaf value to its path bits and length, with path bit 0 the root's step. smkHuffmanTree picks
 * code lengths from counts and passes them to smkTreeOfDepths, which assigns canonical codes. The
 * write functions emit small and big trees, a big tree's leaves coded through the two byte trees
 * from smkLeafByteTrees.
 */
#include "tests/kit/smacker_bits.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <stdexcept>
#include <tuple>

namespace kit {

void SmkBitWriter::bit(std::uint32_t value) {
  // A new zero byte starts every eighth bit and bits fill from the low end, so bits(5, 3) writes
  // 1, 0, 1 into a byte's low three bits.
  if (count_ % 8 == 0) bytes_.push_back(0);
  if (value & 1u) bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (1u << (count_ % 8)));
  ++count_;
}

void SmkBitWriter::bits(std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bit(value >> i);
}

void SmkBitWriter::append(const SmkBitWriter& other) {
  // Copies bit by bit, so the result is right even when this writer is not at a byte boundary.
  for (std::uint64_t i = 0; i < other.count_; ++i) bit(other.bytes_[i / 8] >> (i % 8));
}

int SmkTree::depth() const {
  int deepest = 0;
  // 0 for an empty tree or a single leaf at depth 0.
  for (const auto& [value, code] : codes) deepest = std::max(deepest, code.second);
  return deepest;
}

void SmkTree::code(SmkBitWriter& out, std::uint32_t value) const {
  const auto found = codes.find(value);
  if (found == codes.end()) throw std::invalid_argument("kit: Smacker tree has no leaf for a value");
  for (int i = 0; i < found->second.second; ++i) out.bit(std::uint32_t(found->second.first >> i));
}

namespace {

// Code lengths of a Huffman code for the counts (all above 0, at least two).
std::vector<int> huffmanLengths(const std::vector<std::uint64_t>& weights) {
  struct Item {
    std::uint64_t weight;
    std::size_t order;  // ties: the node made first goes first
    int node;
  };
  // The reversed comparison makes the priority queue yield the lightest item first, then the
  // earliest made, so equal weights merge in a fixed order.
  const auto heavier = [](const Item& a, const Item& b) {
    return std::tie(a.weight, a.order) > std::tie(b.weight, b.order);
  };
  std::priority_queue<Item, std::vector<Item>, decltype(heavier)> queue(heavier);
  std::vector<int> parent(weights.size(), -1);
  for (std::size_t i = 0; i < weights.size(); ++i) queue.push(Item{weights[i], i, int(i)});
  std::size_t order = weights.size();
  while (queue.size() > 1) {
    const Item a = queue.top();
    queue.pop();
    const Item b = queue.top();
    queue.pop();
    const int merged = int(parent.size());
    parent.push_back(-1);
    parent[std::size_t(a.node)] = merged;
    parent[std::size_t(b.node)] = merged;
    queue.push(Item{a.weight + b.weight, order++, merged});
  }
  std::vector<int> lengths(weights.size(), 0);
  for (std::size_t i = 0; i < weights.size(); ++i) {
    // A leaf's length is its number of ancestors; weights 1, 1, 2 merge the two 1s first, then
    // leaf 2 (order 2) beats the merged node (order 3) on the tie, giving lengths 2, 2, 1.
    for (int node = int(i); parent[std::size_t(node)] >= 0; node = parent[std::size_t(node)]) ++lengths[i];
  }
  return lengths;
}

// Adds the leaf for value at the end of path (length steps, root's first in
// bit 0), making branches on the way.
void insertLeaf(SmkTree& tree, std::uint64_t path, int length, std::uint32_t value) {
  if (tree.nodes.empty()) tree.nodes.emplace_back();
  int node = 0;
  for (int step = 0; step < length; ++step) {
    SmkTree::Node& n = tree.nodes[std::size_t(node)];
    // Children are made in pairs, so right is left + 1 for every branch made here.
    if (n.left < 0) {
      n.left = int(tree.nodes.size());
      n.right = n.left + 1;
      tree.nodes.emplace_back();
      tree.nodes.emplace_back();
    }
    node = (path >> step) & 1u ? tree.nodes[std::size_t(node)].right : tree.nodes[std::size_t(node)].left;
  }
  tree.nodes[std::size_t(node)].value = value;
  tree.codes[value] = {path, length};
}

}  // namespace

SmkTree smkTreeOfDepths(const std::vector<std::pair<std::uint32_t, int>>& valueDepths) {
  SmkTree tree;
  if (valueDepths.empty()) return tree;
  // A lone value at depth 0 becomes the root itself, with an empty code.
  if (valueDepths.size() == 1 && valueDepths[0].second == 0) {
    insertLeaf(tree, 0, 0, valueDepths[0].first);
    return tree;
  }
  // Canonical codes in the given order: each code is the previous one plus
  // one, shifted to the next length; the first code bit is the root's step.
  std::uint64_t next = 0;
  int previousLength = 0;
  for (const auto& [value, length] : valueDepths) {
    if (length < 1 || length > 63 || length < previousLength) {
      throw std::invalid_argument("kit: Smacker tree depths must grow from 1 to 63");
    }
    next <<= (length - previousLength);
    // A code that no longer fits in its length means the earlier leaves already filled the tree.
    if (next >> length) throw std::invalid_argument("kit: Smacker tree depths overfill the tree");
    std::uint64_t path = 0;
    // The code's bits are taken from its top bit down into path bits from bit 0 up: depths 1, 2, 2
    // give codes 0, 10, 11 and paths 0, 01, 11 in binary.
    for (int step = 0; step < length; ++step) path |= ((next >> (length - 1 - step)) & 1u) << step;
    insertLeaf(tree, path, length, value);
    ++next;
    previousLength = length;
  }
  // After the last code, next must equal 2 to the last length: depths 1, 2, 2 end at 4 = 1 << 2,
  // while depths 1, 2 end at 3 and leave a hole.
  if (next != (std::uint64_t{1} << previousLength)) throw std::invalid_argument("kit: Smacker tree depths leave gaps");
  return tree;
}

SmkTree smkHuffmanTree(const std::map<std::uint32_t, std::uint64_t>& counts, int maxDepth) {
  std::vector<std::uint32_t> values;
  std::vector<std::uint64_t> weights;
  for (const auto& [value, count] : counts) {
    if (count == 0) continue;
    values.push_back(value);
    weights.push_back(count);
  }
  if (values.empty()) return SmkTree{};
  if (values.size() == 1) return smkTreeOfDepths({{values[0], 0}});
  // n values fit in maxDepth levels only if n is at most 2 to the maxDepth: with maxDepth 2, four
  // values pass and five throw.
  if (maxDepth < 63 && (values.size() - 1) >> maxDepth)
    throw std::invalid_argument("kit: too many values for the depth");
  std::vector<int> lengths;
  for (;;) {
    lengths = huffmanLengths(weights);
    if (*std::max_element(lengths.begin(), lengths.end()) <= maxDepth) break;
    // Halving the weights, rounded up so none reaches 0, flattens the tree; once all weights are 1
    // the lengths fit by the check above, so the loop ends.
    for (std::uint64_t& weight : weights) weight = (weight + 1) / 2;
  }
  std::vector<std::size_t> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Depths must not shrink for smkTreeOfDepths; the stable sort keeps equal lengths in the map's
  // ascending value order.
  std::stable_sort(order.begin(), order.end(),
                   [&lengths](std::size_t a, std::size_t b) { return lengths[a] < lengths[b]; });
  std::vector<std::pair<std::uint32_t, int>> valueDepths;
  for (const std::size_t i : order) valueDepths.emplace_back(values[i], lengths[i]);
  return smkTreeOfDepths(valueDepths);
}

void smkWriteSmallTree(SmkBitWriter& out, const SmkTree& tree) {
  // A lone 0 bit marks an absent tree; otherwise a 1, the nodes with 8-bit leaf values, and a
  // closing 0.
  if (tree.empty()) {
    out.bit(0);
    return;
  }
  out.bit(1);
  smkWriteNodes(out, tree, 0, [](SmkBitWriter& o, std::uint32_t value) { o.bits(value, 8); });
  out.bit(0);
}

SmkTree smkByteTree(const std::map<std::uint32_t, std::uint64_t>& counts, int maxDepth) {
  // A byte tree whose only value is 0 is left empty, and smkByteCode then writes no bits for 0.
  if (counts.empty() || (counts.size() == 1 && counts.begin()->first == 0)) return SmkTree{};
  return smkHuffmanTree(counts, maxDepth);
}

void smkByteCode(SmkBitWriter& out, const SmkTree& tree, std::uint32_t value) {
  if (tree.empty()) {
    if (value != 0) throw std::invalid_argument("kit: Smacker byte tree is empty but the value is not 0");
    return;
  }
  tree.code(out, value);
}

std::pair<SmkTree, SmkTree> smkLeafByteTrees(const SmkTree& tree) {
  std::map<std::uint32_t, std::uint64_t> lows;
  std::map<std::uint32_t, std::uint64_t> highs;
  for (const auto& [value, code] : tree.codes) {
    // Each leaf counts once, however often it is used, toward its low byte and its high byte.
    ++lows[value & 0xFF];
    ++highs[value >> 8];
  }
  return {smkByteTree(lows), smkByteTree(highs)};
}

void smkWriteBigTree(SmkBitWriter& out, const SmkTree& tree, const SmkTree& low, const SmkTree& high,
                     const std::array<std::uint16_t, 3>& escapes, std::uint32_t endBit) {
  out.bit(1);
  smkWriteSmallTree(out, low);
  smkWriteSmallTree(out, high);
  for (const std::uint16_t e : escapes) out.bits(e, 16);
  // Each leaf value is written as its low byte's code followed by its high byte's code.
  smkWriteNodes(out, tree, 0, [&](SmkBitWriter& o, std::uint32_t v) {
    smkByteCode(o, low, v & 0xFF);
    smkByteCode(o, high, v >> 8);
  });
  out.bit(endBit);
}

}  // namespace kit
