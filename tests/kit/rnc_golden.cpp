#include "tests/kit/rnc_golden.h"

#include <utility>

// How to read the derivations below.
//
// Bits are numbered in stream order from 0. Bit k sits in 16-bit word k / 16
// at bit k % 16; words are stored little-endian. Multi-bit fields are stored
// low bit first: a 5-bit count 3 is the bit run 1,1,0,0,0.
//
// A code table is a 5-bit symbol count n and n 4-bit code lengths. Codes are
// handed out by increasing length, then increasing symbol, from a running
// value that starts at 0, grows by 1 per code and doubles after each length;
// a code is stored bit-reversed, i.e. its first stream bit is its top bit.
// Every table here has codes of length 1 only, so the first symbol with a
// code gets the bit 0 and the second (if any) the bit 1.
//
// Value encoding: symbol v for values 0 and 1; value x >= 2 is symbol
// v = bit width of x, followed by the v - 1 low bits of x, that is x - 2^(v-1)
// (so 2 is symbol 2 with the extra bit 0, and 3 is symbol 2 with the extra
// bit 1).
//
// Literal bytes follow the word that holds the last bit read before them (the
// word is reserved as soon as its first bit is written); the next word comes
// after the literals.
//
// Head: "RNC", method 1, unpacked size, packed size (big-endian 32-bit each),
// CRC-16/ARC of the unpacked bytes, CRC-16/ARC of the packed bytes
// (big-endian 16-bit each), two spare bytes 0.

namespace kit {
namespace {

std::vector<std::uint8_t> bytesOfRncGolden(const std::string& text) { return {text.begin(), text.end()}; }

RncBlock blockOf(std::vector<RncStep> steps) {
  RncBlock block;
  block.steps = std::move(steps);
  return block;
}

}  // namespace

// "ABC": one block, one step with a literal run of 3, no back-reference.
//
//   bits   field                          value  stream bits
//   0-1    unused                         0      0 0
//   2-6    literal-run table: count       3      1 1 0 0 0
//   7-10     length of symbol 0           0      0 0 0 0
//   11-14    length of symbol 1           0      0 0 0 0
//   15-18    length of symbol 2           1      1 0 0 0   -> symbol 2 = "0"
//   19-23  distance table: count          0      0 0 0 0 0
//   24-28  length table: count            0      0 0 0 0 0
//   29-44  pair count                     1      1, 15 x 0
//   45     literal run 3 = symbol 2       "0"    0
//   46       extra bit of 3 (3 - 2 = 1)   1      1
//
// 47 bits: words 0..2, word 2 holds bits 32-46 and is open when the literals
// come, so "ABC" follows word 2.
//   word 0 (bits 0-15):  bits 2, 3, 15 set  -> 0x800C -> 0C 80
//   word 1 (bits 16-31): bit 29 = word bit 13 -> 0x2000 -> 00 20
//   word 2 (bits 32-47): bit 46 = word bit 14 -> 0x4000 -> 00 40
//   literals: 41 42 43
// Packed data 9 bytes; CRC-16/ARC("ABC") = 0x4521; CRC-16/ARC of the 9
// packed bytes = 0x856E.
RncGolden rncGoldenLiterals() {
  const std::vector<std::uint8_t> file = {
      'R',  'N',  'C',  0x01,              // magic, method 1
      0x00, 0x00, 0x00, 0x03,              // unpacked size 3
      0x00, 0x00, 0x00, 0x09,              // packed size 9
      0x45, 0x21,                          // CRC of "ABC"
      0x85, 0x6E,                          // CRC of the packed bytes
      0x00, 0x00,                          // spare
      0x0C, 0x80, 0x00, 0x20, 0x00, 0x40,  // words 0..2
      0x41, 0x42, 0x43,                    // "ABC"
  };
  return RncGolden{"literals", file, bytesOfRncGolden("ABC"), {blockOf({RncStep{bytesOfRncGolden("ABC"), 0, 0}})}};
}

// "AAAAAA": one block of two steps: literal run 1 ("A") with a back-reference
// of distance 1 and length 5, then an empty literal run.
//   literal runs 1 and 0  -> symbols 1 and 0, table count 2, lengths 1,1:
//                            symbol 0 = "0", symbol 1 = "1"
//   distance 1 = value 0  -> symbol 0, table count 1, length 1: symbol 0 = "0"
//   length 5   = value 3  -> symbol 2 + extra bit 1, table count 3, lengths
//                            0,0,1: symbol 2 = "0"
//
//   bits   field                          value  stream bits
//   0-1    unused                         0      0 0
//   2-6    literal-run table: count       2      0 1 0 0 0
//   7-10     symbol 0 length              1      1 0 0 0
//   11-14    symbol 1 length              1      1 0 0 0
//   15-19  distance table: count          1      1 0 0 0 0
//   20-23    symbol 0 length              1      1 0 0 0
//   24-28  length table: count            3      1 1 0 0 0
//   29-32    symbol 0 length              0      0 0 0 0
//   33-36    symbol 1 length              0      0 0 0 0
//   37-40    symbol 2 length              1      1 0 0 0
//   41-56  pair count                     2      0 1, 14 x 0
//   57     literal run 1 = symbol 1       "1"    1
//          -> "A" follows word 3 (bits 48-63, open since bit 48)
//   58     distance value 0 = symbol 0    "0"    0
//   59     length value 3 = symbol 2      "0"    0
//   60       extra bit (3 - 2 = 1)        1      1
//   61     literal run 0 = symbol 0       "0"    0
//
//   word 0 (bits 0-15):  bits 3, 7, 11, 15          -> 0x8888 -> 88 88
//   word 1 (bits 16-31): bits 20, 24, 25 (4, 8, 9)  -> 0x0310 -> 10 03
//   word 2 (bits 32-47): bits 37, 42 (5, 10)        -> 0x0420 -> 20 04
//   word 3 (bits 48-63): bits 57, 60 (9, 12)        -> 0x1200 -> 00 12
//   literal: 41
// Packed data 9 bytes; CRC-16/ARC("AAAAAA") = 0x5687; packed CRC = 0x5552.
RncGolden rncGoldenRun() {
  const std::vector<std::uint8_t> file = {
      'R',  'N',  'C',  0x01,                          // magic, method 1
      0x00, 0x00, 0x00, 0x06,                          // unpacked size 6
      0x00, 0x00, 0x00, 0x09,                          // packed size 9
      0x56, 0x87,                                      // CRC of "AAAAAA"
      0x55, 0x52,                                      // CRC of the packed bytes
      0x00, 0x00,                                      // spare
      0x88, 0x88, 0x10, 0x03, 0x20, 0x04, 0x00, 0x12,  // words 0..3
      0x41,                                            // "A"
  };
  return RncGolden{"run", file, bytesOfRncGolden("AAAAAA"), {blockOf({RncStep{bytesOfRncGolden("A"), 1, 5}, RncStep{}})}};
}

// "HIHIHI!" in two blocks.
// Block 1: one step, literal run 2 ("HI").
//   literal run 2 = symbol 2 + extra bit 0; table count 3, lengths 0,0,1:
//   symbol 2 = "0". Distance and length tables empty.
// Block 2: two steps: literal run 0 with a back-reference of distance 2 and
// length 4, then literal run 1 ("!").
//   literal runs 0 and 1 -> table count 2, lengths 1,1: "0" and "1"
//   distance 2 = value 1 -> symbol 1; table count 2, lengths 0,1: symbol 1 = "0"
//   length 4 = value 2   -> symbol 2 + extra bit 0; table count 3, lengths
//                           0,0,1: symbol 2 = "0"
//
//   bits    field                         value  stream bits
//   0-1     unused                        0      0 0
//   2-6     block 1 literal-run count     3      1 1 0 0 0
//   7-18      lengths of symbols 0,1,2    0,0,1  0000 0000 1000
//   19-23   distance table: count         0      0 0 0 0 0
//   24-28   length table: count           0      0 0 0 0 0
//   29-44   pair count                    1      1, 15 x 0
//   45      literal run 2 = symbol 2      "0"    0
//   46        extra bit (2 - 2 = 0)       0      0
//           -> "HI" follows word 2 (bits 32-47, open since bit 32)
//   47-51   block 2 literal-run count     2      0 1 0 0 0
//   52-59     lengths of symbols 0,1      1,1    1000 1000
//   60-64   distance table: count         2      0 1 0 0 0
//   65-72     lengths of symbols 0,1      0,1    0000 1000
//   73-77   length table: count           3      1 1 0 0 0
//   78-89     lengths of symbols 0,1,2    0,0,1  0000 0000 1000
//   90-105  pair count                    2      0 1, 14 x 0
//   106     literal run 0 = symbol 0      "0"    0
//   107     distance value 1 = symbol 1   "0"    0
//   108     length value 2 = symbol 2     "0"    0
//   109       extra bit (2 - 2 = 0)       0      0
//   110     literal run 1 = symbol 1      "1"    1
//           -> "!" follows word 6 (bits 96-111, open since bit 96)
//
//   word 0 (bits 0-15):   bits 2, 3, 15                          -> 0x800C -> 0C 80
//   word 1 (bits 16-31):  bit 29 (13)                            -> 0x2000 -> 00 20
//   word 2 (bits 32-47):  none                                   -> 0x0000 -> 00 00
//   literals: 48 49
//   word 3 (bits 48-63):  bits 48, 52, 56, 61 (0, 4, 8, 13)      -> 0x2111 -> 11 21
//   word 4 (bits 64-79):  bits 69, 73, 74 (5, 9, 10)             -> 0x0620 -> 20 06
//   word 5 (bits 80-95):  bits 86, 91 (6, 11)                    -> 0x0840 -> 40 08
//   word 6 (bits 96-111): bit 110 (14)                           -> 0x4000 -> 00 40
//   literal: 21
// Packed data 17 bytes; CRC-16/ARC("HIHIHI!") = 0x9147; packed CRC = 0x4EF8.
// Bit 47, the last bit of word 2, is read after "HI": the bits left over in
// the buffer stay in use across the literals and the block boundary.
RncGolden rncGoldenTwoBlocks() {
  const std::vector<std::uint8_t> file = {
      'R',  'N',  'C',  0x01,                          // magic, method 1
      0x00, 0x00, 0x00, 0x07,                          // unpacked size 7
      0x00, 0x00, 0x00, 0x11,                          // packed size 17
      0x91, 0x47,                                      // CRC of "HIHIHI!"
      0x4E, 0xF8,                                      // CRC of the packed bytes
      0x00, 0x00,                                      // spare
      0x0C, 0x80, 0x00, 0x20, 0x00, 0x00,              // words 0..2
      0x48, 0x49,                                      // "HI"
      0x11, 0x21, 0x20, 0x06, 0x40, 0x08, 0x00, 0x40,  // words 3..6
      0x21,                                            // "!"
  };
  return RncGolden{"two_blocks", file, bytesOfRncGolden("HIHIHI!"),
                   {blockOf({RncStep{bytesOfRncGolden("HI"), 0, 0}}),
                    blockOf({RncStep{{}, 2, 4}, RncStep{bytesOfRncGolden("!"), 0, 0}})}};
}

std::vector<RncGolden> rncGoldens() { return {rncGoldenLiterals(), rncGoldenRun(), rncGoldenTwoBlocks()}; }

}  // namespace kit
