#pragma once
// Sampling an animation at a time: one NodePose per model node. Runs per
// frame and node, so it allocates nothing beyond the result list (and the
// overload with an output list reuses that list's storage).

#include <cstdint>
#include <vector>

#include "engine/formats/anm_animation.h"
#include "engine/core/vec3.h"

namespace halvex {

// One node's sample. The pose moves a node by translation − firstKey.
struct NodePose {
  bool hasTranslation = false;
  bool hasRotation = false;
  bool hasScale = false;
  Vec3 translation;
  Vec3 firstKey;  // the translation track's key 0
  Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
  Vec3 scale{1.0f, 1.0f, 1.0f};
};

// The keys around t and the fraction between them.
struct KeyPair {
  std::uint32_t i0 = 0;
  std::uint32_t i1 = 0;
  float f = 0.0f;
};

// Key times are compared as floats. Before the first key and from the last
// key on, both indices name that key and f is 0. Keys must not be empty
// (an empty list gives {0, 0, 0}).
template <typename Key>
KeyPair findKeyPair(const std::vector<Key>& keys, float t) {
  if (keys.empty()) return KeyPair{};
  const std::uint32_t last = static_cast<std::uint32_t>(keys.size() - 1);
  if (t <= static_cast<float>(keys[0].time)) return KeyPair{0, 0, 0.0f};
  if (t >= static_cast<float>(keys[last].time)) return KeyPair{last, last, 0.0f};
  for (std::uint32_t i = 1; i <= last; ++i) {
    const float timeI = static_cast<float>(keys[i].time);
    if (t < timeI) {
      const float timeBefore = static_cast<float>(keys[i - 1].time);
      const float d = timeI - timeBefore;
      return KeyPair{i - 1, i, d > 0.0f ? (t - timeBefore) / d : 0.0f};
    }
  }
  // Only a NaN time gets here: hold the last key.
  return KeyPair{last, last, 0.0f};
}

// Spherical interpolation from a to b by f along the shorter arc (b is
// negated when a · b < 0); nearly equal quaternions (a · b ≥ 0.9995) are
// blended linearly. The result is normalised when its length is above 0.
Quaternion slerpQuat(const Quaternion& a, const Quaternion& b, float f);

// The poses of nodeCount nodes at time t. Tracks of nodes at or past
// nodeCount and tracks without keys are ignored; of two tracks of one list
// for the same node the later wins. An unsupported animation gives default
// poses.
std::vector<NodePose> sampleAnimation(const Animation& animation, std::uint32_t nodeCount, float t);

// The same into out, reusing its storage.
void sampleAnimation(const Animation& animation, std::uint32_t nodeCount, float t, std::vector<NodePose>& out);

}  // namespace halvex
