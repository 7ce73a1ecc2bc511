#pragma once
// ENG dialogue texts: the global one (item names and other keyed texts) and
// one per room with the room's conversations. After descrambling a file is
// a 32-byte head (size, three counts, four kept words) and then the events,
// the topics and the keyed text records, back to back. Strings are
// zero-terminated Latin-1 bytes and are kept as read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/eng_scramble.h"

namespace halvex {

// The global text file, below the data folder.
inline constexpr const char* kGlobalTextFile = "levels/global/global/global.eng";

// What starts a conversation, with the names of its topics.
struct EngEvent {
  std::array<std::uint32_t, 5> words{};
  std::string name;
  std::string qualifier;
  std::vector<std::string> topics;
};

// A topic: its name and the texts of its entries.
struct EngTopic {
  std::array<std::uint32_t, 4> words{};
  std::string name;
  std::vector<std::string> entries;
};

// Five strings: key, speaker, colour name, a fourth string, text.
struct EngTextRecord {
  std::array<std::string, 5> strings;

  const std::string& key() const { return strings[0]; }
  const std::string& text() const { return strings[4]; }
};

struct EngText {
  std::array<std::uint32_t, 4> headWords{};
  std::vector<EngEvent> events;
  std::vector<EngTopic> topics;
  std::vector<EngTextRecord> records;
};

// The most events, topics or text records a file may announce.
inline constexpr std::uint32_t kEngMaxCount = 100000;

// Parses a scrambled ENG file with the key derived from the file itself
// (see deriveEngKey). The input is not changed. Errors begin "ENG: "; reads
// past the end throw the byte views' errors.
EngText parseEng(const std::uint8_t* bytes, std::size_t count);

// The same with a known key.
EngText parseEng(const std::uint8_t* bytes, std::size_t count, const EngScrambleKey& key);

}  // namespace halvex
