/*
 * Plans an RNC stream with greedy LZ77: rncPlan hashes every 3-byte prefix into chains, takes the
 * longest match among up to 32 recent candidates, and feeds literals and matches to BlockBuilder,
 * which cuts them into blocks. rncPack hands that plan and the plain bytes to rncPackBlocks for
 * the bit-level stream.
 */
#include "tests/kit/rnc_packer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kit {
namespace {

constexpr std::size_t kMinMatch = 3;
constexpr int kChainLimit = 32;
constexpr unsigned kHashBits = 16;

std::uint32_t hash3(const std::uint8_t* p) {
  const std::uint32_t key = (static_cast<std::uint32_t>(p[0]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[2];
  // The multiplicative hash keeps the top 16 bits, one of the 65536 slots of head.
  return (key * 2654435761u) >> (32 - kHashBits);
}

void checkOptions(const RncPackOptions& options, std::size_t size) {
  if (options.maxPairsPerBlock < 1 || options.maxPairsPerBlock > 0xFFFF ||
      options.maxDistance < 1 || options.maxDistance > 131072 ||
      options.maxMatchLength < kMinMatch || options.maxMatchLength > 131073 ||
      options.maxLiteralRun < 1 || options.maxLiteralRun > 131071) {
    throw std::invalid_argument("kit: RNC pack options out of range");
  }
  // Positions live as int32 in head and previous, so the input must stay below 2^31 bytes.
  if (size >= 0x80000000u) throw std::invalid_argument("kit: RNC input of 2 GiB or more");
}

// Collects steps into blocks of at most maxPairs steps, the last step of each
// block without a back-reference.
class BlockBuilder {
 public:
  explicit BlockBuilder(std::size_t maxPairs) : maxPairs_(maxPairs) {}

  void literal(std::uint8_t byte, std::size_t maxRun) {
    pending_.push_back(byte);
    // A run at maxRun ends the block, since the pending bytes become its closing step.
    if (pending_.size() == maxRun) closeBlock();
  }

  void match(std::uint32_t distance, std::uint32_t length) {
    // The last step of a block carries no back-reference, so when one slot is left the block
    // closes first; with maxPairs 2 each block holds one match and its closing step.
    if (block_.steps.size() + 1 == maxPairs_) closeBlock();  // this step would have to be the last
    // Literals gathered since the last step go in with this match and pending_ starts empty again.
    block_.steps.push_back(RncStep{std::exchange(pending_, {}), distance, length});
  }

  std::vector<RncBlock> finish() {
    // An empty input leaves nothing pending, so it plans no blocks at all.
    if (!block_.steps.empty() || !pending_.empty()) closeBlock();
    return std::move(blocks_);
  }

 private:
  void closeBlock() {
    block_.steps.push_back(RncStep{std::exchange(pending_, {}), 0, 0});
    blocks_.push_back(std::exchange(block_, {}));
  }

  std::size_t maxPairs_;
  std::vector<RncBlock> blocks_;
  RncBlock block_;
  std::vector<std::uint8_t> pending_;
};

}  // namespace

std::vector<RncBlock> rncPlan(const std::vector<std::uint8_t>& plain, const RncPackOptions& options) {
  checkOptions(options, plain.size());
  const std::size_t size = plain.size();
  // With one pair a block, the single step must be the closing one, so only literals are planned.
  const bool useMatches = options.maxPairsPerBlock >= 2;
  std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
  // previous[p] links p to the last earlier position with the same hash; -1 ends the chain.
  std::vector<std::int32_t> previous(size, -1);
  const auto insert = [&](std::size_t position) {
    // The last two positions have no full 3-byte key and never enter a chain.
    if (position + kMinMatch > size) return;
    const std::uint32_t hash = hash3(&plain[position]);
    previous[position] = head[hash];
    head[hash] = static_cast<std::int32_t>(position);
  };

  BlockBuilder builder(options.maxPairsPerBlock);
  std::size_t i = 0;
  while (i < size) {
    std::size_t bestLength = 0;
    std::size_t bestDistance = 0;
    if (useMatches && i + kMinMatch <= size) {
      const std::size_t limit = std::min<std::size_t>(options.maxMatchLength, size - i);
      std::int32_t candidate = head[hash3(&plain[i])];
      for (int tries = 0; candidate >= 0 && tries < kChainLimit; ++tries, candidate = previous[candidate]) {
        const std::size_t from = static_cast<std::size_t>(candidate);
        // Chains run newest first, so once one candidate is too far, all later ones are too.
        if (i - from > options.maxDistance) break;
        // A candidate that differs at the best length so far cannot beat it.
        if (bestLength > 0 && plain[from + bestLength] != plain[i + bestLength]) continue;
        std::size_t length = 0;
        while (length < limit && plain[from + length] == plain[i + length]) ++length;  // may overlap i
        if (length > bestLength) {
          bestLength = length;
          bestDistance = i - from;
          // Nothing can beat a match of the full limit, so the search stops.
          if (length == limit) break;
        }
      }
    }
    // Matches under 3 bytes, such as a hash collision giving length 0, become a literal instead.
    if (bestLength >= kMinMatch) {
      builder.match(static_cast<std::uint32_t>(bestDistance), static_cast<std::uint32_t>(bestLength));
      // Positions are inserted only after the search at i, so i never meets itself. Every covered
      // position goes in so later matches can point into this one.
      for (std::size_t k = 0; k < bestLength; ++k) insert(i + k);
      i += bestLength;
    } else {
      insert(i);
      builder.literal(plain[i], options.maxLiteralRun);
      ++i;
    }
  }
  return builder.finish();
}

std::vector<std::uint8_t> rncPack(const std::vector<std::uint8_t>& plain, const RncPackOptions& options) {
  // The stream options go to the writer unchanged; the planning options only shape the blocks.
  return rncPackBlocks(rncPlan(plain, options), plain, options.stream);
}

}  // namespace kit
