/*
 * Starts a private Xvfb server and records in skipReason why none could be had. The constructor
 * checks the tools, then tries display numbers from a pid-derived start, skipping numbers with a
 * lock file. startServer either leaves a ready server in server or stops it and records why.
 */
#include "tests/kit/virtual_display.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/kit/messages.h"

namespace kit {

namespace {
constexpr double kServerStartSeconds = 60.0;  // a busy machine starts Xvfb slowly
bool tool(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }
}  // namespace

VirtualDisplay::VirtualDisplay(const std::vector<std::string>& tools, int dpi) {
  if (!tool("/usr/bin/Xvfb")) {
    skipReason = "Xvfb missing";
    return;
  }
  for (const std::string& needed : tools) {
    if (!tool(needed)) {
      skipReason = needed + " missing";
      return;
    }
  }
  // Tests run side by side: a number another server took between our look
  // and our start shows in its lock file, which names that server's pid.
  int number = 200 + static_cast<int>(::getpid() % 4000);
  // Twenty starts are tried, each on a number past the last one tried.
  for (int tries = 0; tries < 20; ++tries, ++number) {
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    if (startServer(number, dpi)) return;
  }
  if (skipReason.empty()) skipReason = "no free display number for Xvfb";
}

bool VirtualDisplay::startServer(int number, int dpi) {
  display = ":" + std::to_string(number);
  server.emplace(startProgram("/usr/bin/Xvfb",
                              {display, "-screen", "0", "1600x1200x24", "-dpi", std::to_string(dpi), "-nolisten", "tcp"},
                              folder.makeFolder("x" + std::to_string(number))));
  const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
  const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
  // A socket alone is not enough, since a server that took the number first has one too; the lock
  // file must name our server's pid.
  const auto ready = [&] { return std::filesystem::exists(socket) && ownsLock(lock); };
  waitUntil([&] { return !server->running() || ready(); }, kServerStartSeconds);
  if (server->running() && ready()) return true;
  // A server that already exited is collected with up to five seconds' wait, and one still running
  // after the start time gets SIGTERM; either way its standard error gives the reason.
  const ProgramResult stopped = server->running() ? server->stop(SIGTERM) : server->finish(5.0);
  skipReason = "Xvfb does not start here: " + stopped.standardError;
  server.reset();
  return false;
}

bool VirtualDisplay::ownsLock(const std::string& lock) const { return std::atoi(readText(lock).c_str()) == server->pid; }

VirtualDisplay::~VirtualDisplay() {
  if (server && server->running()) server->stop(SIGTERM);
}

}  // namespace kit
