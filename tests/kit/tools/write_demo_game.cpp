// Writes the demo game folder (see tests/kit/demo_game.h) into the folder
// named on the command line.

#include <cstdio>
#include <exception>

#include "tests/kit/demo_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: %s <Ordner>\n", argv[0]);
    return 2;
  }
  try {
    kit::writeDemoGame(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Demo-Spielordner: %s\n", e.what());
    return 1;
  }
  return 0;
}
