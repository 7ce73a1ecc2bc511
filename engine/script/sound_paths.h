#pragma once
// The paths of sound files relative to the data folder: sound effects and
// music below sound/, and speech below the room's folder in levels/.

#include <string>
#include <string_view>

namespace halvex {

// normalizePath of the name, with ".wav" appended unless it ends in it.
std::string normalizeWavName(std::string_view name);

// "sound/" + normalizeWavName(name).
std::string soundFilePath(std::string_view name);

// The second sample of a two-part piece of music: soundFilePath(name) with
// the '1' before ".wav" turned into '2'; empty when the path has no such
// '1' or is 10 characters or shorter.
std::string partnerSoundPath(std::string_view name);

// "levels/" + normalizePath(folder) + "/" + normalizeWavName(name), the
// name without its leading '?', '+' and '$' characters.
std::string speechSoundPath(std::string_view folder, std::string_view name);

}  // namespace halvex
