#pragma once
// The game mode's film sink: the running World asks for films and reports
// the end of the game here; the game state reads both after the World has
// stepped. A second film asked for before the game mode took the first
// replaces it.

#include <string>

#include "engine/world/movie_sink.h"

namespace halvex {

class MovieRequests final : public game::MovieSink {
 public:
  void playFilm(const std::string& name) override { filmName = name; }
  void endGame() override { endRequested = true; }

  std::string filmName;  // empty: no film asked for
  bool endRequested = false;
};

}  // namespace halvex
