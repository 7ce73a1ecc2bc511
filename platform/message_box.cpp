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

void showBox(Uint32 icon, std::string_view caption, std::string_view text) {
  writeErrorText(caption, text);
  if (!displayAvailable()) return;
  // SDL needs no initialisation for this; a display that cannot be opened
  // after all leaves only the line above.
  const std::string title(caption);
  const std::string message(text);
  SDL_ShowSimpleMessageBox(icon, title.c_str(), message.c_str(), nullptr);
}

}  // namespace

void writeErrorText(std::string_view caption, std::string_view text) {
  std::string line(caption);
  line += ": ";
  line += text;
  line += '\n';
  writeDebugOutput(line);
}

void showErrorBox(std::string_view caption, std::string_view text) { showBox(SDL_MESSAGEBOX_ERROR, caption, text); }

void showWarningBox(std::string_view caption, std::string_view text) { showBox(SDL_MESSAGEBOX_WARNING, caption, text); }

bool displayAvailable() { return isSetAndNotEmpty("DISPLAY") || isSetAndNotEmpty("WAYLAND_DISPLAY"); }

}  // namespace krv::platform
