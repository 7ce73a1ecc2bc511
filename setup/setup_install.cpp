#include "setup/setup_install.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/profile_file.h"
#include "platform/uninstall_script.h"
#include "setup/menu_entries.h"
#include "setup/payload.h"
#include "setup/setup_log.h"
#include "setup/uninstall_entry.h"

namespace halvex::setup {

namespace {

bool isBlankOrQuote(char c) { return c == ' ' || c == '"'; }

bool exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool makeInstallFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

// The running program's bytes written as the setup copy.
bool copyRunningProgram(const SetupRun& run) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(run.program, error);
  if (error || size == 0) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(run.program, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return false;
  return writeProgramFile(run.paths.setupCopy, bytes);
}

std::string linuxPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace

std::string trimBlanksAndQuotes(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && isBlankOrQuote(text[end - 1])) --end;
  std::size_t begin = 0;
  while (begin < end && isBlankOrQuote(text[begin])) ++begin;
  return text.substr(begin, end - begin);
}

std::string setupStatusText(const GameFolderCheck& check, const std::string& folder, const KnownEdition& edition) {
  if (folder.empty()) return "Choose the folder where Halvex is installed.";
  switch (check.status) {
    case 0:
      return "No Halvex installation in this folder (" + linuxPath(check.missingFile) +
             " is missing). Choose the folder that contains halvex.exe and the halvex subfolder.";
    case 1:
      return "Found Halvex (" + check.editionLabel + "). Ready to install.";
    case 2:
      return "Halvex found, but this version is unknown. korvel is only tested with the " + edition.label +
             " and may not work with it. If you try it, please report these values:\nhalvex.exe " +
             (check.exeSha256.empty() ? std::string("missing or not readable") : check.exeSha256) +
             "\nglobal.eng " + check.engSha256;
    default:
      return {};
  }
}

bool install(const SetupRun& run, const std::string& gameFolder, bool desktop, std::string& error) {
  const SetupPaths& paths = run.paths;
  appendSetupLog("Installieren nach " + paths.installFolder + ", Spiel " + gameFolder);
  if (!makeInstallFolder(paths.installFolder)) {
    error = "Could not create " +
            (paths.installFolder.empty() ? std::string("the install folder: no home folder is set")
                                         : paths.installFolder) +
            ".";
    return false;
  }
  if (run.payloads == nullptr || !extractPayload(paths.engine, kEnginePayload, *run.payloads)) {
    error = "Could not write " + paths.engine + ". Is korvel still running? Close it and try again.";
    return false;
  }
  if (!extractPayload(paths.launcher, kLauncherPayload, *run.payloads)) {
    error = "Could not write " + paths.launcher + ". Is the launcher still running? Close it and try again.";
    return false;
  }
  if (!exists(paths.launcherIni)) {
    krv::platform::writeProfileEntriesAt(paths.launcherIni, "launcher", {{"game", gameFolder}});
  }
  if (!isRunningProgram(run, paths.setupCopy) && !copyRunningProgram(run)) {
    error = "Could not write " + paths.setupCopy + ".";
    return false;
  }
  if (!writeMenuEntry(paths)) {
    error = "Could not create the applications menu entry.";
    return false;
  }
  if (desktop && !writeDesktopEntry(paths)) {
    error = "Could not create the desktop shortcut.";
    return false;
  }
  writeUninstallEntry(paths, gameFolder);
  appendSetupLog("installiert, Verknüpfung: " + krv::platform::shellQuote(paths.launcher) + " (" + paths.menuEntry +
                 (desktop ? ", " + paths.desktopEntry : std::string()) + ")");
  return true;
}

}  // namespace halvex::setup
