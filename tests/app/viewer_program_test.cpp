// The viewer mode end to end: korvel run on the kit's game folder without a
// display, its screenshot compared with pictures worked out from the kit's
// own data.

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/korvel_run.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_palette.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_sprites.h"

namespace {

constexpr std::uint32_t kSheetBackground = 0x28283C;

// Puts the shared prefix in front of a mode's own arguments: the data folder "spiel", a screenshot
// to bild.bmp at 0 s and a quit time of 0.3 s. The vector is taken by value, so the caller's list
// is left as it was.
std::vector<std::string> shotArgs(std::vector<std::string> args) {
  args.insert(args.begin(), {"-data", "spiel", "-shot", "bild.bmp", "-shot-at", "0", "-quit", "0.3"});
  return args;
}

TEST(ViewerProgram, RawPictureThroughItsOwnPalette) {
  const KorvelRun run(writeDemoGameInSpiel, shotArgs({"-raw", "levels/menu.raw"}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  EXPECT_NE(run.log.find("Bild gespeichert: bild.bmp\n"), std::string::npos) << run.log;

  // The raw picture as the kit wrote it into the game folder, read back so that the expected
  // colours come from the file itself rather than from the program.
  const std::vector<std::uint8_t> raw = run.fileBytes("spiel/halvex/levels/menu.raw");
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("bild.bmp"));
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 480);
  // Counting mismatches instead of expecting each pixel keeps a failure down to one line rather
  // than up to 307200.
  int wrong = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // One index byte per pixel, row after row of 640, starting at offset 812; the palette's RGB
      // triples start at offset 44. For example, pixel (1, 0) reads raw[813], and an index of 5
      // there takes its colour from raw[59], raw[60] and raw[61].
      const int index = raw[812 + y * 640 + x];
      // Packed as 0xRRGGBB, the form in which shot.at returns a pixel.
      const std::uint32_t expected = (raw[44 + 3 * index] << 16) | (raw[45 + 3 * index] << 8) | raw[46 + 3 * index];
      wrong += shot.at(x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Without -data the run uses the minimal game folder written where the program runs. The -scale 2
// must not change the saved frame.
TEST(ViewerProgram, MenuPictureOfTheProgramFolderByDefault) {
  const KorvelRun run([](const std::string& folder) { kit::writeMinimalGameFolder(folder); },
                      {"-scale", "2", "-shot", "bild.bmp", "-shot-at", "0", "-quit", "0.3"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("bild.bmp"));
  EXPECT_EQ(shot.width, 640);  // the frame, whatever the window's scale
  // The expected picture is cells of 40 × 30 pixels, 16 to a row, each in the next palette index.
  // (639, 479) falls in the last cell: 639 / 40 + 479 / 30 × 16 = 15 + 15 × 16 = 255.
  EXPECT_EQ(shot.at(639, 479), kit::paletteColour(kit::kitFixedPalette(), 639 / 40 + 479 / 30 * 16));
}

TEST(ViewerProgram, SpriteSheetLayout) {
  const KorvelRun run(writeDemoGameInSpiel, shotArgs({"-sprite", "sprites/sysfont2.spr"}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  // The log names the sprite file, its image count (72 for this kit font) and its kind.
  EXPECT_NE(run.log.find("Sprites sprites/sysfont2.spr: 72 Bilder, Art 1\n"), std::string::npos) << run.log;

  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("bild.bmp"));
  const kit::PaletteBytes palette = kit::kitDemoPalette();
  const kit::KitSpriteSet set = kit::kitFontSet("sysfont2");
  EXPECT_EQ(shot.at(0, 0), kSheetBackground);
  // Rows of images 4 pixels apart, starting at (4, 4); a new row when the
  // next image would pass the frame's right edge.
  int x = 4, y = 4, rowHeight = 0, wrong = 0;
  for (const kit::SprPicture& image : set.images) {
    // A new row starts when the image would pass the right edge. For example, x = 600 and a width
    // of 50 give 650 > 640, so y moves down by the tallest image of the row plus 4 and x goes back
    // to 4.
    if (640 < x + image.width) {
      y += rowHeight + 4;
      x = 4;
      rowHeight = 0;
    }
    for (int iy = 0; iy < image.height; ++iy) {
      for (int ix = 0; ix < image.width; ++ix) {
        const int index = image.at(ix, iy);
        // A negative index is a pixel the image leaves empty, so the sheet's background must show
        // through it.
        wrong += shot.at(x + ix, y + iy) != (index < 0 ? kSheetBackground : kit::paletteColour(palette, index));
      }
    }
    // The row's height is that of its tallest image so far, and the next image starts 4 pixels
    // after this one.
    rowHeight = std::max(rowHeight, image.height);
    x += image.width + 4;
  }
  EXPECT_EQ(wrong, 0);
  // The bottom-right corner lies past every image, so it shows the background.
  EXPECT_EQ(shot.at(639, 479), kSheetBackground);
}

// Sound beside a viewer in a background run, which is silent: what starts
// and what does not is logged, and the viewer runs on either way.
TEST(ViewerProgram, SoundAndMusicBesideTheViewer) {
  // Each case pairs a mode's sound arguments with log lines that must appear in this order. A
  // missing file and a missing piece of music each have their own wording.
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"-sound", "sound/fehlt.wav"}, {"Ton: sound/fehlt.wav: Datei fehlt", "Ton sound/fehlt.wav nicht spielbar"}},
      {{"-sound", "sound/ping.wav", "-music", "theme1"}, {"Musik: theme1", "Ton: sound/ping.wav"}},
      {{"-music", "fehlt"}, {"Ton: sound/fehlt.wav: Datei nicht lesbar: ", "Musik fehlt nicht spielbar"}},
  };
  for (const auto& [args, lines] : cases) {
    const KorvelRun run(writeDemoGameInSpiel, shotArgs(args));
    EXPECT_EQ(run.result.exitCode, 0) << run.log;
    // The search starts at the line saying sound is off in a background run. Each expected line
    // must come after it and after the line found before it. Once a search fails, `at` stays npos
    // and every later search fails too.
    std::size_t at = run.log.find("Ton aus (läuft still weiter): Hintergrundmodus\n");
    for (const std::string& line : lines) {
      at = run.log.find(line, at);
      EXPECT_NE(at, std::string::npos) << line << "\n" << run.log;
    }
    // The summary right after the screenshot must report no sound output at all. It is searched
    // from the last line found, so it must come after the sound lines.
    EXPECT_NE(run.log.find("Bild gespeichert: bild.bmp\nTon: 0.0 s ausgegeben, 0 Aussetzer, ", at),
              std::string::npos)
        << run.log;
  }
}

TEST(ViewerProgram, ScriptTraceOfTheDemoRoomBeforeTheViewer) {
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-script-trace", "demo/halle", "-quit", "0.1"});
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  // Each entry is a block of consecutive log lines, joined from adjacent literals, that must
  // appear verbatim. The blocks themselves are looked for anywhere in the log.
  const char* lines[] = {
      "halvex.exe, Daten: spiel\n"
      "Skript demo/halle: levels/demo/halle/halle.sct, 2 Skripte, 14 Datenwörter; Skript 0, dann 50 Takte "
      "Skript 1 gegen die NullApi\n"
      "Skript demo/halle Takt   0 S0  147 create_char(&2, \"held\", 90, 1) = 10485776\n",
      "Skript demo/halle Takt   0 S0  205 log_string(\"Sei gegrüßt in der Halle\") = 0\n"
      "Skript demo/halle Takt   1 S0  297 is_local_timer_greater_than(10) = 0\n",
      "Skript demo/halle Takt  11 S0  297 is_local_timer_greater_than(10) = 1\n"
      "Skript demo/halle Takt  11 S1  147 create_char(10485776) = 10485792\n"
      "Skript demo/halle Takt  11 S1  400 fn_400(5) = 0\n"
      "Skript demo/halle Takt  12 S1  297 is_local_timer_greater_than(10) = 1\n",
      "Skript demo/halle Takt  50 S1  297 is_local_timer_greater_than(10) = 1\n"
      "Skript demo/halle: 58 Anweisungen, 56 Aufrufe von 6 Funktionen; while-Grenze 0, Abbruch 0, "
      "Daten außerhalb 0, room_state 1, is_room_cleared 1\n",
  };
  for (const char* line : lines) EXPECT_NE(run.log.find(line), std::string::npos) << line << "\n" << run.log;
}

TEST(ViewerProgram, ScriptTraceFailuresEndTheMode) {
  // A room name without the area/room form and a room with no readable script. Both end the run
  // with exit code 1.
  const std::pair<std::string, std::string> cases[] = {
      {"halle", "Fehler: -script-trace erwartet gebiet/raum, nicht halle\n"},
      {"demo/keller", "Fehler: Datei nicht lesbar: "},
  };
  for (const auto& [room, message] : cases) {
    const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-script-trace", room, "-quit", "0.1"});
    EXPECT_EQ(run.result.exitCode, 1) << room;
    EXPECT_NE(run.log.find(message), std::string::npos) << run.log;
  }
}

}  // namespace

namespace {

TEST(ViewerProgram, VisibleWindowWithoutDisplaySaysWhy) {
  // Without -shot the viewer needs a visible window. With no display in the environment it must
  // fail with a reason rather than wait.
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-raw", "levels/menu.raw"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_NE(run.log.find("Fenster: keine Anzeige (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt)\n"
                         "Fehler: Fenster ließ sich nicht anlegen\n"),
            std::string::npos)
      << run.log;
}

// A display that is named but answers no connection: SDL would fall back to
// a driver that shows nothing, and the window would never be seen.
TEST(ViewerProgram, UnreachableDisplaySaysWhy) {
  // The third argument adds DISPLAY to korvel's environment, naming a display that the expected
  // log reports as unreachable.
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-raw", "levels/menu.raw"}, {"DISPLAY=:9871"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 1);
  EXPECT_NE(run.log.find("Fenster: die Anzeige ist nicht erreichbar\n"
                         "Fehler: Fenster ließ sich nicht anlegen\n"),
            std::string::npos)
      << run.log;
}

}  // namespace

#include "tests/kit/room_writer.h"

namespace {

// The demo game, plus the kit's sample room written under kit/sample inside the game folder.
void writeGameWithRoom(const std::string& folder) {
  writeDemoGameInSpiel(folder);
  kit::writeRoom(folder + "/spiel", "kit/sample", kit::sampleRoomSpec());
}

TEST(ViewerProgram, RoomWithAndWithoutOverlay) {
  const kit::RoomSpec spec = kit::sampleRoomSpec();
  const std::vector<std::uint8_t> pixels = kit::roomLikePixels(spec.width, spec.height, spec.pictureSeed);
  const std::vector<std::uint8_t> palette = kit::distinctPalette();
  // The colour the room's own pixels and palette give at (x, y), packed in the same 0xRRGGBB form
  // as the screenshot.
  auto pictureColour = [&](int x, int y) {
    const int i = pixels[y * spec.width + x];
    return (std::uint32_t{palette[3 * i]} << 16) | (palette[3 * i + 1] << 8) | palette[3 * i + 2];
  };

  const KorvelRun plain(writeGameWithRoom, shotArgs({"-room", "kit/sample"}));
  ASSERT_EQ(plain.result.exitCode, 0) << plain.result.standardError;
  EXPECT_NE(plain.log.find("Raum kit/sample: 320x240, 6 Flächen, 22 Ecken"), std::string::npos) << plain.log;
  const kit::BmpPicture picture = kit::readBmp(plain.fileBytes("bild.bmp"));
  EXPECT_EQ(picture.at(5, 7), pictureColour(5, 7));
  EXPECT_EQ(picture.at(160, 120), pictureColour(160, 120));
  // (400, 300) lies outside the 320 × 240 room, where the frame stays black.
  EXPECT_EQ(picture.at(400, 300), 0u);

  const KorvelRun overlay(writeGameWithRoom, shotArgs({"-room", "kit/sample", "-overlay"}));
  ASSERT_EQ(overlay.result.exitCode, 0) << overlay.result.standardError;
  const kit::BmpPicture withOverlay = kit::readBmp(overlay.fileBytes("bild.bmp"));
  // With -overlay the centre pixel shows the overlay's green edge instead of the picture. Outside
  // the room it adds nothing.
  EXPECT_EQ(withOverlay.at(160, 120), 0x28FF28u);  // the hall's front edge through the centre
  EXPECT_EQ(withOverlay.at(400, 300), 0u);
}

}  // namespace

namespace {

// The numbers of the scene's statistics line.
std::vector<unsigned> sceneStats(const std::string& log) {
  // The result is empty when the "Szene: " line is missing or sscanf fills fewer than all four
  // numbers, so callers check for a size of 4 before indexing.
  unsigned faces = 0, modelPixels = 0, hidden = 0, shadow = 0;
  const std::size_t at = log.find("Szene: ");
  if (at == std::string::npos ||
      std::sscanf(log.c_str() + at, "Szene: %u Flächen, %u Figurenpixel, davon %u verdeckt, %u Schattenpixel", &faces,
                  &modelPixels, &hidden, &shadow) != 4) {
    return {};
  }
  return {faces, modelPixels, hidden, shadow};
}

TEST(ViewerProgram, ModelWithAnimation) {
  const KorvelRun run(writeDemoGameInSpiel, shotArgs({"-model", kit::kDemoFigure, "-anim", kit::kDemoAnimation}));
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
  // The log reports the number of faces drawn for the demo figure (1008).
  EXPECT_NE(run.log.find("Gezeichnet: 1008 Flächen"), std::string::npos) << run.log;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("bild.bmp"));
  // Both corners show the background colour also used by the sprite sheet.
  EXPECT_EQ(shot.at(0, 0), 0x28283Cu);
  EXPECT_EQ(shot.at(639, 479), 0x28283Cu);
  EXPECT_NE(shot.at(320, 240), 0x28283Cu);  // the figure's middle at the frame's middle
}

TEST(ViewerProgram, RoomSceneWithAFigure) {
  // The scene scrolls to its figure; the room alone is shown at the same place.
  const KorvelRun empty(writeDemoGameInSpiel, shotArgs({"-room", kit::kDemoRoom, "-scroll", "160,0"}));
  const KorvelRun scene(
      writeDemoGameInSpiel, shotArgs({"-room", kit::kDemoRoom, "-actor", std::string(kit::kDemoFigure), "-scroll", "160,0"}));
  ASSERT_EQ(scene.result.exitCode, 0) << scene.result.standardError;
  const std::vector<unsigned> stats = sceneStats(scene.log);
  ASSERT_EQ(stats.size(), 4u) << scene.log;
  // The figure's face count matches the model run's 1008.
  EXPECT_EQ(stats[0], 1008u);
  EXPECT_GT(stats[1], 0u);

  // The figure and its shadow change exactly the pixels the scene counts
  // (a changed pixel may by chance keep its colour, so allow a few).
  const kit::BmpPicture room = kit::readBmp(empty.fileBytes("bild.bmp"));
  const kit::BmpPicture withFigure = kit::readBmp(scene.fileBytes("bild.bmp"));
  unsigned changed = 0;
  for (std::size_t i = 0; i < room.pixels.size(); ++i) changed += room.pixels[i] != withFigure.pixels[i];
  // Drawn pixels are the figure's pixels that are not hidden, plus its shadow pixels. For example,
  // 5000 figure pixels, 400 of them hidden, and 800 shadow pixels give 5400, so between 5130 and
  // 5400 pixels must differ.
  const unsigned drawn = stats[1] - stats[2] + stats[3];
  EXPECT_LE(changed, drawn);
  EXPECT_GE(changed, drawn * 95 / 100);
}

}  // namespace

namespace {

// A background run has no window to close: it ends by itself once nothing
// is left to do, whatever its quit time says.
TEST(ViewerProgram, BackgroundRunsEndWhenNothingIsLeftToDo) {
  // A quit time of zero, a negative one and an unreadable one each leave the end to the run
  // itself, as does a screenshot with or without a quit time.
  const std::vector<std::string> cases[] = {
      {"-quit", "0"},
      {"-quit", "-1"},
      {"-quit", "abc"},
      {"-shot", "bild.bmp"},               // right after the screenshot at 1 s
      {"-shot", "bild.bmp", "-quit", "0"},
  };
  for (const std::vector<std::string>& extra : cases) {
    std::vector<std::string> args{"-data", "spiel", "-room", kit::kDemoRoom, "-actor", kit::kDemoFigure};
    args.insert(args.end(), extra.begin(), extra.end());
    const KorvelRun run(writeDemoGameInSpiel, args);
    // Every case has at least two entries, so extra[1] exists.
    const std::string what = extra[0] + " " + extra[1];
    EXPECT_FALSE(run.result.timedOut) << what;
    EXPECT_EQ(run.result.exitCode, 0) << what << ": " << run.result.standardError;
    if (extra[0] == "-shot") {
      EXPECT_NE(run.log.find("Bild gespeichert: bild.bmp\n"), std::string::npos) << what << ": " << run.log;
      EXPECT_EQ(kit::readBmp(run.fileBytes("bild.bmp")).width, 640) << what;
    }
  }
}

// A scale whose window could not exist is lowered (a background run has no
// display to fit, so only the side limit counts), and the run stays small.
TEST(ViewerProgram, OversizedScaleIsLoweredWithALogLine) {
  const KorvelRun run(writeDemoGameInSpiel, {"-data", "spiel", "-room", kit::kDemoRoom, "-actor", kit::kDemoFigure, "-scale",
                                  "99", "-quit", "0.5"});
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.exitCode, 0) << run.result.standardError;
  // 25 is the largest scale that stays within 16384 pixels: 25 × 640 = 16000, while 26 × 640 =
  // 16640.
  EXPECT_NE(run.log.find("Maßstab 99 gäbe ein Fenster über 16384 Pixel, Fenster mit Maßstab 25: 16000x12000\n"),
            std::string::npos)
      << run.log;
  // The peak resident memory must stay below 256 MiB.
  EXPECT_LT(run.result.maxResidentKiB, 256 * 1024);
}

}  // namespace
