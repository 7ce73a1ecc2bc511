/*
 * Writes log lines that describe the loaded room and the script functions called during a run. The
 * room listing walks the room's exits, its click zones and the World's characters, and places each
 * one in the frame by projection. The function report turns a map of call counts into a list
 * sorted by count.
 */
#include "engine/tools/session/run_reports.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/world/screen_points.h"
#include "engine/world/world.h"

namespace halvex {
namespace {

constexpr std::size_t kListedFunctions = 25;

// The point's position in the frame; one that does not project stands at
// the room picture's origin.
game::FramePoint framePoint(const game::World& world, Vec3 point) {
  // A point that the projection cannot place falls back to wherever a default RoomPoint lands in
  // the frame, so every line still gets coordinates.
  return game::roomPointInFrame(world, point, game::kListingCameraNear)
      .value_or(game::framePointOf(world, game::RoomPoint{}));
}

std::string modelOf(const game::Character& character) {
  const game::CharacterAnimationSet* set = character.animationSet;
  return set != nullptr && !set->modelName.empty() ? krv::latin1ToUtf8(set->modelName) : "unsichtbar";
}

}  // namespace

void logRoomListing(game::World& world) {
  if (world.room == nullptr) return;
  const game::Room& room = *world.room;
  for (const RoomExit& exit : room.exits) {
    const game::FramePoint at = framePoint(world, exit.centre);
    logLine("  Ausgang %d -> %s (Ankunft %d)%s, Mitte im Bild %d,%d", exit.exitNumber,
            krv::latin1ToUtf8(exit.target).c_str(), exit.targetExit, world.isExitBarred(exit.exitNumber) ? " gesperrt" : "",
            at.x, at.y);
  }
  for (const game::ClickZone& zone : room.clickZones) {
    const game::FramePoint at = framePoint(world, zone.centre);
    logLine("  Klickfläche Art %d bei %.0f %.0f %.0f, Mitte im Bild %d,%d", zone.id, zone.centre.x, zone.centre.y,
            zone.centre.z, at.x, at.y);
  }
  for (const auto& [id, character] : world.characters) {
    const game::FramePoint at = framePoint(world, character.position);
    logLine("  Figur %s (%s) bei %.0f %.0f %.0f, im Bild %d,%d", krv::latin1ToUtf8(character.name).c_str(),
            modelOf(character).c_str(), character.position.x, character.position.y, character.position.z, at.x,
            at.y);
  }
}

void logScriptFunctionGroup(const std::string& title, const std::map<std::uint32_t, std::uint64_t>& counts) {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> byCount;
  byCount.reserve(counts.size());
  // Pairs are stored count first, so the standard pair comparison orders them by count and, on
  // equal counts, by function number.
  for (const auto& [function, count] : counts) byCount.emplace_back(count, function);
  // Comparing with > sorts in descending order. For example, counts {7:3, 2:9, 5:3} give the text
  // " 2:9 7:3 5:3".
  std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a > b; });
  std::string text;
  for (std::size_t i = 0; i < byCount.size() && i < kListedFunctions; ++i) {
    text += " " + std::to_string(byCount[i].second) + ":" + std::to_string(byCount[i].first);
  }
  // The number in brackets counts all functions in the map, not only the at most 25 that are
  // listed.
  logLine("%s (%zu Funktionen):%s", title.c_str(), counts.size(), text.c_str());
}

}  // namespace halvex
