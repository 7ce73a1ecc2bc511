/*
 * Turns the store's slot list into menu entries, adding each slot's room label, formatted date and
 * play time and moving its preview pixels over.
 */
#include "engine/game/save_slot_entries.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/game/save_texts.h"

namespace halvex::game {

std::vector<SaveSlotEntry> buildSaveSlotEntries(const SaveStore& store, const GlobalTexts& texts) {
  std::vector<SaveSlotInfo> slots = store.listSlots();
  std::vector<SaveSlotEntry> entries;
  entries.reserve(slots.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    SaveSlotInfo& slot = slots[i];
    // A damaged slot is logged but still gets an entry with the default head, so the page keeps
    // one line per slot.
    if (slot.damaged) {
      logLine("Spielstand %s: %s", store.slotPath(static_cast<std::int32_t>(i)).c_str(), slot.error.c_str());
    }
    SaveSlotEntry entry;
    entry.exists = slot.exists;
    entry.damaged = slot.damaged;
    entry.name = slot.info.name;
    entry.placeLabel = roomLabel(texts, slot.info.roomName);
    entry.dateText = formatSaveDate(slot.info.savedAt);
    entry.playTimeText = formatPlayTime(slot.info.tick);
    entry.previewWidth = slot.previewWidth;
    entry.previewHeight = slot.previewHeight;
    // Moved out of the local slot list, which is not used again.
    entry.previewPixels = std::move(slot.previewPixels);
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace halvex::game
