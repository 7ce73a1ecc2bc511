/*
 * Turns explicit RNC blocks into a packed file: rncPackBlocks writes two leading bits, then each
 * block through writeBlock, then puts the 18-byte head in front. writeBlock checks the steps and
 * counts each table's symbols. Unless the block supplies its own tables, it builds code lengths
 * from those counts with rncCodeLengths, which reruns huffmanDepths on halved counts until no code
 * exceeds 15 bits. It turns the lengths into canonical codes and writes tables, pair count and
 * steps through one BitWriter. That writer is the only state shared across blocks, so a block's
 * bits go on in the word the previous block left open. rncPlainOf replays the steps to get the
 * plain bytes that the head's size and CRC describe.
 */
#include "tests/kit/rnc_stream.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

#include "tests/kit/byte_out.h"
#include "tests/kit/crc16.h"

namespace kit {
namespace {

// Symbols run 0..30, so count arrays of 31 hold every symbol rncSymbolOf returns for a value up to
// kRncLargestValue.
constexpr std::size_t kMaxSymbols = 31;  // the 5-bit symbol count
constexpr std::uint8_t kMaxCodeLength = 15;  // the 4-bit code length
// Magic 3, method 1, two 32-bit sizes, two 16-bit CRCs and 2 spare bytes: 3 + 1 + 8 + 4 + 2 = 18.
constexpr std::size_t kHeadSize = 18;

// Bits go into little-endian 16-bit words, low bit first. A word's two bytes
// are reserved in the output when its first bit is written; bytes written in
// between (literals) therefore land after the word that is being filled.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Splits a value across words: with 10 bits already in the open word, bits(v, 9) puts v's low 6
  // bits at positions 10..15, closes that word, then opens a new one for the remaining 3 bits;
  // bits of value above count are masked off.
  void bits(std::uint32_t value, unsigned count) {
    while (count > 0) {
      // Reserving the two bytes here rather than at close is what lets literal bytes written while
      // the word is open land after it.
      if (!open_) {
        slot_ = out_.size();
        out_.push_back(0);
        out_.push_back(0);
        open_ = true;
        word_ = 0;
        filled_ = 0;
      }
      const unsigned take = std::min(count, 16u - filled_);
      word_ |= (value & ((1u << take) - 1u)) << filled_;
      value >>= take;
      count -= take;
      filled_ += take;
      // A full word is stored at once, so the next bit reserves a fresh slot after any literals
      // appended meanwhile.
      if (filled_ == 16) close();
    }
  }

  // Appended straight to the output, after the open word's reserved slot if there is one, which is
  // where the stream expects literals.
  void bytes(const std::vector<std::uint8_t>& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  // Stores a partly filled last word; its unused high bits stay 0.
  void finish() {
    if (open_) close();
  }

 private:
  void close() {
    out_[slot_] = static_cast<std::uint8_t>(word_);
    out_[slot_ + 1] = static_cast<std::uint8_t>(word_ >> 8);
    open_ = false;
  }

  std::vector<std::uint8_t>& out_;
  std::size_t slot_ = 0;
  std::uint32_t word_ = 0;
  unsigned filled_ = 0;
  bool open_ = false;
};

struct Code {
  std::uint32_t bits = 0;  // as it appears in the stream, first bit lowest
  std::uint8_t length = 0;
};

// Mirrors the low length bits: reversed(0b110, 3) is 0b011; bits above length are ignored.
std::uint32_t reversed(std::uint32_t value, unsigned length) {
  std::uint32_t result = 0;
  for (unsigned i = 0; i < length; ++i) result |= ((value >> i) & 1u) << (length - 1 - i);
  return result;
}

// Canonical codes: lengths in increasing order, symbols in increasing order
// within a length; the running code value is doubled after each length and
// written with its bits reversed.
std::vector<Code> canonicalCodes(const RncCodeLengths& lengths) {
  // Symbols of length 0 keep Code{0, 0}, which writeValue treats as having no code.
  std::vector<Code> codes(lengths.size());
  const std::uint8_t longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  std::uint32_t next = 0;
  for (std::uint8_t length = 1; length <= longest; ++length) {
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol] != length) continue;
      // Lengths {2, 1, 2}: symbol 1 gets 0; next becomes 2, so symbol 0 gets 10 and symbol 2 gets
      // 11, stored reversed as 01 and 11 because the reader takes bits from the low end.
      codes[symbol] = Code{reversed(next & ((1u << length) - 1u), length), length};
      ++next;
    }
    // Doubling appends a 0 bit, which keeps shorter codes from being prefixes of longer ones when
    // the lengths form a valid prefix code.
    next <<= 1;
  }
  return codes;
}

// A bit pattern that no code of the table matches (every code is compared
// with the pattern's low bits).
Code invalidPattern(const std::vector<Code>& codes) {
  std::uint8_t longest = 0;
  for (const Code& code : codes) longest = std::max(longest, code.length);
  // A table with no code matches nothing, so a single 0 bit serves.
  if (longest == 0) return Code{0, 1};
  // Tries every pattern of the longest length in increasing order. With lengths {1, 2} the codes
  // are 0 and 01, stored as 0 and 1. Patterns 0, 1 and 2 each match a code, and 3 (binary 11) is
  // returned with length 2.
  for (std::uint32_t pattern = 0; pattern < (1u << longest); ++pattern) {
    const bool matches = std::any_of(codes.begin(), codes.end(), [pattern](const Code& code) {
      return code.length > 0 && (pattern & ((1u << code.length) - 1u)) == code.bits;
    });
    if (!matches) return Code{pattern, longest};
  }
  // Reached when every pattern matches some code, as with lengths {1, 1}.
  throw std::logic_error("kit: table is complete, no invalid code can be written");
}

struct Table {
  RncCodeLengths lengths;
  std::vector<Code> codes;
};

// A given table is only checked for at most 31 symbols and lengths up to 15; it is not checked to
// form a prefix code, and the counts are then ignored.
Table makeTableRncStream(const std::optional<RncCodeLengths>& given, const std::vector<std::uint64_t>& counts) {
  Table table;
  if (given) {
    if (given->size() > kMaxSymbols) throw std::invalid_argument("kit: RNC table with more than 31 symbols");
    for (std::uint8_t length : *given) {
      if (length > kMaxCodeLength) throw std::invalid_argument("kit: RNC code length above 15");
    }
    table.lengths = *given;
  } else {
    table.lengths = rncCodeLengths(counts);
  }
  table.codes = canonicalCodes(table.lengths);
  return table;
}

// A 5-bit entry count, then a 4-bit length per entry; trailing uncounted symbols are absent
// because rncCodeLengths stops at the last counted one.
void writeTable(BitWriter& writer, const Table& table) {
  writer.bits(static_cast<std::uint32_t>(table.lengths.size()), 5);
  for (std::uint8_t length : table.lengths) writer.bits(length, 4);
}

// Value 5 has symbol 3 (bit width 3), so its code is followed by 5 − 4 = 1 in 2 bits; values 0 and
// 1 are their own symbols with no extra bits.
void writeValue(BitWriter& writer, const Table& table, std::uint32_t value) {
  const std::uint8_t symbol = rncSymbolOf(value);
  // A symbol past the table's end or without a code gets the unmatched pattern and no extra bits,
  // so a reader meets an invalid code there.
  if (symbol >= table.codes.size() || table.codes[symbol].length == 0) {
    const Code bad = invalidPattern(table.codes);
    writer.bits(bad.bits, bad.length);
    return;
  }
  writer.bits(table.codes[symbol].bits, table.codes[symbol].length);
  if (symbol >= 2) writer.bits(value - (1u << (symbol - 1)), symbol - 1u);
}

// A value above 2^30 − 1 would need symbol 31, which a table of at most 31 symbols (0..30) cannot
// hold.
std::uint32_t checkedValue(std::uint64_t value, const char* what) {
  if (value > kRncLargestValue) throw std::invalid_argument(std::string("kit: RNC ") + what + " too large");
  return static_cast<std::uint32_t>(value);
}

void checkSteps(const RncBlock& block) {
  for (std::size_t i = 0; i < block.steps.size(); ++i) {
    const RncStep& step = block.steps[i];
    const bool last = i + 1 == block.steps.size();
    if (last && (step.distance != 0 || step.length != 0)) {
      throw std::invalid_argument("kit: the last step of an RNC block has no back-reference");
    }
    if (!last && (step.distance < 1 || step.length < 2)) {
      throw std::invalid_argument("kit: RNC step needs distance >= 1 and length >= 2");
    }
    checkedValue(step.literals.size(), "literal run");
    if (!last) {
      // Distance and length are stored as distance − 1 and length − 2, so those are the values
      // that must fit.
      checkedValue(step.distance - 1u, "distance");
      checkedValue(step.length - 2u, "length");
    }
  }
  // With pairCount set, the 16-bit word comes from it, so the number of steps is not limited.
  if (!block.pairCount && block.steps.size() > 0xFFFF) {
    throw std::invalid_argument("kit: more than 65535 steps in an RNC block");
  }
}

void writeBlock(BitWriter& writer, const RncBlock& block) {
  checkSteps(block);
  // Counting comes first because the tables built from the counts are written before any step.
  std::vector<std::uint64_t> literalCounts(kMaxSymbols), distanceCounts(kMaxSymbols), lengthCounts(kMaxSymbols);
  for (std::size_t i = 0; i < block.steps.size(); ++i) {
    const RncStep& step = block.steps[i];
    ++literalCounts[rncSymbolOf(static_cast<std::uint32_t>(step.literals.size()))];
    // The last step has no back-reference, so it adds only to the literal-run counts.
    if (i + 1 < block.steps.size()) {
      ++distanceCounts[rncSymbolOf(step.distance - 1u)];
      ++lengthCounts[rncSymbolOf(step.length - 2u)];
    }
  }
  const Table literalTable = makeTableRncStream(block.literalRunTable, literalCounts);
  const Table distanceTable = makeTableRncStream(block.distanceTable, distanceCounts);
  const Table lengthTable = makeTableRncStream(block.lengthTable, lengthCounts);
  writeTable(writer, literalTable);
  writeTable(writer, distanceTable);
  writeTable(writer, lengthTable);
  // Without pairCount, checkSteps has rejected more than 65535 steps, so this cast does not wrap.
  writer.bits(block.pairCount.value_or(static_cast<std::uint16_t>(block.steps.size())), 16);
  for (std::size_t i = 0; i < block.steps.size(); ++i) {
    const RncStep& step = block.steps[i];
    writeValue(writer, literalTable, static_cast<std::uint32_t>(step.literals.size()));
    // Literal bytes go straight into the byte stream between two bit values.
    writer.bytes(step.literals);
    if (i + 1 < block.steps.size()) {
      writeValue(writer, distanceTable, step.distance - 1u);
      writeValue(writer, lengthTable, step.length - 2u);
    }
  }
}

// Depth of each counted symbol in a Huffman tree over counts (0 elsewhere).
std::vector<std::uint8_t> huffmanDepths(const std::vector<std::uint64_t>& counts) {
  // Nodes 0..k−1 are the counted symbols in symbol order, later ones merged pairs; parent −1 marks
  // a root.
  struct Node {
    std::uint64_t weight;
    int parent;
  };
  std::vector<Node> nodes;
  std::vector<int> leafOf(counts.size(), -1);
  for (std::size_t symbol = 0; symbol < counts.size(); ++symbol) {
    if (counts[symbol] == 0) continue;
    leafOf[symbol] = static_cast<int>(nodes.size());
    nodes.push_back(Node{counts[symbol], -1});
  }
  std::vector<int> active(nodes.size());
  for (std::size_t i = 0; i < active.size(); ++i) active[i] = static_cast<int>(i);
  // Each round merges the two lightest nodes, so k leaves take k − 1 rounds; a lone leaf keeps
  // depth 0.
  while (active.size() > 1) {
    // The two lightest active nodes; ties go to the earlier node.
    std::stable_sort(active.begin(), active.end(),
                     [&nodes](int a, int b) { return nodes[a].weight < nodes[b].weight; });
    const int first = active[0];
    const int second = active[1];
    const int merged = static_cast<int>(nodes.size());
    nodes.push_back(Node{nodes[first].weight + nodes[second].weight, -1});
    nodes[first].parent = merged;
    nodes[second].parent = merged;
    active.erase(active.begin(), active.begin() + 2);
    // The merged node goes to the end, so after the stable sort it loses ties against older nodes
    // of equal weight.
    active.push_back(merged);
  }
  std::vector<std::uint8_t> depths(counts.size(), 0);
  for (std::size_t symbol = 0; symbol < counts.size(); ++symbol) {
    if (leafOf[symbol] < 0) continue;
    unsigned depth = 0;
    // Depth is the number of parent links up to the root.
    for (int node = leafOf[symbol]; nodes[node].parent >= 0; node = nodes[node].parent) ++depth;
    depths[symbol] = static_cast<std::uint8_t>(std::min(depth, 255u));
  }
  return depths;
}

}  // namespace

std::uint8_t rncSymbolOf(std::uint32_t value) {
  // Symbols 0 and 1 stand for themselves; otherwise the bit width: 2..3 give 2, 4..7 give 3, up to
  // 2^29..2^30−1 giving 30.
  return value < 2 ? static_cast<std::uint8_t>(value) : static_cast<std::uint8_t>(std::bit_width(value));
}

RncCodeLengths rncCodeLengths(const std::vector<std::uint64_t>& counts) {
  std::size_t used = 0;
  std::size_t symbols = 0;
  // used counts the symbols with a nonzero count; symbols ends one past the last of them, so
  // trailing zero counts never reach the table.
  for (std::size_t symbol = 0; symbol < counts.size(); ++symbol) {
    if (counts[symbol] == 0) continue;
    ++used;
    symbols = symbol + 1;
  }
  if (symbols > kMaxSymbols) throw std::invalid_argument("kit: RNC table with more than 31 symbols");
  std::vector<std::uint64_t> weights(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(symbols));
  // A tree of one leaf has depth 0, which would leave that symbol without a code, so it gets
  // length 1 directly.
  if (used == 1) {
    RncCodeLengths lengths(symbols, 0);
    lengths[symbols - 1] = 1;
    return lengths;
  }
  // Flatten the counts until the deepest code fits in 15 bits; counts that
  // are all 1 give a tree at most 5 deep, so this ends.
  for (;;) {
    RncCodeLengths lengths = huffmanDepths(weights);
    if (lengths.empty() || *std::max_element(lengths.begin(), lengths.end()) <= kMaxCodeLength) return lengths;
    for (std::uint64_t& weight : weights) {
      // Halving with rounding up keeps every counted symbol at 1 or more, so none loses its code,
      // while the spread narrows: counts {1, 1000} become {1, 500}.
      if (weight != 0) weight = (weight + 1) / 2;
    }
  }
}

// Replays all blocks into one buffer, so references may reach back across block boundaries.
std::vector<std::uint8_t> rncPlainOf(const std::vector<RncBlock>& blocks) {
  std::vector<std::uint8_t> plain;
  for (const RncBlock& block : blocks) {
    for (const RncStep& step : block.steps) {
      plain.insert(plain.end(), step.literals.begin(), step.literals.end());
      for (std::uint32_t i = 0; i < step.length; ++i) {
        // Byte-at-a-time copying lets a copy overlap its own output: after the literal 'a',
        // distance 1 and length 4 append 'aaaa'.
        plain.push_back(step.distance <= plain.size() ? plain[plain.size() - step.distance] : 0);
      }
    }
  }
  return plain;
}

std::vector<std::uint8_t> rncPackBlocks(const std::vector<RncBlock>& blocks, const RncStreamOptions& options) {
  return rncPackBlocks(blocks, rncPlainOf(blocks), options);
}

std::vector<std::uint8_t> rncPackBlocks(const std::vector<RncBlock>& blocks, const std::vector<std::uint8_t>& plain,
                                        const RncStreamOptions& options) {
  const RncHeadOverrides& head = options.head;
  // The head's size field has 32 bits; an overridden unpacked size lifts this check.
  if (!head.unpackedSize && plain.size() > 0xFFFFFFFFu) throw std::invalid_argument("kit: RNC input of 4 GiB or more");

  std::vector<std::uint8_t> packed;
  BitWriter writer(packed);
  // The two unused leading bits open the first word.
  writer.bits(options.leadingBits & 3u, 2);
  for (const RncBlock& block : blocks) writeBlock(writer, block);
  // The last word must be stored before packed is cut, extended or measured.
  writer.finish();
  // Dropping more than the packed size leaves it empty.
  packed.resize(packed.size() - std::min(options.dropPackedEnd, packed.size()));
  packed.insert(packed.end(), options.appendPacked.begin(), options.appendPacked.end());

  std::vector<std::uint8_t> file;
  file.reserve(kHeadSize + packed.size());
  const std::array<std::uint8_t, 3> magic = head.magic.value_or(std::array<std::uint8_t, 3>{'R', 'N', 'C'});
  file.insert(file.end(), magic.begin(), magic.end());
  file.push_back(head.method.value_or(1));
  appendU32Be(file, head.unpackedSize.value_or(static_cast<std::uint32_t>(plain.size())));
  // Size and CRC of the packed data are taken after the drop and append, so a cut stream still has
  // a matching packed CRC.
  appendU32Be(file, head.packedSize.value_or(static_cast<std::uint32_t>(packed.size())));
  appendU16Be(file, head.unpackedCrc.value_or(crc16Arc(plain)));
  appendU16Be(file, head.packedCrc.value_or(crc16Arc(packed)));
  file.insert(file.end(), head.spare.begin(), head.spare.end());
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

}  // namespace kit
