/*
 * Reads the bundle the build links in. On the first lookup, readIndex checks the header and each
 * index record against the bundle's bounds and builds the entries. find then matches type and
 * name, checks each matched entry's SHA-256 once and remembers the verdict. A failed index leaves
 * an empty list, so every lookup misses without reading the index again. programData builds the
 * program's own instance once, from the weakly linked bounds.
 */
#include "platform/embedded_data.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/sha256.h"

// The bounds of the bundle the build links in; a program without one leaves
// them unresolved, and weak references then read as null.
extern "C" {
extern const std::uint8_t korvel_embedded_data_begin[] __attribute__((weak));
extern const std::uint8_t korvel_embedded_data_end[] __attribute__((weak));
}

namespace krv::platform {
namespace {

namespace layout = bundle_layout;

// Reads the four bytes at the offset as a little-endian 32-bit number.
std::uint32_t wordAt(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  // The four-iterator form returns false for names of different lengths, so a prefix never
  // matches.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

}  // namespace

bool EmbeddedData::readIndex() {
  std::vector<Entry> entries;
  const std::size_t size = bundle_.size();
  if (size < layout::kHeaderSize ||
      std::memcmp(bundle_.data(), layout::kMagic.data(), layout::kMagic.size()) != 0 ||
      wordAt(bundle_, 4) != layout::kVersion) {
    return false;
  }
  const std::uint64_t count = wordAt(bundle_, 8);
  // Computed in 64 bits from a 32-bit count, so it cannot wrap; with 2 entries the index ends at
  // 12 + 2 * 112 = 236.
  const std::uint64_t indexEnd = layout::kHeaderSize + count * layout::kRecordSize;
  if (indexEnd > size) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::span<const std::uint8_t> record =
        bundle_.subspan(layout::kHeaderSize + i * layout::kRecordSize, layout::kRecordSize);
    const char* name = reinterpret_cast<const char*>(record.data() + layout::kNameAt);
    const std::size_t nameLength = strnlen(name, layout::kNameSize);
    // A name that fills all 64 bytes has no closing zero and fails the whole index.
    if (nameLength == layout::kNameSize) return false;
    const std::uint64_t offset = wordAt(record, 8);
    const std::uint64_t length = wordAt(record, 12);
    // An entry's bytes may not start inside the header or index, nor run past the bundle's end.
    if (offset < indexEnd || offset + length > size) return false;
    entries.push_back({wordAt(record, 0), std::string_view(name, nameLength), bundle_.subspan(offset, length),
                       record.data() + layout::kDigestAt});
  }
  // No two entries share a byte.
  std::vector<const Entry*> byStart;
  for (const Entry& entry : entries) {
    // Empty entries hold no byte and take no part in the overlap test.
    if (!entry.bytes.empty()) byStart.push_back(&entry);
  }
  std::sort(byStart.begin(), byStart.end(), [](const Entry* a, const Entry* b) { return a->bytes.data() < b->bytes.data(); });
  for (std::size_t i = 1; i < byStart.size(); ++i) {
    const Entry& before = *byStart[i - 1];
    // An entry at 236 with 10 bytes ends at 246, so a next one starting before 246 fails the
    // index.
    if (before.bytes.data() + before.bytes.size() > byStart[i]->bytes.data()) return false;
  }
  entries_ = std::move(entries);
  return true;
}

std::optional<std::span<const std::uint8_t>> EmbeddedData::find(std::uint32_t type, std::string_view name) {
  // Emplacing an empty list after a failed read makes later calls skip readIndex.
  if (!entries_ && !readIndex()) entries_.emplace();
  for (Entry& entry : *entries_) {
    if (entry.type != type || !sameName(entry.name, name)) continue;
    if (entry.checked == Entry::Digest::Unchecked) {
      const Sha256Digest digest = sha256(entry.bytes);
      entry.checked = std::equal(digest.begin(), digest.end(), entry.digest) ? Entry::Digest::Good : Entry::Digest::Bad;
    }
    if (entry.checked == Entry::Digest::Bad) return std::nullopt;
    return entry.bytes;
  }
  return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> EmbeddedData::find(std::uint32_t type, std::uint32_t number) {
  return find(type, "#" + std::to_string(number));
}

EmbeddedData& programData() {
  static EmbeddedData data(korvel_embedded_data_begin == nullptr
                               ? std::span<const std::uint8_t>()
                               : std::span<const std::uint8_t>(korvel_embedded_data_begin, korvel_embedded_data_end));
  return data;
}

}  // namespace krv::platform
