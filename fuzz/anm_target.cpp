/*
 * Parses the input as an ANM animation and samples it at times before its start, inside it and
 * past its end. Every sample must yield one pose for each of the 256 nodes.
 */
#include <optional>
#include <vector>

#include "engine/formats/anm_animation.h"
#include "engine/formats/anm_sample.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"

namespace halvex {

namespace {

// Every node a track can name.
constexpr std::uint32_t kNodeCount = 256;

}  // namespace

int fuzzAnm(const std::uint8_t* data, std::size_t size) {
  // Larger inputs are skipped because the parser takes a 32-bit size.
  if (size > UINT32_MAX) return 0;
  std::optional<Animation> animation;
  if (!readerAccepts({"ANM: "}, [&] { animation = parseAnm(data, static_cast<std::uint32_t>(size)); })) return 0;

  const float last = static_cast<float>(animation->lastFrame);
  // With lastFrame 10, the times are -1, 0, 0.5, 1, 5, 10, 11 and 1e9, covering both ends and far
  // beyond.
  const float times[] = {-1.0f, 0.0f, 0.5f, 1.0f, last * 0.5f, last, last + 1.0f, 1.0e9f};
  std::vector<NodePose> poses;
  for (const float t : times) {
    sampleAnimation(*animation, kNodeCount, t, poses);
    expectResult(poses.size() == kNodeCount, "ANM: Zahl der Posen");
  }
  return 0;
}

}  // namespace halvex
