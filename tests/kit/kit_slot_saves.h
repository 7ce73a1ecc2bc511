#pragma once
// The save slots of the kit game's save and load pages, written by the
// kit's save file writer into a save folder (slot i in "save%02d.sav" of
// i + 1):
//   save02.sav  "Hafen"  tessival/dockside at World tick 900 (0:00:30)
//   save03.sav  "Lager"  ovlen/h_camptp at World tick 108000 (1:00:00)
//   save04.sav  the save of slot 3 with one byte of its middle inverted,
//               so that its checksum fails
//   save05.sav  "Fremd"  a whole file whose session state has one byte
//               after its end, which loading refuses ("Spielstand: Daten
//               hinter dem Zustand") after the file has been read
// Slot 1 (save01.sav) stays free. Each save holds its room's session state
// with a fresh game's items, saved at time 0.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct KitSlotSave {
  std::int32_t slot = 0;  // from 0
  std::string name;
  std::string room;
  std::int64_t tick = 0;
  bool damaged = false;     // the file's checksum fails
  bool stateRefused = false;  // a byte after the session state
};

const std::vector<KitSlotSave>& kitSlotSaves();

// Writes the slot saves into the folder, creating it; returns the folder.
std::string writeKitSlotSaves(const std::string& folder);

}  // namespace kit
