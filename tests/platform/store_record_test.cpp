// The store's install record read from Wine prefixes written by the kit:
// which view and which value types count, the escapes of the registry file,
// the drive links, and prefixes that are missing or damaged.

#include "platform/store_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tests/kit/scoped_env.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wine_prefix.h"

namespace krv::platform {
namespace {

// Key path below the store's root and value name; the registry files below put that path under
// Software or Software\Wow6432Node.
const StoreRecordName kRecord{"KitStore\\Games\\Halvex [DE]", "InstallPath"};
const std::string kWow = "Software\\Wow6432Node\\KitStore\\Games\\Halvex [DE]";
const std::string kSoftware = "Software\\KitStore\\Games\\Halvex [DE]";

// A plain string value named InstallPath, the only value type the lookup accepts.
std::string plainPath(const std::string& path) { return kit::wineString("InstallPath", path); }

// Missing writes no prefix at all; RegistryIsFolder writes a full prefix and then puts a folder
// where system.reg was.
enum class Prefix { Written, Missing, RegistryIsFolder };

struct PrefixCase {
  const char* name;
  std::string systemReg;
  std::string expected;  // below drive_c, or absolute; "" when no folder is found
  Prefix prefix = Prefix::Written;
};

TEST(StoreInstallFolder, PrefixesGiveTheRecordedFolderOrNothing) {
  kit::TempFolder folder;
  const std::string outside = folder.makeFolder("linux/Halvex");
  // Built from the temporary folder's absolute path with every slash made a backslash, so
  // /tmp/x/linux/Halvex becomes Z:\tmp\x\linux\Halvex and must come back as that absolute path.
  std::string zPath = "Z:" + outside;
  for (char& c : zPath) c = c == '/' ? '\\' : c;
  // A valid file reused twice below: without its first line for "header missing", and with its
  // last two characters dropped for "value cut short".
  const std::string damagedKey = kit::wineRegistryFile({{kWow, {plainPath("C:\\Games\\Halvex")}}});
  // When both views hold the key the Wow6432Node one wins. Expandable strings and dwords under the
  // right name give nothing. Dots are resolved without leaving drive_c. A damaged line anywhere in
  // the file empties the result even when a good value is present.
  const std::vector<PrefixCase> cases = {
      {"64-bit view", kit::wineRegistryFile({{kWow, {plainPath("C:\\Games\\Halvex")}}}), "Games/Halvex"},
      {"32-bit view before the 64-bit one",
       kit::wineRegistryFile({{kSoftware, {plainPath("C:\\Games\\Andere")}}, {kWow, {plainPath("C:\\Games\\Halvex")}}}),
       "Games/Halvex"},
      {"32-bit prefix", kit::wineRegistryFile({{kSoftware, {plainPath("C:\\Games\\Halvex")}}}, false), "Games/Halvex"},
      {"other values around it",
       kit::wineRegistryFile({{kWow,
                               {kit::wineDword("Version", 3), kit::wineString("Name", "Halvex \"DE\""),
                                plainPath("C:\\Games\\Halvex"), "\"Blob\"=hex:01,02,\\", "  03,04"}}}),
       "Games/Halvex"},
      {"escapes beyond ASCII", kit::wineRegistryFile({{kWow, {plainPath("C:\\Spiele\\Bäder Ölmühle €5 🎲")}}}),
       "Spiele/Bäder Ölmühle €5 🎲"},
      {"key, name and path in another case",
       kit::wineRegistryFile({{"software\\wow6432node\\kitstore\\GAMES\\halvex [de]",
                               {kit::wineString("installpath", "c:\\GAMES\\halvex")}}}),
       "Games/Halvex"},
      {"drive Z: for the system's root", kit::wineRegistryFile({{kWow, {plainPath(zPath)}}}), outside},
      {"expandable string", kit::wineRegistryFile({{kWow, {kit::wineExpandString("InstallPath", "C:\\Games\\Halvex")}}}),
       ""},
      {"dword", kit::wineRegistryFile({{kWow, {kit::wineDword("InstallPath", 1)}}}), ""},
      {"key missing", kit::wineRegistryFile({{"Software\\KitStore\\Games\\Andere", {plainPath("C:\\Games\\Halvex")}}}),
       ""},
      {"value missing", kit::wineRegistryFile({{kWow, {kit::wineString("Path", "C:\\Games\\Halvex")}}}), ""},
      {"drive without a link", kit::wineRegistryFile({{kWow, {plainPath("D:\\Games\\Halvex")}}}), ""},
      {"folder not there", kit::wineRegistryFile({{kWow, {plainPath("C:\\Games\\Fehlt")}}}), ""},
      {"dots within the path", kit::wineRegistryFile({{kWow, {plainPath("C:\\Games\\.\\Andere\\..\\Halvex\\")}}}),
       "Games/Halvex"},
      {"dots above the drive's root stay on it",
       kit::wineRegistryFile({{kWow, {plainPath("C:\\..\\..\\Games/Halvex")}}}), "Games/Halvex"},
      {"dots never reach the prefix", kit::wineRegistryFile({{kWow, {plainPath("C:\\..\\dosdevices")}}}), ""},
      {"path without a drive", kit::wineRegistryFile({{kWow, {plainPath("Games\\Halvex")}}}), ""},
      {"header missing", damagedKey.substr(damagedKey.find('\n') + 1), ""},
      {"value cut short", damagedKey.substr(0, damagedKey.size() - 2) + "\n", ""},
      {"damaged key line", kit::wineRegistryFile({{kWow, {}}}) + "[Software\\\\Kaputt\n" + plainPath("C:\\Games\\Halvex") + "\n",
       ""},
      {"no prefix", "", "", Prefix::Missing},
      {"system.reg a folder", "", "", Prefix::RegistryIsFolder},
  };

  // Each case gets its own prefix folder, named by its index, so no case sees another's registry
  // or folders.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const PrefixCase& test = cases[i];
    SCOPED_TRACE(test.name);
    const std::string prefix = folder.file("prefix" + std::to_string(i));
    if (test.prefix != Prefix::Missing) {
      // The same three folders exist in every written prefix, so a non-empty result comes only
      // from what the registry names; "folder not there" relies on Fehlt never being made.
      const std::string driveC = kit::writeWinePrefix(prefix, test.systemReg);
      for (const char* made : {"Games/Halvex", "Games/Andere", "Spiele/Bäder Ölmühle €5 🎲"}) {
        std::filesystem::create_directories(driveC + "/" + made);
      }
    }
    // Removing the written file first lets create_directory succeed at the same path, so the
    // lookup meets a folder where it expects system.reg.
    if (test.prefix == Prefix::RegistryIsFolder) {
      std::filesystem::remove(prefix + "/system.reg");
      std::filesystem::create_directory(prefix + "/system.reg");
    }
    // Relative expectations are resolved below this case's drive_c and absolute ones taken as they
    // are, both through canonicalPath, so the result must be the canonical path; "" stays "".
    const std::string expected = test.expected.empty()        ? ""
                                 : test.expected.front() == '/' ? canonicalPath(test.expected)
                                                                : canonicalPath(prefix + "/drive_c/" + test.expected);
    EXPECT_EQ(storeInstallFolder(prefix, kRecord), expected);
  }
}

// A non-empty WINEPREFIX wins; an empty one counts as unset and gives HOME/.wine; with neither set
// the result is "".
TEST(WinePrefix, WinePrefixWhenSetElseTheOneInHome) {
  kit::ScopedEnv env;
  env.set("WINEPREFIX", "/srv/wein").set("HOME", "/home/anna");
  EXPECT_EQ(winePrefix(), "/srv/wein");
  env.set("WINEPREFIX", "");
  EXPECT_EQ(winePrefix(), "/home/anna/.wine");
  env.unset("WINEPREFIX");
  EXPECT_EQ(winePrefix(), "/home/anna/.wine");
  env.unset("HOME");
  EXPECT_EQ(winePrefix(), "");
}

}  // namespace
}  // namespace krv::platform
