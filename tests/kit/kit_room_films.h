#pragma once
// The room animations of the kit game (kit_game.h): the films that the room
// script of tessival/markt starts with play_2d_anim on entering the room,
// each after setting SMACKER_X and SMACKER_Y to its place in the picture.
// The film of a room animation is levels/<room>/<name lowered>.smk; their
// pictures are a flag, pigeons and a fountain (kit_room_film_art.h).
//
//   Fahne    48 × 32, 8 frames of 100 ms and a ring frame (frame 0's
//            picture again), palettes in frames 0 and 4, looping; at (488,
//            80), in the night right of the back wall, clear of the party
//            bar and the item notice
//   Tauben   32 × 16 with doubled rows (32 × 32 shown), SMK4, 6 frames of
//            66 ms, played once; at (560, 40); with the play word
//            "taubenPlay" (word 0 = 1: it plays, -1 once it has ended;
//            word 1 the frame shown)
//   Brunnen  40 × 24, 5 frames of 120 ms, looping; at (300, 60); a
//            second top-level script of the room (script 3, never run)
//            starts it again without a place

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/game_folder.h"
#include "tests/kit/smacker_writer.h"

namespace kit {

struct KitRoomFilm {
  std::string room;  // "tessival/markt"
  std::string name;  // as the script passes it: "Fahne"
  std::int32_t x = 0;  // SMACKER_X, SMACKER_Y
  std::int32_t y = 0;
  std::int32_t onRepeat = 0;  // bit 0: the film loops
  bool written = true;        // false: the film file is missing
  SmackerWriter film;
  std::string playWord;  // the data label of its play word; "" for none

  std::string path() const;  // the data path levels/<room>/<name lowered>.smk
};

// The room animations of a kit room, in the order its script starts them;
// none for a room without.
const std::vector<KitRoomFilm>& kitRoomFilms(const std::string& room);

// The room palette's index that pixel (x, y) of the film's picture shows
// after its frame `frame` (from 1): the film's colour matched in the kit
// room's colour cube; doubled films repeat each row.
std::uint8_t filmRoomIndex(const KitRoomFilm& film, int frame, int x, int y);

// The same for every pixel of the picture shown after frame `frame`: its
// width × its shown height (doubled films twice their rows), row by row.
std::vector<std::uint8_t> filmRoomPicture(const KitRoomFilm& film, int frame);

// Writes the films that exist into the game folder and lists them in
// game.files.
void addKitRoomFilms(MinimalGameFolder& game);

}  // namespace kit
