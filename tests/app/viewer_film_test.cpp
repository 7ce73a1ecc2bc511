// Films in the viewer (-video) end to end: korvel run on the kit's game
// folder, its screenshot compared with the pictures the kit wrote the films
// from, and its sound as it reaches SDL's disk driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/pak_room.h"
#include "tests/app/disk_audio_run.h"
#include "tests/app/korvel_run.h"
#include "tests/film/jpeg_test_support.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_films.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/disk_audio.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/smacker_films.h"

namespace {

kit::BmpPicture filmShot(const std::vector<std::string>& film, const char* at, std::string* log = nullptr) {
  std::vector<std::string> args = {"-data", "spiel", "-shot", "f.bmp", "-shot-at", at, "-quit", "2"};
  args.insert(args.end(), film.begin(), film.end());
  const KorvelRun run(writeDemoGameInSpiel, args);
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  if (log) *log = run.log;
  return kit::readBmp(run.fileBytes("f.bmp"));
}

// From 0.86 s to its end the film shows the picture of its 14th frame; at
// 1.0 s it shows its 16th.
TEST(ViewerFilm, ASmackerFilmAtOneSecond) {
  const kit::BmpPicture shot = filmShot({"-video", kit::kDemoSmackerFilm}, "1");
  ASSERT_EQ(shot.width, 640);
  EXPECT_TRUE(shot.pixels == kit::smkCentredScreen(kit::demoSmackerFilm(), 16));
}

TEST(ViewerFilm, AnAviFilmShowsItsConvertedFrame) {
  const kit::BmpPicture shot = filmShot({"-video", kit::kDemoFilm}, "0");
  // The first frame, 64 × 48 centred, as djpeg decoded it.
  const halvex::test::PnmPicture frame = halvex::test::readPnm("c420_64x48.ppm");
  std::vector<std::uint32_t> shown;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) shown.push_back(shot.at(288 + x, 216 + y));
  }
  EXPECT_LE(halvex::test::largestChannelDifference(shown, frame.pixels), 3);
  EXPECT_EQ(shot.at(287, 216), 0u);
  EXPECT_EQ(shot.at(352, 263), 0u);
}

// A room's film shown alone plays on its room's picture where the room's
// script puts it.
TEST(ViewerFilm, ARoomFilmOnItsRoom) {
  const kit::KitRoomFilm& fountain = kit::kitRoomFilms(kit::kKitMarket).at(2);
  ASSERT_EQ(fountain.name, "Brunnen");
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-shot", "f.bmp", "-shot-at", "0", "-quit", "2", "-video", fountain.path()});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << run.log;
  EXPECT_NE(
      run.log.find("Raumanimation brunnen in tessival/markt bei 300,60 (SMACKER_X/Y aus Skript 0), Ausschnitt ab 0,0\n"),
      std::string::npos)
      << run.log;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("f.bmp"));
  const std::vector<std::uint8_t> roomFile = run.fileBytes("spiel/halvex/" + kit::kitGame().markt.pakPath());
  const halvex::PakRoom room = halvex::parsePak(roomFile.data(), roomFile.size());
  const std::vector<std::uint8_t> picture = fountain.film.shownPictures().at(0);
  const std::array<std::uint8_t, 768> palette = fountain.film.shownPalettes().at(0);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {39, 23}, {20, 10}}) {
    const std::uint8_t* rgb = palette.data() + 3 * picture.at(std::size_t(y) * fountain.film.width + std::size_t(x));
    EXPECT_EQ(shot.at(fountain.x + x, fountain.y + y), std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2]);
  }
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {299, 60}, {340, 60}, {300, 84}, {639, 479}}) {
    EXPECT_EQ(shot.at(x, y), room.picture.palette.colour(room.picture.pixels[std::size_t(y) * 640 + std::size_t(x)]))
        << x << "," << y;
  }
}

TEST(ViewerFilm, AFilmOfAnotherKindEndsTheRun) {
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-video", "levels/menu.raw", "-quit", "0.3"});
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_NE(run.log.find("Fehler: -video: nur .smk und .avi\n"), std::string::npos) << run.log;
}

// The whole sound, the 0.5 s that frame 0 leads with included, heard
// without a gap once the device's leading silence is over.
TEST(ViewerFilm, ASmackerFilmsWholeSoundReachesTheDevice) {
  const std::vector<std::int16_t> expected = kit::smkTrackSamples(kit::demoSmackerFilm(), 0);
  const kit::DiskAudioRecording recording = kit::recordKorvelWithoutDropouts(
      {{"-video", kit::kDemoSmackerFilm}, "Filmton über engine/audio (DirectSound, Vorlauf 120 ms)\n", expected.size(), {}});
  EXPECT_EQ(recording.result.exitCode, 0) << recording.result.standardError;
  EXPECT_EQ(kit::afterTheSilence(recording.samples, expected.size()), expected) << recording.log;
  EXPECT_NE(recording.log.find("Filmton: 1.82 s übergeben, "), std::string::npos) << recording.log;
}

}  // namespace
