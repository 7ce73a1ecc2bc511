#pragma once
// A stand-in for the film player until it is built: no film opens, so the
// game flow logs each film as one that could not be opened and goes on as
// after its end. The film player replaces this file.

#include <string>

#include "engine/core/data_root.h"

namespace halvex {

class Surface;

class FilmPlayer {
 public:
  // Throws std::runtime_error "Filmwiedergabe ist noch nicht gebaut".
  FilmPlayer(const DataRoot& root, const std::string& name, bool loop, bool roomBackground,
             const std::string& convertedFolder);

  // Moves the film to that many seconds from its start.
  void advance(double /*seconds*/) {}
  // Draws the current frame centred.
  void draw(Surface& /*surface*/) const {}
  // The film's length in seconds; 0 when the film gives none.
  double durationSeconds() const { return 0.0; }
};

}  // namespace halvex
