#pragma once
// The game session's view of the dialogue engine. The engine owns the
// conversation; the panel shows its current line in a DialogueBox, pages
// the line in time with its speech and turns clicks and keys into player
// commands that the engine carries out in the next World tick: continue,
// answer, choose companions, leave the trader. For the companion choice
// and the trader it draws a small panel of its own over the box. With a
// World whose dialogue is not the game's engine it takes nothing and draws
// nothing.

#include <cstdint>
#include <vector>

#include "engine/core/rect.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/conversation/dialogue_box.h"
#include "engine/world/input_frame.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"

namespace halvex {

class DialogueEngine;

// The most companions the choice takes.
inline constexpr std::size_t kMostChosenCompanions = 2;

class ConversationPanel {
 public:
  // The cache must outlive the panel.
  explicit ConversationPanel(AssetCache& assets);

  // Brings the box up to the engine's line when the engine has changed.
  void sync(game::World& world);
  // Whether the panel took the tick's input; it appends its commands.
  bool handleInput(const game::InputFrame& frame, game::World& world, std::vector<game::PlayerCommand>& commands);
  void draw(Surface& surface, const game::World& world) const;
  // Whether the next input's Escape is the panel's: a question waits for
  // its answer, or the trader's panel stands.
  bool takesEscape(const game::World& world) const;

  static constexpr Rect companionSlot(int i) { return {144 + 64 * i, 190, 44, 56}; }
  static constexpr Rect confirmRect() { return {476, 262, 32, 30}; }
  static constexpr Rect cancelRect() { return {436, 262, 32, 30}; }

  const DialogueBox& box() const { return box_; }
  const std::vector<std::int32_t>& selection() const { return selection_; }

 private:
  void pageWithSpeech(const DialogueEngine& engine, std::int64_t tick);
  void lineInput(const game::InputFrame& frame, std::uint8_t state, std::vector<game::PlayerCommand>& commands);
  void companionInput(const game::InputFrame& frame, const DialogueEngine& engine,
                      std::vector<game::PlayerCommand>& commands);
  void drawChoice(Surface& surface, const game::World& world, const DialogueEngine& engine) const;
  void drawCompanions(Surface& surface, const game::World& world, const DialogueEngine& engine) const;

  AssetCache* assets_;
  DialogueBox box_;
  std::int32_t changesSeen_ = -1;
  std::vector<std::int32_t> selection_;
};

}  // namespace halvex
