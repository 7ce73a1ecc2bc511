// Writes the Smacker films of tests/fixtures/smacker (see
// tests/kit/smacker_films.h) into the folder named on the command line, one
// "<name>.smk" each, and prints their names.

#include <cstdio>
#include <exception>

#include "tests/kit/smacker_films.h"
#include "tests/kit/temp_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: %s <Ordner>\n", argv[0]);
    return 2;
  }
  try {
    for (const kit::SmkFixture& fixture : kit::smackerFixtureFilms()) {
      kit::writeFileAt(std::string(argv[1]) + "/" + fixture.name + ".smk", fixture.film.bytes());
      std::printf("%s\n", fixture.name.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Smacker-Filme: %s\n", e.what());
    return 1;
  }
  return 0;
}
