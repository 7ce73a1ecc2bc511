/*
 * Samples an Animation at time t into one pose per node. For each track, findKeyPair picks the two
 * keys around t and a fraction between them. Vector tracks are blended linearly, while rotation
 * tracks go through slerpQuat and are then remapped to the engine's axes. The output list is reset
 * to default poses on each call, and translation, scale and rotation tracks are applied in that
 * order.
 */
#include "engine/formats/anm_sample.h"

#include <cmath>

namespace halvex {
namespace {

Vec3 keyValue(const VectorKey& key) { return Vec3{key.x, key.y, key.z}; }

// k0 + (k1 − k0) × f per component.
Vec3 interpolate(const std::vector<VectorKey>& keys, const KeyPair& pair) {
  const Vec3 k0 = keyValue(keys[pair.i0]);
  const Vec3 k1 = keyValue(keys[pair.i1]);
  return k0 + (k1 - k0) * pair.f;
}

}  // namespace

Quaternion slerpQuat(const Quaternion& a, const Quaternion& b, float f) {
  Quaternion other = b;
  // The four-component dot product is the cosine of the angle between the rotations.
  float d = a[0] * other[0] + a[1] * other[1] + a[2] * other[2] + a[3] * other[3];
  if (d < 0.0f) {
    for (float& c : other) c = -c;
    d = -d;
  }
  float wa;
  float wb;
  // Near d = 1, sinTheta nears 0, so linear weights replace the division. With d = 0 and f = 0.5,
  // theta is π/2 and both weights are sin(π/4) ≈ 0.707.
  if (d < 0.9995f) {
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    wa = std::sin((1.0f - f) * theta) / sinTheta;
    wb = std::sin(f * theta) / sinTheta;
  } else {
    wa = 1.0f - f;
    wb = f;
  }
  Quaternion r;
  for (int i = 0; i < 4; ++i) r[i] = wa * a[i] + wb * other[i];
  const float length = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3]);
  // A zero-length blend is returned unnormalised rather than divided by zero.
  if (length > 0.0f) {
    for (float& c : r) c /= length;
  }
  return r;
}

void sampleAnimation(const Animation& animation, std::uint32_t nodeCount, float t, std::vector<NodePose>& out) {
  // Resetting every pose means nodes without tracks, and all nodes of an unsupported animation,
  // keep the defaults.
  out.assign(nodeCount, NodePose{});
  for (const AnimTrack& track : animation.translationTracks) {
    if (track.node >= nodeCount || track.keys.empty()) continue;
    NodePose& pose = out[track.node];
    pose.hasTranslation = true;
    pose.translation = interpolate(track.keys, findKeyPair(track.keys, t));
    // firstKey is key 0 whatever t is, so the pose offset translation − firstKey is 0 at the first
    // key.
    pose.firstKey = keyValue(track.keys[0]);
  }
  for (const AnimTrack& track : animation.scaleTracks) {
    if (track.node >= nodeCount || track.keys.empty()) continue;
    NodePose& pose = out[track.node];
    pose.hasScale = true;
    pose.scale = interpolate(track.keys, findKeyPair(track.keys, t));
  }
  for (const RotationTrack& track : animation.rotationTracks) {
    if (track.node >= nodeCount || track.keys.empty()) continue;
    NodePose& pose = out[track.node];
    const KeyPair pair = findKeyPair(track.keys, t);
    const Quaternion r = slerpQuat(track.keys[pair.i0].q, track.keys[pair.i1].q, pair.f);
    pose.hasRotation = true;
    // Into the engine's axes: x is negated, and the file's z, negated,
    // becomes y while the file's y becomes z.
    pose.rotation = Quaternion{-r[0], -r[2], r[1], r[3]};
  }
}

std::vector<NodePose> sampleAnimation(const Animation& animation, std::uint32_t nodeCount, float t) {
  std::vector<NodePose> poses;
  sampleAnimation(animation, nodeCount, t, poses);
  return poses;
}

}  // namespace halvex
