#pragma once
// The save folder with its numbered slots. Slots count from 0 in every
// interface; slot i lives in the file "save%02d.sav" of i + 1 (save01.sav
// to save20.sav for the game's 20 slots). The store keeps only its folder
// and slot count: every operation reads or writes the disk anew.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/game/save_game.h"

namespace halvex::game {

// One slot as the slot list shows it. A damaged slot keeps the default
// head and no picture, with the error's message.
struct SaveSlotInfo {
  bool exists = false;
  bool damaged = false;
  std::string error;
  SaveInfo info;
  std::int32_t previewWidth = 0;
  std::int32_t previewHeight = 0;
  std::vector<std::uint32_t> previewPixels;
};

class SaveStore {
 public:
  // A slot count of 0 or less becomes 1.
  SaveStore(std::string folder, std::int32_t slotCount);

  const std::string& folder() const { return folder_; }
  std::int32_t slotCount() const { return slotCount_; }

  // Throws "Spielstand: Platz <slot + 1> gibt es nicht" outside 0 to
  // slotCount - 1.
  std::string slotPath(std::int32_t slot) const;
  // The whole save; the reader's errors pass on.
  SaveGame readSlot(std::int32_t slot) const;
  // The head and picture of the slot; a file that cannot be read or parsed
  // is marked damaged, never thrown.
  SaveSlotInfo readSlotInfo(std::int32_t slot) const;
  // readSlotInfo of every slot, in order.
  std::vector<SaveSlotInfo> listSlots() const;
  // True when the slot's file was removed.
  bool deleteSlot(std::int32_t slot) const;
  // Removes what saves into the slots left when korvel was killed while
  // writing them: each slot's hidden temporary files (removeSaveLeftovers).
  // Nothing else in the folder is touched.
  void removeLeftovers() const;

 private:
  std::string folder_;
  std::int32_t slotCount_;
};

}  // namespace halvex::game
