#pragma once
// Data built into the program: the build packs a program's entries into one
// bundle (tools/pack_data.cpp) and links it in with the assembler, so it
// stays in a stripped program too. An entry is found by its type and name.
//
// The bundle, all numbers little-endian:
//
//   offset  size      what
//   0       4         "KDAT"
//   4       4         version, 1
//   8       4         number of entries n
//   12      n * 112   the index, one record per entry:
//     +0      4         type (10: raw data)
//     +4      4         language (1033: English, United States)
//     +8      4         offset of the entry's bytes from the bundle's start
//     +12     4         size of the entry's bytes
//     +16     32        SHA-256 of the entry's bytes
//     +48     64        name, ASCII, ended and padded with zero bytes; a
//                       number is written "#" and its decimal digits
//   then the entries' bytes, each after the index and apart from the others.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace krv::platform {

inline constexpr std::uint32_t kEmbeddedRawData = 10;
inline constexpr std::uint32_t kEmbeddedEnglish = 1033;

// The layout above, for the reader and the packer.
namespace bundle_layout {
inline constexpr std::string_view kMagic = "KDAT";
inline constexpr std::uint32_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::size_t kRecordSize = 112;
inline constexpr std::size_t kDigestAt = 16;
inline constexpr std::size_t kNameAt = 48;
inline constexpr std::size_t kNameSize = 64;
}  // namespace bundle_layout

// A bundle, checked on first use: its index against the bundle's bounds
// (a fault there makes every entry missing), each entry's digest when it is
// first found. For one thread.
class EmbeddedData {
 public:
  explicit EmbeddedData(std::span<const std::uint8_t> bundle) : bundle_(bundle) {}

  // The entry's bytes, or nothing for a missing or damaged entry. Names
  // compare without regard to ASCII case; the first of equal names wins.
  std::optional<std::span<const std::uint8_t>> find(std::uint32_t type, std::string_view name);
  // The entry named "#" and the number's decimal digits.
  std::optional<std::span<const std::uint8_t>> find(std::uint32_t type, std::uint32_t number);

 private:
  struct Entry {
    std::uint32_t type = 0;
    std::string_view name;
    std::span<const std::uint8_t> bytes;
    const std::uint8_t* digest = nullptr;
    enum class Digest : std::uint8_t { Unchecked, Good, Bad } checked = Digest::Unchecked;
  };

  bool readIndex();

  std::span<const std::uint8_t> bundle_;
  std::optional<std::vector<Entry>> entries_;  // empty when the index is damaged
};

// The bundle linked into this program; one without entries when it has none.
EmbeddedData& programData();

}  // namespace krv::platform
