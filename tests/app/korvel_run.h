#pragma once
// Runs the built korvel program from a private copy (its log lands beside
// it), without a display: an error box is then only its line on standard
// error, and windows use SDL's offscreen driver.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/demo_game.h"
#include "tests/kit/messages.h"
#include "tests/kit/program_run.h"
#include "tests/kit/temp_folder.h"

// The demo game in the folder "spiel" of a run's folder, where the runs' "-data spiel" finds it.
inline void writeDemoGameInSpiel(const std::string& folder) { kit::writeDemoGame(folder + "/spiel"); }

struct KorvelRun {
  kit::TempFolder folder;
  kit::ProgramResult result;
  std::string log;

  explicit KorvelRun(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    run(args, env);
  }

  // prepare writes what the run needs into the program's folder first.
  template <typename Prepare>
  KorvelRun(Prepare prepare, const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    prepare(folder.path());
    run(args, env);
  }

  // The folder's file as bytes.
  std::vector<std::uint8_t> fileBytes(const std::string& name) const {
    const std::string text = kit::readText(folder.file(name));
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }

 private:
  void run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const std::string program = kit::copyProgram(KORVEL_PROGRAM, folder.path());
    result = kit::runProgram(program, args, folder.path(), 300.0, env,
                             {"HALVEX_BACKGROUND", "DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    log = kit::readText(folder.file("halvex.log"));
  }
};
