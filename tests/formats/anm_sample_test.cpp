#include "engine/formats/anm_sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/formats/quad_model_files.h"
#include "tests/kit/anm_writer.h"

namespace halvex {
namespace {

Animation parseSampleAnm(const kit::Bytes& file) { return parseAnm(file.data(), static_cast<std::uint32_t>(file.size())); }

void expectQuaternionNear(const Quaternion& actual, const Quaternion& expected, float tolerance, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " component " << i;
}

TEST(FindKeyPair, AtAndBetweenKeys) {
  const std::vector<VectorKey> keys = {{0, 0, 0, 0}, {10, 0, 0, 0}, {20, 0, 0, 0}};
  struct Case {
    float t;
    std::uint32_t i0;
    std::uint32_t i1;
    float f;
  };
  const Case cases[] = {
      {-1.0f, 0, 0, 0.0f},  {0.0f, 0, 0, 0.0f},  {5.0f, 0, 1, 0.5f},  {2.5f, 0, 1, 0.25f},
      {10.0f, 1, 2, 0.0f},  {15.0f, 1, 2, 0.5f}, {20.0f, 2, 2, 0.0f}, {25.0f, 2, 2, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 2, 2, 0.0f},
  };
  for (const Case& c : cases) {
    const KeyPair pair = findKeyPair(keys, c.t);
    EXPECT_EQ(pair.i0, c.i0) << "t = " << c.t;
    EXPECT_EQ(pair.i1, c.i1) << "t = " << c.t;
    EXPECT_EQ(pair.f, c.f) << "t = " << c.t;
  }
  const std::vector<VectorKey> one = {{7, 0, 0, 0}};
  EXPECT_EQ(findKeyPair(one, 3.0f).i1, 0u);
  EXPECT_EQ(findKeyPair(one, 30.0f).i0, 0u);
}

TEST(SlerpQuat, ShorterArcAndTheLinearThreshold) {
  const Quaternion identity{0, 0, 0, 1};
  const Quaternion q{0.0f, 0.0f, 0.6f, 0.8f};  // cos(θ) = 0.8 against the identity
  const Quaternion minusQ{-0.0f, -0.0f, -0.6f, -0.8f};

  // b is negated first, so q and −q are the same turn.
  expectQuaternionNear(slerpQuat(q, minusQ, 0.5f), q, 1e-7f, "q to -q");
  expectQuaternionNear(slerpQuat(identity, minusQ, 1.0f), q, 1e-7f, "identity to -q");

  // Below the threshold the arc is followed: half of θ = acos(0.8) has
  // cos = sqrt(0.9) = 0.9486833 and sin = sqrt(0.1) = 0.3162278; a quarter
  // of it has sin = 0.1601822 and cos = 0.9870875 (a linear blend would
  // give 0.1559626 there).
  expectQuaternionNear(slerpQuat(identity, q, 0.5f), {0, 0, 0.3162278f, 0.9486833f}, 1e-6f, "half");
  expectQuaternionNear(slerpQuat(identity, q, 0.25f), {0, 0, 0.1601822f, 0.9870875f}, 1e-6f, "quarter");

  // From a · b = 0.9996 on the blend is linear, then normalised:
  // b = (0, 0, sqrt(1 − 0.9996²), 0.9996) = (0, 0, 0.02828144, 0.9996);
  // 0.75·a + 0.25·b normalised has z = 0.00707089, where the arc would
  // give sin(acos(0.9996) / 4) = 0.00707130.
  const Quaternion near{0.0f, 0.0f, 0.02828144f, 0.9996f};
  const Quaternion blended = slerpQuat(identity, near, 0.25f);
  EXPECT_NEAR(blended[2], 0.00707089f, 2e-8f);
  EXPECT_NEAR(blended[3], 0.99997500f, 1e-7f);

  // Equal quaternions: no division by sin 0.
  const Quaternion same = slerpQuat(q, q, 0.3f);
  expectQuaternionNear(same, q, 1e-7f, "equal");
  for (const float c : same) EXPECT_FALSE(std::isnan(c));

  // A zero blend stays zero instead of dividing by its length.
  EXPECT_EQ(slerpQuat({0, 0, 0, 0}, {0, 0, 0, 0}, 0.5f), (Quaternion{0, 0, 0, 0}));
}

TEST(SampleAnimation, HandMadeAnimationAtChosenTimes) {
  const Animation animation = parseSampleAnm(quad::handAnm());
  const float h = 0.70710678f;  // sin 45° = cos 45°
  struct Case {
    float t;
    Vec3 translation;
    Quaternion rotation;  // after the axis change (x, y, z) → (−x, −z, y)
    Vec3 scale;
  };
  // Translation (5,5,5) → (5,7,5); file rotation (0,0,0,1) → (0,0,h,h), a
  // turn of 90° about the file's z, which becomes −90° about y; scale
  // (1,1,1) → (3,1,1). At t = 5: half-way, a 45° turn.
  const Case cases[] = {
      {-1.0f, {5, 5, 5}, {0, 0, 0, 1}, {1, 1, 1}},
      {0.0f, {5, 5, 5}, {0, 0, 0, 1}, {1, 1, 1}},
      {5.0f, {5, 6, 5}, {0, -0.38268343f, 0, 0.92387953f}, {2, 1, 1}},
      {10.0f, {5, 7, 5}, {0, -h, 0, h}, {3, 1, 1}},
      {30.0f, {5, 7, 5}, {0, -h, 0, h}, {3, 1, 1}},
  };
  for (const Case& c : cases) {
    const std::vector<NodePose> poses = sampleAnimation(animation, 2, c.t);
    ASSERT_EQ(poses.size(), 2u);
    const NodePose& root = poses[0];
    const NodePose& child = poses[1];
    EXPECT_TRUE(root.hasRotation);
    EXPECT_FALSE(root.hasTranslation);
    EXPECT_FALSE(root.hasScale);
    expectQuaternionNear(root.rotation, c.rotation, 1e-6f, "rotation");
    EXPECT_TRUE(child.hasTranslation);
    EXPECT_TRUE(child.hasScale);
    EXPECT_FALSE(child.hasRotation);
    EXPECT_EQ(child.translation.x, c.translation.x) << c.t;
    EXPECT_EQ(child.translation.y, c.translation.y) << c.t;
    EXPECT_EQ(child.translation.z, c.translation.z) << c.t;
    EXPECT_EQ(child.firstKey.y, 5.0f);
    EXPECT_EQ(child.scale.x, c.scale.x) << c.t;
    EXPECT_EQ(child.scale.y, 1.0f);
  }
}

TEST(SampleAnimation, FileRotationChangesAxes) {
  // (0.1, 0.2, 0.3, w) with w = sqrt(0.86) = 0.9273618, sampled at its key.
  kit::AnmAnimation file;
  kit::AnmRotationKey key;
  key.time = 4;
  key.q = {0.1f, 0.2f, 0.3f, 0.9273618f};
  file.rotation = {{0, 0, {key}}};
  const std::vector<NodePose> poses = sampleAnimation(parseSampleAnm(kit::writeAnm(file)), 1, 4.0f);
  expectQuaternionNear(poses[0].rotation, {-0.1f, -0.3f, 0.2f, 0.9273618f}, 1e-6f, "axes");
}

TEST(SampleAnimation, WhichTracksCount) {
  kit::AnmAnimation file;
  file.translation = {
      {0, 0, {{0, 1, 1, 1}}},
      {0, 0, {{0, 2, 2, 2}, {10, 4, 4, 4}}},  // same node, later: wins
      {5, 0, {{0, 9, 9, 9}}},                 // node beyond the count
  };
  file.scale = {{1, 0, {}}};  // no keys
  kit::AnmRotationKey bad;
  bad.q = {0, 0, 0, 3};  // dropped as unusable, leaving no keys
  file.rotation = {{1, 0, {bad}}};
  const Animation animation = parseSampleAnm(kit::writeAnm(file));

  const std::vector<NodePose> poses = sampleAnimation(animation, 3, 5.0f);
  ASSERT_EQ(poses.size(), 3u);
  EXPECT_TRUE(poses[0].hasTranslation);
  EXPECT_EQ(poses[0].translation.x, 3.0f);
  EXPECT_EQ(poses[0].firstKey.x, 2.0f);
  // Node 1: every track of it is empty, so it keeps the defaults.
  EXPECT_FALSE(poses[1].hasScale);
  EXPECT_FALSE(poses[1].hasRotation);
  EXPECT_EQ(poses[1].scale.x, 1.0f);
  EXPECT_EQ(poses[1].rotation, (Quaternion{0, 0, 0, 1}));
  EXPECT_FALSE(poses[2].hasTranslation);
  EXPECT_EQ(poses[2].translation.x, 0.0f);

  EXPECT_TRUE(sampleAnimation(animation, 0, 5.0f).empty());
}

TEST(SampleAnimation, UnsupportedGivesDefaultPoses) {
  kit::AnmHead head;
  head.loop = 2;
  const std::vector<NodePose> poses = sampleAnimation(parseSampleAnm(kit::anmHead(head)), 2, 1.0f);
  ASSERT_EQ(poses.size(), 2u);
  EXPECT_FALSE(poses[1].hasTranslation || poses[1].hasRotation || poses[1].hasScale);
  EXPECT_EQ(poses[1].scale.z, 1.0f);
  EXPECT_EQ(poses[1].rotation[3], 1.0f);
}

TEST(SampleAnimation, OutputListIsReused) {
  const Animation animation = parseSampleAnm(quad::handAnm());
  std::vector<NodePose> poses;
  sampleAnimation(animation, 2, 5.0f, poses);
  const NodePose* storage = poses.data();
  for (float t = 0.0f; t <= 10.0f; t += 0.5f) {
    sampleAnimation(animation, 2, t, poses);
    EXPECT_EQ(poses.data(), storage);
  }
  // An earlier sample is overwritten, not merged.
  sampleAnimation(Animation{}, 2, 5.0f, poses);
  EXPECT_FALSE(poses[1].hasScale);
  EXPECT_EQ(poses[1].scale.x, 1.0f);
}

}  // namespace
}  // namespace halvex
