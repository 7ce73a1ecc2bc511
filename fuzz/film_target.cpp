#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/film/film_player.h"
#include "engine/render/surface.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "tests/kit/demo_films.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_films.h"

namespace halvex {

namespace {

// Runs call; false when it fails as a film may: its decoders, the byte
// views, the player's own refusal. The room and its script are the kit's
// and never fail.
template <typename F>
bool filmAccepts(F&& call) {
  return readerAccepts({"Smacker: ", "AVI: ", "JPEG: ", "IMA ADPCM: ", "-video: "}, std::forward<F>(call));
}

// Frames a Smacker film shown for `elapsed` seconds decodes in its next
// advance: those due by then (one more, for rounding), at most what the
// player decodes at once.
std::uint64_t framesDue(const FilmPlayer& player, double elapsed) {
  const double due = 2.0 + std::trunc(elapsed * 1000.0 / player.smacker()->header().frameMilliseconds()) -
                     double(player.framesShown());
  if (!(due > 0.0)) return 0;
  return due >= double(kFilmFramesPerAdvance) ? std::uint64_t(kFilmFramesPerAdvance) : std::uint64_t(due);
}

}  // namespace

int fuzzFilm(const std::uint8_t* data, std::size_t size) {
  // The kit's demo game: the market room with its script, the AVI film
  // with its converted version.
  static const ScratchGame game("film");
  static const bool written = (kit::writeDemoGame(game.root().gameFolder()), true);
  (void)written;
  if (size == 0) return 0;
  const bool smacker = (data[0] & 1u) == 0;
  const bool loop = (data[0] & 2u) != 0;
  const double seekSeconds = 0.5 * (data[0] >> 2);
  const std::string name = smacker ? kit::kitRoomFilms(kit::kKitMarket).at(0).path() : kit::kDemoFilm;
  game.put(name, data + 1, size - 1);

  std::unique_ptr<FilmPlayer> film;
  if (!filmAccepts([&] { film = std::make_unique<FilmPlayer>(game.root(), name, loop, smacker, ""); })) {
    return 0;
  }
  static Surface surface(640, 480);
  constexpr std::uint64_t kDrawnPixels = 640 * 480;
  film->draw(surface);
  film->durationSeconds();
  if (!filmAccepts([&] { film->seek(seekSeconds); })) return 0;

  // Picture work: the frames a Smacker film decodes, each of its size (an
  // AVI film's pictures are the kit's converted frames), and the frames
  // drawn. A draw of 640 × 480 takes about 17 ms under the sanitizers and
  // the fuzzer's instrumentation, so a film played through takes seconds:
  // the target runs with 10 s per input.
  const SmackerDecoder* decoder = film->smacker();
  const std::uint64_t pixels =
      decoder ? std::uint64_t{decoder->header().width} * decoder->header().height : 0;
  std::uint64_t spent = pixels + kDrawnPixels;
  for (int step = 1; step <= kFuzzFilmSteps; ++step) {
    const double t = step / 30.0;
    const std::uint64_t most = decoder ? framesDue(*film, t + seekSeconds) : 0;
    if (spent + most * pixels + kDrawnPixels > kFuzzPictureBudget) break;
    const std::int64_t shown = film->framesShown();
    bool changed = false;
    if (!filmAccepts([&] { changed = film->advance(t); })) break;
    spent += std::uint64_t(film->framesShown() - shown) * pixels;
    if (changed) {
      film->draw(surface);
      spent += kDrawnPixels;
    }
    if (film->ended()) break;
  }
  film.reset();
  return 0;
}

}  // namespace halvex
