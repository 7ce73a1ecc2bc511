/*
 * Works out where the showcase window goes and opens it. The rectangle is either the one from the
 * options or one sized from a whole multiple of the frame plus the backend's insets for an
 * overlapped window. The GameWindow is then made on that backend with non-integer scaling and
 * blurred borders, and Escape does not close it.
 */
#include "engine/tools/showcase/showcase_window.h"

#include "engine/render/surface.h"
#include "engine/window/game_window.h"

namespace halvex {

krv::platform::ScreenRect showcaseWindowRect(const ShowcaseOptions& options, int factor,
                                             const krv::platform::ScreenRect& frameInsets) {
  if (options.windowGiven) return options.windowRect;
  // Example: factor 2 with insets of 8 on the left, right and bottom and 31 on top gives 8+1280+8
  // by 31+960+8, that is 1296 × 999.
  return {0, 0, frameInsets.left + factor * kFrameWidth + frameInsets.right,
          frameInsets.top + factor * kFrameHeight + frameInsets.bottom};
}

std::unique_ptr<GameWindow> openShowcaseWindow(const ShowcaseOptions& options,
                                               std::unique_ptr<krv::platform::WindowBackend> backend) {
  // The factor is only used without a given rectangle, so 1 is passed there instead of measuring
  // the desktop.
  const int factor = options.windowGiven ? 1 : largestWindowFactor(kFrameWidth, kFrameHeight);
  const krv::platform::ScreenRect placement =
      showcaseWindowRect(options, factor, backend->frameInsets(krv::platform::WindowStyle::Overlapped));
  auto window = std::make_unique<GameWindow>(std::move(backend), "Halvex (korvel) Schaufenster", kFrameWidth,
                                             kFrameHeight, placement);
  window->integerScaling = false;
  window->blurredBorders = true;
  window->escapeCloses = false;
  return window;
}

}  // namespace halvex
