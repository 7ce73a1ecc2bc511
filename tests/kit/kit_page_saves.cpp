/*
 * Writes save files for the save and load page tests with the kit's save file writer. pageSave
 * fills a KitSave with a name, room and tick, plus a preview built from kitPagePreviewPixel.
 * writeSlot names each file by its slot, so a test can recompute the expected preview pixels
 * itself.
 */
#include "tests/kit/kit_page_saves.h"

#include <cstdio>
#include <vector>

#include "tests/kit/save_file_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

KitSave pageSave(const std::string& name, const std::string& room, std::int64_t tick, int width, int height) {
  KitSave save;
  save.name = name;
  save.room = room;
  save.tick = tick;
  save.width = static_cast<std::uint16_t>(width);
  save.height = static_cast<std::uint16_t>(height);
  for (int y = 0; y < height; ++y) {
    // Pixels go in row by row. A width or height of 0 leaves the preview empty.
    for (int x = 0; x < width; ++x) save.pixels.push_back(kitPagePreviewPixel(x, y));
  }
  save.session = {1, 2, 3, 4};
  return save;
}

void writeSlot(const std::string& folder, int slot, const Bytes& bytes) {
  char name[32];
  // Slots count from 0 and file names from 1: slot 2 writes "/save03.sav".
  std::snprintf(name, sizeof name, "/save%02d.sav", slot + 1);
  writeFileAt(folder + name, bytes);
}

}  // namespace

std::uint32_t kitPagePreviewPixel(int x, int y) {
  // For example, (300, 5) keeps 300 & 0xFF = 44 and gives 0x002C0540; coordinates above 255 wrap.
  return (static_cast<std::uint32_t>(x & 0xFF) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8) | 0x40u;
}

std::string writeKitPageSaves(const std::string& folder) {
  writeSlot(folder, 0, saveFileBytes(kitSaveFile(pageSave("Hafen", "tessival/dockside", 900, 200, 150))));
  const KitSave camp = pageSave("Lager", "ovlen/h_camptp", 108000, 100, 50);
  writeSlot(folder, 2, saveFileBytes(kitSaveFile(camp)));
  // Slot 3 holds the same camp save as slot 2, passed through damagedSaveFile.
  writeSlot(folder, 3, damagedSaveFile(camp, SaveDamage::ByteFlipped));
  writeSlot(folder, 4, saveFileBytes(kitSaveFile(pageSave(kKitPageLongName, "tessival/dockside", 30, 0, 0))));
  return folder;
}

std::string writeKitFullSlots(const std::string& folder) {
  // Fills slots 0 to 19, which are files save01.sav to save20.sav.
  for (int slot = 0; slot < 20; ++slot) {
    writeSlot(folder, slot,
              saveFileBytes(kitSaveFile(pageSave("Platz " + std::to_string(slot + 1), "tessival/dockside", 0, 0, 0))));
  }
  return folder;
}

}  // namespace kit
