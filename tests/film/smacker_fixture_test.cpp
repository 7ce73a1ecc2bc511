// The kit's Smacker films against ffmpeg's decoding of them
// (tests/fixtures/smacker/make.sh).

#include <gtest/gtest.h>

#include "common/files.h"
#include "tests/film/avi_test_support.h"
#include "tests/film/smacker_test_support.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"

namespace kit {
// Lets gtest print a fixture parameter by its name.
void PrintTo(const SmkFixture& fixture, std::ostream* out) { *out << fixture.name; }
}  // namespace kit

namespace halvex {
namespace {

using test::Bytes;

class SmackerFixture : public testing::TestWithParam<kit::SmkFixture> {};

TEST_P(SmackerFixture, KitStillWritesTheFixture) {
  // The stored fixture must equal the kit's output byte for byte; otherwise the ffmpeg files
  // checked below no longer describe the film the kit writes.
  EXPECT_TRUE(GetParam().film.bytes() == test::smackerFixture(GetParam().name + ".smk"))
      << "the kit writes " << GetParam().name << ".smk differently; run tests/fixtures/smacker/make.sh";
}

TEST_P(SmackerFixture, PicturesAndSoundAreFfmpegs) {
  const kit::SmkFixture& fixture = GetParam();
  const test::DecodedFilm film = test::decodeAll(test::smackerFixture(fixture.name + ".smk"));

  const Bytes ffmpegRgb = test::smackerFixture(fixture.name + ".rgb");
  // The ffmpeg rgb file holds the frames one after another, each width × height × 3 bytes.
  const std::size_t frameBytes = std::size_t(fixture.film.width) * fixture.film.height * 3;
  ASSERT_EQ(ffmpegRgb.size(), frameBytes * film.rgb.size());
  for (std::size_t n = 0; n < film.rgb.size(); ++n) {
    EXPECT_TRUE(film.rgb[n] == Bytes(ffmpegRgb.begin() + std::ptrdiff_t(n * frameBytes),
                                     ffmpegRgb.begin() + std::ptrdiff_t((n + 1) * frameBytes)))
        << "frame " << n;
  }

  // ffmpeg numbers only the tracks present, in order, so a film with tracks 0 and 3 has files a0
  // and a1.
  std::size_t stream = 0;
  for (int track = 0; track < 7; ++track) {
    if (!fixture.film.tracks[std::size_t(track)].present) continue;
    const std::vector<std::int16_t> ffmpeg =
        test::s16Samples(test::smackerFixture(fixture.name + ".a" + std::to_string(stream++) + ".s16"));
    ASSERT_EQ(film.sound.count(track), 1u) << "track " << track;
    EXPECT_EQ(film.sound.at(track), ffmpeg) << "track " << track;
  }
  // No track beyond those present may produce sound.
  EXPECT_EQ(film.sound.size(), stream);
}

// ffmpeg shows the ring frame but not the doubled rows: both against the
// pictures the writer was given.
TEST(SmackerFixture, RingFrameAndDoubledRowsAreTheWritersPictures) {
  // The last fixture film is the one with a ring frame and doubled rows.
  const kit::SmackerWriter ring = kit::smackerFixtureFilms().back().film;
  ASSERT_TRUE(ring.ring && ring.doubled);
  const test::DecodedFilm film = test::decodeAll(test::smackerFixture("smk2_ring.smk"));
  const std::vector<Bytes> wanted = ring.shownPictures();
  // Eleven pictures: ten frames and then the ring frame.
  ASSERT_EQ(film.pictures.size(), 11u);
  EXPECT_TRUE(film.pictures == wanted);
  EXPECT_TRUE(film.pictures[10] == film.pictures[0]);  // the ring frame leads back to the first picture
  for (std::size_t n = 0; n < wanted.size(); ++n) {
    Bytes doubled;
    for (std::size_t y = 0; y < ring.height; ++y) {
      const auto row = wanted[n].begin() + std::ptrdiff_t(y * ring.width);
      // Each row of the wanted picture appears twice in a row in the doubled image.
      for (int twice = 0; twice < 2; ++twice) doubled.insert(doubled.end(), row, row + ring.width);
    }
    EXPECT_TRUE(film.doubled[n] == doubled) << "frame " << n;
  }
}

// The demo game's film, with the pictures and the sound it was written from.
TEST(SmackerFixture, DemoGameFilmShowsWhatItWasWrittenFrom) {
  const kit::TempFolder folder;
  // The demo game is written to a temporary folder, and its intro film is read back from there.
  kit::writeDemoGame(folder.path());
  const test::DecodedFilm film = test::decodeAll(readFile(folder.file("halvex/intro/halvex2.smk")));
  const kit::SmackerWriter written = kit::demoSmackerFilm();
  EXPECT_TRUE(film.pictures == written.shownPictures());
  std::vector<std::int16_t> sound;
  for (const kit::SmkFrame& frame : written.frames) {
    // Each frame's first sound block, read as 16-bit samples and joined in frame order, is the
    // track the decoder must deliver.
    const std::vector<std::int16_t> block = test::s16Samples(frame.sounds.at(0).pcm);
    sound.insert(sound.end(), block.begin(), block.end());
  }
  ASSERT_EQ(film.sound.count(0), 1u);
  EXPECT_EQ(film.sound.at(0), sound);
  // One sound block arrives per written frame.
  ASSERT_EQ(film.blocks.size(), written.frames.size());
  EXPECT_EQ(film.blocks[0].rate, 44100u);
  EXPECT_EQ(film.blocks[0].channels, 2);
}

// Each instantiated test is named after its fixture film.
INSTANTIATE_TEST_SUITE_P(Films, SmackerFixture, testing::ValuesIn(kit::smackerFixtureFilms()),
                         [](const testing::TestParamInfo<kit::SmkFixture>& info) { return info.param.name; });

}  // namespace
}  // namespace halvex
