#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/script/sct_file.h"
#include "engine/ui/world_map/world_map_places.h"
#include "engine/world/map_places.h"
#include "fuzz/data_script.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/world_game.h"

namespace halvex {

namespace {

// Travels tried per input: each one that succeeds is a room change.
constexpr std::size_t kTravels = 3;

}  // namespace

int fuzzMapplaces(const std::uint8_t* data, std::size_t size) {
  static const WorldGame game("mapplaces");
  const std::vector<std::uint8_t> bytes = dataScriptBytes(data, size);
  std::optional<SctFile> file;
  neverThrows([&] { file = loadSct(viewOf(bytes)); });
  std::vector<game::MapPlace> places;
  if (!readerAccepts({"SCT: "}, [&] { places = game::mapPlacesOf(*file); })) return 0;
  expectResult(places.size() <= file->dataWordCount() / 9, "Orte: mehr als Datensätze");
  // The world map screen reads the same records.
  std::vector<WorldMapPlace> shown;
  neverThrows([&] { shown = loadWorldMapPlaces(*file); });
  expectResult(shown.size() == places.size(), "Orte: die Karte liest andere");

  // The World reads the same file and travels to the places, all visited.
  game.scratch().put(game::kMapPlacesFile, bytes);
  const std::unique_ptr<game::World> world = game.enterMarket();
  game::StoryState& story = world->storyState;
  neverThrows([&] {
    expectResult(story.mapPlaces() == places, "Orte: die Welt liest andere");
    story.mapUnlocked = 1;
    for (const game::MapPlace& place : places) story.visitedRooms.insert(place.room);
    for (std::size_t n = 0; n < std::min(places.size(), kTravels); ++n) {
      world->travelToMapPlace(static_cast<std::int32_t>(n));
    }
    runTicks(*world, 2);
  });
  return 0;
}

}  // namespace halvex
