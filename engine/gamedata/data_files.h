#pragma once
// The data files the catalogue is built from, named by their paths below
// the data folder: lower case, '/'-separated ("chars/troll/troll.chr").

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/data_root.h"

namespace halvex {

// The characters' folder below the data folder.
inline constexpr std::string_view kCharsFolder = "chars/";

// Turns the full path of a listed file into its path below the data
// folder, lower case and '/'-separated; empty when it does not lie below
// the data folder.
class DataPathMaker {
 public:
  explicit DataPathMaker(const DataRoot& dataRoot);
  std::string operator()(const std::string& fullPath) const;

 private:
  std::string prefix_;  // the data folder, normalised, with its trailing '/'
};

// Every data file with the extension, in DataRoot::listFiles' sorted order.
std::vector<std::string> listDataFiles(const DataRoot& dataRoot, const std::string& extension);

// The folder directly below chars/ that a path lies in ("troll" for
// chars/troll/a/b.anm; possibly empty); empty for a path outside chars/ or
// directly in it.
std::string folderOfPath(const std::string& path);

// The file name without its last extension ("troll" for a/troll.chr).
std::string fileStem(const std::string& path);

}  // namespace halvex
