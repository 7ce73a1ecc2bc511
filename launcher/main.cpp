#include <exception>

#include "launcher/launcher_main.h"
#include "platform/dialog/message_box.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  krv::platform::setProcessArguments(argc, argv);
  try {
    return halvex::launcher::launcherMain();
  } catch (const std::exception& error) {
    // halvex.ini that cannot be read, and the like.
    krv::platform::writeErrorText("korvel", error.what());
    return 1;
  }
}
