#pragma once
// Save slots for the save and load pages, written by the kit's save file
// writer into a save folder (slot i in "save%02d.sav" of i + 1):
//   save01.sav  "Hafen"  tessival/dockside, tick 900, a 200 × 150 preview
//               (more than the page's 160 × 120 box shows)
//   save02.sav  free
//   save03.sav  "Lager"  ovlen/h_camptp, tick 108000, a 100 × 50 preview
//   save04.sav  the save of slot 3 with one byte of its middle inverted
//   save05.sav  a save whose name has 32 bytes, without a preview
// and a folder whose 20 slots all hold a save named "Platz N".
// Preview pixel (x, y) is kitPagePreviewPixel(x, y); the session states
// are a few bytes that are never loaded.

#include <cstdint>
#include <string>

namespace kit {

inline constexpr const char* kKitPageLongName = "Ein Name von genau zweiunddreiss";  // 32 bytes

// 0x00RRGGBB: x in red, y in green, a fixed blue.
std::uint32_t kitPagePreviewPixel(int x, int y);

// Writes the five slots above into the folder, creating it; returns it.
std::string writeKitPageSaves(const std::string& folder);
// Writes 20 slots, slot i named "Platz " and i + 1; returns the folder.
std::string writeKitFullSlots(const std::string& folder);

}  // namespace kit
