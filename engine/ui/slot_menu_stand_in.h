#pragma once
// A stand-in for the save and load pages until the user interface is
// built: it lists its entries (slot, name, place, date, play time, or
// "beschädigt") and its message in the system font, and answers keys. Up
// and Down choose the slot, Return saves into it (the name typed since the
// page opened, without confirmation) or loads it (a used slot only),
// Delete deletes a used slot, Escape goes back; Backspace takes back the
// last character typed. The save and load pages replace this file.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/menu_choices.h"
#include "engine/ui/save_slot_entry.h"
#include "engine/world/input_frame.h"

namespace halvex {

class SlotMenu {
 public:
  explicit SlotMenu(AssetCache& assets);

  // Mode 0 save, 1 load. A preselected slot of -1 chooses the first usable
  // one: for saving the first free slot, for loading the first used slot
  // that is not damaged (the first slot when there is none). Opening clears
  // the name typed and the message.
  void open(std::int32_t mode, std::vector<SaveSlotEntry> entries, std::int32_t preselected);
  // New entries; the selection stays.
  void setSlots(std::vector<SaveSlotEntry> entries);
  SlotMenuChoice handleInput(const game::InputFrame& frame, const std::string& typed);
  void draw(Surface& surface) const;

  std::int32_t mode() const { return mode_; }
  std::int32_t selected() const { return selected_; }
  const std::string& typedName() const { return name_; }

  std::string roomLine;  // the label of the current room, in the game's Latin-1
  std::string message;   // an error text shown on the page (UTF-8)

 private:
  bool used(std::int32_t slot) const;

  AssetCache* assets_;
  std::int32_t mode_ = 0;
  std::vector<SaveSlotEntry> entries_;
  std::int32_t selected_ = 0;
  std::string name_;
};

}  // namespace halvex
