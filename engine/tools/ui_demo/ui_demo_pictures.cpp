/*
 * Draws the UI demo's two pages that are not screens: a room's background picture centred on
 * black, and a sample sheet for a font. The font sheet lays out 256 cells in 16 columns. Each cell
 * is labelled with its code in hex in the small font and shows the font's image for that code.
 * Below the grid come two Latin-1 sample lines and a caption. Images and the first line use the
 * cache's base palette; the labels, second line and caption use tinted palettes.
 */
#include "engine/tools/ui_demo/ui_demo_pictures.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "common/files.h"
#include "engine/core/text_encoding.h"
#include "engine/formats/pak_room.h"

namespace halvex {

namespace {

constexpr std::uint32_t kPageColour = 0x202838;
constexpr std::uint32_t kGridColour = 0x303848;
// 16 columns of 40 pixels make a 640-pixel-wide grid, and 16 rows of 26 pixels make it 416 pixels
// tall, so the text rows from y 422 on sit below it.
constexpr int kCellsPerRow = 16;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 26;
constexpr int kCodes = 256;
constexpr int kLabelInset = 3;
constexpr int kImageRight = 38;   // the image's bottom-right corner in the cell
constexpr int kImageBottom = 25;
// Indices passed to tintedPalette.
constexpr int kLabelColour = 4;
constexpr int kSecondLineColour = 1;
constexpr int kNameColour = 3;
constexpr int kTextX = 6;
constexpr int kFirstLineY = 422;
constexpr int kSecondLineTop = 424;
constexpr int kNameY = 468;

void drawCell(Surface& surface, AssetCache& cache, const Font& labels, const SpriteSet& images, int code) {
  // Code 0x25 (37) lands in column 37 % 16 = 5, giving x 200, and in row 37 / 16 = 2, giving y 52.
  const int x = (code % kCellsPerRow) * kCellWidth;
  const int y = (code / kCellsPerRow) * kCellHeight;
  // Only each cell's top and left lines are drawn; its neighbours' lines close off the right and
  // bottom.
  surface.fillRect(x, y, kCellWidth, 1, kGridColour);
  surface.fillRect(x, y, 1, kCellHeight, kGridColour);
  char label[3];
  // Two hex digits plus the terminator fill the 3-byte buffer for every code from 0 to 255.
  std::snprintf(label, sizeof label, "%02X", static_cast<unsigned>(code));
  labels.drawText(surface, *cache.tintedPalette(kLabelColour), x + kLabelInset, y + kLabelInset, label);
  if (images.isBlank(code)) return;  // also an image the set lacks
  const SpriteImage& image = images.image(code);
  // Places the image so its bottom-right corner lands at (38, 25) in the cell. A 10 × 12 image in
  // the cell at 200, 52 starts at 228, 65.
  images.drawAt(surface, cache.basePalette(), code, x + kImageRight - image.width, y + kImageBottom - image.height);
}

std::string upperCase(std::string text) {
  // Passed through unsigned char because std::toupper is undefined for negative values other than
  // EOF, and Latin-1 bytes above 127 are negative in a signed char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool loadRoomPicture(const DataRoot& root, const std::string& room, RawImage& picture) {
  const std::string path = root.roomPakPath(room);
  // A missing file returns false before the picture is touched.
  if (!fileExists(path)) return false;
  const ByteBuffer bytes = readFile(path);
  // Only the picture is kept from the parsed room.
  picture = std::move(parsePak(bytes.data(), bytes.size()).picture);
  return true;
}

void drawCentredPicture(Surface& surface, const RawImage& picture) {
  surface.clear(0);
  // A picture without width leaves the surface plain black.
  if (picture.width <= 0) return;
  // Centred with integer division: a 320-wide picture on a 640-wide surface starts at x 160. A
  // larger picture gets a negative offset.
  surface.blitIndexed(picture.indexed(), picture.palette, (surface.width() - picture.width) / 2,
                      (surface.height() - picture.height) / 2);
}

void drawFontPage(Surface& surface, AssetCache& cache, const std::string& fontName) {
  // Static, so each UTF-8 to Latin-1 conversion runs only once.
  static const std::string kFirstLine = krv::utf8ToLatin1("Ärger über Öl? Grüße aus Pesmar: äöü ÄÖÜ ß 0123456789");
  static const std::string kSecondLine = krv::utf8ToLatin1("Hallo...? Ist hier jemand? Würde ich schon.");
  const Font& font = *cache.font(fontName);
  const Font& labels = *cache.font("smalfont");
  const SpriteSet& images = font.sprites();

  surface.clear(kPageColour);
  for (int code = 0; code < kCodes; ++code) drawCell(surface, cache, labels, images, code);
  font.drawText(surface, cache.basePalette(), kTextX, kFirstLineY, kFirstLine);
  // The second line is moved down by the font's own line height, so a taller font pushes it lower.
  font.drawText(surface, *cache.tintedPalette(kSecondLineColour), kTextX, kSecondLineTop + font.lineHeight(),
                kSecondLine);
  // Also upper-cases the font name: "smalfont" with 120 images gives "SPRITES/SMALFONT.SPR  120
  // BILDER".
  const std::string name =
      upperCase("SPRITES/" + fontName + ".SPR  " + std::to_string(images.imageCount()) + " BILDER");
  labels.drawText(surface, *cache.tintedPalette(kNameColour), kTextX, kNameY, name);
}

}  // namespace halvex
