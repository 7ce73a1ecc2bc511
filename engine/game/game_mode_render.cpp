// Drawing a frame of the game mode: the current state into the frame
// surface, then the output surface through the brightness table.

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/game/brightness_output.h"
#include "engine/game/game_mode_run.h"
#include "engine/game/game_session.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/asset_cache.h"

namespace halvex::game {

// Each state draws into frame_; afterwards output_ receives either a plain copy or a copy through
// the brightness table. The cursor is drawn unless the state switched it off.
void GameMode::renderState(const InputFrame& frame) {
  const double t = frame.time;
  bool cursor = true;
  switch (flow_.state) {
    case kFlowFilm:
      cursor = false;
      frame_.clear(0);
      if (film_) {
        // A damaged frame ends the film, not the run.
        try {
          // The film is advanced to the seconds passed since filmStart_. A throw drops the film
          // and sets filmFailed_, and handleFilm then ends the film on its next call.
          film_->advance(t - filmStart_);
          film_->draw(frame_);
        } catch (const std::exception& e) {
          logLine("Film %s: %s", flow_.currentFilm.c_str(), e.what());
          film_.reset();
          filmFailed_ = true;
        }
      }
      break;
    case kFlowMainMenu:
    case kFlowMenuOptions: mainMenu_->draw(frame_); break;
    case kFlowLoadFromMenu:
      frame_.clear(0);
      // The menu picture is centred; for example, a frame 40 pixels wider than the picture puts it
      // at x = 20.
      frame_.blitIndexed(menuBackground_.indexed(), menuBackground_.palette, (frame_.width() - menuBackground_.width) / 2,
                         (frame_.height() - menuBackground_.height) / 2);
      slotMenu_->draw(frame_);
      break;
    case kFlowGame:
      // The game draws its own cursor.
      cursor = false;
      if (game_) game_->render(frame_, frame, true);
      break;
    case kFlowGameMenu:
    case kFlowSave:
    case kFlowLoadInGame:
    case kFlowGameOptions:
    case kFlowDefeated:
      // The game picture stays behind the game menu and any slot or options page drawn over it;
      // with no game the background is cleared to black.
      if (game_) {
        game_->render(frame_, frame, false);
      } else {
        frame_.clear(0);
      }
      gameMenu_->draw(frame_);
      if (flow_.state == kFlowSave || flow_.state == kFlowLoadInGame) slotMenu_->draw(frame_);
      if (flow_.state == kFlowGameOptions) gameOptionsMenu_->draw(frame_);
      break;
    case kFlowCredits:
      cursor = false;
      if (credits_) credits_->draw(frame_);
      break;
    default: break;
  }
  if (cursor) {
    // The cursor's image is set back to 0 before every update.
    cursor_->image = 0;
    cursor_->update(t);
    cursor_->draw(frame_, assets_->basePalette(), frame.mouseX, frame.mouseY);
  }

  // At neutral brightness, and always during the credits, the frame is copied pixel by pixel
  // instead of going through the brightness table.
  if (settings_.options.brightness == kNeutralBrightness || flow_.state == kFlowCredits) {
    std::copy_n(frame_.pixels(), static_cast<std::size_t>(frame_.width()) * static_cast<std::size_t>(frame_.height()),
                output_.pixels());
  } else {
    applyBrightnessTable(frame_, brightness_, output_);
  }
}

}  // namespace halvex::game
