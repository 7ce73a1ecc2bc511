#pragma once
// The AVI films of the demo game. The game's films use a picture codec
// korvel does not decode; a converted MJPEG version beside a film gives its
// pictures.
//
//   halvex/intro/info.avi          5 frames 64 × 48 of codec "cvid" (bytes
//                                  no decoder needs), IMA ADPCM sound
//   halvex/intro/korvel/info.avi   its converted version: the frames are
//                                  JPEG fixtures of tests/fixtures/jpeg, the
//                                  third chunk empty (it repeats the second)
//   halvex/intro/intro.avi         3 frames of codec "IV50", 16-bit PCM
//                                  sound, no converted version

#include <string>
#include <vector>

#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kDemoFilm = "intro/info.avi";
inline constexpr const char* kDemoConvertedFilm = "intro/korvel/info.avi";
inline constexpr const char* kDemoUnconvertedFilm = "intro/intro.avi";

// Per frame of the converted film, the full path of the JPEG fixture it
// shows.
std::vector<std::string> demoFilmFramePictures();

// Writes the three films into the game folder and lists them in game.files.
void addDemoFilms(MinimalGameFolder& game);

}  // namespace kit
