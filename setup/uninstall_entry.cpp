/*
 * Writes, reads and deletes an install's uninstall entry: the "korvel" section of uninstall.ini,
 * plus uninstall.sh. Writing records the names, the version, the install location, the uninstall
 * commands and the game folder. The readers take single keys back out of the same section.
 * recordedInstallFolder is what setupPathsFor compares with the program's folder. Reading yields
 * "" for an empty path, an unreadable file or a missing key, so callers treat "" as no entry.
 */
#include "setup/uninstall_entry.h"

#include <filesystem>
#include <system_error>

#include "platform/profile_file.h"
#include "platform/uninstall_script.h"

namespace halvex::setup {

namespace {

// Writing and reading share this section name, so a value written here is found again on reading.
constexpr std::string_view kSection = "korvel";

std::string entryValue(const std::string& uninstallIni, std::string_view key) {
  if (uninstallIni.empty()) return {};
  const std::optional<std::string> text = krv::platform::readProfileTextAt(uninstallIni);
  if (!text) return {};
  return krv::platform::findProfileValue(*text, kSection, key).value_or(std::string());
}

}  // namespace

void writeUninstallEntry(const SetupPaths& paths, const std::string& gameFolder) {
  // Quoting keeps a setup path with spaces as one shell word inside both command strings.
  const std::string setup = krv::platform::shellQuote(paths.setupCopy);
  krv::platform::writeProfileEntriesAt(paths.uninstallIni, kSection,
                                       {{"DisplayName", "korvel"},
                                        {"DisplayVersion", kSetupVersion},
                                        {"Publisher", "korvel"},
                                        {"DisplayIcon", paths.engine},
                                        {"InstallLocation", paths.installFolder},
                                        {"UninstallString", setup + " --uninstall"},
                                        {"QuietUninstallString", setup + " --silent --uninstall"},
                                        {"HalvexDir", gameFolder},
                                        {"NoModify", "1"},
                                        {"NoRepair", "1"}});
  // The script receives the unquoted path as its own argument element, unlike the strings above.
  krv::platform::writeUninstallScript(paths.uninstallScript, {paths.setupCopy, "--uninstall"},
                                      "Removes korvel for this user; --silent removes it without asking.");
}

std::string uninstallEntryGame(const SetupPaths& paths) { return entryValue(paths.uninstallIni, "HalvexDir"); }

std::string recordedInstallFolder(const std::string& uninstallIni) {
  return entryValue(uninstallIni, "InstallLocation");
}

void removeUninstallEntry(const SetupPaths& paths) {
  std::error_code error;
  // The error-code form turns a missing file into a silent no-op. The script is removed even when
  // removing the ini failed.
  if (!paths.uninstallIni.empty()) std::filesystem::remove(paths.uninstallIni, error);
  if (!paths.uninstallScript.empty()) std::filesystem::remove(paths.uninstallScript, error);
}

}  // namespace halvex::setup
