#pragma once
// The keyed texts of the game's global text file, by which items get their
// display names.

#include <map>
#include <string>

#include "engine/core/data_root.h"

namespace halvex {

// Key → text of every text record of global.eng; of records with the same
// key the first counts. Throws the errors of readFile and parseEng.
std::map<std::string, std::string> loadGlobalNames(const DataRoot& dataRoot);

}  // namespace halvex
