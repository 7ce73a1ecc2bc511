/*
 * Carries out the install as one ordered chain of steps and builds the status texts that describe
 * a game folder. install stops at the first failed step with an error text; nothing written before
 * it is undone. The helpers turn filesystem errors into the system's words and look at paths
 * without following links.
 */
#include "setup/setup_install.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/profile_file.h"
#include "platform/uninstall_script.h"
#include "setup/leftovers.h"
#include "setup/menu_entries.h"
#include "setup/payload.h"
#include "setup/setup_log.h"
#include "setup/uninstall_entry.h"

namespace halvex::setup {

namespace {

bool isBlankOrQuote(char c) { return c == ' ' || c == '"'; }

bool exists(const std::string& path) {
  std::error_code error;
  // symlink_status looks at the path itself, so a dangling link counts as existing; an error gives
  // a status that does not exist.
  return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The folder made with its parents; otherwise the system's words for why
// not.
bool makeInstallFolder(const std::string& folder, std::string& reason) {
  std::error_code error;
  // The error is kept only for the reason; success is judged by a folder being there afterwards,
  // so an existing folder passes too.
  std::filesystem::create_directories(folder, error);
  std::error_code kind;
  if (std::filesystem::is_directory(folder, kind)) return true;
  // When creation reported nothing but the path is no folder, a file of that name for instance,
  // the reason is "not a directory".
  reason = error ? error.message() : std::make_error_code(std::errc::not_a_directory).message();
  return false;
}

// The running program's bytes written as the setup copy.
bool copyRunningProgram(const SetupRun& run, std::string& reason) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(run.program, error);
  // An empty program would give an empty setup copy, so it fails like an error.
  if (error || size == 0) {
    reason = error ? error.message() : "the running program is empty";
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(run.program, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    reason = "the running program could not be read";
    return false;
  }
  return writeProgramFile(run.paths.setupCopy, bytes, &reason);
}

// A relative folder taken from the working folder: the launcher, which
// runs in the install folder, finds it there.
std::string absoluteFolder(const std::string& folder) {
  // Empty and already absolute paths pass unchanged; on error the relative path is kept as given.
  if (folder.empty() || folder.front() == '/') return folder;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  // lexically_normal drops "." and "dir/.." without touching the disk: "games/./halvex" in /home/a
  // gives /home/a/games/halvex.
  return error ? folder : absolute.lexically_normal().string();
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
      // A non-empty unreadable reason tells a folder that cannot be read from one that lacks a
      // file.
      if (!check.unreadable.empty()) {
        return "This folder cannot be read (" + linuxPath(check.missingFile) + ": " + check.unreadable +
               "). Choose a folder that you may read, with halvex.exe and the halvex subfolder.";
      }
      return "No Halvex installation in this folder (" + linuxPath(check.missingFile) +
             " is missing). Choose the folder that contains halvex.exe and the halvex subfolder.";
    case 1:
      return "Found Halvex (" + check.editionLabel + "). Ready to install.";
    case 2:
      // Both hashes are shown so the version can be reported; a missing exe hash is spelled out.
      return "Halvex found, but this version is unknown. korvel is only tested with the " + edition.label +
             " and may not work with it. If you try it, please report these values:\nhalvex.exe " +
             (check.exeSha256.empty() ? std::string("missing or not readable") : check.exeSha256) +
             "\nglobal.eng " + check.engSha256;
    default:
      return {};
  }
}

bool install(const SetupRun& run, const std::string& folder, bool desktop, std::string& error) {
  const SetupPaths& paths = run.paths;
  const std::string gameFolder = absoluteFolder(folder);
  appendSetupLog("Installieren nach " + paths.installFolder + ", Spiel " + gameFolder);
  std::string reason;
  if (paths.installFolder.empty()) {
    error = "Could not create the install folder: no home folder is set.";
    return false;
  }
  if (!makeInstallFolder(paths.installFolder, reason)) {
    error = "Could not create " + paths.installFolder + ": " + reason + ".";
    return false;
  }
  // The temporary files of a killed earlier run go once the folder exists and before anything is
  // written.
  removeSetupLeftovers(paths);
  // Without payloads the reason is set here, and the same error text follows as for a failed
  // extract.
  if (run.payloads == nullptr) reason = "korvel-setup carries no programs";
  if (run.payloads == nullptr || !extractPayload(paths.engine, kEnginePayload, *run.payloads, &reason)) {
    error = "Could not write " + paths.engine + ": " + reason + ".";
    return false;
  }
  if (!extractPayload(paths.launcher, kLauncherPayload, *run.payloads, &reason)) {
    error = "Could not write " + paths.launcher + ": " + reason + ".";
    return false;
  }
  // launcher.ini is written only when absent (a link counts as present), so a second install keeps
  // its contents.
  if (!exists(paths.launcherIni)) {
    krv::platform::writeProfileEntriesAt(paths.launcherIni, "launcher", {{"game", gameFolder}});
  }
  // When the setup already runs as its own copy, that copy is not rewritten.
  if (!isRunningProgram(run, paths.setupCopy) && !copyRunningProgram(run, reason)) {
    error = "Could not write " + paths.setupCopy + ": " + reason + ".";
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
