/*
 * Reads the strh and strf records of a stream and walks movi lists for their data chunks.
 * readStreamFormat depends on the type that readStreamHeader set. collectAviChunks keeps a stack
 * of list ranges; each step reads one chunk head in the innermost range and steps past it. It then
 * either pushes a nested LIST's range or files a chunk whose first two characters are digits under
 * that stream.
 */
#include "engine/film/avi_records.h"

#include "engine/formats/format_error.h"

namespace halvex {

void readStreamHeader(ByteView payload, AviStream& stream) {
  // 48 bytes cover the last word read, at offset 44.
  if (payload.size < 48) failFormat("AVI: strh zu kurz");
  stream.type = readFourcc(payload.data);
  stream.handler = readFourcc(payload.data + 4);
  stream.scale = payload.readU32(20);
  stream.rate = payload.readU32(24);
  stream.start = payload.readU32(28);
  stream.length = payload.readU32(32);
  stream.suggestedBufferSize = payload.readU32(36);
  stream.quality = payload.readU32(40);
  stream.sampleSize = payload.readU32(44);
}

void readStreamFormat(ByteView payload, AviStream& stream) {
  // The raw payload is kept for every type, also when no fields are read below.
  stream.format.assign(payload.data, payload.data + payload.size);
  if (stream.type == "vids") {
    if (payload.size < 40) failFormat("AVI: BITMAPINFOHEADER zu kurz");
    stream.pictureWidth = payload.readI32(4);
    stream.pictureHeight = payload.readI32(8);
    stream.bitCount = payload.readU16(14);
    stream.compression = readFourcc(payload.data + 16);
  } else if (stream.type == "auds") {
    if (payload.size < 16) failFormat("AVI: WAVEFORMATEX zu kurz");
    stream.formatTag = payload.readU16(0);
    stream.channels = payload.readU16(2);
    stream.samplesPerSecond = payload.readU32(4);
    stream.bytesPerSecond = payload.readU32(8);
    stream.blockAlign = payload.readU16(12);
    stream.bitsPerSample = payload.readU16(14);
    // A cbSize above 1 at offset 16 means the extra bytes hold the samples-per-block word at 18.
    if (payload.size >= 20 && payload.readU16(16) > 1) stream.samplesPerBlock = payload.readU16(18);
  }
}

void collectAviChunks(const std::uint8_t* file, std::uint64_t begin, std::uint64_t end,
                      std::vector<AviStream>& streams) {
  // The lists being walked, innermost last.
  struct Range {
    std::uint64_t at;
    std::uint64_t end;
    // Padding past an odd end can put at one beyond end, so at ≤ end is tested before the
    // subtraction.
    bool headerFits() const { return at <= end && end - at >= 8; }
  };
  std::vector<Range> open{{begin, end}};
  while (!open.empty()) {
    Range& range = open.back();
    if (!range.headerFits()) {
      open.pop_back();
      continue;
    }
    const std::uint8_t* head = file + range.at;
    const std::uint64_t size = ByteView{head, 8}.readU32(4);
    const std::uint64_t payload = range.at + 8;
    // headerFits guarantees payload ≤ range.end, so this subtraction cannot wrap.
    if (size > range.end - payload) {
      failFormat("AVI: Block '" + readFourcc(head) + "' über das Listenende");
    }
    // Stepping past the chunk before pushing means the outer walk resumes after the nested list
    // once its range is done.
    range.at = payload + size + (size & 1);
    if (isFourcc(head, "LIST")) {
      if (size < 4) continue;  // no list type, nothing inside
      const Range inner{payload + 4, payload + size};
      // A finished outer range is dropped before the push, so the stack holds only ranges that
      // still have chunks.
      if (!range.headerFits()) open.pop_back();  // the list ends with this one
      open.push_back(inner);
    } else if (head[0] >= '0' && head[0] <= '9' && head[1] >= '0' && head[1] <= '9') {
      // e.g. "01wb" gives stream 1; a chunk for a stream not yet read is dropped.
      const std::size_t index = std::size_t(head[0] - '0') * 10 + std::size_t(head[1] - '0');
      if (index < streams.size()) streams[index].chunks.push_back(AviChunk{payload, size});
    }
  }
}

}  // namespace halvex
