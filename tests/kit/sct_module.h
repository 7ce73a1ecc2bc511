#pragma once
// The parts of an SCT script file before they are laid out, and the writer
// that lays them out. The assembler (sct_assembler.h) fills an SctModule from
// text; a test may then change any part of it (one code word, the script
// table, a reference, a header field) before writing, to get a bad file
// that differs from a valid one in exactly that place.
//
// File layout (all words 32-bit little-endian, offsets in bytes):
//   body header   eight words: script count, code offset (0x20), script
//                 table offset, data size, data offset, reference count,
//                 reference table offset, end offset (= body length)
//   code          body offset 0x20 up to the script table; code word n
//                 lies at body offset 0x20 + 4n
//   script table  one word per script: the code word its block starts at
//   data          the data area's bytes
//   references    one word per entry: tag in the top byte (0x40 code
//                 reference, 0xC0 data reference), index in the low 24 bits
// The plain variant is the body alone. The checksummed variant puts one
// word before the body: the sum of all body bytes, wrapping at 32 bits.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Header fields written instead of the computed ones. The parts are laid
// out as computed either way; only the header word changes.
struct SctHeaderOverrides {
  std::optional<std::uint32_t> scriptCount;
  std::optional<std::uint32_t> codeOffset;
  std::optional<std::uint32_t> scriptTableOffset;
  std::optional<std::uint32_t> dataSize;
  std::optional<std::uint32_t> dataOffset;
  std::optional<std::uint32_t> referenceCount;
  std::optional<std::uint32_t> referenceOffset;
  std::optional<std::uint32_t> endOffset;
};

// Reference table tags.
inline constexpr std::uint32_t kSctCodeReference = 0x40000000u;
inline constexpr std::uint32_t kSctDataReference = 0xC0000000u;

struct SctModule {
  std::vector<std::uint32_t> code;        // code words
  std::vector<std::uint32_t> scripts;     // script table: start word of each script
  std::vector<std::uint8_t> data;         // data area
  std::vector<std::uint32_t> references;  // reference table, in file order
  SctHeaderOverrides header;
  bool checksummed = false;
  std::optional<std::uint32_t> checksum;  // the body's byte sum when unset

  // Names from the text. codeLabels: the code word of each labelled
  // statement and of each named script's block. dataLabels: the data word
  // index of each data label. scriptNumbers: the script-table index of each
  // named script (its first entry when it is listed more than once).
  std::map<std::string, std::uint32_t, std::less<>> codeLabels;
  std::map<std::string, std::uint32_t, std::less<>> dataLabels;
  std::map<std::string, std::uint32_t, std::less<>> scriptNumbers;

  // The entries above; throw std::out_of_range naming the missing name.
  std::uint32_t codeLabel(std::string_view name) const;
  std::uint32_t dataLabel(std::string_view name) const;
  std::uint32_t scriptNumber(std::string_view name) const;
};

// The file: header (with the overrides), code, script table, data,
// references; checksummed when the module says so.
std::vector<std::uint8_t> writeSct(const SctModule& module);

// The unsigned 32-bit sum of the bytes, wrapping around.
std::uint32_t sctByteSum(const std::vector<std::uint8_t>& bytes, std::size_t from = 0);

}  // namespace kit
