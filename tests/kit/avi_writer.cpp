/*
 * Builds RIFF files in memory. appendPiece writes trees of chunks and lists depth first and
 * patches each size word after the contents. AviWriter assembles the hdrl list, the movi list and
 * the idx1 index into an "AVI " form, followed by one "AVIX" form per continuation. The index
 * offsets and the default frame and stream counts are recomputed from whatever movi and streams
 * hold.
 */
#include "tests/kit/avi_writer.h"

#include <stdexcept>
#include <utility>

#include "tests/kit/byte_out.h"
#include "tests/kit/byte_writer.h"

namespace kit {

namespace {

// Four bytes of the code, zero bytes after a shorter one.
void appendCode(Bytes& out, const std::string& code) {
  if (code.size() > 4) throw std::invalid_argument("code longer than four characters: " + code);
  // A longer code throws rather than shifting every later field; shorter codes, such as an empty
  // handler, are filled with zero bytes.
  for (std::size_t i = 0; i < 4; ++i) out.push_back(i < code.size() ? static_cast<std::uint8_t>(code[i]) : 0);
}

bool isList(const RiffPiece& piece) { return !piece.listType.empty(); }

void appendPiece(Bytes& out, const RiffPiece& piece) {
  appendCode(out, piece.code);
  const std::size_t sizeAt = out.size();
  appendU32Le(out, 0);
  const std::size_t start = out.size();
  if (isList(piece)) {
    appendCode(out, piece.listType);
    for (const RiffPiece& inner : piece.pieces) appendPiece(out, inner);
  } else {
    out.insert(out.end(), piece.contents.begin(), piece.contents.end());
  }
  const std::size_t size = out.size() - start;
  // The size word counts the contents without the pad byte. A given sizeWord replaces only the
  // written number; the bytes keep their true layout.
  putU32(out, sizeAt, piece.sizeWord.value_or(static_cast<std::uint32_t>(size)));
  if (size % 2 == 1) out.push_back(0);
}

// The size of a piece's contents (a list's type word and pieces).
std::size_t payloadBytes(const RiffPiece& piece);

// The whole size of a piece in the file, pad byte included.
std::size_t pieceBytes(const RiffPiece& piece) {
  const std::size_t payload = payloadBytes(piece);
  // This is the code and size header plus the payload and its pad: a 5-byte chunk takes 8 + 5 + 1
  // = 14 bytes.
  return 8 + payload + payload % 2;
}

std::size_t payloadBytes(const RiffPiece& piece) {
  if (!isList(piece)) return piece.contents.size();
  // A list's payload starts with its four-byte type word. True sizes are used here, and any
  // sizeWord is ignored.
  std::size_t size = 4;
  for (const RiffPiece& inner : piece.pieces) size += pieceBytes(inner);
  return size;
}

// idx1 entries of the pieces, which start at offset (from the movi list's
// type word): code, flags (0x10 key frame, 0x01 a list), offset, size.
void appendIndexEntries(ByteWriter& out, const std::vector<RiffPiece>& pieces, std::size_t offset) {
  for (const RiffPiece& piece : pieces) {
    Bytes code;
    appendCode(code, isList(piece) ? piece.listType : piece.code);
    // Lists are indexed under their list type with flag 0x01, and every other chunk with 0x10. The
    // size is the payload without header or pad.
    out.bytes(code).u32(isList(piece) ? 0x01 : 0x10).u32(static_cast<std::uint32_t>(offset));
    out.u32(static_cast<std::uint32_t>(payloadBytes(piece)));
    // Inner pieces start 12 bytes past the list's offset, after its code, size word and type word.
    if (isList(piece)) appendIndexEntries(out, piece.pieces, offset + 12);
    offset += pieceBytes(piece);
  }
}

std::uint32_t countChunks(const std::vector<RiffPiece>& pieces, const std::string& prefix) {
  std::uint32_t count = 0;
  for (const RiffPiece& piece : pieces) {
    if (isList(piece)) {
      count += countChunks(piece.pieces, prefix);
    } else if (piece.code.compare(0, 2, prefix) == 0) {
      ++count;
    }
  }
  return count;
}

}  // namespace

RiffPiece riffChunk(const std::string& code, Bytes contents) {
  RiffPiece piece;
  piece.code = code;
  piece.contents = std::move(contents);
  return piece;
}

RiffPiece riffList(const std::string& listType, std::vector<RiffPiece> pieces) {
  RiffPiece piece;
  piece.code = "LIST";
  piece.listType = listType;
  piece.pieces = std::move(pieces);
  return piece;
}

Bytes riffForm(const std::string& formType, const std::vector<RiffPiece>& pieces,
               std::optional<std::uint32_t> sizeWord) {
  Bytes out;
  appendCode(out, "RIFF");
  appendU32Le(out, 0);
  appendCode(out, formType);
  for (const RiffPiece& piece : pieces) appendPiece(out, piece);
  // By default the size covers everything after the size word: the form type and all pieces with
  // their pads.
  putU32(out, 4, sizeWord.value_or(static_cast<std::uint32_t>(out.size() - 8)));
  return out;
}

Bytes strhContents(const AviStreamHeader& header) {
  Bytes out;
  appendCode(out, header.type);
  appendCode(out, header.handler);
  ByteWriter words(std::move(out));
  words.u32(header.flags).u16(header.priority).u16(header.language).u32(header.initialFrames);
  words.u32(header.scale).u32(header.rate).u32(header.start).u32(header.length);
  words.u32(header.suggestedBufferSize).u32(header.quality).u32(header.sampleSize);
  // The signed rectangle is written as its 16-bit two's-complement pattern, which brings the
  // header to 56 bytes.
  for (std::int16_t side : header.frame) words.u16(static_cast<std::uint16_t>(side));
  return words.take();
}

Bytes bitmapInfoContents(const BitmapInfo& info) {
  ByteWriter out;
  // 40 is the BITMAPINFOHEADER size. The four zero words after imageSize are the resolution and
  // colour-count fields.
  out.u32(40).i32(info.width).i32(info.height).u16(info.planes).u16(info.bitCount);
  Bytes code;
  appendCode(code, info.compression);
  out.bytes(code).u32(info.imageSize).u32(0).u32(0).u32(0).u32(0);
  return out.take();
}

AviStreamSpec aviVideoStream(std::int32_t width, std::int32_t height, const std::string& compression,
                             const std::string& handler, std::uint32_t framesPerSecond) {
  AviStreamSpec spec;
  spec.header.type = "vids";
  spec.header.handler = handler;
  spec.header.scale = 1;
  spec.header.rate = framesPerSecond;
  spec.header.frame[2] = static_cast<std::int16_t>(width);
  spec.header.frame[3] = static_cast<std::int16_t>(height);
  BitmapInfo info;
  info.width = width;
  info.height = height;
  info.compression = compression;
  // The size is three bytes per pixel, computed in 64 bits before truncation: 320 x 240 gives
  // 230400.
  info.imageSize = static_cast<std::uint32_t>(std::int64_t{width} * height * 3);
  spec.format = bitmapInfoContents(info);
  return spec;
}

AviStreamSpec aviSoundStream(const WavFormat& format) {
  AviStreamSpec spec;
  spec.header.type = "auds";
  spec.header.handler = "";
  // rate / scale is the block rate. For 16-bit stereo at 22050 Hz, blockAlign is 4 and
  // bytesPerSecond is 88200, giving 22050 blocks a second.
  spec.header.scale = format.blockAlign;
  spec.header.rate = format.bytesPerSecond;
  spec.header.sampleSize = format.blockAlign;
  spec.format = fmtChunk(format).contents;
  return spec;
}

std::string aviChunkCode(int stream, const std::string& letters) {
  if (stream < 0 || stream > 99) throw std::invalid_argument("stream number beyond two digits");
  return std::string{static_cast<char>('0' + stream / 10), static_cast<char>('0' + stream % 10)} + letters;
}

AviWriter& AviWriter::chunk(int stream, const std::string& letters, Bytes data) {
  movi.push_back(riffChunk(aviChunkCode(stream, letters), std::move(data)));
  return *this;
}

AviWriter& AviWriter::continuationChunk(std::size_t continuation, int stream, const std::string& letters,
                                        Bytes data) {
  // Asking for a later continuation also creates every earlier one, empty: continuation 2 on an
  // empty writer makes three AVIX forms.
  if (continuations.size() <= continuation) continuations.resize(continuation + 1);
  continuations[continuation].push_back(riffChunk(aviChunkCode(stream, letters), std::move(data)));
  return *this;
}

RiffPiece AviWriter::headerList() const {
  ByteWriter avih;
  avih.u32(header.microsecondsPerFrame).u32(header.maxBytesPerSecond).u32(header.paddingGranularity);
  // Without a given total, the frame count is the number of stream 00 chunks in the first movi
  // list only; continuations are not counted.
  avih.u32(header.flags).u32(header.totalFrames.value_or(countChunks(movi, "00"))).u32(header.initialFrames);
  avih.u32(header.streamCount.value_or(static_cast<std::uint32_t>(streams.size())));
  avih.u32(header.suggestedBufferSize).u32(header.width).u32(header.height).u32(0).u32(0).u32(0).u32(0);
  std::vector<RiffPiece> pieces{riffChunk("avih", avih.take())};
  for (const AviStreamSpec& stream : streams) {
    pieces.push_back(riffList("strl", {riffChunk("strh", strhContents(stream.header)), riffChunk("strf", stream.format)}));
  }
  return riffList("hdrl", std::move(pieces));
}

RiffPiece AviWriter::moviList() const { return riffList("movi", movi); }

RiffPiece AviWriter::indexChunk() const {
  ByteWriter entries;
  // Offset 4 places the first movi piece right after the movi list's type word, which is the
  // origin appendIndexEntries counts from.
  appendIndexEntries(entries, movi, 4);
  return riffChunk("idx1", entries.take());
}

std::vector<RiffPiece> AviWriter::pieces() const {
  std::vector<RiffPiece> result;
  if (moviBeforeHeaders) result.push_back(moviList());
  result.push_back(headerList());
  if (!moviBeforeHeaders) result.push_back(moviList());
  if (index) result.push_back(indexChunk());
  return result;
}

Bytes AviWriter::bytes() const {
  Bytes out = riffForm("AVI ", pieces(), riffSize);
  for (const std::vector<RiffPiece>& continuation : continuations) {
    // Each AVIX form gets its own computed size; riffSize applies only to the first form.
    const Bytes more = riffForm("AVIX", {riffList("movi", continuation)});
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

}  // namespace kit
