// Saving and loading the kit game's dockside with twenty figures, against
// writing and reading the same bytes as a plain file. saveLoad/0 builds
// the save (session state included), serialises it and writes it into a
// slot (a hidden temporary file flushed to disk, then renamed into the
// slot file's place); plainFile/0 writes the file's bytes with fopen and
// fwrite. saveLoad/1 reads the slot file, checks and parses it and
// restores a World from it (the room read anew included); plainFile/1
// reads the bytes with fopen and fread. Each ratio
// is the save's or load's throughput to the plain file's, by wall-clock
// time, since the disk is part of it. syncedWrite is the plain write
// flushed to disk and renamed into place: the part of a save that the
// disk decides.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/timed_loop.h"
#include "common/files.h"
#include "engine/game/save_file.h"
#include "engine/game/saving.h"
#include "engine/game/session_state.h"
#include "engine/world/world.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/temp_folder.h"
#include "tests/world/headless_run.h"

namespace {

using halvex::game::World;

constexpr int kFigures = 20;

// The kit game in a folder of its own, a World in the dockside with the
// figures on its ground, and a slot file of it.
struct Dockside {
  Dockside() : store(folder.path() + "/saves", 20) {
    kit::writeDemoGame(folder.path());
    world = std::make_unique<World>(halvex::DataRoot(folder.path()), nullptr, nullptr, nullptr, nullptr, nullptr);
    loaded = std::make_unique<World>(halvex::DataRoot(folder.path()), nullptr, nullptr, nullptr, nullptr, nullptr);
    halvex::game::test::enterWithKitHero(*world, kit::kKitStartRoom, -1);
    const kit::KitCharacter& hero = kit::kitGame().hero;
    for (int i = 0; i < kFigures; ++i) {
      const halvex::Vec3 at{-240.0f + 120.0f * static_cast<float>(i % 5), 0.0f,
                            -200.0f + 100.0f * static_cast<float>(i / 5)};
      world->createCharacter(hero.name, at, 18.0f * static_cast<float>(i), -1);
    }
    halvex::game::saveToSlot(*world, store, 0, "Bank", {});
    bytes = halvex::readFile(store.slotPath(0));
  }

  kit::TempFolder folder;
  halvex::game::SaveStore store;
  std::unique_ptr<World> world;
  std::unique_ptr<World> loaded;
  std::vector<std::uint8_t> bytes;
};

Dockside& dockside() {
  static Dockside room;
  return room;
}

struct Times {
  double save = std::numeric_limits<double>::infinity();
  double load = std::numeric_limits<double>::infinity();
  double write = std::numeric_limits<double>::infinity();
  double read = std::numeric_limits<double>::infinity();
};

Times& times() {
  static Times t;
  return t;
}

// The mean of the run reported last, the one Google Benchmark shows.
void keep(double& slot, double seconds) { slot = seconds; }

void plainFile(benchmark::State& state) {
  Dockside& d = dockside();
  const std::string path = d.folder.file("plain.sav");
  const bool reading = state.range(0) == 1;
  if (reading) halvex::writeFile(path, d.bytes);
  std::vector<std::uint8_t> in(d.bytes.size());
  const double seconds = krv::bench::timedLoop(state, [&] {
    std::FILE* file = std::fopen(path.c_str(), reading ? "rb" : "wb");
    if (file == nullptr) {
      state.SkipWithError("Datei nicht offen");
      return;
    }
    const std::size_t done =
        reading ? std::fread(in.data(), 1, in.size(), file) : std::fwrite(d.bytes.data(), 1, d.bytes.size(), file);
    std::fclose(file);
    if (done != d.bytes.size()) state.SkipWithError("Datei unvollständig");
    benchmark::DoNotOptimize(in.data());
  });
  keep(reading ? times().read : times().write, seconds);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(d.bytes.size()));
}

void saveLoad(benchmark::State& state) {
  Dockside& d = dockside();
  const bool loading = state.range(0) == 1;
  const double seconds = krv::bench::timedLoop(state, [&] {
    if (loading) {
      const halvex::game::SaveGame save = d.store.readSlot(0);
      halvex::game::loadSessionState(*d.loaded, save.sessionState.data(),
                                     static_cast<std::uint32_t>(save.sessionState.size()));
      benchmark::DoNotOptimize(d.loaded->tickCount);
    } else {
      halvex::game::saveToSlot(*d.world, d.store, 0, "Bank", {});
    }
  });
  if (!loading && d.world->characters.size() < kFigures) state.SkipWithError("zu wenige Figuren");
  keep(loading ? times().load : times().save, seconds);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(d.bytes.size()));
}

void syncedWrite(benchmark::State& state) {
  Dockside& d = dockside();
  const std::string path = d.folder.file("synced.sav");
  krv::bench::timedLoop(state, [&] { halvex::writeFile(path, d.bytes); });
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(d.bytes.size()));
}

BENCHMARK(plainFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(saveLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(syncedWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void printFigures() {
  const Times& t = times();
  const double none = std::numeric_limits<double>::infinity();
  if (t.save == none || t.load == none || t.write == none || t.read == none) return;
  std::printf("\nSave file of %zu bytes (%d figures):\n", dockside().bytes.size(), kFigures);
  std::printf("  save %.1f us = %.1f x a plain write (%.1f us)\n", t.save * 1e6, t.save / t.write, t.write * 1e6);
  std::printf("  load %.1f us = %.1f x a plain read (%.1f us)\n", t.load * 1e6, t.load / t.read, t.read * 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  const int result = krv::bench::runWithRatios(argc, argv, "plainFile");
  printFigures();
  return result;
}
