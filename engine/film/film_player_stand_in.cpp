#include "engine/film/film_player_stand_in.h"

#include <stdexcept>

namespace halvex {

FilmPlayer::FilmPlayer(const DataRoot& /*root*/, const std::string& /*name*/, bool /*loop*/,
                       bool /*roomBackground*/, const std::string& /*convertedFolder*/) {
  throw std::runtime_error("Filmwiedergabe ist noch nicht gebaut");
}

}  // namespace halvex
