/*
 * Tests parseWav on RIFF/WAVE byte images built with the kit writer: well-formed PCM and IMA ADPCM
 * files, inputs it refuses along with their exact messages, chunk layouts that still parse, and a
 * frame count too large for 32 bits. Every test builds its bytes in memory with writeWav except
 * the last, which writes a sparse file and parses it through a MappedFile. The data view is
 * checked by address or against the counting pattern, so a view that starts at the wrong offset
 * fails. In IMA blocks the channel heads give one frame, and each further 4 bytes per channel give
 * eight frames.
 */
#include "engine/formats/wav_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/mapped_file.h"
#include "tests/kit/byte_writer.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Chunks = std::vector<kit::WavChunk>;

// The returned data view points into file, so the vector must outlive the WavInfo.
WavInfo parseWavFile(const Bytes& file) { return parseWav(file.data(), file.size()); }

// Byte i is (i * 7 + 1) mod 256: 0 gives 1, 1 gives 8, 37 gives 4. A view that starts at the wrong
// offset therefore compares unequal.
Bytes counting(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

// Starts from a consistent PCM format, then overwrites the tag and block align, so each refusal
// case changes only the field it tests.
kit::WavChunk fmtOf(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                    std::uint16_t blockAlign) {
  kit::WavFormat format = kit::pcmFormat(channels, rate, bits);
  format.tag = tag;
  format.blockAlign = blockAlign;
  return kit::fmtChunk(format);
}

// The optional last member stays empty. overlong in Refusals sets sizeWord to claim more bytes
// than the chunk holds.
kit::WavChunk chunk(const char* id, Bytes contents) { return kit::WavChunk{id, std::move(contents), std::nullopt}; }

TEST(WavFile, ReadsPcmAndImaFiles) {
  // Data starts at 44: a 12-byte RIFF head, 8 + 16 bytes of fmt, and an 8-byte data head.
  const Bytes pcm = kit::writeWav({kit::fmtChunk(kit::pcmFormat(2, 44100, 16)), kit::dataChunk(counting(12))});
  const WavInfo p = parseWavFile(pcm);
  EXPECT_EQ(p.formatTag, 1);
  EXPECT_EQ(p.channels, 2);
  EXPECT_EQ(p.rate, 44100u);
  EXPECT_EQ(p.bitsPerSample, 16);
  EXPECT_EQ(p.blockAlign, 4);
  EXPECT_EQ(p.samplesPerBlock, 1);
  EXPECT_EQ(p.data.data, pcm.data() + 44);  // a view into the caller's bytes
  EXPECT_EQ(p.data.size, 12u);
  // 12 bytes at 4 bytes per stereo 16-bit frame.
  EXPECT_EQ(p.frameCount, 3u);
  EXPECT_FALSE(p.factPresent);

  // Two whole 2048-byte stereo blocks of 2041 frames and a last block of
  // 20 bytes, which holds one 8-byte group: 9 frames.
  const Bytes ima = kit::writeWav(
      {kit::fmtChunk(kit::imaFormat(2, 22050, 2048)), kit::factChunk(5000), kit::dataChunk(counting(2 * 2048 + 20))});
  const WavInfo i = parseWavFile(ima);
  EXPECT_EQ(i.formatTag, 17);
  EXPECT_EQ(i.channels, 2);
  EXPECT_EQ(i.bitsPerSample, 4);
  EXPECT_EQ(i.blockAlign, 2048);
  // 8 bytes of heads give 1 frame; the other 2040 bytes are 255 groups of 8 frames, so 1 + 2040 =
  // 2041.
  EXPECT_EQ(i.samplesPerBlock, 2041);
  EXPECT_EQ(i.data.size, 2u * 2048 + 20);
  EXPECT_TRUE(i.factPresent);
  EXPECT_EQ(i.factCount, 5000u);
  EXPECT_EQ(i.frameCount, 2u * 2041 + 9);  // a fact count above the frames changes nothing
}

TEST(WavFile, Refusals) {
  const kit::WavChunk data = kit::dataChunk(counting(8));
  const kit::WavChunk pcm = kit::fmtChunk(kit::pcmFormat(1, 22050, 16));
  kit::WavFormat imaBare = kit::imaFormat(1, 22050, 256);
  imaBare.extensionSize.reset();
  kit::WavFormat imaShortExtension = kit::imaFormat(1, 22050, 256);
  imaShortExtension.extensionSize = 1;
  kit::WavFormat imaWrongFrames = kit::imaFormat(1, 22050, 256);
  imaWrongFrames.samplesPerBlock = 504;
  kit::WavFormat imaBits = kit::imaFormat(1, 22050, 256);
  imaBits.bits = 3;
  Bytes notWave = kit::writeWav({pcm, data});
  // Offsets 8 to 11 hold the form type, so this breaks its last letter.
  notWave[11] = 'X';
  Bytes notRiff = kit::writeWav({pcm, data});
  notRiff[3] = 'X';
  kit::WavChunk overlong = chunk("LIST", counting(4));
  // Claims 5 bytes while only 4 follow, so the chunk runs past the end of the file.
  overlong.sizeWord = 5;

  const std::pair<Bytes, std::string> cases[] = {
      {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}, "WAV: kein RIFF/WAVE-Kopf"},
      {notRiff, "WAV: kein RIFF/WAVE-Kopf"},
      {notWave, "WAV: kein RIFF/WAVE-Kopf"},
      {kit::writeWav({pcm, overlong}), "WAV: Block \"LIST\" reicht über das Dateiende"},
      // The chunk area ends at 48, inside the data chunk.
      {kit::writeWav({pcm, data}, 40), "WAV: Block \"data\" reicht über das Dateiende"},
      {kit::writeWav({chunk("fmt ", counting(15)), data}), "WAV: fmt-Block zu kurz"},
      {kit::writeWav({kit::fmtChunk(imaBare), data}), "WAV: IMA-fmt ohne Zusatz"},
      {kit::writeWav({kit::fmtChunk(imaShortExtension), data}), "WAV: IMA-fmt ohne Zusatz"},
      {kit::writeWav({pcm}), "WAV: fmt- oder data-Block fehlt"},
      {kit::writeWav({data}), "WAV: fmt- oder data-Block fehlt"},
      // Chunk ids are case-sensitive.
      {kit::writeWav({chunk("FMT ", counting(16)), data}), "WAV: fmt- oder data-Block fehlt"},
      // The chunk area ends at 19, before the first chunk head is complete.
      {kit::writeWav({pcm, data}, 11), "WAV: fmt- oder data-Block fehlt"},
      {kit::writeWav({fmtOf(1, 0, 22050, 16, 2), data}), "WAV: 0 Kanäle nicht unterstützt"},
      {kit::writeWav({fmtOf(1, 3, 22050, 16, 6), data}), "WAV: 3 Kanäle nicht unterstützt"},
      {kit::writeWav({fmtOf(1, 1, 3999, 16, 2), data}), "WAV: unplausible Abtastrate 3999"},
      {kit::writeWav({fmtOf(1, 1, 96001, 16, 2), data}), "WAV: unplausible Abtastrate 96001"},
      {kit::writeWav({fmtOf(1, 1, 22050, 24, 3), data}), "WAV: PCM mit 24 Bit"},
      {kit::writeWav({kit::fmtChunk(imaBits), data}), "WAV: IMA-ADPCM mit 3 Bit"},
      {kit::writeWav({kit::fmtChunk(imaWrongFrames), data}),
       "WAV: IMA-Blockgröße passt nicht zu den Abtastpunkten je Block"},
      // A stereo block of 4 bytes cannot hold the two heads, though 1
      // frame is claimed.
      {kit::writeWav({kit::fmtChunk([] {
                        // A block align of 8 gives 1 frame per block (heads only). Shrinking it to
                        // 4 keeps that claim while leaving too little room for two heads.
                        kit::WavFormat f = kit::imaFormat(2, 22050, 8);
                        f.blockAlign = 4;
                        return f;
                      }()),
                      data}),
       "WAV: IMA-Blockgröße passt nicht zu den Abtastpunkten je Block"},
      {kit::writeWav({fmtOf(3, 1, 22050, 32, 4), data}), "WAV: Formatkennung 3 nicht unterstützt"},
  };
  // The init-capture is needed because a C++17 lambda cannot capture a structured binding.
  // Streaming the message names the failing case.
  for (const auto& [file, message] : cases) {
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&file = file] { parseWavFile(file); }), message) << message;
  }
}

// Chunk layouts that still parse: what the data view, the block align and
// the frame count come out as.
TEST(WavFile, ChunkLayouts) {
  // 40 bytes give 40 mono 8-bit frames or 10 stereo 16-bit frames.
  const Bytes samples = counting(40);
  const kit::WavChunk mono8 = kit::fmtChunk(kit::pcmFormat(1, 11025, 8));
  const kit::WavChunk stereo16 = kit::fmtChunk(kit::pcmFormat(2, 11025, 16));
  kit::WavFormat wrongAlign = kit::pcmFormat(2, 11025, 16);
  // A wrong value; the parser recomputes 4 from the channels and bits.
  wrongAlign.blockAlign = 7;
  const kit::WavChunk mono256 = kit::fmtChunk(kit::imaFormat(1, 11025, 256));
  const kit::WavChunk stereo512 = kit::fmtChunk(kit::imaFormat(2, 11025, 512));
  // whole.size() - 8 is the RIFF size that covers only fmt and data. The case that uses it appends
  // a fact chunk outside that size, which must not limit the frames to 1.
  const Bytes whole = kit::writeWav({mono8, kit::dataChunk(samples)});

  // One row each: the expected data size, block align and frame count. The fact cases show that a
  // fact count only lowers the frame count: 17 wins over 40, while 41 gives 40.
  const struct {
    const char* name;
    Bytes file;
    std::uint32_t dataSize;
    std::uint16_t blockAlign;
    std::uint32_t frames;
  } cases[] = {
      {"PCM block align recomputed", kit::writeWav({kit::fmtChunk(wrongAlign), kit::dataChunk(samples)}), 40, 4, 10},
      {"pad byte after an odd chunk", kit::writeWav({chunk("junk", counting(3)), mono8, kit::dataChunk(samples)}), 40,
       1, 40},
      {"fact after odd data", kit::writeWav({mono8, kit::dataChunk(counting(5)), kit::factChunk(2)}), 5, 1, 2},
      {"fmt after data", kit::writeWav({kit::dataChunk(samples), stereo16}), 40, 4, 10},
      {"RIFF size ends the walk",
       kit::writeWav({mono8, kit::dataChunk(samples), kit::factChunk(1)}, static_cast<std::uint32_t>(whole.size() - 8)),
       40, 1, 40},
      {"RIFF size beyond the file", kit::writeWav({mono8, kit::dataChunk(samples)}, 0xFFFFFFFF), 40, 1, 40},
      {"fact shortens", kit::writeWav({mono8, kit::factChunk(17), kit::dataChunk(samples)}), 40, 1, 17},
      {"fact longer", kit::writeWav({mono8, kit::factChunk(41), kit::dataChunk(samples)}), 40, 1, 40},
      {"fact of 3 bytes ignored", kit::writeWav({mono8, chunk("fact", {1, 0, 0}), kit::dataChunk(samples)}), 40, 1, 40},
      {"later chunks replace earlier ones",
       kit::writeWav({stereo16, kit::dataChunk(counting(4)), kit::factChunk(1), mono8, kit::factChunk(30),
                      kit::dataChunk(samples)}),
       40, 1, 30},
      {"mono IMA partial block", kit::writeWav({mono256, kit::dataChunk(counting(2 * 256 + 20))}), 532, 256,
       2 * 505 + 33},
      {"mono IMA remainder below the head", kit::writeWav({mono256, kit::dataChunk(counting(2 * 256 + 3))}), 515, 256,
       2 * 505},
      {"stereo IMA remainder below the heads", kit::writeWav({stereo512, kit::dataChunk(counting(512 + 7))}), 519, 512,
       505},
      {"stereo IMA remainder of one group", kit::writeWav({stereo512, kit::dataChunk(counting(512 + 23))}), 535, 512,
       505 + 9},
      {"mono 1024-byte blocks",
       kit::writeWav({kit::fmtChunk(kit::imaFormat(1, 11025, 1024)), kit::dataChunk(counting(1024))}), 1024, 1024,
       2041},
  };
  // ASSERT on the size comes first so that std::equal never reads past the view. Comparing against
  // a fresh counting pattern proves the view starts at the first data byte.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WavInfo info = parseWavFile(c.file);
    ASSERT_EQ(info.data.size, c.dataSize);
    EXPECT_TRUE(std::equal(info.data.data, info.data.data + info.data.size, counting(c.dataSize).begin()));
    EXPECT_EQ(info.blockAlign, c.blockAlign);
    EXPECT_EQ(info.frameCount, c.frames);
  }
}

// A sparse file of almost 4 GiB whose 1024-byte mono IMA blocks hold more
// than 2^32 frames: only its first bytes are written.
TEST(WavFile, FrameCountBeyond32BitsIsHeldAtTheMaximum) {
  // A mono block of 1024 bytes holds 4 head bytes plus 1020 × 2 samples, so 2041 frames. About
  // 4.19 million whole blocks give roughly 8.6 billion frames, above 2^32 − 1.
  kit::TempFolder folder;
  const std::string path = folder.file("lang.wav");
  const std::uint32_t fileSize = 0xFFFFFFF0u;
  Bytes head = kit::writeWav({kit::fmtChunk(kit::imaFormat(1, 22050, 1024)), kit::dataChunk({})});
  // Offset 4 is the RIFF size word, so the chunk walk covers the whole file.
  kit::putU32(head, 4, fileSize - 8);
  // The data size word is the last 4 bytes of head, because the data chunk was written empty. It
  // now claims everything after the head.
  kit::putU32(head, head.size() - 4, static_cast<std::uint32_t>(fileSize - head.size()));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  // Extends the file with zeros it never writes, then puts only the head at offset 0.
  ASSERT_EQ(::ftruncate(fd, fileSize), 0);
  ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  ::close(fd);

  const MappedFile file(path);
  // The count is held at the 32-bit maximum rather than wrapping.
  EXPECT_EQ(parseWav(file.data(), file.size()).frameCount, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace halvex
