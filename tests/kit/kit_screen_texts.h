#pragma once
// The texts the demo game's screens ask for beyond the title menu's
// (kit_menu.h): the options' two remaining captions, the save page's
// question before a save is overwritten, the status screen's headings and
// values, the ring menu's sectors and orbs, the equipment labels, the
// level-up notice and the trader's purse. All German, Latin-1, written
// into the demo's global.eng after the menu's texts.
//
// The title menu's own test folders (addKitMenuFiles) leave these out, so
// that the menus' fallback to a key stays visible there.

#include <string>
#include <utility>
#include <vector>

#include "tests/kit/eng_file.h"

namespace kit {

// Key → text (Latin-1), in file order.
const std::vector<std::pair<std::string, std::string>>& kitScreenTexts();

// Appends the screens' texts to the records of a global.eng.
void addKitScreenTexts(EngFile& global);

}  // namespace kit
