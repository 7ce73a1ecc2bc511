#include "setup/uninstall_entry.h"

#include <unistd.h>

#include "platform/profile_file.h"
#include "setup/payload.h"

namespace halvex::setup {

namespace {

constexpr const char* kSection = "korvel";

}  // namespace

std::string shellQuote(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string uninstallScriptText(const std::string& setupCopy) {
  return "#!/bin/sh\n"
         "# Removes korvel for this user; --silent removes it without asking.\n"
         "exec " +
         shellQuote(setupCopy) + " --uninstall \"$@\"\n";
}

void writeUninstallEntry(const SetupPaths& paths, const std::string& gameFolder) {
  const std::string setup = shellQuote(paths.setupCopy);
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
  const std::string script = uninstallScriptText(paths.setupCopy);
  writeProgramFile(paths.uninstallScript, {reinterpret_cast<const std::uint8_t*>(script.data()), script.size()});
}

std::string uninstallEntryGame(const SetupPaths& paths) {
  if (paths.uninstallIni.empty()) return {};
  const std::optional<std::string> text = krv::platform::readProfileTextAt(paths.uninstallIni);
  if (!text) return {};
  return krv::platform::findProfileValue(*text, kSection, "HalvexDir").value_or(std::string());
}

void removeUninstallEntry(const SetupPaths& paths) {
  ::unlink(paths.uninstallIni.c_str());
  ::unlink(paths.uninstallScript.c_str());
}

}  // namespace halvex::setup
