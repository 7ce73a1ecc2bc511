// Feeds files to one fuzz target without libFuzzer: CI replays the committed
// corpus and the inputs of past findings so, and a finding of a fuzzing run
// can be reproduced in the normal build.
//
//   korvel_fuzz_replay TARGET PATH...
//
// A PATH is a file or a folder whose files are all fed (in name order). A
// fault aborts; otherwise the number of inputs is printed and 0 returned.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> inputsOf(const std::string& path) {
  std::vector<std::string> files;
  if (fs::is_directory(path)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
      if (entry.is_regular_file()) files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
  } else {
    files.push_back(path);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "Aufruf: %s ZIEL PFAD...\n", argv[0]);
    return 2;
  }
  const halvex::FuzzTarget* target = halvex::findFuzzTarget(argv[1]);
  if (target == nullptr) {
    std::fprintf(stderr, "Unbekanntes Ziel: %s\n", argv[1]);
    return 2;
  }
  std::size_t count = 0;
  for (int a = 2; a < argc; ++a) {
    if (!fs::exists(argv[a])) {
      std::fprintf(stderr, "Pfad fehlt: %s\n", argv[a]);
      return 2;
    }
    for (const std::string& file : inputsOf(argv[a])) {
      const std::vector<std::uint8_t> bytes = halvex::readFile(file);
      target->function(bytes.data(), bytes.size());
      ++count;
    }
  }
  if (count == 0) {
    std::fprintf(stderr, "Keine Eingaben für %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %zu Eingaben ohne Fehler\n", argv[1], count);
  return 0;
}
