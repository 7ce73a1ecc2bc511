#pragma once
// The World's film interface: the story state asks for films and for the
// end of the game; the game mode answers. This base does nothing: the
// World's built-in sink is one of these.

#include <string>

namespace halvex::game {

class MovieSink {
 public:
  virtual ~MovieSink() = default;

  // The game logic waits until the game mode reports the film's end
  // (World::finishFilm).
  virtual void playFilm(const std::string& /*name*/) {}
  // Sends the game flow to the credits.
  virtual void endGame() {}
};

}  // namespace halvex::game
