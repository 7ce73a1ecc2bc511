// Writes one of the kit's game folders into the folder named on the command
// line: the demo game (tests/kit/demo_game.h), with --tutorial the kit
// game's tutorial variant (tests/kit/kit_tutorial.h), with --routes the
// game the kit's routes play in korvel-kitroutes (tests/kit/kit_route_game.h).
// --help prints the usage; any other option is refused (a folder whose
// name begins with '-' is given as ./-name).

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tests/kit/demo_game.h"
#include "tests/kit/kit_route_game.h"

namespace {

constexpr const char* kVariants =
    "Schreibt ein Spiel des Testdaten-Baukastens in den Ordner:\n"
    "  (ohne Schalter)  das Demo-Spiel: der Hafen mit Held, Begleiter, Händler und Truhe,\n"
    "                   die Halle des Betrachters, Filme, Töne und der Abspann\n"
    "  --tutorial       dasselbe, ein neues Spiel führt aber durch das Tutorial\n"
    "  --routes         das Spiel der Baukasten-Routen, das korvel-kitroutes -showcase durchspielt\n"
    "  --help           diese Hilfe\n";

enum class Variant { Demo, Tutorial, Routes };

int usage(std::FILE* to, const char* program, int code) {
  std::fprintf(to, "Aufruf: %s [--tutorial | --routes] <Ordner>\n", program);
  std::fputs(kVariants, to);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  Variant variant = Variant::Demo;
  std::vector<std::string> folders;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (!word.starts_with("-")) {
      folders.push_back(word);
    } else if (word == "--help" || word == "-h") {
      return usage(stdout, argv[0], 0);
    } else if (word == "--tutorial") {
      variant = Variant::Tutorial;
    } else if (word == "--routes") {
      variant = Variant::Routes;
    } else {
      std::fprintf(stderr, "unbekannte Option: %s\n", word.c_str());
      return usage(stderr, argv[0], 2);
    }
  }
  if (folders.size() != 1) return usage(stderr, argv[0], 2);
  try {
    if (variant == Variant::Routes) {
      kit::writeKitRouteGame(folders.front());
    } else {
      kit::writeDemoGame(folders.front(), variant == Variant::Tutorial);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Demo-Spielordner: %s\n", e.what());
    return 1;
  }
  return 0;
}
