/*
 * Parses a RIFF AVI file into an AviFile. The top-level chunks of the first RIFF are walked: hdrl
 * lists give the main header and one AviStream per strl list, and movi lists go to
 * collectAviChunks, which appends data chunks to the streams read so far. The AVIX RIFFs that
 * follow are then walked for further movi lists. The presence of avih and movi and the stream
 * count are checked only once the whole walk is done.
 */
#include "engine/film/avi_file.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/byte_view.h"
#include "engine/film/avi_records.h"
#include "engine/formats/format_error.h"
#include "engine/formats/wav_file.h"

namespace halvex {

namespace {

// Code, size word and form type.
constexpr std::uint64_t kRiffHead = 12;

std::uint32_t wordAt(const std::uint8_t* p) { return ByteView{p, 4}.readU32(0); }

// Calls visit(code pointer, payload) for each sub-chunk of a list's payload
// (after its type); a sub-chunk passing the list's end throws the byte
// view's sub error.
template <typename Visit>
void forEachSubChunk(ByteView list, Visit visit) {
  // Starts after the 4-byte list type; a trailing piece too short for a chunk head ends the walk
  // without error.
  for (std::uint64_t at = 4; list.fits(at, kRiffChunkHead);) {
    const std::uint32_t size = list.readU32(at + 4);
    visit(list.data + at, list.sub(at + kRiffChunkHead, size));
    // Odd payloads are padded to even length: after a 5-byte payload the next head is 8 + 5 + 1 =
    // 14 bytes on.
    at += kRiffChunkHead + size + (size & 1u);
  }
}

bool isList(const std::uint8_t* code, ByteView payload, const char* type) {
  // The size test comes first, so a LIST too short for its type is no list of any type.
  return isFourcc(code, "LIST") && payload.size >= 4 && isFourcc(payload.data, type);
}

void readMainHeader(ByteView payload, AviFile& file) {
  // The payload's first ten words; one under 40 bytes makes readU32 throw.
  std::uint32_t* const words[] = {&file.microsecondsPerFrame, &file.maxBytesPerSecond, &file.paddingGranularity,
                                  &file.flags,                &file.totalFrames,       &file.initialFrames,
                                  &file.streamCount,          &file.suggestedBufferSize, &file.width,
                                  &file.height};
  std::uint64_t offset = 0;
  for (std::uint32_t* word : words) {
    *word = payload.readU32(offset);
    offset += 4;
  }
}

AviStream readStreamList(ByteView list) {
  AviStream stream;
  // strf is decoded by the type strh sets, so a strf before its strh keeps only the raw payload.
  forEachSubChunk(list, [&](const std::uint8_t* code, ByteView payload) {
    if (isFourcc(code, "strh")) {
      readStreamHeader(payload, stream);
    } else if (isFourcc(code, "strf")) {
      readStreamFormat(payload, stream);
    }
  });
  return stream;
}

// Returns true when the list held an "avih".
bool readHeaderList(ByteView list, AviFile& file) {
  bool mainHeader = false;
  forEachSubChunk(list, [&](const std::uint8_t* code, ByteView payload) {
    if (isFourcc(code, "avih")) {
      readMainHeader(payload, file);
      mainHeader = true;
    } else if (isList(code, payload, "strl")) {
      // Streams get their index from this order, which is the NN of their data chunks.
      file.streams.push_back(readStreamList(payload));
    }
  });
  return mainHeader;
}

// Calls visit(code pointer, payload offset, payload) for each chunk of
// bytes[begin, end); a chunk passing end fails with overrun(code pointer).
template <typename Overrun, typename Visit>
void forEachChunk(const std::uint8_t* bytes, std::uint64_t begin, std::uint64_t end, Overrun overrun, Visit visit) {
  for (std::uint64_t at = begin; at + kRiffChunkHead <= end;) {
    const std::uint32_t size = wordAt(bytes + at + 4);
    const std::uint64_t payload = at + kRiffChunkHead;
    // Compared against the room left instead of adding to payload, so a huge size word cannot
    // wrap.
    if (size > end - payload) failFormat(overrun(bytes + at));
    visit(bytes + at, payload, ByteView{bytes + payload, size});
    at = payload + size + (size & 1u);
  }
}

// The movi lists of the "AVIX" files that follow the first RIFF, which
// ends at riffEnd.
void readContinuations(const std::uint8_t* bytes, std::uint64_t fileSize, std::uint64_t riffEnd, AviFile& file) {
  // The next RIFF starts at the even offset after the last one; a full 12-byte head must remain,
  // and the first piece that is not RIFF AVIX ends the loop.
  for (std::uint64_t start = riffEnd + (riffEnd & 1); start <= fileSize && fileSize - start >= kRiffHead;) {
    const std::uint8_t* riff = bytes + start;
    if (!isFourcc(riff, "RIFF") || !isFourcc(riff + 8, "AVIX")) return;
    // A size word beyond the file is cut to the file's end instead of failing.
    const std::uint64_t end = std::min<std::uint64_t>(start + kRiffChunkHead + wordAt(riff + 4), fileSize);
    forEachChunk(
        bytes, start + kRiffHead, end, [](const std::uint8_t*) { return std::string("AVI: AVIX-Block über das Dateiende"); },
        [&](const std::uint8_t* code, std::uint64_t payload, ByteView contents) {
          if (isList(code, contents, "movi")) {
            // payload + 4 skips the movi list type.
            collectAviChunks(bytes, payload + 4, payload + contents.size, file.streams);
          }
        });
    // fileSize - start ≥ 12 makes end ≥ start + 8, so the loop always moves forward.
    start = end + (end & 1);
  }
}

}  // namespace

// e.g. rate 30000 and scale 1001 give about 29.97.
double AviStream::framesPerSecond() const { return scale == 0 ? 0.0 : double(rate) / double(scale); }

AviFile parseAvi(const std::uint8_t* bytes, std::size_t size) {
  const std::uint64_t fileSize = size;
  // The size test comes first, so the code reads never pass the end of a file under 12 bytes.
  if (fileSize < kRiffHead || !isFourcc(bytes, "RIFF") || !isFourcc(bytes + 8, "AVI ")) {
    failFormat("AVI: keine RIFF-AVI-Datei");
  }
  // The size word counts from after the 8-byte head and is cut to the file size.
  const std::uint64_t riffEnd = std::min<std::uint64_t>(kRiffChunkHead + wordAt(bytes + 4), fileSize);

  AviFile file;
  bool mainHeader = false;
  bool movi = false;
  forEachChunk(
      bytes, kRiffHead, riffEnd,
      [](const std::uint8_t* code) { return "AVI: Block '" + readFourcc(code) + "' über das Dateiende"; },
      [&](const std::uint8_t* code, std::uint64_t payload, ByteView contents) {
        if (isList(code, contents, "hdrl")) {
          // Once any hdrl held an avih, mainHeader stays true; a later avih overwrites the words.
          mainHeader = readHeaderList(contents, file) || mainHeader;
        } else if (isList(code, contents, "movi")) {
          collectAviChunks(bytes, payload + 4, payload + contents.size, file.streams);
          movi = true;
        }
      });
  // Runs after the first RIFF, so its chunks join the streams of the hdrl read there.
  readContinuations(bytes, fileSize, riffEnd, file);

  if (!mainHeader) failFormat("AVI: avih fehlt");
  if (!movi) failFormat("AVI: movi fehlt");
  // streams counts the strl lists read; streamCount is what avih states.
  if (file.streams.size() != file.streamCount) failFormat("AVI: Stromzahl passt nicht zu avih");
  return file;
}

}  // namespace halvex
