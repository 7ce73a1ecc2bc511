#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "platform/embedded_data.h"
#include "platform/sha256.h"

namespace halvex {

namespace {

namespace layout = krv::platform::bundle_layout;
using Bytes = std::span<const std::uint8_t>;

std::uint32_t wordAt(Bytes bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view name) {
  std::string text(name);
  std::transform(text.begin(), text.end(), text.begin(), lowerAscii);
  return text;
}

// One index record as far as the bytes hold it.
struct Record {
  std::uint32_t type;
  std::string name;  // up to its first zero byte, at most the whole field
  std::uint64_t offset;
  std::uint64_t size;
  Bytes digest;
};

std::vector<Record> recordsOf(Bytes bundle) {
  std::vector<Record> records;
  if (bundle.size() < layout::kHeaderSize) return records;
  const std::uint64_t count = wordAt(bundle, 8);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t at = layout::kHeaderSize + i * layout::kRecordSize;
    if (at + layout::kRecordSize > bundle.size()) break;
    const Bytes record = bundle.subspan(at, layout::kRecordSize);
    const char* name = reinterpret_cast<const char*>(record.data() + layout::kNameAt);
    records.push_back({wordAt(record, 0), std::string(name, strnlen(name, layout::kNameSize)), wordAt(record, 8),
                       wordAt(record, 12), record.subspan(layout::kDigestAt, 32)});
  }
  return records;
}

// What the layout promises of a bundle whose entries can be found: the
// whole index inside it, every name ended, every entry after the index and
// inside the bundle, no two sharing a byte.
bool indexSound(Bytes bundle, const std::vector<Record>& records) {
  if (bundle.size() < layout::kHeaderSize || std::memcmp(bundle.data(), layout::kMagic.data(), 4) != 0 ||
      wordAt(bundle, 4) != layout::kVersion || records.size() != wordAt(bundle, 8)) {
    return false;
  }
  const std::uint64_t indexEnd = layout::kHeaderSize + records.size() * layout::kRecordSize;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  for (const Record& record : records) {
    if (record.name.size() == layout::kNameSize || record.offset < indexEnd ||
        record.offset + record.size > bundle.size()) {
      return false;
    }
    if (record.size > 0) spans.emplace_back(record.offset, record.offset + record.size);
  }
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i - 1].second > spans[i].first) return false;
  }
  return true;
}

// A lookup's answer: the first record of the type and name (any case), and
// only when its bytes have the digest it names.
void checkFound(Bytes bundle, const std::vector<Record>& records, bool sound, std::uint32_t type,
                std::string_view name, const std::optional<Bytes>& found) {
  if (!found) return;
  expectResult(sound, "Bündel: Eintrag aus einem beschädigten Verzeichnis");
  const auto first = std::find_if(records.begin(), records.end(), [&](const Record& record) {
    return record.type == type && lowered(record.name) == lowered(name);
  });
  expectResult(first != records.end(), "Bündel: Eintrag ohne Verzeichnissatz");
  expectResult(found->data() == bundle.data() + first->offset && found->size() == first->size,
               "Bündel: Eintrag an anderer Stelle");
  const krv::platform::Sha256Digest digest = krv::platform::sha256(*found);
  expectResult(std::equal(digest.begin(), digest.end(), first->digest.begin()), "Bündel: beschädigter Eintrag gefunden");
}

}  // namespace

int fuzzPayload(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so that a read beyond the bundle is
  // a read beyond its allocation.
  const std::vector<std::uint8_t> copy(data, data + size);
  const Bytes bundle(copy);
  const std::vector<Record> records = recordsOf(bundle);
  const bool sound = indexSound(bundle, records);
  krv::platform::EmbeddedData reader(bundle);

  // Every entry the index names, as written and in upper case, twice
  // (the digest is checked once).
  for (int round = 0; round < 2; ++round) {
    for (const Record& record : records) {
      std::string upper = record.name;
      std::transform(upper.begin(), upper.end(), upper.begin(),
                     [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
      for (const std::string& name : {record.name, upper}) {
        std::optional<Bytes> found;
        neverThrows([&] { found = reader.find(record.type, name); });
        checkFound(bundle, records, sound, record.type, name, found);
      }
    }
  }
  // Names no record may hold, and an entry by number.
  for (const std::string_view name : {std::string_view(), std::string_view("route_01_tessival"), std::string_view("#1")}) {
    std::optional<Bytes> found;
    neverThrows([&] { found = reader.find(krv::platform::kEmbeddedRawData, name); });
    checkFound(bundle, records, sound, krv::platform::kEmbeddedRawData, name, found);
  }
  std::optional<Bytes> numbered;
  neverThrows([&] { numbered = reader.find(krv::platform::kEmbeddedRawData, 1u); });
  checkFound(bundle, records, sound, krv::platform::kEmbeddedRawData, "#1", numbered);
  return 0;
}

}  // namespace halvex
