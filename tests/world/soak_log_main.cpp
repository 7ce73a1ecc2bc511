// Runs the soak of the kit game (soak_run.h), its parts read back at
// tick 300, on the game folder named on the command line and writes its
// log to standard output: the soak test compares a run in a process of its
// own with those in the test's.

#include <cstdio>
#include <exception>

#include "engine/core/data_root.h"
#include "tests/world/soak_run.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: %s <Spielordner>\n", argv[0]);
    return 2;
  }
  try {
    using namespace halvex::game::test;
    const std::string text = soakLogText(runSoak(halvex::DataRoot(argv[1]), PartsReadBack::atPartsTick).log);
    std::fwrite(text.data(), 1, text.size(), stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Dauerlauf: %s\n", e.what());
    return 1;
  }
  return 0;
}
