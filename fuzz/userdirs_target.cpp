#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "platform/desktop_entry.h"
#include "platform/xdg_folders.h"
#include "setup/menu_entries.h"
#include "setup/setup_paths.h"
#include "tests/kit/setup_files.h"

namespace halvex {

namespace {

// The home folder of an input: its first line up to a NUL (an environment
// variable holds none), made absolute as the program's home folder always
// is ("" stays: no home folder).
std::string homeOf(std::string_view line) {
  line = line.substr(0, line.find('\0'));
  if (line.empty() || line.front() == '/') return std::string(line);
  return "/" + std::string(line);
}

std::optional<std::string> folderOf(std::string_view text, std::string_view name, const std::string& home) {
  std::optional<std::string> folder;
  neverThrows([&] { folder = krv::platform::userDirsValue(text, name, home); });
  if (folder) {
    expectResult(!folder->empty() && folder->front() == '/', "Benutzerordner: kein absoluter Pfad");
    expectResult(folder->find('\0') == std::string::npos, "Benutzerordner: Pfad mit Null");
  }
  return folder;
}

void expectExec(const std::string& text, const std::string& group, const std::vector<std::string>& arguments) {
  const std::optional<std::string> value = kit::desktopEntryValue(text, group, "Exec");
  expectResult(value.has_value(), "Eintrag: Exec fehlt");
  expectResult(kit::readExecLine(*value) == arguments, "Eintrag: Exec gibt andere Argumente");
}

}  // namespace

int fuzzUserdirs(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = input.find('\n');
  const std::string home = homeOf(input.substr(0, end));
  const std::string_view text = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);

  folderOf(text, "XDG_DOWNLOAD_DIR", home);
  const std::optional<std::string> desktop = folderOf(text, "XDG_DESKTOP_DIR", home);
  if (!desktop) return 0;

  const std::vector<std::string> alone = {*desktop};
  expectResult(kit::readExecLine(krv::platform::execLine(alone)) == alone, "Exec: Ordner kommt anders zurück");
  // The setup's entry with the desktop folder as the data folder too: its
  // program paths lie below it.
  const setup::SetupPaths paths = setup::setupPathsIn(*desktop, *desktop);
  const std::string entry = setup::korvelEntryText(paths);
  expectExec(entry, "Desktop Entry", {paths.launcher});
  expectExec(entry, "Desktop Action uninstall", {paths.setupCopy, "--uninstall"});
  const std::optional<std::string> folder = kit::desktopEntryValue(entry, "Desktop Entry", "Path");
  expectResult(folder && kit::unescapeDesktopString(*folder) == paths.installFolder, "Eintrag: Path anders");
  return 0;
}

}  // namespace halvex
