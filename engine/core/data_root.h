#pragma once
// The installed game's folder and its path rules. Data files lie in the
// folder "halvex" inside the game folder; fixed.pal and options.pal directly
// in the game folder. Names are resolved without regard to case.

#include <string>
#include <vector>

namespace halvex {

// Appends every file below folder (all depths) whose extension, lowered,
// equals the lower-case extension. Missing folders add nothing.
void listFilesRecursive(const std::string& folder, const std::string& extension,
                        std::vector<std::string>& out);

class DataRoot {
 public:
  explicit DataRoot(std::string gameFolder) : gameFolder_(std::move(gameFolder)) {}

  const std::string& gameFolder() const { return gameFolder_; }

  // The path of a data file, e.g. "levels/menu.raw".
  std::string path(const std::string& relative) const;
  std::string fixedPalettePath() const;

  // Sorted full paths of every file below the data folder with the extension.
  std::vector<std::string> listFiles(const std::string& extension) const;

  // Sorted, unique room names ("area/room", lower case): every folder below
  // "levels" that holds a PAK file.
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
