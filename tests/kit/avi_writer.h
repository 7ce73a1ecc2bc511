#pragma once
// AVI files (RIFF "AVI ") from their documented layout: a "hdrl" list with
// the 56-byte main header "avih" and one "strl" list per stream ("strh" of
// 56 bytes, "strf" with a BITMAPINFOHEADER or WAVEFORMATEX), a "movi" list
// of data chunks "NNxx" (NN the stream number) and "rec " lists, an "idx1"
// index of 16-byte entries, and OpenDML continuation files "RIFF" "AVIX"
// with further movi lists. Every chunk is a four-character code, a
// little-endian size word, the contents and a pad byte after an odd size.
// Tests choose every field, so damaged files are as easy to write as good
// ones.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/kit/wav_writer.h"

namespace kit {

using Bytes = std::vector<std::uint8_t>;

// A chunk (code, contents) or a list (code "LIST", list type, pieces).
struct RiffPiece {
  std::string code;
  Bytes contents;
  std::string listType;  // empty for a chunk
  std::vector<RiffPiece> pieces;
  std::optional<std::uint32_t> sizeWord;  // written instead of the true size
};

RiffPiece riffChunk(const std::string& code, Bytes contents);
RiffPiece riffList(const std::string& listType, std::vector<RiffPiece> pieces);

// "RIFF", its size (of what follows the size word unless given), the form
// type and the pieces.
Bytes riffForm(const std::string& formType, const std::vector<RiffPiece>& pieces,
               std::optional<std::uint32_t> sizeWord = std::nullopt);

// The ten words of "avih"; the writer fills the stream count and the total
// frames from its streams when they are not given.
struct AviMainHeader {
  std::uint32_t microsecondsPerFrame = 100000;
  std::uint32_t maxBytesPerSecond = 0;
  std::uint32_t paddingGranularity = 0;
  std::uint32_t flags = 0x10;  // has an index
  std::optional<std::uint32_t> totalFrames;
  std::uint32_t initialFrames = 0;
  std::optional<std::uint32_t> streamCount;
  std::uint32_t suggestedBufferSize = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

struct AviStreamHeader {
  std::string type = "vids";
  std::string handler;  // empty: four zero bytes
  std::uint32_t flags = 0;
  std::uint16_t priority = 0;
  std::uint16_t language = 0;
  std::uint32_t initialFrames = 0;
  std::uint32_t scale = 1;
  std::uint32_t rate = 10;
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  std::uint32_t suggestedBufferSize = 0;
  std::uint32_t quality = 0xFFFFFFFF;
  std::uint32_t sampleSize = 0;
  std::int16_t frame[4] = {0, 0, 0, 0};  // left, top, right, bottom
};

Bytes strhContents(const AviStreamHeader& header);

struct BitmapInfo {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::string compression = "MJPG";
  std::uint32_t imageSize = 0;
};

Bytes bitmapInfoContents(const BitmapInfo& info);

struct AviStreamSpec {
  AviStreamHeader header;
  Bytes format;  // the "strf" contents
};

// A video stream of the picture size with the compression code and handler.
AviStreamSpec aviVideoStream(std::int32_t width, std::int32_t height, const std::string& compression,
                             const std::string& handler, std::uint32_t framesPerSecond = 10);
// A sound stream of the WAVEFORMATEX that wav_writer.h writes as "fmt ".
AviStreamSpec aviSoundStream(const WavFormat& format);

// The code of a data chunk of stream n: two digits and the letters.
std::string aviChunkCode(int stream, const std::string& letters);

class AviWriter {
 public:
  AviMainHeader header;
  std::vector<AviStreamSpec> streams;
  std::vector<RiffPiece> movi;  // the pieces of the first movi list
  // One AVIX file each after the first RIFF, holding a movi list of these.
  std::vector<std::vector<RiffPiece>> continuations;
  bool moviBeforeHeaders = false;
  bool index = true;  // an idx1 after the movi list
  std::optional<std::uint32_t> riffSize;

  // Appends a data chunk of the stream to movi, or to the given
  // continuation.
  AviWriter& chunk(int stream, const std::string& letters, Bytes data);
  AviWriter& continuationChunk(std::size_t continuation, int stream, const std::string& letters, Bytes data);

  // The hdrl list, the movi list, the index: the first RIFF's pieces.
  RiffPiece headerList() const;
  RiffPiece moviList() const;
  RiffPiece indexChunk() const;
  std::vector<RiffPiece> pieces() const;

  Bytes bytes() const;
};

}  // namespace kit
