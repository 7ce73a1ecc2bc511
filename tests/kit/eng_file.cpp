/*
 * Builds ENG dialogue files. writeEngPlain lays out the head, events, topics and text records
 * through ByteWriter. Optional overrides can give false counts, a false size, a cut terminator or
 * extra trailing bytes. scrambleEng XORs the bytes with a key stream, and writeEng runs both steps
 * in that order.
 */
#include "tests/kit/eng_file.h"

#include "tests/kit/byte_writer.h"

namespace kit {

namespace {

// A count set by the test wins over the real one, so a file can claim more or fewer items than it
// holds.
std::uint32_t countOfEngFile(const std::optional<std::uint32_t>& given, std::size_t actual) {
  return given.value_or(static_cast<std::uint32_t>(actual));
}

}  // namespace

std::vector<std::uint8_t> writeEngPlain(const EngFile& file) {
  ByteWriter out;
  // The size is known only once every byte is in place, trailing ones included, so a placeholder
  // goes first and is overwritten at the end.
  out.u32(0);  // size, patched below
  out.u32(countOfEngFile(file.eventCount, file.events.size()));
  out.u32(countOfEngFile(file.topicCount, file.topics.size()));
  out.u32(countOfEngFile(file.recordCount, file.records.size()));
  for (const std::uint32_t word : file.headWords) out.u32(word);
  for (const EngEventEntry& event : file.events) {
    out.u32(countOfEngFile(event.topicCount, event.topics.size()));
    for (const std::uint32_t word : event.words) out.u32(word);
    out.cstring(event.name).cstring(event.qualifier);
    for (const std::string& topic : event.topics) out.cstring(topic);
  }
  for (const EngTopicEntry& topic : file.topics) {
    out.u32(countOfEngFile(topic.entryCount, topic.entries.size()));
    for (const std::uint32_t word : topic.words) out.u32(word);
    out.cstring(topic.name);
    for (const std::string& entry : topic.entries) out.cstring(entry);
  }
  for (const auto& record : file.records) {
    for (const std::string& s : record) out.cstring(s);
  }
  std::vector<std::uint8_t> bytes = out.take();
  // The final byte is dropped only when it is zero. When the file ends with a string, that byte is
  // the string's terminator.
  if (file.dropLastTerminator && !bytes.empty() && bytes.back() == 0) bytes.pop_back();
  bytes.insert(bytes.end(), file.trailing.begin(), file.trailing.end());
  const std::uint32_t size = file.sizeField.value_or(static_cast<std::uint32_t>(bytes.size()));
  // Stores the size little-endian: byte i takes bits 8i to 8i+7.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(size >> (8 * i));
  return bytes;
}

void scrambleEng(std::vector<std::uint8_t>& bytes, const EngKey& key) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Gives the key byte for position i. With table {0x5A, 0xC3, 0x17} and step 0x2B, i = 3 gives
    // 0x5A − 0x2B = 0x2F. Unsigned wraparound and the mask make this modulo 256. XOR with the same
    // stream restores the bytes.
    const unsigned k = key.table[i % 3] - key.step * static_cast<unsigned>(i / 3);
    bytes[i] ^= static_cast<std::uint8_t>(k & 0xFF);
  }
}

std::vector<std::uint8_t> writeEng(const EngFile& file, const EngKey& key) {
  std::vector<std::uint8_t> bytes = writeEngPlain(file);
  scrambleEng(bytes, key);
  return bytes;
}

}  // namespace kit
