/*
 * Detects a help request and prints the engine's German usage text to standard output.
 */
#include "engine/app/usage.h"

#include <cstdio>

namespace halvex {

bool asksForUsage(const krv::platform::ArgList& args) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    // Any position counts, so "-game --help" prints the usage instead of starting the game.
    if (args[i] == "--help" || args[i] == "-h") return true;
  }
  return false;
}

std::string engineUsage() {
  // The modes are listed in the order chooseMode tests them, so the rule stated here, that the
  // first asked-for mode applies, matches the code.
  return "Aufruf: korvel [Optionen]\n"
         "Spielt Halvex aus den Dateien des installierten Spiels. Die Optionen wählen die Betriebsart;\n"
         "die erste, nach der die Befehlszeile fragt, gilt:\n"
         "\n"
         "  korvel -showcase ...                das Schaufenster: das Spiel spielt sich selbst\n"
         "  korvel [-data ORDNER] [-shell ...]  das Spiel mit Filmen und Menüs\n"
         "  korvel -game [BEREICH/RAUM] ...     ein neues Spiel sofort, ohne Filme und Menüs\n"
         "  korvel -load DATEI.sav ...          ein Spielstand sofort\n"
         "  korvel -menu | -ui-demo | -map | -dialog ... | -font ...\n"
         "                                      die Demo der Oberfläche\n"
         "  korvel -gamedata [ANSICHT] ...      die Spieldaten ins Log\n"
         "  korvel -room ... | -model ... | -sprite ... | -raw ... | -video ...\n"
         "                                      der Betrachter\n"
         "  korvel -h | --help                  dieser Text\n"
         "\n"
         "-data ORDNER nennt den Ordner des Spiels (sonst der Ordner des Programms). Jede Option jeder\n"
         "Betriebsart steht in docs/command-line.md der Quellen von korvel. Das Log halvex.log liegt\n"
         "neben dem Programm; ein Fehler endet mit dem Code 1.\n";
}

int printEngineUsage() {
  // Only the flush decides the exit code: 0 when stdout took the text, 1 when flushing failed.
  std::fputs(engineUsage().c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace halvex
