/*
 * Tests the room camera in two stages. parseRoomCamera turns a 112-byte section into a RoomCamera
 * with named fields plus every raw word. makeImageCamera turns that camera and a picture size into
 * an ImageCamera with eye, forward, right and up vectors, a focal length in pixels and an image
 * centre. project maps a world point to pixel x, y and depth, and refuses points not beyond a near
 * limit. All sections start from kit::CameraSection defaults, and the worked projection numbers
 * rely on those defaults.
 */
#include "engine/formats/room_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/formats/room_test_support.h"
#include "tests/kit/messages.h"
#include "tests/kit/room_camera_writer.h"

namespace halvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::nearPoint;

// The second overload serialises a kit section first, so tests can edit named fields and still go
// through the byte-level parser.
RoomCamera parseCamera(const Bytes& bytes) { return parseRoomCamera(viewOf(bytes)); }
RoomCamera parseCamera(const kit::CameraSection& section) { return parseCamera(kit::cameraSectionBytes(section)); }

// The raw word array covers the whole section, 28 words of 4 bytes. Words without a named field,
// such as 11 and 27, are kept as read.
TEST(RoomCamera, ReadsNamedWordsAndKeepsAll) {
  const RoomCamera camera = parseCamera(kit::CameraSection{});
  EXPECT_EQ(camera.focalLength, 25.0f);
  EXPECT_TRUE(nearPoint(camera.eye, {0.0f, 300.0f, -400.0f}));
  EXPECT_TRUE(nearPoint(camera.target, {0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(camera.roll, 0.0f);
  EXPECT_EQ(camera.word8, 1.5f);
  EXPECT_EQ(camera.word9, 2.5f);
  EXPECT_EQ(camera.filmWidth, 32.0f);
  EXPECT_EQ(camera.words[0], 0x41C80000u);  // 25.0f
  EXPECT_EQ(camera.words[10], 0x42000000u);  // 32.0f
  EXPECT_EQ(camera.words[11], 0xCA00000Bu);
  EXPECT_EQ(camera.words[27], 0xCA00001Bu);
}

// The size check is exact in both directions: 113 and 111 bytes give the same message.
TEST(RoomCamera, Errors) {
  Bytes longer = kit::cameraSectionBytes(kit::CameraSection{});
  longer.push_back(0);
  Bytes shorter = longer;
  shorter.resize(111);
  EXPECT_EQ(kit::messageOf([&] { parseCamera(longer); }), "Kamera: Abschnitt nicht 112 Byte");
  EXPECT_EQ(kit::messageOf([&] { parseCamera(shorter); }), "Kamera: Abschnitt nicht 112 Byte");

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each pair spoils only one value: zero, negative or NaN in either field. NaN must fail too, so
  // the check has to treat a failed comparison as not positive.
  const std::pair<float, float> lensAndFilm[] = {{0.0f, 32.0f}, {25.0f, -1.0f}, {-25.0f, 32.0f}, {nan, 32.0f}, {25.0f, 0.0f}};
  for (const auto& [lens, film] : lensAndFilm) {
    kit::CameraSection section;
    section.focalLength = lens;
    section.filmWidth = film;
    EXPECT_EQ(kit::messageOf([&] { parseCamera(section); }), "Kamera: Brennweite oder Filmbreite nicht positiv")
        << lens << " " << film;
  }
}

// The sample camera: eye (0, 300, −400) looking at the origin, a 3-4-5
// triangle: forward (0, −0.6, 0.8), right (−1, 0, 0), up = right × forward
// = (0, 0.8, 0.6). 320 pixels wide with 25 mm on a 32 mm film: 250 pixels.
RoomCamera sampleCamera(float roll = 0.0f) {
  kit::CameraSection section;
  section.roll = roll;
  return parseCamera(section);
}

TEST(ImageCamera, SampleVectors) {
  // Focal in pixels is width · focalLength / filmWidth, 320 · 25 / 32 = 250. The centre is half
  // the width and half the height.
  const ImageCamera c = makeImageCamera(sampleCamera(), 320, 240);
  EXPECT_TRUE(nearPoint(c.eye, {0.0f, 300.0f, -400.0f}));
  EXPECT_TRUE(nearPoint(c.forward, {0.0f, -0.6f, 0.8f}, 1e-6f));
  EXPECT_TRUE(nearPoint(c.right, {-1.0f, 0.0f, 0.0f}, 1e-6f));
  EXPECT_TRUE(nearPoint(c.up, {0.0f, 0.8f, 0.6f}, 1e-6f));
  EXPECT_EQ(c.focal, 250.0f);
  EXPECT_EQ(c.centreX, 160.0f);
  EXPECT_EQ(c.centreY, 120.0f);
  // Doubling the width doubles focal to 500, so the height does not enter focal. An odd height
  // shows the centre is not rounded: 481 / 2 = 240.5.
  const ImageCamera wide = makeImageCamera(sampleCamera(), 640, 481);
  EXPECT_EQ(wide.focal, 500.0f);
  EXPECT_EQ(wide.centreY, 240.5f);
}

TEST(ImageCamera, ProjectsHandWorkedPoints) {
  const ImageCamera c = makeImageCamera(sampleCamera(), 320, 240);
  struct Case {
    const char* name;
    Vec3 point;
    float x;
    float y;
    float depth;
  };
  // d = p − eye; depth = forward · d; x = 160 − (right · d) · 250 / depth;
  // y = 120 − (up · d) · 250 / depth.
  const Case cases[] = {
      {"target", {0.0f, 0.0f, 0.0f}, 160.0f, 120.0f, 500.0f},
      {"world +x lands right", {100.0f, 0.0f, 0.0f}, 210.0f, 120.0f, 500.0f},
      {"along the right vector lands left", {-100.0f, 0.0f, 0.0f}, 110.0f, 120.0f, 500.0f},
      {"eye + 250 forward + 40 right", {-40.0f, 150.0f, -200.0f}, 120.0f, 120.0f, 250.0f},
      {"farther away lands higher", {0.0f, 0.0f, 100.0f}, 160.0f, 120.0f - 60.0f * 250.0f / 580.0f, 580.0f},
      {"nearer lands lower", {0.0f, 0.0f, -100.0f}, 160.0f, 120.0f + 60.0f * 250.0f / 420.0f, 420.0f},
      {"raised lands higher", {0.0f, 100.0f, 0.0f}, 160.0f, 120.0f - 80.0f * 250.0f / 440.0f, 440.0f},
      {"hall corner", {-200.0f, 0.0f, -200.0f}, 160.0f - 200.0f * 250.0f / 340.0f,
       120.0f + 120.0f * 250.0f / 340.0f, 340.0f},
  };
  for (const Case& k : cases) {
    float x = -1.0f;
    float y = -1.0f;
    float depth = -1.0f;
    // The outputs start at −1, so a true result that left them unwritten would fail. The limit of
    // 10 is below every depth here.
    ASSERT_TRUE(c.project(k.point, x, y, depth, 10.0f)) << k.name;
    EXPECT_NEAR(x, k.x, 1e-3f) << k.name;
    EXPECT_NEAR(y, k.y, 1e-3f) << k.name;
    EXPECT_NEAR(depth, k.depth, 1e-3f) << k.name;
  }
}

TEST(ImageCamera, NearLimit) {
  const ImageCamera c = makeImageCamera(sampleCamera(), 320, 240);
  float x = -7.0f;
  float y = -7.0f;
  float depth = 0.0f;
  // The target lies 500 units ahead; 0.6 · 300 + 0.8 · 400 is exactly 500
  // in float as well.
  EXPECT_FALSE(c.project({0.0f, 0.0f, 0.0f}, x, y, depth, 500.0f));
  // A refused point still reports its depth, but x and y keep their old −7, so callers must check
  // the result before using the pixel.
  EXPECT_EQ(depth, 500.0f);
  EXPECT_EQ(x, -7.0f);
  EXPECT_EQ(y, -7.0f);
  // The limit is exclusive: depth 500 fails against 500 and passes against 499.9.
  EXPECT_TRUE(c.project({0.0f, 0.0f, 0.0f}, x, y, depth, 499.9f));

  // Behind the eye: depth −80.
  x = -7.0f;
  // The point is 100 behind the eye along z: d = (0, 0, −100), so depth = 0.8 · −100 = −80.
  EXPECT_FALSE(c.project({0.0f, 300.0f, -500.0f}, x, y, depth, 10.0f));
  EXPECT_NEAR(depth, -80.0f, 1e-4f);
  EXPECT_EQ(x, -7.0f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Here the depth is NaN rather than small, and the point must still be refused with x left
  // untouched.
  EXPECT_FALSE(c.project({nan, 0.0f, 0.0f}, x, y, depth, 10.0f));
  EXPECT_EQ(x, -7.0f);
}

TEST(ImageCamera, Roll) {
  // A roll of 90 degrees turns right into up: right ≈ (0, 0.8, 0.6),
  // up ≈ (1, 0, 0). World +x now lands above the centre.
  const ImageCamera quarter = makeImageCamera(sampleCamera(90.0f), 320, 240);
  EXPECT_TRUE(nearPoint(quarter.right, {0.0f, 0.8f, 0.6f}, 1e-6f));
  EXPECT_TRUE(nearPoint(quarter.up, {1.0f, 0.0f, 0.0f}, 1e-6f));
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  // d = (100, −300, 400). right · d = −240 + 240 = 0, so x = 160. up · d = 100, so y = 120 − 100 ·
  // 250 / 500 = 70.
  ASSERT_TRUE(quarter.project({100.0f, 0.0f, 0.0f}, x, y, depth, 10.0f));
  EXPECT_NEAR(x, 160.0f, 1e-3f);
  EXPECT_NEAR(y, 70.0f, 1e-3f);

  // Upside down: world +x lands left.
  const ImageCamera half = makeImageCamera(sampleCamera(180.0f), 320, 240);
  // At 180 degrees right is (1, 0, 0), so x = 160 − 100 · 250 / 500 = 110. up is (0, −0.8, −0.6),
  // and up · d = 240 − 240 = 0 keeps y at 120.
  ASSERT_TRUE(half.project({100.0f, 0.0f, 0.0f}, x, y, depth, 10.0f));
  EXPECT_NEAR(x, 110.0f, 1e-3f);
  EXPECT_NEAR(y, 120.0f, 1e-3f);
}

TEST(ImageCamera, LevelCameraAlongZ) {
  RoomCamera camera = sampleCamera();
  camera.eye = {0.0f, 0.0f, 0.0f};
  camera.target = {0.0f, 0.0f, 10.0f};
  const ImageCamera c = makeImageCamera(camera, 320, 240);
  EXPECT_TRUE(nearPoint(c.right, {-1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(nearPoint(c.up, {0.0f, 1.0f, 0.0f}));
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  // Exact equality holds because forward is exactly (0, 0, 1) here and every product is exact in
  // float.
  ASSERT_TRUE(c.project({10.0f, 20.0f, 100.0f}, x, y, depth, 10.0f));
  EXPECT_EQ(x, 185.0f);  // 160 + 10 · 250 / 100
  EXPECT_EQ(y, 70.0f);   // 120 − 20 · 250 / 100
  EXPECT_EQ(depth, 100.0f);
}

TEST(ImageCamera, EyeOnTargetSeesNothing) {
  RoomCamera camera = sampleCamera();
  camera.target = camera.eye;
  const ImageCamera c = makeImageCamera(camera, 320, 240);
  // With the eye on the target the view direction has zero length. forward comes out as the zero
  // vector, not NaN.
  EXPECT_TRUE(nearPoint(c.forward, {0.0f, 0.0f, 0.0f}));
  float x = 0.0f;
  float y = 0.0f;
  float depth = 1.0f;
  for (const Vec3 p : {Vec3{0.0f, 0.0f, 0.0f}, Vec3{5.0f, -3.0f, 1000.0f}, camera.eye}) {
    // With a zero forward every depth is 0, so even the eye itself fails a limit as small as
    // 0.001.
    EXPECT_FALSE(c.project(p, x, y, depth, 0.001f));
    EXPECT_EQ(depth, 0.0f);
  }
}

}  // namespace
}  // namespace halvex
