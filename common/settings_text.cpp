/*
 * Reads and writes the halvex.ini text of a Settings record. parseSettingsText splits the text at
 * LF, and readLine trims each line, passes over comments and sections, finds the key in kKeys and
 * lets that entry set its field; bad lines get a message only while the list has room.
 * writeSettingsText writes the same fields in a fixed order, using the words the readers accept,
 * so each value written in range reads back to itself. settingsSectionOf and settingsKeyOf share
 * isPassedOver and keyOf with the reader, so they see a line as it does.
 */
#include "common/settings_text.h"

#include <algorithm>
#include <string_view>

#include "common/files.h"
#include "common/text_values.h"
#include "common/utf8_text.h"

namespace halvex {

namespace {

// Reads one value into its field; false when the value is not readable.
using FieldReader = bool (*)(const std::string& value, Settings& settings);

// One row of the key table: the lower-case key as the file names it, and the function that reads
// its value into the record.
struct KeyReader {
  std::string_view key;
  FieldReader read;
};

// parseWholeInt saturates and this then clamps: for helligkeit, "150" gives 100, "-5" gives 0, and
// "99999999999" first becomes the 32-bit maximum, then 100. Only a text that is no whole number
// fails and leaves the field.
bool readClamped(const std::string& value, std::int32_t low, std::int32_t high, std::int32_t& field) {
  std::int32_t number = 0;
  if (!parseWholeInt(value, number)) return false;
  field = std::clamp(number, low, high);
  return true;
}

// One of the words, compared without regard to ASCII case; the field takes
// the word's index.
template <size_t N>
bool readWord(const std::string& value, const std::string_view (&words)[N], std::int32_t& field) {
  // The value is lowered and the words are lower case, so "Sprache" matches index 1 of
  // kDialogWords.
  const std::string word = toLower(value);
  for (size_t i = 0; i < N; ++i) {
    if (word == words[i]) {
      field = static_cast<std::int32_t>(i);
      return true;
    }
  }
  return false;
}

// A flag written as one of two words: the first means true.
bool readWordFlag(const std::string& value, std::string_view onWord, std::string_view offWord, bool& field) {
  const std::string word = toLower(value);
  // For raender, "SCHWARZ" sets blurredBorders to false; any third word fails and leaves the
  // field.
  if (word != onWord && word != offWord) return false;
  field = word == onWord;
  return true;
}

constexpr std::string_view kDialogWords[] = {"text", "sprache", "beides"};
constexpr std::string_view kControlWords[] = {"klassisch", "modern"};
// Compared as written in the file: lowering the value cannot make it match
// these, which hold no letters.
constexpr std::string_view kAspectWords[] = {"4:3", "16:9", "16:10"};
constexpr std::string_view kFilterWords[] = {"pixel", "glatt", "kanten"};

// Width and height joined by a lower-case "x"; both set only when both lie
// in their ranges.
bool readResolution(const std::string& value, Settings& settings) {
  const size_t cut = value.find('x');
  if (cut == std::string::npos) return false;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Blanks around either number are trimmed, so "1920 x 1080" gives 1920 and 1080, while
  // "1920X1080" has no cut and fails.
  if (!parseWholeInt(trimBlanks(std::string_view(value).substr(0, cut)), width) ||
      !parseWholeInt(trimBlanks(std::string_view(value).substr(cut + 1)), height)) {
    return false;
  }
  // For "100x100" the width is below 320, so the record keeps its former pair.
  if (width < 320 || width > 7680 || height < 240 || height > 4320) return false;
  settings.width = width;
  settings.height = height;
  return true;
}

// findKey searches this table linearly, and each key appears once in it. A key given twice in a
// file is read twice, so the last readable line wins.
constexpr KeyReader kKeys[] = {
    {"helligkeit", [](const std::string& v, Settings& s) { return readClamped(v, 0, 100, s.options.brightness); }},
    {"menue_auto_schliessen", [](const std::string& v, Settings& s) { return parseYesNo(v, s.options.menuAutoClose); }},
    {"energieanzeige_immer",
     [](const std::string& v, Settings& s) { return parseYesNo(v, s.options.energyDisplayAlways); }},
    {"waffenwechsel_automatisch",
     [](const std::string& v, Settings& s) { return parseYesNo(v, s.options.autoWeaponSwitch); }},
    {"dialog", [](const std::string& v, Settings& s) { return readWord(v, kDialogWords, s.options.dialogMode); }},
    {"linkshaender_maus", [](const std::string& v, Settings& s) { return parseYesNo(v, s.options.leftHandedMouse); }},
    {"lautstaerke_effekte",
     [](const std::string& v, Settings& s) { return readClamped(v, 0, 100, s.options.effectsVolume); }},
    {"lautstaerke_musik",
     [](const std::string& v, Settings& s) { return readClamped(v, 0, 100, s.options.musicVolume); }},
    {"lautstaerke_sprache",
     [](const std::string& v, Settings& s) { return readClamped(v, 0, 100, s.options.speechVolume); }},
    // Accepted and ignored, whatever its value.
    {"intro", [](const std::string&, Settings&) { return true; }},
    {"skipintro", [](const std::string& v, Settings& s) { return parseYesNo(v, s.skipIntro); }},
    {"originalmodus", [](const std::string& v, Settings& s) { return parseYesNo(v, s.faithfulMode); }},
    {"speichern_ueberall", [](const std::string& v, Settings& s) { return parseYesNo(v, s.saveAnywhere); }},
    {"steuerung", [](const std::string& v, Settings& s) { return readWord(v, kControlWords, s.controls); }},
    {"fenster_faktor", [](const std::string& v, Settings& s) { return readClamped(v, 0, 8, s.windowFactor); }},
    {"vollbild", [](const std::string& v, Settings& s) { return parseYesNo(v, s.fullscreen); }},
    {"vollbild_exklusiv", [](const std::string& v, Settings& s) { return parseYesNo(v, s.exclusiveFullscreen); }},
    {"skalierung",
     [](const std::string& v, Settings& s) { return readWordFlag(v, "ganzzahlig", "einpassen", s.integerScaling); }},
    {"raender",
     [](const std::string& v, Settings& s) { return readWordFlag(v, "unscharf", "schwarz", s.blurredBorders); }},
    {"aufloesung", readResolution},
    {"seitenverhaeltnis", [](const std::string& v, Settings& s) { return readWord(v, kAspectWords, s.aspectRatio); }},
    {"filter", [](const std::string& v, Settings& s) { return readWord(v, kFilterWords, s.filter); }},
};

// The key comes lower-cased from keyOf, so an exact comparison is enough; nullptr for a key not in
// kKeys.
const KeyReader* findKey(const std::string& key) {
  for (const KeyReader& entry : kKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// A key or value as a message quotes it.
std::string_view quoted(std::string_view text) {
  // Cuts at kSettingsQuoteLimit bytes, then backs off a partial UTF-8 sequence: when bytes 2046
  // and 2047 are the first two of a three-byte sequence, the quote keeps 2046 bytes.
  if (text.size() <= kSettingsQuoteLimit) return text;
  return text.substr(0, krv::withoutCutSequence(text.data(), kSettingsQuoteLimit));
}

// Reads one line into the record; false for a line it cannot use. Its
// message, when one is wanted, goes into message: a file of millions of bad
// lines costs no text for the lines that get none.
bool isPassedOver(std::string_view line) {
  // Blank lines, comments and section headers count as read. A line that starts with '[' but has
  // no ']' goes on to the '=' test, so "[ton" fails with "kein '='".
  return line.empty() || line[0] == ';' || line[0] == '#' || (line[0] == '[' && line.find(']') != std::string_view::npos);
}

std::string keyOf(std::string_view line, size_t equals) {
  // "Helligkeit =80" gives "helligkeit".
  return toLower(std::string(trimBlanksView(line.substr(0, equals))));
}

// True both for lines it passes over and for lines it reads. The message text is built only when
// message is non-null, and the value is never examined for an unknown key.
bool readLine(std::string_view rawLine, Settings& settings, std::string* message) {
  const std::string_view line = trimBlanksView(rawLine);
  if (isPassedOver(line)) return true;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    if (message != nullptr) *message = "kein '='";
    return false;
  }

  const std::string key = keyOf(line, equals);
  const KeyReader* reader = findKey(key);
  if (reader == nullptr) {
    // The key from the file can be of any length, so it is quoted within the limit.
    if (message != nullptr) message->append("unbekannter Schlüssel ").append(quoted(key));
    return false;
  }
  const std::string value(trimBlanksView(line.substr(equals + 1)));
  if (reader->read(value, settings)) return true;
  if (message != nullptr) {
    // Here the key matched a kKeys entry and is short, so only the value needs the limit.
    message->append("Wert '").append(quoted(value)).append("' für ").append(key).append(" nicht lesbar");
  }
  return false;
}

// The word of an enumeration value; a value out of range gets the fallback's.
template <size_t N>
std::string_view wordOf(const std::string_view (&words)[N], std::int32_t value, size_t fallback) {
  return value >= 0 && static_cast<size_t>(value) < N ? words[value] : words[fallback];
}

}  // namespace

Settings parseSettingsText(std::string_view text, SettingsMessages* messages) {
  Settings settings;
  size_t start = 0;
  // Lines end at LF; the CR of a CR LF end counts as a blank and is trimmed away. A text ending in
  // LF gets no empty last line, and an empty text gives the defaults and no messages.
  for (long long lineNumber = 1; start < text.size(); ++lineNumber) {
    const size_t end = std::min(text.find('\n', start), text.size());
    // Decided before the line is read, so bad lines after the list is full cost no message text:
    // 25 bad lines give 20 messages and more = 5.
    const bool wanted = messages != nullptr && messages->roomForMore();
    std::string message;
    if (!readLine(text.substr(start, end - start), settings, wanted ? &message : nullptr) && messages != nullptr) {
      if (wanted) {
        messages->first.push_back("Zeile " + std::to_string(lineNumber) + ": " + message);
      } else {
        ++messages->more;
      }
    }
    start = end + 1;
  }
  return settings;
}

std::optional<std::string> settingsSectionOf(std::string_view rawLine) {
  const std::string_view line = trimBlanksView(rawLine);
  const size_t close = line.find(']');
  if (line.empty() || line[0] != '[' || close == std::string_view::npos) return std::nullopt;
  // "[ Ton ]" gives "ton", "[]" gives an empty name, and "[ton" gives nothing, matching
  // isPassedOver.
  return toLower(std::string(trimBlanksView(line.substr(1, close - 1))));
}

std::optional<std::string> settingsKeyOf(std::string_view rawLine) {
  const std::string_view line = trimBlanksView(rawLine);
  const size_t equals = line.find('=');
  // Uses the same tests readLine applies before its table lookup, so an unknown key is still
  // returned, and a section line such as "[a=b]" gives nothing.
  if (isPassedOver(line) || equals == std::string_view::npos) return std::nullopt;
  return keyOf(line, equals);
}

std::string writeSettingsText(const Settings& settings) {
  const SettingsOptions& o = settings.options;
  std::string text;
  // Every line, headers and comments included, ends in CR LF, and the reader trims the CR.
  const auto line = [&text](std::string_view content) { text.append(content).append("\r\n"); };
  const auto entry = [&text](std::string_view key, std::string_view value) {
    text.append(key).append("=").append(value).append("\r\n");
  };
  const auto number = [&entry](std::string_view key, std::int32_t value) { entry(key, std::to_string(value)); };
  // "ja" and "nein" are both in parseYesNo's lists, so flags read back unchanged.
  const auto flag = [&entry](std::string_view key, bool value) { entry(key, value ? "ja" : "nein"); };

  line("; halvex.ini: Einstellungen von korvel (docs/playing.md). Wird bei jeder Änderung neu geschrieben.");
  line("[optionen]");
  number("helligkeit", o.brightness);
  flag("menue_auto_schliessen", o.menuAutoClose);
  flag("energieanzeige_immer", o.energyDisplayAlways);
  flag("waffenwechsel_automatisch", o.autoWeaponSwitch);
  entry("dialog", wordOf(kDialogWords, o.dialogMode, 2));
  flag("linkshaender_maus", o.leftHandedMouse);
  line("[ton]");
  number("lautstaerke_effekte", o.effectsVolume);
  number("lautstaerke_musik", o.musicVolume);
  number("lautstaerke_sprache", o.speechVolume);
  line("[ablauf]");
  flag("skipintro", settings.skipIntro);
  flag("originalmodus", settings.faithfulMode);
  flag("speichern_ueberall", settings.saveAnywhere);
  line("[steuerung]");
  entry("steuerung", wordOf(kControlWords, settings.controls, 0));
  line("[anzeige]");
  line("; fenster_faktor=0: größter Faktor, der auf den Bildschirm passt. Alt+Enter schaltet das Vollbild um.");
  number("fenster_faktor", settings.windowFactor);
  flag("vollbild", settings.fullscreen);
  line("; vollbild_exklusiv=ja: Bildschirmmodus 640x480 mal ganzer Faktor statt randlos in Desktopgröße");
  flag("vollbild_exklusiv", settings.exclusiveFullscreen);
  line("; skalierung=ganzzahlig|einpassen, raender=unscharf|schwarz");
  entry("skalierung", settings.integerScaling ? "ganzzahlig" : "einpassen");
  entry("raender", settings.blurredBorders ? "unscharf" : "schwarz");
  // Joined by the lower-case x that readResolution splits at.
  entry("aufloesung", std::to_string(settings.width) + "x" + std::to_string(settings.height));
  entry("seitenverhaeltnis", wordOf(kAspectWords, settings.aspectRatio, 0));
  entry("filter", wordOf(kFilterWords, settings.filter, 0));
  return text;
}

}  // namespace halvex
