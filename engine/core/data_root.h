#pragma once
// The installed game's folder and its path rules. Data files lie in the
// folder "halvex" inside the game folder; fixed.pal and options.pal directly
// in the game folder. Names are resolved without regard to case.

#include <string>
#include <vector>

namespace halvex {

// Appends every regular file below folder (all depths) whose extension,
// lowered, equals the lower-case extension. Missing folders add nothing.
// Each folder is walked once, however many links lead to it, and a link to
// a folder outside the walked folder is not followed, so links can neither
// make the walk endless nor take it elsewhere on the disk.
void listFilesRecursive(const std::string& folder, const std::string& extension,
                        std::vector<std::string>& out);

// True when a data name stays inside the data folder: it is not absolute
// (no leading '/' or '\'), has no ".." component (split at '/' and '\')
// and no zero byte.
bool isContainedDataName(const std::string& name);

class DataRoot {
 public:
  explicit DataRoot(std::string gameFolder) : gameFolder_(std::move(gameFolder)) {}

  const std::string& gameFolder() const { return gameFolder_; }

  // The path of a data file, e.g. "levels/menu.raw". Every name, also one
  // read from the game's data, passes here: one that would leave the data
  // folder (see isContainedDataName) throws "Unzulässiger Datenname: "
  // followed by the name.
  std::string path(const std::string& relative) const;
  std::string fixedPalettePath() const;

  // Sorted full paths of every file below the data folder with the extension.
  std::vector<std::string> listFiles(const std::string& extension) const;

  // Sorted, unique room names ("area/room", lower case): every folder below
  // "levels" that holds a PAK file, unless its name would leave the data
  // folder (a folder named "..\..\x", say).
  std::vector<std::string> levelList() const;

  // The PAK file of a room: the one named after the room's last component,
  // else the byte-wise first PAK in its folder, else the (missing) former.
  std::string roomPakPath(const std::string& name) const;

  // "repN.pak" of the room's folder for a variant N above 0 when it exists,
  // else the room's own PAK file.
  std::string roomVariantPakPath(const std::string& name, int variant) const;

  // Sorted full paths of the PAK files directly in one room's folder.
  std::vector<std::string> roomPakFiles(const std::string& name) const;

 private:
  std::string gameFolder_;
};

}  // namespace halvex
