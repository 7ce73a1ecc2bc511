#pragma once
// The pieces of the AVI reader: four-character codes, the stream header
// and format records of a strl list, and the walk of a movi list.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/film/avi_file.h"

namespace halvex {

// The four bytes at p as a code of four characters.
inline std::string readFourcc(const std::uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

inline bool isFourcc(const std::uint8_t* p, const char* code) { return std::memcmp(p, code, 4) == 0; }

// "strh": type, handler and the words from offset 20. Fails with
// "AVI: strh zu kurz" below 48 bytes.
void readStreamHeader(ByteView payload, AviStream& stream);

// "strf": keeps the payload and, for "vids" and "auds" streams, reads the
// BITMAPINFOHEADER or WAVEFORMATEX fields.
void readStreamFormat(ByteView payload, AviStream& stream);

// Appends the data chunks found in file[begin, end) to their streams,
// walking nested lists (such as "rec ") in file order. The nesting depth
// costs heap, not stack. A chunk passing the end of its list fails with
// "AVI: Block '<code>' über das Listenende".
void collectAviChunks(const std::uint8_t* file, std::uint64_t begin, std::uint64_t end,
                      std::vector<AviStream>& streams);

}  // namespace halvex
