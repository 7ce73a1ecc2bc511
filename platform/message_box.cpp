#include "platform/message_box.h"

#include <string>

#include "platform/debug_output.h"

namespace krv::platform {

void showErrorBox(std::string_view caption, std::string_view text) {
  std::string line(caption);
  line += ": ";
  line += text;
  line += '\n';
  writeDebugOutput(line);
}

}  // namespace krv::platform
