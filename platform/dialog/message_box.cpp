/*
 * Shows SDL's ownerless error and warning boxes, each one preceded by the standard-error line, and
 * falls back to FLTK's box where SDL's cannot open.
 */
#include "platform/dialog/message_box.h"

#include <SDL.h>

#include <string>

#include "platform/debug_output.h"
#include "platform/display.h"

namespace krv::platform {

namespace {

bool showBox(Uint32 icon, std::string_view caption, std::string_view text) {
  writeErrorText(caption, text);
  // Without a display, the line written above is all that happens, and the caller sees false.
  if (!displayAvailable()) return false;
  // SDL needs no initialisation for this; a display that cannot be opened
  // after all leaves only the line above.
  const std::string title(caption);
  const std::string message(text);
  // The null parent leaves the box without an owner window; SDL reports success as 0.
  return SDL_ShowSimpleMessageBox(icon, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace

void writeErrorText(std::string_view caption, std::string_view text) {
  std::string line(caption);
  line += ": ";
  line += text;
  line += '\n';
  writeDebugOutput(line);
}

bool showErrorBox(std::string_view caption, std::string_view text) {
  return showBox(SDL_MESSAGEBOX_ERROR, caption, text);
}

bool showWarningBox(std::string_view caption, std::string_view text) {
  return showBox(SDL_MESSAGEBOX_WARNING, caption, text);
}

void showErrorBoxOnScreen(std::string_view caption, std::string_view text) {
  if (showErrorBox(caption, text) || !displayAvailable()) return;
  // Reached only when a display is available but SDL's box failed; the error line is not written a
  // second time.
  showMessageBox({std::string(caption), std::string(text), BoxIcon::Error, {"OK"}, 0});
}

}  // namespace krv::platform
