/*
 * Checks parseAvi on files built with the test kit's AVI writer and RIFF pieces, as well as on
 * ffmpeg fixtures. Each parse case either names the message the parse must throw or lists, per
 * stream, the data of every chunk, compared through chunkData. Damaged files come from setting a
 * piece's size word, cutting a piece's contents, or removing pieces before riffForm rebuilds the
 * file. Further tests read every header and stream field, walk about a megabyte of nested lists,
 * and match the fixtures' frames against ffmpeg's own images.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/film/avi_file.h"
#include "tests/film/avi_test_support.h"
#include "tests/kit/avi_writer.h"
#include "tests/kit/byte_writer.h"
#include "tests/kit/wav_writer.h"

namespace halvex {
namespace {

using test::Bytes;
using test::bytesOf;

// A 64 × 48 MJPEG video stream and a stereo IMA ADPCM sound stream.
kit::AviWriter twoStreams() {
  // The main header is 64 × 48; stream 0 is MJPG video and stream 1 is stereo IMA ADPCM at 22050
  // Hz with block align 1024.
  kit::AviWriter avi;
  avi.header.width = 64;
  avi.header.height = 48;
  avi.streams.push_back(kit::aviVideoStream(64, 48, "MJPG", "mjpg"));
  avi.streams.push_back(kit::aviSoundStream(kit::imaFormat(2, 22050, 1024)));
  return avi;
}

// The file with a piece of the hdrl list changed (0 avih, 1 and 2 the strl
// lists).
Bytes withHeaderPiece(const kit::AviWriter& avi, std::size_t piece, const std::function<void(kit::RiffPiece&)>& change) {
  // pieces[0] is the hdrl list; at() throws if the piece index is out of range; the change is made
  // before the form is rebuilt.
  std::vector<kit::RiffPiece> pieces = avi.pieces();
  change(pieces[0].pieces.at(piece));
  return kit::riffForm("AVI ", pieces);
}

// The main RIFF ends one byte before its last chunk's pad byte, so an odd
// end is rounded up before the AVIX files that follow.
Bytes oddRiffWithContinuations() {
  kit::AviWriter avi = twoStreams();
  avi.chunk(0, "dc", bytesOf("a"));
  std::vector<kit::RiffPiece> pieces = avi.pieces();
  // JUNK of 3 bytes is odd, so a pad byte follows it.
  pieces.push_back(kit::riffChunk("JUNK", bytesOf("xyz")));
  Bytes file = kit::riffForm("AVI ", pieces);
  // The RIFF size word at offset 4 is set to the file size minus the 8-byte head minus 1, so the
  // form ends just before JUNK's pad byte; the parser must round that end up to find the AVIX
  // forms.
  kit::putU32(file, 4, static_cast<std::uint32_t>(file.size() - 9));
  // The two AVIX forms add "b" and "e" to stream 0 and "cd" to stream 1.
  for (const auto& movi : {std::vector<kit::RiffPiece>{kit::riffChunk("00dc", bytesOf("b")),
                                                       kit::riffChunk("01wb", bytesOf("cd"))},
                           std::vector<kit::RiffPiece>{kit::riffChunk("00dc", bytesOf("e"))}}) {
    const Bytes more = kit::riffForm("AVIX", {kit::riffList("movi", movi)});
    file.insert(file.end(), more.begin(), more.end());
  }
  return file;
}

struct ParseCase {
  std::string name;
  Bytes file;
  std::string error;                             // empty: the file is read
  // Unused when error is set.
  std::vector<std::vector<std::string>> chunks;  // per stream, the data of each chunk
};

std::vector<ParseCase> parseCases() {
  std::vector<ParseCase> cases;
  {
    kit::AviWriter avi = twoStreams();
    avi.chunk(0, "dc", bytesOf("a")).chunk(1, "wb", bytesOf("bcd"));
    // Chunks inside a rec list count like chunks directly in movi.
    avi.movi.push_back(kit::riffList("rec ", {kit::riffChunk("00dc", bytesOf("ef")), kit::riffChunk("01wb", bytesOf("g"))}));
    // An empty chunk is kept as an empty entry; "db" is accepted as well as "dc".
    avi.chunk(0, "dc", {}).chunk(0, "db", bytesOf("hij"));
    cases.push_back({"rec lists, odd sizes with pad bytes, an empty chunk", avi.bytes(), "",
                     {{"a", "ef", "", "hij"}, {"bcd", "g"}}});
    // With movi before hdrl the streams are known, but movi yields no chunks.
    avi.moviBeforeHeaders = true;
    cases.push_back({"movi before hdrl: no chunks", avi.bytes(), "", {{}, {}}});
  }
  {
    kit::AviWriter avi = twoStreams();
    avi.streams.pop_back();
    avi.chunk(0, "dc", bytesOf("a")).chunk(1, "wb", bytesOf("b")).chunk(0, "wb", bytesOf("c"));
    avi.chunk(0, "??", bytesOf("d"));
    avi.movi.push_back(kit::riffChunk("ix00", bytesOf("e")));
    avi.movi.push_back(kit::riffChunk("0xdc", bytesOf("f")));
    avi.movi.push_back(kit::riffChunk("JUNK", bytesOf("g")));
    cases.push_back({"a chunk of a missing stream; 00 with any letters", avi.bytes(), "", {{"a", "c", "d"}}});
  }
  {
    kit::AviWriter avi = twoStreams();
    avi.chunk(0, "dc", bytesOf("a"));
    // A RIFF size past the file's end is read only up to the file's end.
    avi.riffSize = 0xFFFFFFF0;
    cases.push_back({"RIFF size beyond the file", avi.bytes(), "", {{"a"}, {}}});
    // Size 4 covers only the form type, so no avih is found.
    avi.riffSize = 4;
    cases.push_back({"RIFF size 4: nothing inside", avi.bytes(), "AVI: avih fehlt", {}});
  }
  cases.push_back({"AVIX continuations after an odd RIFF end", oddRiffWithContinuations(), "", {{"a", "b", "e"}, {"cd"}}});

  const kit::AviWriter avi = twoStreams();
  Bytes cut = avi.bytes();
  // Shorter than the 12-byte RIFF head.
  cut.resize(11);
  cases.push_back({"11 bytes", cut, "AVI: keine RIFF-AVI-Datei", {}});
  Bytes rifx = avi.bytes();
  // Turns "RIFF" into "RIFX".
  rifx[3] = 'X';
  cases.push_back({"RIFX", rifx, "AVI: keine RIFF-AVI-Datei", {}});
  cases.push_back({"a WAVE file", kit::riffForm("WAVE", avi.pieces()), "AVI: keine RIFF-AVI-Datei", {}});
  {
    std::vector<kit::RiffPiece> pieces = avi.pieces();
    pieces.push_back(kit::riffChunk("JUNK", bytesOf("1234")));
    // The size word claims 5 bytes where 4 follow, so the chunk reaches past the file.
    pieces.back().sizeWord = 5;
    cases.push_back({"a chunk beyond the RIFF end", kit::riffForm("AVI ", pieces), "AVI: Block 'JUNK' über das Dateiende", {}});
  }
  cases.push_back({"a sub-chunk beyond the hdrl list",
                   withHeaderPiece(avi, 2, [](kit::RiffPiece& p) { p.sizeWord = 4000; }),
                   "ByteView::sub außerhalb des Bereichs", {}});
  cases.push_back({"avih of 36 bytes", withHeaderPiece(avi, 0, [](kit::RiffPiece& p) { p.contents.resize(36); }),
                   "ByteView::read außerhalb des Bereichs", {}});
  cases.push_back({"strh of 47 bytes",
                   withHeaderPiece(avi, 1, [](kit::RiffPiece& p) { p.pieces[0].contents.resize(47); }),
                   "AVI: strh zu kurz", {}});
  cases.push_back({"BITMAPINFOHEADER of 39 bytes",
                   withHeaderPiece(avi, 1, [](kit::RiffPiece& p) { p.pieces[1].contents.resize(39); }),
                   "AVI: BITMAPINFOHEADER zu kurz", {}});
  // 16 bytes, plain WAVEFORMAT, are still read (see stream 2 in HeaderAndStreamRecords); 15 are
  // refused.
  cases.push_back({"WAVEFORMATEX of 15 bytes",
                   withHeaderPiece(avi, 2, [](kit::RiffPiece& p) { p.pieces[1].contents.resize(15); }),
                   "AVI: WAVEFORMATEX zu kurz", {}});
  {
    kit::AviWriter damaged = avi;
    // chunk() returns the writer; the last movi chunk claims 3 bytes where 2 follow, reaching past
    // the movi list.
    damaged.chunk(0, "dc", bytesOf("ab")).movi.back().sizeWord = 3;
    cases.push_back({"a chunk beyond its movi list", damaged.bytes(), "AVI: Block '00dc' über das Listenende", {}});
    // Restores that chunk's written size, so only the rec list's chunk is damaged.
    damaged.movi.back().sizeWord.reset();
    damaged.movi.push_back(kit::riffList("rec ", {kit::riffChunk("01wb", bytesOf("ab"))}));
    damaged.movi.back().pieces[0].sizeWord = 100;
    cases.push_back({"a chunk beyond its rec list", damaged.bytes(), "AVI: Block '01wb' über das Listenende", {}});
  }
  {
    Bytes file = avi.bytes();
    const Bytes more = kit::riffForm("AVIX", {kit::riffList("movi", {kit::riffChunk("00dc", bytesOf("a"))})});
    file.insert(file.end(), more.begin(), more.end());
    // The AVIX form starts at file.size() − more.size(); after its 12-byte RIFF head and the 4
    // bytes of "LIST", the list's size word sits at +16.
    kit::putU32(file, file.size() - more.size() + 16, 1000);  // the movi list's size
    cases.push_back({"a chunk beyond its AVIX file", file, "AVI: AVIX-Block über das Dateiende", {}});
  }
  {
    std::vector<kit::RiffPiece> pieces = avi.pieces();
    // pieces[0] is hdrl, and its first piece is avih.
    pieces[0].pieces.erase(pieces[0].pieces.begin());
    cases.push_back({"no avih", kit::riffForm("AVI ", pieces), "AVI: avih fehlt", {}});
    // Without movi too, the missing avih is still what is reported.
    pieces.erase(pieces.begin() + 1);
    cases.push_back({"neither avih nor movi", kit::riffForm("AVI ", pieces), "AVI: avih fehlt", {}});
  }
  {
    std::vector<kit::RiffPiece> pieces = avi.pieces();
    pieces.erase(pieces.begin() + 1);
    cases.push_back({"no movi", kit::riffForm("AVI ", pieces), "AVI: movi fehlt", {}});
    kit::AviWriter counted = avi;
    // avih claims 3 streams while only 2 strl lists follow.
    counted.header.streamCount = 3;
    cases.push_back({"stream count 3 for 2 streams", counted.bytes(), "AVI: Stromzahl passt nicht zu avih", {}});
  }
  return cases;
}

TEST(ParseAvi, ChunksAndRefusalsOfWriterMadeFiles) {
  for (const ParseCase& c : parseCases()) {
    SCOPED_TRACE(c.name);
    if (!c.error.empty()) {
      // A failing case only checks the message; nothing of the file is inspected.
      EXPECT_EQ(test::thrownMessage([&] { parseAvi(c.file.data(), c.file.size()); }), c.error);
      continue;
    }
    const AviFile avi = parseAvi(c.file.data(), c.file.size());
    ASSERT_EQ(avi.streams.size(), c.chunks.size());
    for (std::size_t s = 0; s < c.chunks.size(); ++s) {
      std::vector<std::string> found;
      for (const AviChunk& chunk : avi.streams[s].chunks) {
        const Bytes data = test::chunkData(c.file, chunk);
        found.emplace_back(data.begin(), data.end());
      }
      EXPECT_EQ(found, c.chunks[s]) << "stream " << s;
    }
  }
}

TEST(ParseAvi, HeaderAndStreamRecords) {
  kit::AviWriter writer;
  writer.header.microsecondsPerFrame = 66666;
  writer.header.maxBytesPerSecond = 1;
  writer.header.paddingGranularity = 2;
  writer.header.flags = 0x910;
  writer.header.totalFrames = 7;
  writer.header.initialFrames = 3;
  writer.header.suggestedBufferSize = 4;
  writer.header.width = 320;
  writer.header.height = 200;
  // The negative picture height is kept with its sign, and rate 15 over scale 1 gives 15 frames
  // per second.
  writer.streams.push_back(kit::aviVideoStream(320, -200, "cvid", "CVID", 15));
  writer.streams[0].header.start = 5;
  writer.streams[0].header.length = 6;
  writer.streams[0].header.suggestedBufferSize = 7;
  writer.streams[0].header.quality = 8;
  writer.streams[0].header.sampleSize = 9;
  writer.streams.push_back(kit::aviSoundStream(kit::imaFormat(2, 22050, 1024)));
  kit::WavFormat pcm = kit::pcmFormat(1, 11025, 16);
  writer.streams.push_back(kit::aviSoundStream(pcm));
  kit::WavFormat ima = kit::imaFormat(1, 8000, 256);
  // With an extension size of 0, no samples-per-block field is read, so it reads as 0.
  ima.extensionSize = 0;  // cbSize 0: no samples per block
  writer.streams.push_back(kit::aviSoundStream(ima));
  kit::AviStreamSpec text;
  text.header.type = "txts";
  // With scale 0, framesPerSecond() gives 0.
  text.header.scale = 0;
  text.format = bytesOf("abc");
  writer.streams.push_back(text);
  const Bytes file = writer.bytes();
  const AviFile avi = parseAvi(file.data(), file.size());

  EXPECT_EQ(avi.microsecondsPerFrame, 66666u);
  EXPECT_EQ(avi.maxBytesPerSecond, 1u);
  EXPECT_EQ(avi.paddingGranularity, 2u);
  EXPECT_EQ(avi.flags, 0x910u);
  EXPECT_EQ(avi.totalFrames, 7u);
  EXPECT_EQ(avi.initialFrames, 3u);
  EXPECT_EQ(avi.streamCount, 5u);
  EXPECT_EQ(avi.suggestedBufferSize, 4u);
  EXPECT_EQ(avi.width, 320u);
  EXPECT_EQ(avi.height, 200u);
  ASSERT_EQ(avi.streams.size(), 5u);

  const AviStream& video = avi.streams[0];
  EXPECT_EQ(video.type, "vids");
  EXPECT_EQ(video.handler, "CVID");
  EXPECT_EQ(video.compression, "cvid");
  EXPECT_EQ(video.pictureWidth, 320);
  EXPECT_EQ(video.pictureHeight, -200);
  EXPECT_EQ(video.bitCount, 24);
  EXPECT_EQ(video.format, writer.streams[0].format);
  EXPECT_EQ(video.framesPerSecond(), 15.0);
  EXPECT_EQ((std::vector<std::uint32_t>{video.scale, video.rate, video.start, video.length, video.suggestedBufferSize,
                                        video.quality, video.sampleSize}),
            (std::vector<std::uint32_t>{1, 15, 5, 6, 7, 8, 9}));

  const AviStream& stereoIma = avi.streams[1];
  EXPECT_EQ(stereoIma.type, "auds");
  // The sound stream's handler is four zero bytes, kept as they are.
  EXPECT_EQ(stereoIma.handler, std::string(4, '\0'));
  EXPECT_EQ(stereoIma.formatTag, 17);
  EXPECT_EQ(stereoIma.channels, 2);
  EXPECT_EQ(stereoIma.samplesPerSecond, 22050u);
  EXPECT_EQ(stereoIma.bytesPerSecond, kit::imaFormat(2, 22050, 1024).bytesPerSecond);
  EXPECT_EQ(stereoIma.blockAlign, 1024);
  EXPECT_EQ(stereoIma.bitsPerSample, 4);
  // Stereo 1024-byte blocks: (1024 − 8) × 2 nibbles / 2 channels + 1 head frame = 1017.
  EXPECT_EQ(stereoIma.samplesPerBlock, 1017);
  EXPECT_EQ(stereoIma.framesPerSecond(), double(stereoIma.rate) / 1024.0);

  EXPECT_EQ(avi.streams[2].formatTag, 1);
  EXPECT_EQ(avi.streams[2].bitsPerSample, 16);
  EXPECT_EQ(avi.streams[2].samplesPerBlock, 0);  // 16-byte WAVEFORMAT
  EXPECT_EQ(avi.streams[3].formatTag, 17);
  EXPECT_EQ(avi.streams[3].samplesPerBlock, 0);  // cbSize 0

  EXPECT_EQ(avi.streams[4].type, "txts");
  EXPECT_EQ(avi.streams[4].format, bytesOf("abc"));
  EXPECT_EQ(avi.streams[4].framesPerSecond(), 0.0);
}

// Nested lists of nothing but 12-byte heads, 1 MB of them, around one
// chunk: walked without a call per level.
TEST(ParseAvi, DeeplyNestedListsDoNotExhaustTheStack) {
  // 1 MiB of 12-byte list heads: 87381 levels.
  constexpr std::size_t kDepth = (1u << 20) / 12;
  kit::ByteWriter movi;
  movi.bytes(bytesOf("movi"));
  for (std::size_t level = 0; level < kDepth; ++level) {
    // Each list holds "rec " (4), the 12-byte heads of the deeper levels and the final 10-byte
    // chunk (8-byte head + 2 bytes); the innermost list is 4 + 0 + 10 = 14.
    movi.bytes(bytesOf("LIST")).u32(static_cast<std::uint32_t>(4 + 12 * (kDepth - level - 1) + 10));
    movi.bytes(bytesOf("rec "));
  }
  movi.bytes(bytesOf("00dc")).u32(2).bytes(bytesOf("ok"));

  kit::AviWriter avi = twoStreams();
  std::vector<kit::RiffPiece> pieces = avi.pieces();
  // The movi piece is replaced by the hand-made bytes as a single LIST chunk.
  pieces[1] = kit::riffChunk("LIST", movi.take());
  const Bytes file = kit::riffForm("AVI ", pieces);
  const AviFile parsed = parseAvi(file.data(), file.size());
  ASSERT_EQ(parsed.streams[0].chunks.size(), 1u);
  EXPECT_EQ(test::chunkData(file, parsed.streams[0].chunks[0]), bytesOf("ok"));
}

// ffmpeg's files: JUNK, vprp, INFO and idx1 besides the lists read; the
// chunks are ffmpeg's own frames byte for byte.
TEST(ParseAvi, FfmpegFilmsGiveFfmpegsFrames) {
  for (const char* name : {"mjpeg_pcm.avi", "mjpeg_ima.avi"}) {
    SCOPED_TRACE(name);
    const Bytes file = test::aviFixture(name);
    const AviFile avi = parseAvi(file.data(), file.size());
    EXPECT_EQ(avi.width, 64u);
    EXPECT_EQ(avi.height, 48u);
    EXPECT_EQ(avi.totalFrames, 10u);
    ASSERT_EQ(avi.streams.size(), 2u);
    const AviStream& video = avi.streams[0];
    EXPECT_EQ(video.type, "vids");
    EXPECT_EQ(video.compression, "MJPG");
    EXPECT_EQ(video.framesPerSecond(), 25.0);
    ASSERT_EQ(video.chunks.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
      char frame[16];
      // The fixture frames are numbered from 01, with two digits.
      std::snprintf(frame, sizeof frame, "frame_%02zu.jpg", i + 1);
      EXPECT_EQ(test::chunkData(file, video.chunks[i]), test::aviFixture(frame)) << frame;
    }
    const AviStream& sound = avi.streams[1];
    EXPECT_EQ(sound.type, "auds");
    EXPECT_EQ(sound.channels, 2);
    EXPECT_EQ(sound.samplesPerSecond, 8000u);
  }
}

}  // namespace
}  // namespace halvex
