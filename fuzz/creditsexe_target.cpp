#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/byte_view.h"
#include "engine/render/surface.h"
#include "engine/ui/credits/credits.h"
#include "engine/ui/credits/credits_tables.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/scratch_game.h"
#include "tests/kit/kit_credits.h"
#include "tests/kit/kit_sprites.h"

namespace halvex {

namespace {

constexpr std::int32_t kDrawEvery = 499;  // ticks between two pictures of the page (a draw is slow)

// The pictures the tables' entries are given in turn, whatever names they
// hold: a dot, a strip, pictures cut by the page's edges, wider than it.
struct PictureSize {
  int width;
  int height;
};
constexpr std::array<PictureSize, 9> kPictureSizes = {
    {{1, 1}, {3, 2}, {64, 48}, {700, 3}, {2, 500}, {17, 13}, {200, 100}, {5, 70}, {33, 33}}};

std::string pictureName(std::size_t i) { return "f" + std::to_string(i); }

struct CreditsGame {
  ScratchGame game{"creditsexe"};
  CreditsGame() {
    game.put("sprites/font.spr", kit::kitFontSet("font").bytes());
    for (std::size_t i = 0; i < kPictureSizes.size(); ++i) {
      kit::KitCreditsPicture picture;
      picture.number = static_cast<int>(i);
      picture.width = kPictureSizes[i].width;
      picture.height = kPictureSizes[i].height;
      game.put("levels/credit/" + pictureName(i) + ".raw", kit::creditsPictureFile(picture));
    }
  }
};

// The parser's promises about the tables it returns.
void checkTables(const CreditsTable& table) {
  expectResult(!table.pictures.empty() && table.pictures.size() <= kPictureSizes.size(), "Abspann: Bilderzahl");
  for (const CreditsPicture& picture : table.pictures) {
    expectResult(!picture.name.empty() && picture.name.find_first_of("\\/.:") == std::string::npos,
                 "Abspann: Bildname");
    expectResult(picture.x >= 0 && picture.x < kFrameWidth && picture.y >= 0 && picture.y < kFrameHeight,
                 "Abspann: Bildort");
  }
  expectResult(!table.program.empty() && table.program.back().op == kCreditsEnd, "Abspann: Programm ohne Ende");
  for (const CreditsStep& step : table.program) {
    if (step.op == kCreditsPicture) {
      expectResult(step.operand >= -1 && step.operand < static_cast<std::int32_t>(table.pictures.size()),
                   "Abspann: Bildnummer");
    }
  }
}

}  // namespace

int fuzzCreditsexe(const std::uint8_t* data, std::size_t size) {
  static const CreditsGame credits;
  std::optional<CreditsTable> table;
  if (!readerAccepts({"keine EXE", "keine PE-Datei", "keine 32-Bit-PE-Datei", "Abspann-Tabellen nicht gefunden"},
                     [&] { table = findCreditsTables(viewOf(data, size)); })) {
    return 0;
  }
  checkTables(*table);
  for (std::size_t i = 0; i < table->pictures.size(); ++i) table->pictures[i].name = pictureName(i);

  // The program plays until it ends, at most kFuzzCreditsTicks ticks.
  neverThrows([&] {
    Credits player(credits.game.root(), std::move(*table));
    Surface surface(kFrameWidth, kFrameHeight);
    for (std::int32_t t = 0; t < kFuzzCreditsTicks && !player.finished(); ++t) {
      player.tick();
      if (t % kDrawEvery == 0) player.draw(surface);
    }
    player.draw(surface);
  });
  return 0;
}

}  // namespace halvex
