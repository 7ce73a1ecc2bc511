#include <optional>

#include "engine/core/log.h"
#include "engine/game/input_script.h"
#include "engine/world/screen_points.h"
#include "engine/world/world.h"

namespace halvex::game {

namespace {

// The door of an exit event: its number, or for -1 the first exit of the
// room whose target ("area/room") begins with the text; -1 for none.
std::int32_t exitDoor(const World& world, const InputEvent& event) {
  if (event.x >= 0 || event.text.empty() || world.room == nullptr) return event.x;
  for (const RoomExit& exit : world.room->exits) {
    if (exit.target.starts_with(event.text)) return exit.exitNumber;
  }
  return -1;
}

// Clicks the centre of the room's first click zone of that kind whose
// centre projects; nothing without a room or such a zone.
void clickZone(World& world, std::int32_t kind, InputFrame& frame) {
  if (world.room == nullptr) return;
  for (const ClickZone& zone : world.room->clickZones) {
    if (zone.id != kind) continue;
    const std::optional<FramePoint> at = roomPointInFrame(world, zone.centre);
    if (!at) continue;
    frame.mouseX = at->x;
    frame.mouseY = at->y;
    frame.leftDown = true;
    frame.leftPressed = true;
    logLine("Takt %lld: Klick auf Klickfläche %d bei %d,%d", static_cast<long long>(world.tickCount), kind, frame.mouseX,
            frame.mouseY);
    return;
  }
}

}  // namespace

bool InputScript::applyWorldEvent(World& world, const InputEvent& event, InputFrame& frame) {
  switch (event.kind) {
    case kInputGoto:
      world.toolGoto(event.text, event.x);
      break;
    case kInputVar:
      world.toolSetRoomDataWord(static_cast<std::uint32_t>(event.x), event.y);
      break;
    case kInputMap:
      world.storyState.mapUnlocked = 1;
      break;
    case kInputOrb: {
      PlayerCommand command;
      command.kind = kCommandOrb;
      command.orb = event.x;
      command.orbLevel = event.y;
      command.heroIndex = -1;
      world.queueCommand(command);
      break;
    }
    case kInputExit:
      if (const std::int32_t door = exitDoor(world, event); door >= 0) {
        PlayerCommand command;
        command.kind = kCommandExit;
        command.exit = door;
        command.running = true;
        world.queueCommand(command);
      }
      break;
    case kInputWalk: {
      PlayerCommand command;
      command.kind = kCommandWalk;
      command.point = event.position;
      command.running = true;
      world.queueCommand(command);
      break;
    }
    case kInputClickZone:
      clickZone(world, event.x, frame);
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace halvex::game
