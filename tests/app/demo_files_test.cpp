// Every file of the demo game, as the kit writes it, loads with the reader
// korvel takes for it: the reader of its kind (by its extension), and the
// credits for the program and the credits' folder.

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
#include "engine/script/sct_file.h"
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

}  // namespace
