// Building the game-data catalogue of the kit game: gen_anim.sct, three
// character folders (models, scripts, walk and run probes), the data
// tables, and the census of the room scripts. The reference reads every
// file the build reads, once each, and nothing else: the floor no build
// can beat. Both count the bytes of those files per round, so the ratio is
// the build's speed as a share of the reading alone.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <set>
#include <string>

#include "bench/ratio_reporter.h"
#include "common/files.h"
#include "engine/formats/eng_text.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/character_templates.h"
#include "engine/gamedata/data_files.h"
#include "engine/gamedata/extra_damage_tables.h"
#include "engine/gamedata/gen_anim.h"
#include "engine/gamedata/hero_list.h"
#include "engine/gamedata/item_tables.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/temp_folder.h"

namespace {

using halvex::DataRoot;

struct KitGame {
  kit::TempFolder folder;
  DataRoot root{folder.path()};
  std::set<std::string> files;  // every data file a build reads
  std::int64_t bytes = 0;

  KitGame() {
    kit::writeDemoGame(folder.path());
    const halvex::GameData data = halvex::buildGameData(root);
    files = {halvex::kGenAnimFile,  halvex::kHeroListFile,   halvex::kItemTableFile, halvex::kExtraTemplatesFile,
             halvex::kDamageTableFile, halvex::kCharacterTemplatesFile, halvex::kGlobalTextFile};
    for (const halvex::CharacterFolder& character : data.characterFolders) {
      for (const std::string& path : {character.modelPath, character.scriptPath, character.movementSlots[2].file,
                                      character.movementSlots[8].file}) {
        if (!path.empty()) files.insert(path);
      }
    }
    for (const std::string& path : halvex::listDataFiles(root, "sct")) {
      if (path.rfind("levels/", 0) == 0) files.insert(path);
    }
    for (const std::string& path : files) bytes += static_cast<std::int64_t>(halvex::readFile(root.path(path)).size());
  }
};

const KitGame& kitGame() {
  static const KitGame game;
  return game;
}

void buildCatalogue(benchmark::State& state) {
  const KitGame& game = kitGame();
  for (auto _ : state) {
    halvex::GameData data = halvex::buildGameData(game.root);
    benchmark::DoNotOptimize(data.characterFolders.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * game.bytes);
  state.counters["files"] = static_cast<double>(game.files.size());
}

void readFilesOnly(benchmark::State& state) {
  const KitGame& game = kitGame();
  for (auto _ : state) {
    for (const std::string& path : game.files) {
      halvex::ByteBuffer bytes = halvex::readFile(game.root.path(path));
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * game.bytes);
  state.counters["files"] = static_cast<double>(game.files.size());
}

BENCHMARK(buildCatalogue)->Unit(benchmark::kMicrosecond);
BENCHMARK(readFilesOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return krv::bench::runWithRatios(argc, argv, "readFilesOnly"); }
