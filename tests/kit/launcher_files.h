#pragma once
// Files for the launcher's tests: a halvex.ini whose every key is off its
// default.

#include <string>

namespace kit {

// halvex.ini with every key off its default and fenster_faktor=6 (beyond
// the launcher's largest size, 4x): helligkeit 73, every flag flipped,
// dialog sprache, the volumes 10, 20 and 30, steuerung modern, vollbild and
// vollbild_exklusiv on, skalierung einpassen, raender schwarz, aufloesung
// 1024x768, seitenverhaeltnis 16:9, filter glatt.
std::string offDefaultSettingsIni();

}  // namespace kit
