// GameSession::render: the frame of a running game.

#include <algorithm>

#include "engine/game/game_session.h"
#include "engine/game/game_session_state.h"
#include "engine/ui/hud/level_up_notice.h"
#include "engine/world/dialogue_turn.h"

namespace halvex::game {
namespace {

// The cursor image for what lies under the pointer.
std::int32_t cursorFor(const PointerState& pointer) {
  switch (pointer.kind) {
    case kPointerTalk:
      return kCursorTalk;
    case kPointerTarget:
      return kCursorTarget;
    case kPointerExit:
      return kCursorExit;
    case kPointerBlockedExit:
      return kCursorBlockedExit;
    default:
      return kCursorArrow;
  }
}

// The largest R + G + B of the room's palette, 0 to 765.
std::int32_t roomBrightness(const Scene& scene) {
  // No room view gives 0.
  const RoomView* view = scene.roomView();
  if (view == nullptr) return 0;
  std::int32_t brightest = 0;
  for (const std::uint32_t colour : view->palette()) {
    // Sums the three low bytes of each entry, e.g. 0x80FF10 gives 128 + 255 + 16 = 399.
    const auto sum = static_cast<std::int32_t>(((colour >> 16) & 0xFFu) + ((colour >> 8) & 0xFFu) + (colour & 0xFFu));
    brightest = std::max(brightest, sum);
  }
  return brightest;
}

}  // namespace

// Draws in layers: the Scene, then the developer overlay and level-up notice, the party bar, the
// HUD, the conversation panel, the held item and the cursor on top. Each layer covers the ones
// before it.
void GameSession::render(Surface& surface, const InputFrame& frame, bool drawUi) {
  GameSessionState& s = *state_;
  World& world = s.world;
  // Without a room, nothing but black is drawn, so no cursor is drawn either.
  if (world.room == nullptr) {
    surface.clear(0);
    return;
  }
  // The open world map replaces the whole scene and UI, and its cursor is always the arrow.
  if (s.worldMap.open) {
    s.worldMap.draw(surface);
    if (drawUi) {
      s.cursor.image = kCursorArrow;
      s.cursor.update(frame.time);
      s.cursor.draw(surface, s.assets.basePalette(), frame.mouseX, frame.mouseY);
    }
    return;
  }
  s.scene->draw(surface, world);
  // Set before the drawUi check, so the HUD's brightness follows the room even on frames drawn
  // without UI.
  s.hud.brightness = roomBrightness(*s.scene);
  if (!drawUi) return;

  // The status screen hides the overlay, the level-up notice and, below, the party bar.
  if (!s.hud.statusOpen()) {
    s.tools->drawOverlay(surface, world);
    if (const WorldCombat* combat = world.combatSystem()) {
      drawLevelUpNotice(surface, s.assets, combat->scriptTimerLeft());
    }
  }
  const HudModel model = buildHudModel();
  if (!s.hud.statusOpen()) s.partyBar.draw(surface, model, frame.time);
  s.hud.draw(surface, world, model, frame.time);
  // An open trade hides the conversation panel.
  if (!s.hud.tradeOpen()) s.conversationPanel.draw(surface, world);

  // Cursor choice by rising priority: the arrow while a dialogue keeps the player from acting,
  // else the scheme's pointer kind; then spell aiming's cursor when not negative; then the HUD's
  // pointer shape when not negative.
  const bool talking = !dialogueLetsPlayerAct(world.dialogue().state());
  std::int32_t image = talking ? kCursorArrow : cursorFor(s.inputScheme->pointerState());
  if (s.spellAim->cursor >= 0) image = s.spellAim->cursor;
  if (s.hud.pointerShape() >= 0) image = s.hud.pointerShape();
  s.cursor.image = image;
  // The held item goes before the cursor, so the cursor stays on top of it.
  s.hud.drawHeldItem(surface, frame.mouseX, frame.mouseY);
  s.cursor.update(frame.time);
  s.cursor.draw(surface, s.assets.basePalette(), frame.mouseX, frame.mouseY);
}

}  // namespace halvex::game
