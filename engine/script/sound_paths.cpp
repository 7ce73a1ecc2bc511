/*
 * Builds data-folder paths for sound files from script names, all through normalizePath and a
 * ".wav" ending.
 */
#include "engine/script/sound_paths.h"

#include "engine/core/normalize_path.h"

namespace halvex {

std::string normalizeWavName(std::string_view name) {
  std::string path = normalizePath(name);
  if (!path.ends_with(".wav")) path += ".wav";
  return path;
}

std::string soundFilePath(std::string_view name) { return "sound/" + normalizeWavName(name); }

std::string partnerSoundPath(std::string_view name) {
  std::string path = soundFilePath(name);
  // The character five from the end is the one before ".wav". Because "sound/" plus ".wav" is 10
  // characters, the name needs at least one: "sound/m1.wav" gives "sound/m2.wav".
  if (path.size() <= 10 || path[path.size() - 5] != '1') return {};
  path[path.size() - 5] = '2';
  return path;
}

std::string speechSoundPath(std::string_view folder, std::string_view name) {
  const std::size_t start = name.find_first_not_of("?+$");
  const std::string_view rest = start == std::string_view::npos ? std::string_view{} : name.substr(start);
  return "levels/" + normalizePath(folder) + "/" + normalizeWavName(rest);
}

}  // namespace halvex
