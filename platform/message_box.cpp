/*
 * Every box first writes its caption and text as one line to the debug output. It then shows an
 * SDL simple message box only when an X11 or Wayland display variable is set, and returns true
 * only when SDL reports the box shown.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <string>

#include "platform/debug_output.h"
#include "platform/process.h"

namespace krv::platform {

namespace {

bool isSetAndNotEmpty(const char* name) {
  const auto value = getEnv(name);
  return value && !value->empty();
}

bool showBox(Uint32 icon, std::string_view caption, std::string_view text) {
  writeErrorText(caption, text);
  // Without a display variable SDL is never asked, so a run without a screen gets the text line
  // only.
  if (!displayAvailable()) return false;
  // SDL needs no initialisation for this; a display that cannot be opened
  // after all leaves only the line above.
  const std::string title(caption);
  const std::string message(text);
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

bool displayAvailable() { return isSetAndNotEmpty("DISPLAY") || isSetAndNotEmpty("WAYLAND_DISPLAY"); }

}  // namespace krv::platform
