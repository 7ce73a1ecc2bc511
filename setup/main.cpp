/*
 * Starts korvel-setup: records the arguments, reads the options and hands them, with the system's
 * run, to setupMain; an exception's text becomes an error and exit code 1.
 */
#include <algorithm>
#include <exception>

#include "platform/dialog/message_box.h"
#include "platform/process.h"
#include "setup/setup_main.h"

int main(int argc, char** argv) {
  krv::platform::setProcessArguments(argc, argv);
  try {
    const krv::platform::ArgList& all = krv::platform::processArguments();
    const halvex::setup::SetupOptions options = halvex::setup::readSetupOptions(
        std::vector<std::string>(all.begin() + std::min<std::size_t>(all.size(), 1), all.end()));
    halvex::setup::SetupRun run = halvex::setup::systemSetupRun();
    return halvex::setup::setupMain(run, options);
  } catch (const std::exception& error) {
    krv::platform::writeErrorText(halvex::setup::kSetupCaption, error.what());
    return 1;
  }
}
