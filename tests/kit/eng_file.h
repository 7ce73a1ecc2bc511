#pragma once
// Writes ENG dialogue texts from their byte layout: a head of eight words
// (size of the whole file, event count, topic count, text record count,
// four kept words), then the events (topic count, five words, name,
// qualifier, topic names), the topics (entry count, four words, name, entry
// texts) and the text records (five strings), strings zero-terminated. The
// stored file is scrambled: byte i XOR (table[i mod 3] − step × ⌊i / 3⌋).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kit {

struct EngKey {
  std::array<std::uint8_t, 3> table{};
  std::uint8_t step = 0;
};

// A key of the kit's own choosing.
inline constexpr EngKey kKitEngKey{{0x5A, 0xC3, 0x17}, 0x2B};

struct EngEventEntry {
  std::array<std::uint32_t, 5> words{};
  std::string name;
  std::string qualifier;
  std::vector<std::string> topics;
  std::optional<std::uint32_t> topicCount;  // topics.size() when unset
};

struct EngTopicEntry {
  std::array<std::uint32_t, 4> words{};
  std::string name;
  std::vector<std::string> entries;
  std::optional<std::uint32_t> entryCount;  // entries.size() when unset
};

struct EngFile {
  std::array<std::uint32_t, 4> headWords{};
  std::vector<EngEventEntry> events;
  std::vector<EngTopicEntry> topics;
  std::vector<std::array<std::string, 5>> records;  // key, speaker, colour, fourth, text
  std::optional<std::uint32_t> sizeField;           // the file size when unset
  std::optional<std::uint32_t> eventCount;
  std::optional<std::uint32_t> topicCount;
  std::optional<std::uint32_t> recordCount;
  bool dropLastTerminator = false;     // the last string runs to the end of the file
  std::vector<std::uint8_t> trailing;  // bytes after the last record
};

// The file before scrambling.
std::vector<std::uint8_t> writeEngPlain(const EngFile& file);

// XORs every byte with its key byte; doing it twice gives the bytes back.
void scrambleEng(std::vector<std::uint8_t>& bytes, const EngKey& key);

// The stored file.
std::vector<std::uint8_t> writeEng(const EngFile& file, const EngKey& key = kKitEngKey);

}  // namespace kit
