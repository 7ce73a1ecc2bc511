// tools/convert-videos.sh on films of other codecs made by ffmpeg; skipped
// where ffmpeg is not installed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/files.h"
#include "engine/film/converted_film_path.h"
#include "engine/film/mjpeg_film.h"
#include "tests/film/avi_test_support.h"
#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"

namespace halvex {
namespace {

using test::Bytes;

// The program's path on PATH, "" when there is none.
std::string onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

kit::ProgramResult convert(const std::vector<std::string>& args, const std::string& work) {
  std::vector<std::string> all{KORVEL_CONVERT_SCRIPT};
  all.insert(all.end(), args.begin(), args.end());
  return kit::runProgram("/bin/bash", all, work, 300.0);
}

// The converted film has the source's frame count and size, every frame
// decodes, and its sound, when the source has any, is 16-bit PCM.
void expectConverted(const std::string& sourcePath, const std::string& convertedPath, bool withSound) {
  SCOPED_TRACE(convertedPath);
  const Bytes source = readFile(sourcePath);
  const AviFile film = parseAvi(source.data(), source.size());
  ASSERT_TRUE(fileExists(convertedPath));
  const Bytes converted = readFile(convertedPath);
  MjpegFilm f(converted.data(), converted.size());
  test::expectConvertedFrom(f, film);
  for (std::uint32_t i = 0; i < f.frameCount(); ++i) {
    EXPECT_EQ(f.frame(i).size(), std::size_t(film.width) * film.height) << i;
  }
  ASSERT_EQ(f.soundStreamIndex() >= 0, withSound);
  if (withSound) {
    const AviStream& sound = f.avi().streams[std::size_t(f.soundStreamIndex())];
    EXPECT_EQ(sound.formatTag, 1);
    EXPECT_EQ(sound.bitsPerSample, 16);
  }
}

TEST(ConvertVideos, MakesMjpegFilmsBesideTheFilmsOrInOneFolder) {
  const std::string ffmpeg = onPath("ffmpeg");
  if (ffmpeg.empty()) GTEST_SKIP() << "ffmpeg missing";
  kit::TempFolder folder;
  const std::string game = folder.makeFolder("spiel");
  // Two codecs of the era of AVI films: Microsoft Video 1 with IMA ADPCM
  // sound, Cinepak without sound, at an odd frame rate.
  folder.makeFolder("spiel/Halvex/Intro");
  folder.makeFolder("spiel/Halvex/levels/wald");
  const std::string withSound = folder.file("spiel/Halvex/Intro/Info.avi");
  const std::string silent = folder.file("spiel/Halvex/levels/wald/anim.avi");
  const std::vector<std::vector<std::string>> makes = {
      {"-f", "lavfi", "-i", "testsrc2=size=80x60:rate=15", "-f", "lavfi", "-i", "sine=frequency=300:sample_rate=11025",
       "-t", "0.8", "-c:v", "msvideo1", "-c:a", "adpcm_ima_wav", withSound},
      {"-f", "lavfi", "-i", "testsrc2=size=48x32:rate=12.5", "-frames:v", "7", "-c:v", "cinepak", silent}};
  for (const std::vector<std::string>& make : makes) {
    std::vector<std::string> args{"-nostdin", "-v", "error", "-y"};
    args.insert(args.end(), make.begin(), make.end());
    const kit::ProgramResult made = kit::runProgram(ffmpeg, args, folder.path(), 120.0);
    ASSERT_EQ(made.exitCode, 0) << made.standardError;
  }
  const Bytes sourceBefore = readFile(withSound);

  // -o: everything into one folder, nothing into the game folder.
  const kit::ProgramResult toFolder = convert({"-o", folder.file("filme"), game}, folder.path());
  ASSERT_EQ(toFolder.exitCode, 0) << toFolder.standardError << toFolder.standardOutput;
  const DataRoot root(game);
  expectConverted(withSound, convertedFilmPath(root, "intro/info.avi", folder.file("filme")), true);
  expectConverted(silent, convertedFilmPath(root, "levels/wald/anim.avi", folder.file("filme")), false);
  EXPECT_FALSE(std::filesystem::exists(folder.file("spiel/Halvex/Intro/korvel")));

  // Beside each film, where the game looks; a second run keeps them.
  const kit::ProgramResult beside = convert({game}, folder.path());
  ASSERT_EQ(beside.exitCode, 0) << beside.standardError << beside.standardOutput;
  expectConverted(withSound, convertedFilmPath(root, "intro/info.avi", ""), true);
  expectConverted(silent, convertedFilmPath(root, "levels/wald/anim.avi", ""), false);
  const Bytes convertedBefore = readFile(convertedFilmPath(root, "intro/info.avi", ""));
  const kit::ProgramResult again = convert({game}, folder.path());
  EXPECT_EQ(again.exitCode, 0) << again.standardError;
  EXPECT_NE(again.standardOutput.find("0 gewandelt, 2 vorhanden, 0 fehlgeschlagen"), std::string::npos)
      << again.standardOutput;
  EXPECT_EQ(readFile(convertedFilmPath(root, "intro/info.avi", "")), convertedBefore);
  EXPECT_EQ(readFile(withSound), sourceBefore);

  const kit::ProgramResult noGame = convert({folder.file("filme")}, folder.path());
  EXPECT_EQ(noGame.exitCode, 1);
  EXPECT_NE(noGame.standardError.find("Kein Datenordner halvex in"), std::string::npos) << noGame.standardError;
}

}  // namespace
}  // namespace halvex
