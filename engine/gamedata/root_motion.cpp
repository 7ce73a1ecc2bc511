/*
 * Measures an animation file once per data path into the caller's cache; a failed read or parse is
 * cached as zero motion, so that path is not read again.
 */
#include "engine/gamedata/root_motion.h"

#include <exception>

#include "common/files.h"
#include "engine/formats/anm_animation.h"

namespace halvex {
namespace {

RootMotion measure(const DataRoot& dataRoot, const std::string& path) {
  const ByteBuffer bytes = readFile(dataRoot.path(path));
  const Animation animation = parseAnm(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  RootMotion motion;
  motion.frames = static_cast<std::int32_t>(animation.lastFrame);
  for (const AnimTrack& track : animation.translationTracks) {
    if (track.node != 0 || track.keys.size() < 2) continue;
    // The last node-0 track with at least two keys decides; a z that falls from first key to last
    // gives a negative distance.
    motion.distance = track.keys.back().z - track.keys.front().z;
  }
  return motion;
}

}  // namespace

RootMotion probeRootMotion(RootMotionCache& cache, const DataRoot& dataRoot, const std::string& path) {
  if (path.empty()) return {};
  const auto found = cache.find(path);
  if (found != cache.end()) return found->second;
  RootMotion motion;
  try {
    motion = measure(dataRoot, path);
  } catch (const std::exception&) {
    motion = {};
  }
  cache.emplace(path, motion);
  return motion;
}

}  // namespace halvex
