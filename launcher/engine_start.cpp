/*
 * Finds the engine program beside the launcher and starts it for the state's request. startEngine
 * shows a box and stops when no engine is found, when the start room is malformed, or when the
 * process cannot start. Otherwise it splits the built command line back into words and passes
 * them, with the engine path first, starting in the launcher's folder.
 */
#include "launcher/engine_start.h"

#include <vector>

#include "common/files.h"
#include "launcher/engine_command_line.h"
#include "launcher/launcher_message.h"
#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/process_start.h"

namespace halvex::launcher {

namespace {
using krv::platform::BoxIcon;
}  // namespace

std::string findEngine(const std::string& folder) {
  // "korvel" is tried before "halvex", and the first path that is not missing wins, even when it
  // is a folder.
  for (const char* name : {"korvel", "halvex"}) {
    const std::string path = krv::platform::resolvePath(joinPath(folder, name));
    if (krv::platform::pathKind(path) != krv::platform::PathKind::Missing) return path;
  }
  return {};
}

bool startEngine(const LauncherState& state, const std::function<void()>& save) {
  // save runs before any check, so the files are written even when the launch then fails.
  save();
  const std::string engine = findEngine(state.folder);
  if (engine.empty()) {
    showLauncherMessage(state, BoxIcon::Error, "korvel was not found next to the launcher.");
    return false;
  }
  const LaunchRequest request = state.request;
  if (!request.room.empty() && !isAreaRoomName(request.room)) {
    showLauncherMessage(state, BoxIcon::Warning, "The start room must look like pyk/boilarea.");
    return false;
  }
  std::vector<std::string> arguments{engine};
  for (std::string& word : krv::platform::splitCommandLine(buildEngineCommandLine(request, state.settingsPath))) {
    arguments.push_back(std::move(word));
  }
  if (krv::platform::startProcess(engine, arguments, state.folder) < 0) {
    showLauncherMessage(state, BoxIcon::Error, "Could not start korvel.");
    return false;
  }
  return true;
}

}  // namespace halvex::launcher
