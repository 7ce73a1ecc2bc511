// The film player on the demo game's films and on small films written for
// one case each: what it logs, which frame it shows, when it ends, and
// where its sound goes.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/files.h"
#include "engine/core/background_run.h"
#include "engine/core/data_root.h"
#include "engine/film/film_player.h"
#include "engine/formats/pak_room.h"
#include "engine/render/surface.h"
#include "tests/kit/avi_writer.h"
#include "tests/kit/demo_films.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/messages.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"
#include "tests/world/captured_log.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using game::test::CapturedLog;

// An AVI of codec "cvid" frames (bytes nobody decodes) at 10 a second.
kit::AviWriter codedFilm(int frames) {
  kit::AviWriter avi;
  avi.header.width = 64;
  avi.header.height = 48;
  avi.streams.push_back(kit::aviVideoStream(64, 48, "cvid", "cvid", 10));
  for (int n = 0; n < frames; ++n) avi.chunk(0, "dc", Bytes(40, std::uint8_t(n)));
  return avi;
}

// The demo game written once, with the films of the cases beside its own.
struct FilmGame {
  kit::TempFolder folder;
  DataRoot root{folder.path()};

  FilmGame() {
    kit::writeDemoGame(folder.path());
    const std::string data = folder.path() + "/halvex/";
    // The copy is byte for byte the demo film, so the converted version written below is the only
    // thing that sets this case apart.
    const Bytes info = readFile(data + kit::kDemoFilm);
    kit::writeFileAt(data + "test/extra.avi", info);
    // Its converted version has a frame more and sound of its own.
    kit::AviWriter converted;
    converted.header.width = 64;
    converted.header.height = 48;
    converted.streams.push_back(kit::aviVideoStream(64, 48, "MJPG", "MJPG", 10));
    converted.streams.push_back(kit::aviSoundStream(kit::pcmFormat(1, 8000, 16)));
    const Bytes jpeg = readFile(std::string(KORVEL_JPEG_FIXTURES) + "/c420_64x48.jpg");
    // Six MJPEG frames, each followed by a 1600-byte sound chunk of stream 1; the refusal case
    // expects the log to name these 6 frames at 64x48.
    for (int n = 0; n < 6; ++n) converted.chunk(0, "dc", jpeg).chunk(1, "wb", Bytes(1600, 1));
    kit::writeFileAt(data + "test/korvel/extra.avi", converted.bytes());

    // Start from a four-frame video film, then put a sound stream in front of it, so that video
    // becomes stream 1.
    kit::AviWriter soundFirst = codedFilm(4);
    soundFirst.streams.insert(soundFirst.streams.begin(), kit::aviSoundStream(kit::pcmFormat(1, 8000, 16)));
    soundFirst.movi.clear();
    // The chunks are rebuilt because the insert renumbered the streams: video chunks now carry
    // stream 1 and sound chunks stream 0. The case then expects 4 frames and 0.4 s, taken from the
    // video stream even though it is second.
    for (int n = 0; n < 4; ++n) soundFirst.chunk(1, "dc", Bytes(40, 0)).chunk(0, "wb", Bytes(1600, 2));
    kit::writeFileAt(data + "test/tonzuerst.avi", soundFirst.bytes());

    kit::AviWriter still = codedFilm(3);
    // A video stream scale of 0 gives the case that expects a duration of exactly 0.0.
    still.streams[0].header.scale = 0;
    kit::writeFileAt(data + "test/ohnetakt.avi", still.bytes());

    // These are 200 frames of 16 × 16, as the expected log line "SMK2 16x16, 200 Bilder" shows.
    kit::SmackerWriter fast = kit::smkMixedFilm(2, 16, 16, 200, 9, kit::SmkBlockMix{}, {0});
    fast.frameRate = -1;  // 10 µs a frame
    kit::writeFileAt(data + "test/rasch.smk", fast.bytes());
    kit::writeFileAt(data + "test/kaputt.smk", kit::smkDamagedFilm().bytes());
    // The refusal case expects the message that allows only .smk and .avi for this file.
    kit::writeFileAt(data + "test/film.bik", Bytes(16, 0));

    // The same pigeon film is also written one folder deeper under extra/, where the room
    // placement test expects it to play on black.
    const kit::KitRoomFilm& pigeons = kit::kitRoomFilms(kit::kKitMarket).at(1);
    kit::writeFileAt(data + "levels/tessival/markt/extra/tauben.smk", pigeons.film.bytes());
  }
};

// Everything is built once, on the first call, and shared by every test in the process. It is
// const, so no test can change the files another test reads.
const FilmGame& filmGame() {
  static const FilmGame game;
  return game;
}

// Whether the lines hold the wanted ones in this order, each as the start
// of a line; "{data}" stands for the data folder.
::testing::AssertionResult holdsInOrder(const std::vector<std::string>& lines, std::vector<std::string> wanted) {
  // The data path has no trailing slash, so "{data}/intro/..." expands to a single separator.
  const std::string data = filmGame().folder.path() + "/halvex";
  std::size_t at = 0;
  for (std::string& w : wanted) {
    // Only the first "{data}" in each wanted string is replaced; 6 is the length of "{data}".
    const std::size_t mark = w.find("{data}");
    if (mark != std::string::npos) w.replace(mark, 6, data);
    while (at < lines.size() && lines[at].rfind(w, 0) != 0) ++at;
    // The scan above stops at the first line from position at that starts with w, because rfind(w,
    // 0) can only match at index 0. Reaching the end means w does not follow the previous match.
    if (at == lines.size()) {
      std::string all;
      for (const std::string& line : lines) all += line + "\n";
      return ::testing::AssertionFailure() << "missing \"" << w << "\" in order in\n" << all;
    }
    // Stepping past the matched line makes the next wanted string match a later line. Equal wanted
    // strings therefore need that many lines, as in the seek case that expects "Ton: Spur 0, 44100
    // Hz" twice.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

// The first four fields go to the FilmPlayer constructor. play runs first and check sees the
// player afterwards; either may be null.
struct PlayCase {
  const char* what;
  std::string film;
  bool loop = false;
  bool room = false;
  std::function<void(FilmPlayer&)> play;
  std::function<void(const FilmPlayer&)> check;
  std::vector<std::string> lines;  // logged from opening to closing
};

// The inner block destroys the player before the log is checked, so lines written on closing are
// among those matched.
void runCase(const PlayCase& c) {
  CapturedLog log;
  {
    FilmPlayer film(filmGame().root, c.film, c.loop, c.room, "");
    if (c.play) c.play(film);
    if (c.check) c.check(film);
  }
  EXPECT_TRUE(holdsInOrder(log.lines(), c.lines)) << c.what;
}

TEST(FilmPlayer, OpensPlaysAndEndsFilms) {
  const std::vector<PlayCase> cases = {
      {"a Smacker film to its end, its sound dropped",
       "intro/HALVEX2.SMK",
       false,
       false,
       [](FilmPlayer& f) {
         // The first frame is already shown on opening. The duration is 20 frames × 66 ms = 1.32
         // s.
         EXPECT_EQ(f.framesShown(), 1);
         EXPECT_DOUBLE_EQ(f.durationSeconds(), 1.32);
         // The argument acts as the film's time, not a step. 200 ms / 66 ms gives 3 more frames (4
         // in all); a second advance(0.2) shows nothing and returns false. 5.0 s is past the 1.32
         // s end, so all 20 frames get shown and 6.0 finds none left.
         EXPECT_TRUE(f.advance(0.2));
         EXPECT_EQ(f.framesShown(), 4);  // 1 + 200 ms / 66 ms
         EXPECT_FALSE(f.advance(0.2));
         EXPECT_TRUE(f.advance(5.0));
         EXPECT_FALSE(f.advance(6.0));
       },
       [](const FilmPlayer& f) {
         EXPECT_TRUE(f.ended());
         EXPECT_EQ(f.framesShown(), 20);
       },
       {"Ton: Spur 0, 44100 Hz, 2 Kanäle, 24960 Werte ab 0.000 s",
        "Film intro/HALVEX2.SMK: SMK2 160x120, 20 Bilder, 66.00 ms je Bild, Flags 0",
        "Ton: Spur 0, 44100 Hz, 2 Kanäle, 2911 Werte ab 0.066 s",
        "Film zu Ende nach 20 Bildern",
        "Ton: 20 Blöcke, 80262 Abtastwerte je Kanal, Spitze 9000, verworfen (kein Tongerät)"}},
      {"an AVI film with its converted film",
       kit::kDemoFilm,
       false,
       false,
       [](FilmPlayer& f) {
         // 5 frames × 100 ms give 0.5 s; at 0.25 s the frame index is 250 / 100 = 2.
         EXPECT_DOUBLE_EQ(f.durationSeconds(), 0.5);
         EXPECT_TRUE(f.advance(0.25));
         EXPECT_EQ(f.frameIndex(), 2u);
         EXPECT_TRUE(f.advance(1.0));
       },
       [](const FilmPlayer& f) {
         EXPECT_TRUE(f.ended());
         EXPECT_EQ(f.frameIndex(), 4u);
       },
       {"Film intro/info.avi: AVI 64x48, 5 Bilder, 100000 us je Bild, 2 Ströme", "  Strom 0: vids cvid, 5 Blöcke",
        "  Strom 1: auds ", "  gewandelte Fassung {data}/intro/korvel/info.avi: MJPEG, 5 Bilder, 3 Komponenten, Abtastung 2x2/1x1",
        "Ton: Spur 1, 11025 Hz, 1 Kanäle, 1010 Werte ab 0.000 s", "Film zu Ende nach 1.00 s",
        "Ton: 5 Blöcke, 5050 Abtastwerte je Kanal, Spitze ", "MJPEG: 2 Bilder dekodiert, im Mittel "}},
      {"an AVI film without its converted film lasts its frames",
       kit::kDemoUnconvertedFilm,
       false,
       false,
       [](FilmPlayer& f) {
         // 3 frames × 66666 us is 0.199998 s, hence the near comparison.
         EXPECT_NEAR(f.durationSeconds(), 0.2, 1e-12);
         // 1e30 is logged as its exact double value with two decimals. The film stops on its last
         // index, 2.
         EXPECT_TRUE(f.advance(1e30));  // far beyond any frame number
       },
       [](const FilmPlayer& f) {
         EXPECT_TRUE(f.ended());
         EXPECT_EQ(f.frameIndex(), 2u);
       },
       {"Film intro/intro.avi: AVI 64x48, 3 Bilder, 66666 us je Bild, 2 Ströme",
        "  keine gewandelte Fassung ({data}/intro/korvel/intro.avi): ohne Bild, siehe tools/convert-videos.sh",
        "Film zu Ende nach 1000000000000000019884624838656.00 s",
        "Ton: 1 Blöcke, 2205 Abtastwerte je Kanal, Spitze "}},
      {"a converted film with a frame too many is refused, the film's own sound used",
       "test/extra.avi",
       false,
       false,
       [](FilmPlayer& f) { f.advance(0.0); },
       nullptr,
       {"  gewandelte Fassung {data}/test/korvel/extra.avi unbrauchbar: passt nicht zum Original (6 Bilder, 64x48)",
        "Ton: Spur 1, 11025 Hz, 1 Kanäle, 1010 Werte ab 0.000 s"}},
      {"frames and rate come from the first video stream",
       "test/tonzuerst.avi",
       false,
       false,
       [](FilmPlayer& f) {
         // 4 frames at 10 a second give 0.4 s; 0.25 s falls on index 2.
         EXPECT_EQ(f.frameCount(), 4u);
         EXPECT_DOUBLE_EQ(f.durationSeconds(), 0.4);
         EXPECT_TRUE(f.advance(0.25));
         EXPECT_EQ(f.frameIndex(), 2u);
       },
       nullptr,
       {"  Strom 0: auds ", "  Strom 1: vids cvid, 4 Blöcke", "Ton: Spur 0, 8000 Hz, 1 Kanäle, 800 Werte ab 0.000 s"}},
      {"a video stream of scale 0 has no length",
       "test/ohnetakt.avi",
       false,
       false,
       [](FilmPlayer& f) { EXPECT_EQ(f.durationSeconds(), 0.0); },
       nullptr,
       {"Film test/ohnetakt.avi: AVI 64x48, 3 Bilder, 100000 us je Bild, 1 Ströme"}},
      {"a film of 10 µs frames decodes at most 64 frames an advance",
       "test/rasch.smk",
       true,
       false,
       [](FilmPlayer& f) {
         // At 10 µs a frame, 1 s would call for 100000 frames, yet each advance adds exactly
         // kFilmFramesPerAdvance. The film loops, so even a time of 1e300 does not end it.
         EXPECT_TRUE(f.advance(1.0));
         EXPECT_EQ(f.framesShown(), 1 + kFilmFramesPerAdvance);
         EXPECT_TRUE(f.advance(1.0));
         EXPECT_EQ(f.framesShown(), 1 + 2 * kFilmFramesPerAdvance);
         EXPECT_TRUE(f.advance(1e300));
         EXPECT_FALSE(f.ended());
       },
       nullptr,
       {"Film test/rasch.smk: SMK2 16x16, 200 Bilder, 0.01 ms je Bild, Flags 0"}},
      {"seeking to 0 or below does nothing; a Smacker film's sound starts at 0",
       kit::kDemoSmackerFilm,
       false,
       false,
       [](FilmPlayer& f) {
         // The seeks to 0 and to -3 are ignored. After the seek to 0.5, 1 + 500 / 66 = 1 + 7 = 8
         // frames have been shown.
         f.seek(0.0);
         f.seek(-3.0);
         f.seek(0.5);
         EXPECT_TRUE(f.advance(0.0));
         EXPECT_EQ(f.framesShown(), 8);  // 1 + 500 ms / 66 ms
       },
       nullptr,
       {"Ton: Spur 0, 44100 Hz", "Sprung auf 0.50 s (Ton ab 0.000 s)", "Ton: Spur 0, 44100 Hz"}},
      {"seeking in an AVI film skips its sound up to the time",
       kit::kDemoFilm,
       false,
       false,
       [](FilmPlayer& f) {
         // The expected log puts the sound after the seek at 0.275 s, not at the seek time of 0.25
         // s.
         f.seek(0.25);
         EXPECT_TRUE(f.advance(0.0));
         EXPECT_EQ(f.frameIndex(), 2u);
       },
       nullptr,
       {"Sprung auf 0.25 s (Ton ab 0.275 s)", "Ton: Spur 1, 11025 Hz, 1 Kanäle, 1010 Werte ab 0.275 s"}},
  };
  // SCOPED_TRACE tags every failure raised inside the case's lambdas with its name.
  for (const PlayCase& c : cases) {
    SCOPED_TRACE(c.what);
    runCase(c);
  }
}

TEST(FilmPlayer, SeekingToNothingLogsNothing) {
  CapturedLog log;
  {
    FilmPlayer film(filmGame().root, kit::kDemoFilm, false, false, "");
    film.seek(0.0);
    film.seek(-1.0);
  }
  // Neither seek may write a "Sprung" line at all, not even one for a jump to 0.
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Sprung"), std::string::npos) << line;
}

TEST(FilmPlayer, RefusesWhatItCannotPlay) {
  const struct {
    std::string film;
    std::string message;
  } cases[] = {
      {"test/film.bik", "-video: nur .smk und .avi"},
      {"test/fehlt.smk", "Datei nicht lesbar: " + filmGame().folder.path() + "/halvex/test/fehlt.smk"},
  };
  for (const auto& c : cases) {
    // The player is built inside the lambda, so the message compared is the one that construction
    // throws.
    EXPECT_EQ(kit::messageOf([&] { FilmPlayer film(filmGame().root, c.film, false, false, ""); }), c.message);
  }
}

// A damaged frame throws out of advance; the frames before it stay shown.
TEST(FilmPlayer, ADamagedFrameThrowsFromAdvance) {
  // A damaged frame makes advance throw partway through; framesShown then counts only the frames
  // decoded before it.
  FilmPlayer film(filmGame().root, "test/kaputt.smk", false, false, "");
  EXPECT_EQ(kit::messageOf([&] { film.advance(1.0); }), "Smacker: Bitstrom zu kurz");
  EXPECT_EQ(film.framesShown(), kit::kSmkDamagedFrame);
}

TEST(FilmPlayer, DrawsSmackerFilmsCentredAndAviFilmsAsPictureOrBar) {
  const std::string data = filmGame().folder.path() + "/halvex/";
  Surface surface(640, 480);
  {
    FilmPlayer film(filmGame().root, kit::kDemoSmackerFilm, false, false, "");
    // Clearing to white first means the comparison passes only if draw overwrites every pixel that
    // wanted covers.
    surface.clear(0xFFFFFF);
    film.draw(surface);
    const std::vector<std::uint32_t> wanted = kit::smkCentredScreen(kit::demoSmackerFilm(), 1);
    EXPECT_TRUE(std::equal(wanted.begin(), wanted.end(), surface.pixels()));
  }
  {
    // 64 × 48 centred at (288, 216); the bar 8 rows below, 2 of 3 frames long.
    FilmPlayer film(filmGame().root, kit::kDemoUnconvertedFilm, false, false, "");
    // 1 + 100 / 66 gives frame index 1, so the bar covers 2 of the 3 frames.
    film.advance(0.1);
    film.draw(surface);
    EXPECT_EQ(surface.pixel(287, 216), 0u);
    EXPECT_EQ(surface.pixel(288, 216), 0x181820u);
    EXPECT_EQ(surface.pixel(351, 263), 0x181820u);
    EXPECT_EQ(surface.pixel(288, 271), 0u);
    // The picture spans x 288..351 and y 216..263, and 8 black rows (264..271) follow it. The bar
    // then starts at row 272, and its filled part is 64 × 2 / 3 = 42 pixels (x 288..329). Row 278,
    // below the bar's rows 272..277, is black again.
    EXPECT_EQ(surface.pixel(288 + 41, 272), 0xC8B45Au);
    EXPECT_EQ(surface.pixel(288 + 42, 277), 0x3C3C3Cu);
    EXPECT_EQ(surface.pixel(351, 278), 0u);
  }
}

// The market's pigeons, 32 × 32 shown at (560, 40) in a room 640 wide: the
// cut that would centre them ends at the picture's right edge, so it starts
// at 0.
TEST(FilmPlayer, PlacesARoomFilmOnItsRoom) {
  const kit::KitRoomFilm& pigeons = kit::kitRoomFilms(kit::kKitMarket).at(1);
  const std::string name = pigeons.path();
  const ByteBuffer roomFile = readFile(filmGame().root.roomPakPath(kit::kKitMarket));
  const PakRoom room = parsePak(roomFile.data(), roomFile.size());
  Surface surface(640, 480);
  CapturedLog log;
  {
    FilmPlayer film(filmGame().root, name, false, true, "");
    film.draw(surface);
  }
  EXPECT_TRUE(holdsInOrder(log.lines(), {"Raumanimation tauben in tessival/markt bei 560,40 (SMACKER_X/Y aus Skript 0), "
                                          "Ausschnitt ab 0,0"}));
  const std::vector<std::uint8_t> picture = pigeons.film.shownPictures().at(0);
  const std::array<std::uint8_t, 768> palette = pigeons.film.shownPalettes().at(0);
  // Each shown row y takes film row y / 2, so one film row fills two screen rows. The 768-byte
  // palette holds 256 RGB triples, packed here as 0xRRGGBB.
  auto filmColour = [&](int x, int y) {
    const std::uint8_t* rgb = palette.data() + 3 * picture.at(std::size_t(y / 2) * pigeons.film.width + std::size_t(x));
    return std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
  };
  ASSERT_EQ(room.picture.width, 640);
  EXPECT_EQ(surface.pixel(560, 40), filmColour(0, 0));
  EXPECT_EQ(surface.pixel(560 + 31, 40 + 31), filmColour(31, 31));
  // These points lie outside the film's 32 × 32 area, including row 72 = 40 + 32 just below it.
  // They must keep the room picture's own colours.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {559, 40}, {639, 479}, {560, 72}}) {
    EXPECT_EQ(surface.pixel(x, y), room.picture.palette.colour(room.picture.pixels[std::size_t(y) * 640 + x]))
        << x << "," << y;
  }

  // Without the room flag, or one folder deeper, the film plays on black.
  for (const std::pair<std::string, bool>& other :
       {std::pair<std::string, bool>{name, false}, {"levels/tessival/markt/extra/tauben.smk", true}}) {
    CapturedLog quiet;
    {
      FilmPlayer film(filmGame().root, other.first, false, other.second, "");
      film.draw(surface);
    }
    for (const std::string& line : quiet.lines()) EXPECT_EQ(line.find("Raumanimation"), std::string::npos) << line;
    // Without the room, the frame is centred on black at ((640 − 32) / 2, (480 − 32) / 2) = (304,
    // 224).
    EXPECT_EQ(surface.pixel(0, 0), 0u);
    EXPECT_EQ(surface.pixel(304, 224), filmColour(0, 0));
  }
}

// Sound in the viewer, on a device that runs silent.
class FilmPlayerSound : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so the variable is set before every test body runs.
  FilmPlayerSound() { env_.set(kBackgroundVariable, "1"); }

  // Calls step until it answers true, for at most 5 s.
  static bool eventually(const std::function<bool()>& step) {
    // Polling against steady_clock in 5 ms sleeps gives the sound thread time to play, and changes
    // to the wall clock cannot move the deadline.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      if (step()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  kit::ScopedEnv env_;
};

// The first frame's sound, decoded on opening, reaches the film sound made
// later.
TEST_F(FilmPlayerSound, TheFirstFramesSoundReachesTheDevice) {
  CapturedLog log;
  {
    FilmPlayer film(filmGame().root, kit::kDemoSmackerFilm, false, false, "");
    film.attachAudioDevice(nullptr);
    ASSERT_NE(film.filmSound(), nullptr);
    // 24960 values at 44100 Hz are 0.566 s, the first frame's sound, which the log rounds to 0.57
    // s.
    EXPECT_NEAR(film.filmSound()->secondsFed(), 24960 / 44100.0, 1e-9);
  }
  EXPECT_TRUE(holdsInOrder(log.lines(), {"Filmton über engine/audio (still, Vorlauf 0 ms)",
                                          "Ton: 1 Blöcke, 24960 Abtastwerte je Kanal, Spitze 9000, an engine/audio übergeben",
                                          "Filmton: 0.57 s übergeben, "}));
}

// The AVI film's clock follows the sound played, not the caller's time.
TEST_F(FilmPlayerSound, AnAviFilmFollowsItsSound) {
  FilmPlayer film(filmGame().root, kit::kDemoFilm, false, false, "");
  film.attachAudioDevice(nullptr);
  film.advance(0.0);
  ASSERT_NE(film.filmSound(), nullptr);
  EXPECT_NEAR(film.filmSound()->secondsFed(), 5050 / 11025.0, 1e-9);  // all of it: 0.5 s ahead
  // A time of 100 s does not end the film: frames follow the sound played, so the index grows only
  // as the device consumes it.
  film.advance(100.0);
  EXPECT_FALSE(film.ended());
  EXPECT_LE(film.frameIndex(), 1u);
  EXPECT_TRUE(eventually([&] {
    film.advance(100.0);
    return film.frameIndex() >= 2;
  }));
}

TEST_F(FilmPlayerSound, ALoopingAviFilmGetsAFreshFilmSound) {
  FilmPlayer film(filmGame().root, kit::kDemoUnconvertedFilm, true, false, "");
  film.attachAudioDevice(nullptr);
  film.advance(0.0);
  const FilmSound* first = film.filmSound();
  ASSERT_NE(first, nullptr);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(eventually([&] {
    // The real time elapsed is passed on. The wait ends once the film has wrapped to frame 0 and
    // holds a FilmSound other than the first.
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return film.advance(t) && film.frameIndex() == 0 && film.filmSound() != first;
  }));
  EXPECT_FALSE(film.ended());
}

}  // namespace
}  // namespace halvex
