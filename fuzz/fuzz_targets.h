#pragma once
// One fuzz target per reader. Each takes any bytes, feeds them to its reader
// and returns 0; a fault aborts (see reader_guard.h) or trips a sanitizer.
// The libFuzzer programs and the replay driver of the normal build call the
// same functions.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace halvex {

// rncUnpack on the bytes as given, and once more with the packed data's
// checksum put right, so that the decoder itself is reached.
int fuzzRnc(const std::uint8_t* data, std::size_t size);

// The unpacked bytes of a room file: the section split, then the room with
// its picture.
int fuzzPak(const std::uint8_t* data, std::size_t size);

// The unpacked bytes of a room file: the room sections and the floor data,
// with the queries on them.
int fuzzRoom(const std::uint8_t* data, std::size_t size);

// A RAW file; the same bytes as head, palette and pixels given apart; a
// palette.
int fuzzRaw(const std::uint8_t* data, std::size_t size);

// An SPR index and the decode of every image.
int fuzzSpr(const std::uint8_t* data, std::size_t size);

// A scrambled ENG file.
int fuzzEng(const std::uint8_t* data, std::size_t size);

// Byte 0 picks the font's name (and so its mapping), the rest is its SPR
// set: metrics, a fixed text measured, wrapped and drawn.
int fuzzFont(const std::uint8_t* data, std::size_t size);

// A CHR model.
int fuzzChr(const std::uint8_t* data, std::size_t size);

// An ANM animation, sampled at a few times for every node.
int fuzzAnm(const std::uint8_t* data, std::size_t size);

using FuzzFunction = int (*)(const std::uint8_t*, std::size_t);

struct FuzzTarget {
  std::string_view name;
  FuzzFunction function;
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"rnc", fuzzRnc},   {"pak", fuzzPak},   {"room", fuzzRoom}, {"raw", fuzzRaw}, {"spr", fuzzSpr},
    {"eng", fuzzEng},   {"font", fuzzFont}, {"chr", fuzzChr},   {"anm", fuzzAnm},
};

// The target of that name, or nullptr.
const FuzzTarget* findFuzzTarget(std::string_view name);

// The font names byte 0 of a font input picks from (value mod count).
inline constexpr std::string_view kFuzzFontNames[] = {"font.spr",    "systfont.spr", "smalfont.spr",
                                                      "mapfont.spr", "medfont.spr",  "sysfont2.spr"};

}  // namespace halvex
