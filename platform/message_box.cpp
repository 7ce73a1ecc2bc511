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

}  // namespace

void writeErrorText(std::string_view caption, std::string_view text) {
  std::string line(caption);
  line += ": ";
  line += text;
  line += '\n';
  writeDebugOutput(line);
}

void showErrorBox(std::string_view caption, std::string_view text) {
  writeErrorText(caption, text);
  if (!displayAvailable()) return;
  // SDL needs no initialisation for this; a display that cannot be opened
  // after all leaves only the line above.
  const std::string title(caption);
  const std::string message(text);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

bool displayAvailable() { return isSetAndNotEmpty("DISPLAY") || isSetAndNotEmpty("WAYLAND_DISPLAY"); }

}  // namespace krv::platform
