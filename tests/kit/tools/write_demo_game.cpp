// Writes the demo game folder (see tests/kit/demo_game.h) into the folder
// named on the command line; with --tutorial first, the kit game's
// tutorial variant (tests/kit/kit_tutorial.h).

#include <cstdio>
#include <exception>
#include <string>

#include "tests/kit/demo_game.h"

int main(int argc, char** argv) {
  const bool tutorial = argc == 3 && std::string(argv[1]) == "--tutorial";
  if (argc != 2 && !tutorial) {
    std::fprintf(stderr, "Aufruf: %s [--tutorial] <Ordner>\n", argv[0]);
    return 2;
  }
  try {
    kit::writeDemoGame(argv[argc - 1], tutorial);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Demo-Spielordner: %s\n", e.what());
    return 1;
  }
  return 0;
}
