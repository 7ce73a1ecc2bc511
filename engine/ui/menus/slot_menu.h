#pragma once
// The save and load pages over the frozen game picture: the save slots in
// a list, the selected save's preview and details, name entry on the save
// page, deleting, and the confirmations before a save is replaced or
// deleted. Captions are keys of the global texts.
//
//   SlotMenu page(assets);
//   page.defaultName = placeOfTheGame;       // before opening the save page
//   page.open(kSlotMenuSave, slots, -1);
//   SlotMenuResult r = page.handleInput(frame, typedText);
//   page.draw(surface);

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/ui/widgets/list_box.h"
#include "engine/ui/widgets/menu_button.h"
#include "engine/ui/menus/menu_choices.h"
#include "engine/ui/menus/save_slot_entry.h"
#include "engine/world/input_frame.h"

namespace halvex {

// What is open over the list.
inline constexpr std::int32_t kSlotConfirmNone = 0;
inline constexpr std::int32_t kSlotConfirmReplace = 1;
inline constexpr std::int32_t kSlotConfirmDelete = 2;

// The longest name the page lets the player type.
inline constexpr std::size_t kSlotNameLength = 32;

class SlotMenu {
 public:
  // The load page with no slots.
  explicit SlotMenu(AssetCache& assets);

  // Shows the slots in the mode (0 save, 1 load), without confirmation,
  // typed name or message. A preselect of -1 selects the first slot that
  // can be loaded (load page) or the first free one (save page).
  void open(std::int32_t pageMode, std::vector<SaveSlotEntry> entries, std::int32_t preselect);
  // New slots (after a delete); the selected row and the typed name stay.
  void setSlots(std::vector<SaveSlotEntry> entries);
  // Selects a slot and clears the message; on the save page name entry
  // starts with the slot's name, or the default name for a free or damaged
  // slot. An index outside the slots does nothing.
  void select(std::int32_t index);
  // typed: the characters typed on this tick.
  SlotMenuResult handleInput(const game::InputFrame& frame, const std::string& typed);
  void draw(Surface& surface) const;

  std::int32_t mode = kSlotMenuLoad;
  std::vector<SaveSlotEntry> slots;
  ListBox list;
  std::vector<MenuButton> buttons;         // save or load, back
  std::vector<MenuButton> confirmButtons;  // yes, no
  bool nameEntry = false;
  std::string typedName;    // Latin-1, at most kSlotNameLength bytes typed
  std::string defaultName;  // Latin-1; set by the owner, may be empty
  std::string message;      // an error line set by the owner (UTF-8)
  std::int32_t confirmation = kSlotConfirmNone;

 private:
  // The rows, the list (keeping its selection) and the buttons anew.
  void rebuild();
  // The save button or Enter on the save page: a name for an empty one,
  // then the save, or the question before replacing.
  SlotMenuResult saveRequest();
  SlotMenuResult answerConfirmation(const game::InputFrame& frame, bool back);
  void typeInto(const game::InputFrame& frame, const std::string& typed);
  // The selected slot, or null.
  const SaveSlotEntry* selectedSlot() const;

  void drawPreview(Surface& surface, const SaveSlotEntry* slot) const;
  void drawDetails(Surface& surface, const SaveSlotEntry& slot) const;
  void drawScrollBar(Surface& surface, std::uint32_t colour) const;

  AssetCache* assets_;
};

}  // namespace halvex
