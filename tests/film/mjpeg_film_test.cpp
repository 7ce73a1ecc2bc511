/*
 * Tests MjpegFilm, which opens an AVI whose video stream holds one JPEG per chunk and decodes
 * frames only when asked. film builds such files with the AVI writer, one chunk per picture, and
 * chunkOffset finds a chunk's bytes in the file so a test can damage them after a decode and see
 * whether the chunk is decoded again. The cases cover a film made by ffmpeg against its frames
 * decoded one by one, each refusal with its message, where the MJPG code may stand, the keeping of
 * the last decoded chunk, and the demo game's films beside their converted versions.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "common/files.h"
#include "engine/film/avi_audio_stream.h"
#include "engine/film/converted_film_path.h"
#include "engine/film/mjpeg_film.h"
#include "tests/film/avi_test_support.h"
#include "tests/film/jpeg_test_support.h"
#include "tests/kit/avi_writer.h"
#include "tests/kit/demo_films.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/jpeg_writer.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"

namespace halvex {
namespace {

using test::Bytes;
using test::Pixels;
using test::decoded;

// A film of the main-header size whose video stream has the codes and one
// chunk per picture (empty for none).
Bytes film(std::uint32_t width, std::uint32_t height, const std::vector<Bytes>& pictures,
           const std::string& compression = "MJPG", const std::string& handler = "MJPG") {
  // The main header and the video stream get the same size; each picture becomes one "dc" chunk of
  // stream 0, and empty bytes give an empty chunk.
  kit::AviWriter avi;
  avi.header.width = width;
  avi.header.height = height;
  avi.streams.push_back(kit::aviVideoStream(std::int32_t(width), std::int32_t(height), compression, handler));
  for (const Bytes& picture : pictures) avi.chunk(0, "dc", picture);
  return avi.bytes();
}

// The offset of chunk n of the video stream in the file.
std::size_t chunkOffset(const MjpegFilm& f, std::size_t n) {
  // chunks.at throws for a chunk number past the end.
  return std::size_t(f.avi().streams[std::size_t(f.videoStreamIndex())].chunks.at(n).offset);
}

TEST(MjpegFilm, FfmpegFilmDecodesFfmpegsFrames) {
  const Bytes file = test::aviFixture("mjpeg_ima.avi");
  MjpegFilm f(file.data(), file.size());
  EXPECT_EQ(f.frameCount(), 10u);
  EXPECT_EQ(f.width(), 64u);
  EXPECT_EQ(f.height(), 48u);
  EXPECT_EQ(f.videoStreamIndex(), 0);
  EXPECT_EQ(f.soundStreamIndex(), 1);
  // -1 until a frame is asked for: opening decodes nothing.
  EXPECT_EQ(f.decodedChunk(), -1);
  for (std::uint32_t i = 0; i < 10; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "frame_%02u.jpg", i + 1);
    EXPECT_EQ(f.frame(i), decoded(test::aviFixture(name))) << name;
  }
  // The decoder still holds the last picture's components; 2 × 2 luma sampling is 4:2:0.
  EXPECT_EQ(f.decoder().componentCount(), 3);
  EXPECT_EQ(f.decoder().component(0).h, 2);
  EXPECT_EQ(f.decoder().component(0).v, 2);
}

// The picture with a quantisation table numbered 4, which the decoder
// refuses, right after its frame header.
Bytes withBadTableAfterFrameHeader(const Bytes& picture) {
  const std::size_t sof = kit::jpegMarkerOffset(picture, 0xC0);
  // The segment length is big-endian and counts its own two bytes, so sof + 2 + length is the
  // first byte after the frame header.
  const std::size_t afterSof = sof + 2 + ((std::size_t{picture[sof + 2]} << 8) | picture[sof + 3]);
  // 65 bytes: the precision/number byte, 0x04 for 8-bit table 4, then 64 entries of 1.
  Bytes badTable(65, 1);
  badTable[0] = 0x04;
  return test::inserted(picture, afterSof, kit::jpegSegment(0xDB, badTable));
}

TEST(MjpegFilm, RefusalsWithTheirMessages) {
  const Bytes c420 = test::jpegFixture("c420_64x48.jpg");
  const Bytes small = test::jpegFixture("c420_17x9.jpg");
  // A frame header of 8000 × 8000, within what a decoder takes on its own.
  const Bytes huge = test::patched(c420, kit::jpegMarkerOffset(c420, 0xC0) + 5, {0x1F, 0x40, 0x1F, 0x40});
  kit::AviWriter soundOnly;
  soundOnly.streams.push_back(kit::aviSoundStream(kit::pcmFormat(1, 8000, 16)));
  struct Case {
    const char* name;
    Bytes file;
    int frame;  // −1: opening fails
    std::string message;
  };
  // For "frames 0 and 1 empty" frame 1 also fails, since an empty chunk repeats the frame before
  // and none has been decoded yet; in "more pixels than the film" the film has 2 × 1024 = 2048
  // pixels against the picture's 3072; the two bad-table cases show that the size is compared
  // before the table after the frame header is read.
  const Case cases[] = {
      {"not an AVI", c420, -1, "AVI: keine RIFF-AVI-Datei"},
      {"no video stream", soundOnly.bytes(), -1, "AVI: kein Videostrom"},
      {"Cinepak", film(64, 48, {c420}, "cvid", "cvid"), -1, "AVI: Bild ist cvid, erwartet MJPG (gewandelte Fassung)"},
      {"no frames", film(64, 48, {}), -1, "AVI: keine Bilder"},
      {"frame 0 empty", film(64, 48, {{}, {}, c420}), 0, "AVI: erstes Bild leer"},
      {"frames 0 and 1 empty", film(64, 48, {{}, {}, c420}), 1, "AVI: erstes Bild leer"},
      // Other sizes are refused from the frame header, before the picture
      // is decoded: the larger ones before anything is allocated for them.
      {"a picture larger than the film", film(17, 9, {c420}), 0, "AVI: JPEG-Maße passen nicht zum Film"},
      {"a picture far larger than the film", film(64, 48, {huge}), 0, "AVI: JPEG-Maße passen nicht zum Film"},
      {"a picture smaller than the film", film(64, 48, {small}), 0, "AVI: JPEG-Maße passen nicht zum Film"},
      {"a picture of the film's larger side", film(64, 64, {c420}), 0, "AVI: JPEG-Maße passen nicht zum Film"},
      {"a picture of more pixels than the film", film(2, 1024, {c420}), 0, "AVI: JPEG-Maße passen nicht zum Film"},
      {"a picture of another size with a bad table", film(64, 48, {withBadTableAfterFrameHeader(small)}), 0,
       "AVI: JPEG-Maße passen nicht zum Film"},
      {"a picture of the film's size with a bad table", film(17, 9, {withBadTableAfterFrameHeader(small)}), 0,
       "JPEG: DQT-Tabelle über 3"},
      {"a frame header of height 0", film(64, 48, {test::patched(c420, kit::jpegMarkerOffset(c420, 0xC0) + 5, {0, 0})}),
       0, "JPEG: Bildmaß 0 (DNL nicht unterstützt)"},
      {"not a picture", film(64, 48, {Bytes(40, 0xAB)}), 0, "JPEG: SOI fehlt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.frame < 0) {
      EXPECT_EQ(test::thrownMessage([&] { MjpegFilm(c.file.data(), c.file.size()); }), c.message);
      continue;
    }
    MjpegFilm f(c.file.data(), c.file.size());
    EXPECT_EQ(test::thrownMessage([&] { f.frame(std::uint32_t(c.frame)); }), c.message);
    // No refusal leaves a chunk marked as decoded.
    EXPECT_EQ(f.decodedChunk(), -1);
  }
}

TEST(MjpegFilm, MjpgInTheCompressionOrTheHandler) {
  const Bytes c420 = test::jpegFixture("c420_64x48.jpg");
  // MJPG in the compression alone, in the handler alone, or in both with the handler in lower
  // case.
  for (const auto& [compression, handler] : {std::pair{"MJPG", ""}, std::pair{"XVID", "MJPG"}, std::pair{"MJPG", "mjpg"}}) {
    SCOPED_TRACE(std::string(compression) + "/" + handler);
    const Bytes file = film(64, 48, {c420}, compression, handler);
    MjpegFilm f(file.data(), file.size());
    EXPECT_EQ(f.frame(0), decoded(c420));
  }
}

// Empty chunks repeat the frame before; frames beyond the end show the
// last; the frame decoded last is not decoded again. Damaging a chunk's
// bytes after its decode shows whether it is decoded again.
TEST(MjpegFilm, FramesDecodeOnDemand) {
  const std::vector<Bytes> pictures = {test::jpegFixture("c420_64x48.jpg"), test::jpegFixture("restart_64x48.jpg"), {},
                                       test::jpegFixture("q1_64x48.jpg"), test::jpegFixture("scans_64x48.jpg")};
  Bytes file = film(64, 48, pictures);
  MjpegFilm f(file.data(), file.size());
  ASSERT_EQ(f.frameCount(), 5u);
  EXPECT_EQ(f.frame(0), decoded(pictures[0]));
  EXPECT_EQ(f.frame(1), decoded(pictures[1]));
  // Zeroing the first byte of chunk 1 destroys its SOI, so any new decode of it would throw "SOI
  // fehlt".
  file[chunkOffset(f, 1)] = 0;
  EXPECT_EQ(f.frame(2), decoded(pictures[1]));  // the empty chunk repeats chunk 1, kept
  EXPECT_EQ(f.decodedChunk(), 1);
  EXPECT_EQ(f.frame(1), decoded(pictures[1]));

  // Frame 10 is past the five frames and shows the last, chunk 4.
  EXPECT_EQ(f.frame(10), decoded(pictures[4]));
  EXPECT_EQ(f.decodedChunk(), 4);
  file[chunkOffset(f, 4)] = 0;
  EXPECT_EQ(f.frame(4), decoded(pictures[4]));
  // The largest frame number maps to the last chunk too, with no overflow.
  EXPECT_EQ(f.frame(0xFFFFFFFF), decoded(pictures[4]));
  // Decoding chunk 3 replaces the kept chunk, so asking for frame 4 again must decode the damaged
  // chunk 4 and fail.
  EXPECT_EQ(f.frame(3), decoded(pictures[3]));
  // The decoder now holds the q1 picture's sampling, not the 4:2:0 one before it.
  EXPECT_EQ(f.decoder().component(0).h, 2);  // q1: 2 × 1
  EXPECT_EQ(f.decoder().component(0).v, 1);
  EXPECT_EQ(test::thrownMessage([&] { f.frame(4); }), "JPEG: SOI fehlt");
}

// A frame that fails its size check leaves the frame kept before as it
// was: asking for that frame again gives its pixels, not the failed
// picture's.
TEST(MjpegFilm, FailedFrameKeepsTheFrameBefore) {
  const Bytes good = test::jpegFixture("c420_64x48.jpg");
  Bytes file = film(64, 48, {good, test::jpegFixture("c420_17x9.jpg")});
  MjpegFilm f(file.data(), file.size());
  const Pixels first = f.frame(0);
  EXPECT_EQ(test::thrownMessage([&] { f.frame(1); }), "AVI: JPEG-Maße passen nicht zum Film");
  // The failed frame leaves chunk 0 as the decoded chunk.
  EXPECT_EQ(f.decodedChunk(), 0);
  file[chunkOffset(f, 0)] = 0;  // not decoded again
  EXPECT_EQ(f.frame(0), first);
  // 64 × 48 = 3072 pixels: the kept frame is the film's size, not the smaller picture's.
  EXPECT_EQ(f.frame(0).size(), 64u * 48u);
  EXPECT_EQ(test::thrownMessage([&] { f.frame(1); }), "AVI: JPEG-Maße passen nicht zum Film");
}

TEST(ConvertedFilmPath, BesideTheFilmOrInTheVideoFolder) {
  const DataRoot root("/spiele/halvex-cd");
  struct Case {
    const char* name;
    const char* folder;
    std::string path;
  };
  // Backslashes count as separators; without a folder the converted film lies in a "korvel" folder
  // beside the film under the data root; with a folder only the file name is joined to it, and a
  // trailing slash is not doubled.
  for (const Case& c : {Case{"intro/info.avi", "", root.path("intro/korvel/info.avi")},
                        Case{"intro\\info.avi", "", root.path("intro/korvel/info.avi")},
                        Case{"levels\\a/b\\film.avi", "", root.path("levels/a/b/korvel/film.avi")},
                        Case{"info.avi", "", root.path("korvel/info.avi")},
                        Case{"intro\\info.avi", "/filme", "/filme/info.avi"},
                        Case{"info.avi", "/filme/", "/filme/info.avi"}}) {
    SCOPED_TRACE(std::string(c.name) + " in '" + c.folder + "'");
    EXPECT_EQ(convertedFilmPath(root, c.name, c.folder), c.path);
  }
  // The data root's path puts "halvex/" between the root and the relative name.
  EXPECT_EQ(root.path("intro/korvel/info.avi"), "/spiele/halvex-cd/halvex/intro/korvel/info.avi");
}

// The demo game's film, its converted version and a film without one.
TEST(MjpegFilm, DemoGameFilms) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const DataRoot root(folder.path());

  const Bytes source = readFile(root.path(kit::kDemoFilm));
  const AviFile film = parseAvi(source.data(), source.size());
  ASSERT_EQ(film.streams.size(), 2u);
  // The demo film's video is Cinepak, so it can only be shown through its converted MJPEG version.
  EXPECT_EQ(film.streams[0].compression, "cvid");

  const std::string convertedPath = convertedFilmPath(root, kit::kDemoFilm, "");
  ASSERT_TRUE(fileExists(convertedPath));
  const Bytes converted = readFile(convertedPath);
  MjpegFilm f(converted.data(), converted.size());
  test::expectConvertedFrom(f, film);
  // The converted film has no sound stream; the sound is decoded from the source film's second
  // stream.
  EXPECT_EQ(f.soundStreamIndex(), -1);
  const std::vector<std::string> pictures = kit::demoFilmFramePictures();
  ASSERT_EQ(pictures.size(), f.frameCount());
  for (std::uint32_t i = 0; i < f.frameCount(); ++i) EXPECT_EQ(f.frame(i), decoded(readFile(pictures[i]))) << i;

  AviAudioStream sound(source.data(), source.size(), film.streams[1], 1);
  while (sound.decodeNext(nullptr)) {
  }
  // 5 × 2 × 505 sound frames are expected from the source film.
  EXPECT_EQ(sound.framesDecoded, 5u * 2u * 505u);

  EXPECT_FALSE(fileExists(convertedFilmPath(root, kit::kDemoUnconvertedFilm, "")));
  const Bytes other = readFile(root.path(kit::kDemoUnconvertedFilm));
  const AviFile otherFilm = parseAvi(other.data(), other.size());
  EXPECT_EQ(otherFilm.streams[0].chunks.size(), 3u);
  AviAudioStream otherSound(other.data(), other.size(), otherFilm.streams[1], 1);
  while (otherSound.decodeNext(nullptr)) {
  }
  // The unconverted film holds 11025 / 5 = 2205 sound frames.
  EXPECT_EQ(otherSound.framesDecoded, 11025u / 5u);
}

}  // namespace
}  // namespace halvex
