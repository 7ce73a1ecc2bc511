/*
 * Turns the slot table into save files in a folder: each entry becomes a snapshot of its room and
 * World tick under its slot name, optionally with a byte appended to its session state, and is
 * then written either as a plain serialised save or as a save with a byte flipped.
 */
#include "tests/kit/kit_slot_saves.h"

#include <cstdio>

#include "tests/kit/kit_game.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

KitSave slotSave(const KitSlotSave& slot) {
  KitSave save = kitRoomSnapshot(slot.room, slot.tick);
  save.name = slot.name;
  // A refused slot gets one zero byte appended to its session state.
  if (slot.stateRefused) save.session.push_back(0);
  return save;
}

}  // namespace

const std::vector<KitSlotSave>& kitSlotSaves() {
  static const std::vector<KitSlotSave> saves = {
      {1, "Hafen", kKitStartRoom, 900, false, false},
      {2, "Lager", kKitCampRoom, 108000, false, false},
      {3, "Lager", kKitCampRoom, 108000, true, false},
      {4, "Fremd", kKitStartRoom, 900, false, true},
  };
  return saves;
}

std::string writeKitSlotSaves(const std::string& folder) {
  for (const KitSlotSave& slot : kitSlotSaves()) {
    char name[32];
    // Slots count from 0 and file numbers from 1, so slot 2 writes "save03.sav".
    std::snprintf(name, sizeof name, "/save%02d.sav", static_cast<int>(slot.slot + 1));
    const KitSave save = slotSave(slot);
    // A damaged slot's bytes come from damagedSaveFile with ByteFlipped instead of the plain
    // serialisation of kitSaveFile.
    writeFileAt(folder + name, slot.damaged ? damagedSaveFile(save, SaveDamage::ByteFlipped)
                                            : saveFileBytes(kitSaveFile(save)));
  }
  return folder;
}

}  // namespace kit
