/*
 * Splits the film name at its last slash; the file part goes into the given folder, else into
 * "korvel" beside the film.
 */
#include "engine/film/converted_film_path.h"

#include <algorithm>

#include "common/files.h"

namespace halvex {

std::string convertedFilmPath(const DataRoot& root, const std::string& filmName, const std::string& folder) {
  std::string name = filmName;
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::size_t slash = name.rfind('/');
  // No slash: an empty directory and the whole name as the file.
  const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
  const std::string directory = name.substr(0, fileStart);
  const std::string file = name.substr(fileStart);
  if (!folder.empty()) return joinPath(folder, file);
  return root.path(directory + "korvel/" + file);
}

}  // namespace halvex
