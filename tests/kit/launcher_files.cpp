/*
 * Builds a halvex.ini text for the launcher tests from 21 entries over five sections: optionen,
 * ton, ablauf, steuerung and anzeige, in that order. Each entry goes through iniEntry, and
 * writeIniFile joins them into one text.
 */
#include "tests/kit/launcher_files.h"

#include "tests/kit/ini_file.h"

namespace kit {

// The three volumes differ, 10, 20 and 30, so a test can tell which key reached which control.
std::string offDefaultSettingsIni() {
  return writeIniFile({
      iniEntry("optionen", "helligkeit", "73"),
      iniEntry("optionen", "menue_auto_schliessen", "ja"),
      iniEntry("optionen", "energieanzeige_immer", "nein"),
      iniEntry("optionen", "waffenwechsel_automatisch", "nein"),
      iniEntry("optionen", "dialog", "sprache"),
      iniEntry("optionen", "linkshaender_maus", "ja"),
      iniEntry("ton", "lautstaerke_effekte", "10"),
      iniEntry("ton", "lautstaerke_musik", "20"),
      iniEntry("ton", "lautstaerke_sprache", "30"),
      iniEntry("ablauf", "skipintro", "nein"),
      iniEntry("ablauf", "originalmodus", "ja"),
      iniEntry("ablauf", "speichern_ueberall", "nein"),
      iniEntry("steuerung", "steuerung", "modern"),
      iniEntry("anzeige", "fenster_faktor", "6"),
      iniEntry("anzeige", "vollbild", "ja"),
      iniEntry("anzeige", "vollbild_exklusiv", "ja"),
      iniEntry("anzeige", "skalierung", "einpassen"),
      iniEntry("anzeige", "raender", "schwarz"),
      iniEntry("anzeige", "aufloesung", "1024x768"),
      iniEntry("anzeige", "seitenverhaeltnis", "16:9"),
      iniEntry("anzeige", "filter", "glatt"),
  });
}

}  // namespace kit
