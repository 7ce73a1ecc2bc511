/*
 * Turns listed full paths into lower-case, '/'-separated paths below the data folder, and splits
 * such paths into their chars/ folder and file stem.
 */
#include "engine/gamedata/data_files.h"

#include <algorithm>

#include "common/files.h"

namespace halvex {
namespace {

// Lower-casing and turning backslashes into slashes let paths written with either separator match
// the prefix.
std::string normalised(const std::string& path) {
  std::string out = toLower(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace

DataPathMaker::DataPathMaker(const DataRoot& dataRoot) : prefix_(normalised(dataRoot.path(""))) {}

std::string DataPathMaker::operator()(const std::string& fullPath) const {
  std::string path = normalised(fullPath);
  // A path equal to the prefix itself, or lying outside it, yields empty.
  if (path.size() <= prefix_.size() || path.compare(0, prefix_.size(), prefix_) != 0) return {};
  return path.substr(prefix_.size());
}

std::vector<std::string> listDataFiles(const DataRoot& dataRoot, const std::string& extension) {
  const DataPathMaker dataPath(dataRoot);
  std::vector<std::string> paths;
  for (const std::string& file : dataRoot.listFiles(extension)) {
    std::string path = dataPath(file);
    // Files outside the data folder are dropped.
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

std::string folderOfPath(const std::string& path) {
  // Example: "chars/troll/a/b.anm" is cut at the slash after "troll"; "chars/b.anm" has no further
  // slash and gives empty.
  if (path.compare(0, kCharsFolder.size(), kCharsFolder) != 0) return {};
  const std::size_t cut = path.find('/', kCharsFolder.size());
  if (cut == std::string::npos) return {};
  return path.substr(kCharsFolder.size(), cut - kCharsFolder.size());
}

std::string fileStem(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last dot counts: "a/b.tar.anm" gives "b.tar", and a name without a dot stays whole.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace halvex
