/*
 * Writes the seed inputs of the tool and launcher fuzz targets, one file per seed under the given
 * folder and named after the seed. Some seeds are literal texts in tables, and others are built
 * with the test kit's ini, data bundle, Wine registry and user-dirs writers. Good seeds are varied
 * by changing line ends, cutting bytes or appending bytes. add() is the common sink and writes a
 * text's bytes unchanged. Literals with the s suffix keep their embedded NUL bytes, which a plain
 * literal turned into std::string would lose at the first NUL.
 */
#include "fuzz/tool_seeds.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/game_folder_check.h"
#include "launcher/model/launcher_switches.h"
#include "tests/kit/data_bundle_writer.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/setup_files.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wine_prefix.h"

namespace halvex {

namespace {

namespace fsToolSeeds = std::filesystem;
using namespace std::string_literals;

// The file lands at folder/name; every byte of text is kept, NULs included, because the vector is
// built from the string's full length.
void add(const std::string& folder, const std::string& name, const std::string& text) {
  kit::writeFileAt(folder + "/" + name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Only '\n' is replaced, so "a\nb" with "\r\n" gives "a\r\nb"; a '\r' already present stays, so
// "a\r\nb" would become "a\r\r\nb".
std::string withLineEnds(std::string text, const std::string& end) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += end;
    } else {
      out += c;
    }
  }
  return out;
}

// ---- Routes ----

// Lines the route reader must take as well: comment and blank lines, a
// '#' after blanks, a tab alone, trailing blanks and tabs, words apart by
// tabs, numbers past the limits, NUL bytes, invalid UTF-8 and a last line
// without its end.
const std::pair<const char*, std::string> kOddRoutes[] = {
    {"odd-lines", "# Kopf\r\n\r\n  # nach Leerzeichen\r\n\t\r\nwait 3 \t \r\nwait\t2\r\nwords -5 3\r\nat tessival/dockside"},
    {"numbers",
     "wait +00000000000000000000012\r\nwait -2147483649\r\nfree 99999999999999999999\r\nwalk 1e39 -nan 0x10\r\n"
     "walk 12.5 0 -40.25\r\nwords 2147483647 -2147483648\r\nstate tessival/vemhouse 3 0\r\n"},
    {"nul-and-bytes", "wait 1\0 2\r\n\xFF\xFE wait\r\ntake \xE4\r\nat tessival/dock\0side\r\nlook \xC3\r\n"s},
    {"lf-only", "# nur LF\nfree 100\nexits tessival/dockside\nwords 0 4\nlook\n"},
    {"load-first", "load 01_tessival\r\nat tessival/vemhouse\r\nload 99_fehlt\r\n"},
    {"cr-only", "free 10\rwait 5\rlook\r"},
    {"unknown-words", "Wait 1\r\nbot\r\nheal maybe\r\nsave\r\n \r\n"},
};

// ---- launcher.ini ----

// Every key of the file with a value of its kind, the transient ones too.
std::vector<kit::IniLine> everyLauncherKey() {
  // Three fixed keys come first, then one line per launcher switch and finally extra, so the
  // result has four lines more than launcherSwitches has entries.
  std::vector<kit::IniLine> lines = {kit::iniEntry("launcher", "game", "C:\\Spiele\\Halvex\\"),
                                     kit::iniEntry("launcher", "room", "pyk/boilarea"),
                                     kit::iniEntry("launcher", "new_game", "1")};
  for (const launcher::LauncherSwitch& entry : launcher::launcherSwitches) {
    // A flag gets "1", and a list gets words apart by two blanks and a tab. Every other kind gets
    // a value with a blank, a backslash before a quote and a trailing backslash.
    const std::string value = entry.kind == launcher::SwitchKind::Flag   ? "1"
                              : entry.kind == launcher::SwitchKind::List ? "anna  bert\tcarl"
                                                                          : "a b\\\"c\\";
    lines.push_back(kit::iniEntry("launcher", std::string(entry.iniKey), value));
  }
  // extra holds a command line with two blanks inside a quoted argument and a switch without a
  // value at the end.
  lines.push_back(kit::iniEntry("launcher", "extra", "-shot a.bmp -mute \"x y\" -input"));
  return lines;
}

// An empty layout means the kit's default IniLayout; the caller passes others to vary line ends
// and flags.
void writeIni(const std::string& folder, const std::string& name, const std::vector<kit::IniLine>& lines,
              const kit::IniLayout& layout = {}) {
  add(folder, name, kit::writeIniFile(lines, layout));
}

// ---- Wine registry ----

const std::string kWow = "Software\\Wow6432Node\\" + std::string(kStoreGameKey);
// The same store key without Wow6432Node, the path that 32-bit registry views use, for the seed of
// a 32-bit prefix.
const std::string kSoftware = "Software\\" + std::string(kStoreGameKey);
const std::string kValue(kStoreGameValue);

// A string value line under the store's value name holding path, as kit::wineString writes it.
std::string plainPath(const std::string& path) { return kit::wineString(kValue, path); }

// ---- The setup's log and the user's folders ----

// Messages as the setup logs them, with paths that need not be UTF-8, and
// odd ones: line breaks of every kind, a line that looks like an entry,
// NUL bytes, cut and overlong sequences.
const std::pair<const char*, std::string> kLogMessages[] = {
    {"started", "korvel-setup 0.6.0 gestartet"},
    {"install", "Installieren nach /home/anna/.local/share/korvel, Spiel /home/anna/Spiele/Halvex"},
    {"check", "Pr\xC3\xBC" "fung /spiele/b\xE4r: halvex.exe 00ff, global.eng 1234"},
    {"crlf", "Fehler: erste Zeile\r\nzweite Zeile\r\n"},
    {"line-breaks", "a\nb\rc\r\n\n\nd\n"},
    {"entry-like", "Fehler: x\n2026-12-06 07:08:09 gef\xC3\xA4lscht\n2026-12-06 07:08:0 nicht ganz"},
    {"nul", "Deinstallieren aus /home/\0x\0"s},
    {"invalid-utf8", "\xFF\xFE \xC3 \xE2\x82 \xF0\x9F\x8E \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \x80"},
    {"cut-at-end", "Installieren nach /home/\xC3\xA4\xE2\x82"},
    {"empty", ""},
};

// The home folder goes on the first line, because fuzzUserdirs takes everything before the first
// '\n' as home; an empty home gives a text that starts with '\n'.
std::string withHome(const std::string& home, const std::string& text) { return home + "\n" + text; }


}  // namespace

// Copies each .route file of both folders under its stem, so "a.route" becomes folder/a, and then
// adds the odd routes. A stem found in both folders is written to the same path twice, the kit's
// copy second.
void writeRouteSeeds(const std::string& folder, const std::string& routes, const std::string& kitRoutes) {
  for (const std::string& source : {routes, kitRoutes}) {
    for (const fsToolSeeds::directory_entry& entry : fsToolSeeds::directory_iterator(source)) {
      // directory_iterator does not descend, so only files directly in each folder are taken.
      if (entry.path().extension() != ".route") continue;
      kit::writeFileAt(folder + "/" + entry.path().stem().string(), readFile(entry.path().string()));
    }
  }
  // text keeps the NULs of the s literal in the table, so the written seed holds them too.
  for (const auto& [name, text] : kOddRoutes) add(folder, name, text);
}

void writeLauncherIniSeeds(const std::string& folder) {
  using kit::iniEntry;
  using kit::iniRaw;
  // The same key set is written in three layouts: the default, LF ends with both flags off, and CR
  // LF with both flags on.
  writeIni(folder, "every-key", everyLauncherKey());
  writeIni(folder, "every-key-lf-open", everyLauncherKey(), {"\n", false, false});
  writeIni(folder, "every-key-bom", everyLauncherKey(), {"\r\n", true, true});
  // Only the game key, holding a Unix path instead of a drive path.
  writeIni(folder, "setup-made", {iniEntry("launcher", "game", "/home/anna/Spiele/Halvex")});
  // The showcase switches together with others that a showcase run may carry, and a value with two
  // blanks in extra.
  writeIni(folder, "showcase",
           {iniEntry("launcher", "showcase", "1"), iniEntry("launcher", "showcase_speed", "4"),
            iniEntry("launcher", "showcase_window", "0,0,640,480"), iniEntry("launcher", "mute", "1"),
            iniEntry("launcher", "gold", "100"), iniEntry("launcher", "extra", "-scale  2")});
  // Written by hand: another section first, keys in other cases, quoted
  // values, comments, unknown keys, a value past the length limit.
  writeIni(folder, "hand-written",
           {iniRaw("; von Hand"), iniEntry("other", "game", "nicht dieser"), iniEntry("Launcher", "GAME", " \"C:\\Spiele \"Halvex\"\\\" "),
            iniEntry("Launcher", "room", std::string(1100, 'r')), iniEntry("Launcher", "new_game", "yes"),
            iniRaw("; combat_bot=1"), iniEntry("Launcher", "combat_bot", "1"), iniEntry("Launcher", "shot", "hand.bmp"),
            iniEntry("Launcher", "mute", "01"), iniEntry("Launcher", "hero", "anna bert"),
            iniEntry("Launcher", "unbekannt", "egal"), iniEntry("Launcher", "extra", "-quit 5 \"\" a\\\\\"b -ini \"C:\\x y\\\\\"")});
  // Damaged lines amid good ones.
  writeIni(folder, "damaged",
           {iniRaw("[launcher"), iniRaw("game"), iniRaw("=ohne Schlüssel"), iniRaw("room=pyk/\0boilarea"s),
            iniRaw("mute=1\r1"), iniRaw("scale=\xFF\xFE"), iniRaw("\0"s), iniRaw("extra=-shot \xC3 -input"),
            iniRaw("  hero  =  \"  anna  \"  "), iniRaw("[launcher]"), iniRaw("game=zweite Sektion")});
}

// Data bundles: a good one, an empty one, one with names that differ only in case, and one copy of
// the good entries for each kind of damage the kit can write.
void writePayloadSeeds(const std::string& folder) {
  // The lambda takes std::string, so only an s literal brings its NUL into the bytes.
  const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  const std::vector<kit::DataBundleEntry> entries = {
      {"ROUTE_01_TESSIVAL", bytes("# Kopf\r\nnew\r\nlook\r\n")},
      {"#1", bytes("eins")},
      {"leer", {}},
      {"Route_02_Dorf", bytes("free\r\n"), 10, 1031},
      {"anderer_typ", bytes("\0\xFF\x01"s), 23},
  };
  // The five entries include an empty name-only entry and two entries with numeric fields beyond
  // name and bytes.
  kit::writeFileAt(folder + "/good", kit::writeDataBundle(entries));
  kit::writeFileAt(folder + "/no-entry", kit::writeDataBundle({}));
  // "zwei" and "ZWEI" differ only in letter case, for a reader that may compare names without
  // regard to case.
  kit::writeFileAt(folder + "/same-names", kit::writeDataBundle({{"zwei", bytes("a")}, {"ZWEI", bytes("b")}}));
  // Each pair names a seed and the damage that writeDataBundle applies to the same good entries.
  const std::pair<const char*, kit::BundleDamage> damages[] = {
      {"entry-past-end", kit::BundleDamage::EntryPastEnd}, {"overlap", kit::BundleDamage::Overlap},
      {"wrong-digest", kit::BundleDamage::WrongDigest},     {"count-too-high", kit::BundleDamage::CountTooHigh},
      {"unended-name", kit::BundleDamage::UnendedName},
  };
  for (const auto& [name, damage] : damages) kit::writeFileAt(folder + "/" + name, kit::writeDataBundle(entries, damage));
}

void writeWineregSeeds(const std::string& folder) {
  // Each entry pairs a seed name with a whole registry file, mostly under the 64-bit key kWow,
  // with paths, other value kinds and escapes varied.
  const std::pair<const char*, std::string> files[] = {
      {"64-bit-view", kit::wineRegistryFile({{kWow, {plainPath("C:\\Games\\Halvex")}}})},
      {"32-bit-prefix", kit::wineRegistryFile({{kSoftware, {plainPath("C:\\GOG Games\\Halvex")}}}, false)},
      {"other-values",
       kit::wineRegistryFile({{kWow,
                               {kit::wineDword("Version", 3), kit::wineString("Name", "Halvex \"DE\""),
                                "@=\"Vorgabe\"", plainPath("c:\\games\\HALVEX"), "\"Blob\"=hex:01,02,\\", "  03,04"}}})},
      {"beyond-ascii", kit::wineRegistryFile({{kWow, {plainPath("C:\\Spiele\\B\xC3\xA4" "der \xF0\x9F\x8E\xB2")}}})},
      {"drive-z", kit::wineRegistryFile({{kWow, {plainPath("Z:\\tmp")}}})},
      {"expand-string", kit::wineRegistryFile({{kWow, {kit::wineExpandString(kValue, "C:\\Games\\Halvex")}}})},
      {"dots", kit::wineRegistryFile({{kWow, {plainPath("C:\\Games\\.\\Halvex\\..\\Halvex")}}})},
      {"escapes", kit::wineRegistryFile({{kWow, {plainPath("C:\\Games\\Halvex\tNeu\n\x01" "7\x7F"), "\"x\"=\"\\xd83d\\x41\\xdc00\\x\\777\\q\""}}})},
      {"nul-in-value", kit::wineRegistryFile({{kWow, {"\"path\"=\"C:\\\\Games\\\\Halvex\\0\\\\weg\""}}})},
  };
  for (const auto& [name, text] : files) {
    add(folder, name, text);
  }
  // The derived seeds below start from files[0], the plain 64-bit view, so that entry must stay
  // first.
  const std::string good = files[0].second;
  add(folder, "crlf", withLineEnds(good, "\r\n"));
  // Drops the text up to and including the first '\n'; if there were none, npos + 1 wraps to 0 and
  // the whole text stays.
  add(folder, "header-missing", good.substr(good.find('\n') + 1));
  // Drops the last two bytes, so the file ends inside its last line.
  add(folder, "value-cut-short", good.substr(0, good.size() - 2));
  // An empty key section, then a key line with no closing bracket, followed by a value line.
  add(folder, "damaged-key-line",
      kit::wineRegistryFile({{kWow, {}}}) + "[Software\\\\Kaputt\n" + plainPath("C:\\Games\\Halvex") + "\n");
  // Bytes that are not UTF-8 and NULs in a key and a value line after a good file; the s suffix
  // keeps the NULs.
  add(folder, "raw-bytes", good + "[\xFF\xFE\0]\n\"\xC3\"=\"\0\"\n"s);
}

void writeSetupLogSeeds(const std::string& folder) {
  // Each log message becomes one seed file under its name; the "nul" message keeps its NULs
  // through the s literal.
  for (const auto& [name, message] : kLogMessages) add(folder, name, message);
}

// Seeds for fuzzUserdirs: each file is a home line and then a user-dirs text, standard, awkward,
// partial, with other line ends, or written by hand.
void writeUserDirsSeeds(const std::string& folder) {
  using kit::UserDir;
  // All eight standard XDG entries, one name written as UTF-8 bytes.
  const std::vector<UserDir> standard = {
      {"XDG_DESKTOP_DIR", "Desktop"},         {"XDG_DOWNLOAD_DIR", "Downloads"}, {"XDG_TEMPLATES_DIR", "Vorlagen"},
      {"XDG_PUBLICSHARE_DIR", "\xC3\x96" "ffentlich"}, {"XDG_DOCUMENTS_DIR", "Dokumente"},
      {"XDG_MUSIC_DIR", "Musik"},             {"XDG_PICTURES_DIR", "Bilder"},    {"XDG_VIDEOS_DIR", "Videos"}};
  // The home contains blanks, quotes, "$HOME", a percent sign and a backslash, characters that
  // quoting and expansion must leave intact.
  const std::string awkward = "/home/h o'me \"$HOME\" 100% \\x";
  const std::pair<const char*, std::string> files[] = {
      {"standard", withHome("/home/anna", kit::userDirsFile(standard))},
      {"awkward-home", withHome(awkward, kit::userDirsFile(standard))},
      {"awkward-desktop", withHome(awkward, kit::userDirsFile({{"XDG_DESKTOP_DIR", "Schreib \"tisch\" $x %f `y` \\z"}}))},
      {"no-desktop", withHome(awkward, kit::userDirsFile({{"XDG_DOWNLOAD_DIR", "Downloads"}}))},
      {"home-itself", withHome("/home/b\xC3\xA4r", kit::userDirsFile({{"XDG_DESKTOP_DIR", ""}}))},
      {"absolute", withHome("/h", kit::userDirsFile({{"XDG_DESKTOP_DIR", "/srv/Schreib tisch", false}}))},
      {"no-home", withHome("", kit::userDirsFile({{"XDG_DESKTOP_DIR", "Desktop"}, {"XDG_DOWNLOAD_DIR", "/d", false}}))},
      {"relative-home", withHome("home/anna", kit::userDirsFile({{"XDG_DESKTOP_DIR", "Desktop"}}))},
      {"bytes-in-home", withHome("/home/\xFF\xFE\tx", kit::userDirsFile({{"XDG_DESKTOP_DIR", "\xC3 \x80"}}))},
      {"crlf", withHome("/home/anna", withLineEnds(kit::userDirsFile(standard), "\r\n"))},
      {"by-hand",
       withHome("/h", "  XDG_DESKTOP_DIR = \"$HOME/a\"  \n# XDG_DESKTOP_DIR=\"/comment\"\nXDG_DESKTOP_DIR=\"$HOMEx\"\n"
                      "XDG_DESKTOP_DIR=\"relative\"\nXDG_DESKTOP_DIR=/bare\nXDG_DESKTOP_DIRS=\"/other\"\n"
                      "XDG_DESKTOP_DIR=\"/unclosed\nXDG_DESKTOP_DIR=\"$HOME/b\\\"\" trailing\n")},
      {"nul-in-value", withHome("/h", "XDG_DESKTOP_DIR=\"$HOME/.bashrc\0/Desktop\"\n"s)},
      {"line-breaks-escaped", withHome("/h", "XDG_DESKTOP_DIR=\"$HOME/a\\\rb\tc\\\"\r\n")},
  };
  // Names are taken from the table, so each seed is written as folder/name.
  for (const auto& [name, text] : files) add(folder, name, text);
}

}  // namespace halvex
