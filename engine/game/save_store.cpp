/*
 * Maps slot numbers to files in one folder and reads, lists, deletes and cleans them, each call
 * working from the disk; slotPath checks the range before any file is touched.
 */
#include "engine/game/save_store.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

#include "common/files.h"
#include "engine/core/byte_view.h"
#include "engine/game/save_file.h"

namespace halvex::game {

SaveStore::SaveStore(std::string folder, std::int32_t slotCount)
    : folder_(std::move(folder)), slotCount_(std::max(slotCount, 1)) {}

std::string SaveStore::slotPath(std::int32_t slot) const {
  // Computed in 64 bits so the message for the largest int32 slot still shows its number plus one.
  const std::int64_t number = std::int64_t{slot} + 1;
  if (slot < 0 || slot >= slotCount_) {
    failSave("Platz " + std::to_string(number) + " gibt es nicht");
  }
  char name[32];
  // Two digits at least: slot 0 gives save01.sav, slot 19 save20.sav, and slot 99 save100.sav.
  std::snprintf(name, sizeof name, "save%02lld.sav", static_cast<long long>(number));
  return joinPath(folder_, name);
}

SaveGame SaveStore::readSlot(std::int32_t slot) const { return readSaveFile(slotPath(slot)); }

SaveSlotInfo SaveStore::readSlotInfo(std::int32_t slot) const {
  const std::string path = slotPath(slot);
  SaveSlotInfo slotInfo;
  // A missing file is an empty slot, neither existing nor damaged.
  if (!fileExists(path)) return slotInfo;
  slotInfo.exists = true;
  try {
    const ByteBuffer bytes = readFile(path);
    // headerOnly skips copying session and item data, but the whole file is still read and its
    // checksum checked.
    SaveGame save = parseSaveContainer(bytes.data(), static_cast<std::uint32_t>(bytes.size()), true);
    slotInfo.info = {save.name, save.savedAt, save.roomName, save.tick, save.formatVersion};
    slotInfo.previewWidth = save.previewWidth;
    slotInfo.previewHeight = save.previewHeight;
    slotInfo.previewPixels = std::move(save.previewPixels);
  } catch (const std::exception& error) {
    slotInfo.damaged = true;
    slotInfo.error = error.what();
  }
  return slotInfo;
}

std::vector<SaveSlotInfo> SaveStore::listSlots() const {
  std::vector<SaveSlotInfo> slots;
  slots.reserve(static_cast<std::size_t>(slotCount_));
  for (std::int32_t slot = 0; slot < slotCount_; ++slot) slots.push_back(readSlotInfo(slot));
  return slots;
}

bool SaveStore::deleteSlot(std::int32_t slot) const { return removeFile(slotPath(slot)); }

void SaveStore::removeLeftovers() const {
  for (std::int32_t slot = 0; slot < slotCount_; ++slot) removeSaveLeftovers(slotPath(slot));
}

}  // namespace halvex::game
