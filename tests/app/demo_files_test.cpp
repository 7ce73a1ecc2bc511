// Every file of the demo game, as the kit writes it, loads with the reader
// korvel takes for it: the reader of its kind (by its extension), and the
// credits for the program and the credits' folder. And every line of its
// conversations that has speech, and so gives way by itself, lasts as long
// as a slow reader needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/byte_view.h"
#include "engine/core/data_root.h"
#include "engine/film/avi_file.h"
#include "engine/film/smacker_decoder.h"
#include "engine/formats/anm_animation.h"
#include "engine/formats/chr_model.h"
#include "engine/formats/eng_text.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/raw_image.h"
#include "engine/render/sprite_set.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/script/sct_file.h"
#include "engine/script/sound_paths.h"
#include "engine/ui/credits/credits.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

void loadSmacker(const Bytes& bytes) {
  halvex::SmackerDecoder film(bytes.data(), bytes.size());
  while (film.nextFrame(false)) {
  }
}

struct Reader {
  const char* extension;
  std::function<void(const std::string& name, const Bytes& bytes)> load;
};

const std::vector<Reader>& readers() {
  static const std::vector<Reader> table = {
      {".wav", [](const std::string&, const Bytes& b) { halvex::decodeWavClip(b.data(), b.size()); }},
      {".anm", [](const std::string&, const Bytes& b) { halvex::parseAnm(b.data(), std::uint32_t(b.size())); }},
      {".an2", [](const std::string&, const Bytes& b) { halvex::parseAnm(b.data(), std::uint32_t(b.size())); }},
      {".chr", [](const std::string&, const Bytes& b) { halvex::parseChr(b.data(), std::uint32_t(b.size())); }},
      {".eng", [](const std::string&, const Bytes& b) { halvex::parseEng(b.data(), b.size()); }},
      {".sct", [](const std::string&, const Bytes& b) { halvex::loadSct(halvex::viewOf(b)); }},
      {".pak", [](const std::string&, const Bytes& b) { halvex::parsePak(b.data(), b.size()); }},
      {".raw", [](const std::string&, const Bytes& b) { halvex::parseRaw(b.data(), b.size()); }},
      {".spr", [](const std::string& name, const Bytes& b) { halvex::SpriteSet(name, b); }},
      {".smk", [](const std::string&, const Bytes& b) { loadSmacker(b); }},
      {".avi", [](const std::string&, const Bytes& b) { halvex::parseAvi(b.data(), b.size()); }},
      {".pal", [](const std::string&, const Bytes& b) {
         if (b.size() < 768) throw std::runtime_error("Palette kürzer als 768 Byte");
       }},
  };
  return table;
}

TEST(DemoFiles, EveryFileLoadsWithItsReader) {
  kit::TempFolder folder;
  const std::string game = folder.file("spiel");
  kit::writeDemoGame(game);
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
    if (!entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    const std::string extension = lowered(entry.path().extension().string());
    const auto reader = std::find_if(readers().begin(), readers().end(),
                                     [&extension](const Reader& r) { return extension == r.extension; });
    if (reader == readers().end()) continue;  // the credits' files, below
    SCOPED_TRACE(path);
    try {
      reader->load(entry.path().stem().string(), halvex::readFile(path));
      ++read;
    } catch (const std::exception& e) {
      ADD_FAILURE() << path << ": " << e.what();
    }
  }
  EXPECT_GT(read, 0);
  try {
    const halvex::Credits credits{halvex::DataRoot(game)};
  } catch (const std::exception& e) {
    ADD_FAILURE() << "Abspann: " << e.what();
  }
}

// Two seconds and 60 ms a letter, in ticks of 1/30 s: 60 ticks and 1.8 a
// letter, rounded up.
std::int64_t slowReadingTicks(const std::string& text) {
  return 60 + (static_cast<std::int64_t>(text.size()) * 18 + 9) / 10;
}

TEST(DemoFiles, EverySpokenLineLastsAsLongAsASlowReaderNeeds) {
  kit::TempFolder folder;
  const std::string game = folder.file("spiel");
  kit::writeDemoGame(game, true);
  const halvex::DataRoot root(game);
  const std::filesystem::path levels = std::filesystem::path(game) / "halvex" / "levels";
  int spoken = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(levels)) {
    if (!entry.is_regular_file() || lowered(entry.path().extension().string()) != ".eng") continue;
    // A conversation's speech lies in the folder named after its file's
    // room, as "tessival/dockside" or "global/global".
    const std::string room = entry.path().parent_path().lexically_relative(levels).generic_string();
    const Bytes bytes = halvex::readFile(entry.path().string());
    for (const halvex::EngTextRecord& line : halvex::parseEng(bytes.data(), bytes.size()).records) {
      const std::int32_t speech = halvex::speechTicks(root, halvex::speechSoundPath(room, line.key()));
      if (speech == 0) continue;
      ++spoken;
      EXPECT_GE(speech, slowReadingTicks(line.text())) << room << " " << line.key() << ": " << line.text();
    }
  }
  EXPECT_GE(spoken, 7);  // the villager's five and the colossus' two
}

}  // namespace
