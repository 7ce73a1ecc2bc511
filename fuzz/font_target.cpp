#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/font.h"
#include "engine/formats/palette.h"
#include "engine/render/surface.h"
#include "engine/render/text_wrap.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// Latin-1: words of every width, umlauts, digits and '+' for the digit font,
// runs of blanks, a control byte, paragraph and page breaks, and a word too
// long for any line.
constexpr std::string_view kText =
    "Gr\xfc\xdf Gott, Wanderer!  Die Br\xfc"
    "cke \xfc"
    "ber den Flu\xdf ist 12+3 Schritte lang.\r"
    "  \xc4rger \xd6l \xdc" "bel \x01 (ja), nein; vielleicht: -?\f"
    "\fDonaudampfschifffahrtsgesellschaftskapit\xe4nsm\xfctze 0123456789 +++";

constexpr int kWidths[] = {0, 1, 23, 160};

void measureAndWrap(const Font& font) {
  for (int c = 0; c < 256; ++c) {
    for (int variant = -1; variant <= 6; ++variant) font.glyphIndex(static_cast<unsigned char>(c), variant);
    font.advance(static_cast<unsigned char>(c));
  }
  font.textWidth(kText);
  for (const int width : kWidths) {
    const std::vector<std::string> lines = wrapTextLines(font, kText, width);
    expectResult(!lines.empty(), "Umbruch ohne Zeile");
    const std::vector<std::vector<std::string>> pages = wrapTextPages(font, kText, width);
    expectResult(!pages.empty(), "Umbruch ohne Seite");
  }
}

// Drawing decodes the glyphs: a broken image gives its SPR error there.
void draw(const Font& font) {
  Surface surface(96, 48);
  const Palette palette;
  readerAccepts({"SPR: "}, [&] { font.drawText(surface, palette, 2, 3, kText); });
  readerAccepts({"SPR: "}, [&] { font.drawText(surface, palette, -7, 30, kText, 3); });
  readerAccepts({"SPR: "}, [&] { font.drawText(surface, palette, 90, -5, kText, 9); });
  const int count = font.sprites().imageCount();
  for (int g = -1; g <= count; ++g) {
    readerAccepts({"SPR: "}, [&] { font.drawGlyph(surface, palette, g, 10, 10); });
  }
}

}  // namespace

int fuzzFont(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string name(kFuzzFontNames[data[0] % std::size(kFuzzFontNames)]);
  std::optional<Font> font;
  std::vector<std::uint8_t> bytes(data + 1, data + size);
  if (!readerAccepts({"SPR: "}, [&] { font = makeFont(SpriteSet(name, std::move(bytes))); })) return 0;
  measureAndWrap(*font);
  draw(*font);
  return 0;
}

}  // namespace halvex
