/*
 * Starts the engine for the launcher model's request. startEngine saves first, then stops at the
 * first problem and reports it through show: no engine program, a malformed start room, or a game
 * folder that checkGameFolder rejects with status 0. Otherwise it builds the command line with the
 * settings path and the window factor, splits it back into words behind the engine path, and
 * starts the process in the launcher's folder.
 */
#include "launcher/model/engine_start.h"

#include <vector>

#include "common/files.h"
#include "launcher/model/engine_command_line.h"
#include "platform/command_line.h"
#include "platform/file_system.h"
#include "platform/process_start.h"

namespace halvex::launcher {

std::string findEngine(const std::string& folder) {
  for (const char* name : {"korvel", "halvex"}) {
    const std::string path = krv::platform::resolvePath(joinPath(folder, name));
    if (krv::platform::pathKind(path) != krv::platform::PathKind::Missing) return path;
  }
  return {};
}

// The unreadable text takes precedence; both messages name missingFile.
std::string notAGameFolderText(const GameFolderCheck& check) {
  if (!check.unreadable.empty()) {
    return "Cannot read the Halvex folder (" + check.missingFile + ": " + check.unreadable + ").";
  }
  return "Not a Halvex folder (missing: " + check.missingFile + ").";
}

bool startEngine(const LauncherModel& model, const std::function<void()>& save, const ShowMessage& show) {
  save();
  const std::string engine = findEngine(model.folder);
  if (engine.empty()) {
    show(MessageKind::Error, "korvel was not found next to the launcher.");
    return false;
  }
  LaunchRequest request = model.request;
  // The folder from gameFolderOf replaces the copy's game before the checks; model.request itself
  // stays unchanged.
  request.game = gameFolderOf(model, request.game);
  if (!request.room.empty() && !isAreaRoomName(request.room)) {
    show(MessageKind::Warning, "The start room must look like pyk/boilarea.");
    return false;
  }
  // An empty folder skips the check, and the command line then gets no -data.
  if (!request.game.empty()) {
    const GameFolderCheck check = checkGameFolder(request.game, model.edition);
    if (check.status == 0) {
      show(MessageKind::Error, notAGameFolderText(check));
      return false;
    }
  }
  std::vector<std::string> arguments{engine};
  // Splitting undoes the quoting, so each value arrives as one argument; the extra text is split
  // by the same rules.
  for (std::string& word : krv::platform::splitCommandLine(buildEngineCommandLine(request, model.settingsPath, directRunWindowFactor(model)))) {
    arguments.push_back(std::move(word));
  }
  // A negative result from startProcess is taken as failure to start.
  if (krv::platform::startProcess(engine, arguments, model.folder) < 0) {
    show(MessageKind::Error, "Could not start korvel.");
    return false;
  }
  return true;
}

}  // namespace halvex::launcher
