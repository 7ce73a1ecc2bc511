#include "engine/render/room_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/colour_cube.h"
#include "engine/formats/room_data.h"
#include "tests/kit/room_writer.h"

namespace halvex {
namespace {

// The sections of a room; every room here has the kit's distinct palette,
// whose colour cube (slow to search out) is made once.
kit::PakRoomParts partsOf(const kit::RoomSpec& spec) {
  static const kit::Bytes cube = kit::colourCubeOf(kit::distinctPalette());
  kit::RoomSections sections;
  sections.picture = kit::rawPicture(spec.width, spec.height, spec.pixels, kit::distinctPalette());
  sections.occlusion = kit::occlusionOf(spec);
  sections.geometry = kit::geometryOf(spec);
  sections.camera = spec.camera;
  sections.colourCube = cube;
  return kit::roomParts(sections);
}

// A kit room read as the game reads it; the room data's views point into
// the PAK's bytes, which live beside it.
struct TestRoom {
  explicit TestRoom(const kit::RoomSpec& spec)
      : file(kit::pakFile(partsOf(spec))), pak(parsePak(file.data(), file.size())),
        data(readRoomData(pak.sections)) {}
  TestRoom(const TestRoom&) = delete;
  TestRoom& operator=(const TestRoom&) = delete;

  kit::Bytes file;
  PakRoom pak;
  RoomData data;
};

constexpr std::uint8_t kPictureIndex = 7;
constexpr std::uint8_t kModelIndex = 200;

// A 256 × 192 picture of one colour, seen by a camera at (0, 0, −1024)
// looking along +z: focal 256 pixels, centre (128, 96), right (−1, 0, 0),
// up (0, 1, 0). A world point (x, y, z) lands on (128 + 256x / (z + 1024),
// 96 − 256y / (z + 1024)); at z = 0 that is (128 + x/4, 96 − y/4), exactly.
kit::RoomSpec straightRoom() {
  kit::RoomSpec spec;
  spec.width = 256;
  spec.height = 192;
  spec.pixels.assign(256 * 192, kPictureIndex);
  spec.camera.focalLength = 32.0f;
  spec.camera.filmWidth = 32.0f;
  spec.camera.eye = {0.0f, 0.0f, -1024.0f};
  spec.camera.target = {0.0f, 0.0f, 0.0f};
  return spec;
}

// A flat square in the model's x-y plane, x from left to left + 64 and y
// from 0 to 64, in palette colour `index` (a colour-ramp face without a
// material is drawn in its first corner's index).
Model squareModel(float left, std::uint8_t index) {
  Model model;
  ModelMesh mesh;
  mesh.vertices = {left, 0, 0, left + 64, 0, 0, left + 64, 64, 0, left, 64, 0};
  ModelFace face;
  face.flags = 0x08;
  for (std::uint32_t i = 0; i < 4; ++i) face.corners.push_back(ModelCorner{i, 0, index, 0});
  mesh.faces.push_back(face);
  model.meshes.push_back(std::move(mesh));
  model.nodes.push_back(ModelNode{-1, Vec3{}});
  model.groups.push_back(ModelGroup{1, {0}});  // the mesh hangs on node 0
  return model;
}

ModelInstance instanceOf(const Model& model, Vec3 position = {}) {
  ModelInstance instance;
  instance.model = &model;
  instance.nodeMatrices = {Mat4{}};
  instance.position = position;
  instance.castsShadow = false;
  return instance;
}

RenderOptions noShadows(bool occlusion = true) { return RenderOptions{occlusion, false, 0.5f}; }

int countColour(const Surface& s, std::uint32_t colour) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

// The square centred on x = 0 at depth 1024 covers the screen columns 120
// to 135 and rows 80 to 95: 256 pixels. An occluder over x 128 to 159, y 64
// to 127 covers its right half, 8 × 16 = 128 pixels; the square's left half
// lies in tile column 3, which has no layers.
TEST(RoomView, ModelBehindAndInFrontOfAnOccluder) {
  const Model square = squareModel(-32, kModelIndex);
  const std::vector<ModelInstance> instances = {instanceOf(square)};
  struct Case {
    float occluderDepth;
    bool occlusion;
    std::uint32_t hidden;
  };
  const Case cases[] = {{500.0f, true, 128}, {2000.0f, true, 0}, {500.0f, false, 0}};
  for (const Case& c : cases) {
    kit::RoomSpec spec = straightRoom();
    spec.occluders = {{128, 64, 160, 128, c.occluderDepth}};
    const TestRoom room(spec);
    RoomView view(room.pak, room.data);
    Surface target(256, 192);
    const RenderStats stats = view.render(target, 0, 0, instances, noShadows(c.occlusion));
    EXPECT_EQ(stats.faces, 1u);
    EXPECT_EQ(stats.modelPixels, 256u);
    EXPECT_EQ(stats.hiddenPixels, c.hidden) << c.occluderDepth << " " << c.occlusion;
    EXPECT_EQ(stats.shadowPixels, 0u);

    const std::uint32_t model = view.palette()[kModelIndex];
    const std::uint32_t background = view.palette()[kPictureIndex];
    EXPECT_EQ(countColour(target, model), static_cast<int>(256 - c.hidden));
    EXPECT_EQ(countColour(target, background), static_cast<int>(256 * 192 - 256 + c.hidden));
    for (int y = 80; y < 96; ++y) {
      for (int x = 120; x < 136; ++x) {
        const bool shown = x < 128 || c.hidden == 0;
        ASSERT_EQ(target.pixel(x, y), shown ? model : background) << x << "," << y;
      }
    }
  }
}

// The same frame scrolled by (64, 48) onto a 128 × 96 screen: the picture
// and the model move together, and occlusion is looked up at picture
// pixels.
TEST(RoomView, ScrolledFrame) {
  kit::RoomSpec spec = straightRoom();
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) spec.pixels[y * 256 + x] = static_cast<std::uint8_t>((x + 2 * y) % 100);
  }
  spec.occluders = {{128, 64, 160, 128, 500.0f}};
  const TestRoom room(spec);
  RoomView view(room.pak, room.data);
  const Model square = squareModel(-32, kModelIndex);
  Surface target(128, 96);
  target.clear(0xABCDEF);
  const RenderStats stats = view.render(target, 64, 48, {instanceOf(square)}, noShadows());
  EXPECT_EQ(stats.modelPixels, 256u);
  EXPECT_EQ(stats.hiddenPixels, 128u);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 128; ++x) {
      const int px = x + 64;
      const int py = y + 48;
      const bool model = px >= 120 && px < 128 && py >= 80 && py < 96;
      const std::uint32_t expected = model ? view.palette()[kModelIndex] : view.palette()[(px + 2 * py) % 100];
      ASSERT_EQ(target.pixel(x, y), expected) << x << "," << y;
    }
  }
}

// Without instances only the picture is drawn, even with shadows on; a
// picture smaller than the target leaves the rest black.
TEST(RoomView, EmptyListDrawsOnlyThePicture) {
  const TestRoom room(straightRoom());
  RoomView view(room.pak, room.data);
  view.setShadow(ShadowBlob{2, {8, 8, 8, 8}});
  Surface target(300, 200);
  target.clear(0x123456);
  const RenderStats stats = view.render(target, 0, 0, {}, RenderOptions{});
  EXPECT_EQ(stats.faces + stats.modelPixels + stats.hiddenPixels + stats.shadowPixels, 0u);
  EXPECT_EQ(countColour(target, view.palette()[kPictureIndex]), 256 * 192);
  EXPECT_EQ(countColour(target, 0), 300 * 200 - 256 * 192);
}

// Mirrored on x first, then turned: a square on model x 0 to 64 lies left
// of the centre at yaw 0 and right of it at yaw 180. Attachments hang on a
// node of the carrier; one whose node is past the carrier's list, and
// everything of an instance without a model, are left out.
TEST(RoomView, InstancePlacementAndAttachments) {
  const TestRoom room(straightRoom());
  RoomView view(room.pak, room.data);
  const Model body = squareModel(0, kModelIndex);
  const Model item = squareModel(0, 201);
  const std::uint32_t bodyColour = view.palette()[kModelIndex];
  const std::uint32_t itemColour = view.palette()[201];

  Surface target(256, 192);
  ModelInstance turned = instanceOf(body, Vec3{0, 0, 0});
  turned.yaw = 180.0f;
  RenderStats stats = view.render(target, 0, 0, {instanceOf(body)}, noShadows());
  EXPECT_EQ(stats.modelPixels, 256u);
  EXPECT_EQ(target.pixel(112, 80), bodyColour);  // x −64..0 → columns 112 to 127
  EXPECT_EQ(target.pixel(127, 95), bodyColour);
  EXPECT_NE(target.pixel(128, 88), bodyColour);
  stats = view.render(target, 0, 0, {turned}, noShadows());
  EXPECT_EQ(stats.modelPixels, 256u);
  EXPECT_EQ(target.pixel(128, 80), bodyColour);  // x 0..64 → columns 128 to 143
  EXPECT_EQ(target.pixel(143, 95), bodyColour);
  EXPECT_NE(target.pixel(127, 88), bodyColour);

  // The carrier's node 0 lifts its body and the item by 64 (16 rows); the
  // item's own placement moves it by a further 64 in x (16 columns left
  // after the mirror).
  ModelInstance carrier = instanceOf(body);
  carrier.nodeMatrices = {translationMat4(Vec3{0, 64, 0})};
  carrier.attachments.push_back(ModelAttachment{&item, 0, translationMat4(Vec3{64, 0, 0})});
  carrier.attachments.push_back(ModelAttachment{&item, 1, Mat4{}});    // node past the list
  carrier.attachments.push_back(ModelAttachment{&item, -1, Mat4{}});   // no node
  carrier.attachments.push_back(ModelAttachment{nullptr, 0, Mat4{}});  // no model
  ModelInstance empty;
  empty.attachments.push_back(ModelAttachment{&item, 0, Mat4{}});
  stats = view.render(target, 0, 0, {carrier, empty}, noShadows());
  EXPECT_EQ(stats.faces, 2u);
  EXPECT_EQ(stats.modelPixels, 512u);
  EXPECT_EQ(countColour(target, bodyColour), 256);
  EXPECT_EQ(countColour(target, itemColour), 256);
  EXPECT_EQ(target.pixel(112, 64), bodyColour);  // columns 112 to 127, rows 64 to 79
  EXPECT_EQ(target.pixel(127, 79), bodyColour);
  EXPECT_EQ(target.pixel(96, 64), itemColour);   // x −128..−64: columns 96 to 111
  EXPECT_EQ(target.pixel(111, 79), itemColour);
}

// A view keeps its frame buffers between frames; a frame drawn after
// others equals the same frame from a new view.
TEST(RoomView, FrameAfterOtherFramesEqualsAFreshOne) {
  kit::RoomSpec spec = straightRoom();
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) spec.pixels[y * 256 + x] = static_cast<std::uint8_t>((3 * x + y) % 150);
  }
  spec.faces = {kit::floorRect(-2048, -512, 2048, 4096, -128)};
  spec.occluders = {{128, 64, 160, 128, 500.0f}, {100, 120, 140, 150, 900.0f}};
  const TestRoom room(spec);
  const Model near = squareModel(-32, kModelIndex);
  const Model far = squareModel(-100, 201);
  std::vector<ModelInstance> busy = {instanceOf(near, Vec3{0, -60, -200}), instanceOf(far, Vec3{40, -128, 300})};
  busy[1].castsShadow = true;
  const std::vector<ModelInstance> quiet = {instanceOf(near, Vec3{-20, -100, 100})};

  RoomView reused(room.pak, room.data);
  reused.setShadow(ShadowBlob{2, {8, 4, 2, 1}});
  Surface screen(128, 96);
  Surface other(200, 150);
  reused.render(screen, 10, 20, busy, RenderOptions{});
  reused.render(other, 0, 0, busy, RenderOptions{});  // another size: new buffers
  const RenderStats busyStats = reused.render(screen, 64, 40, busy, RenderOptions{});
  EXPECT_GT(busyStats.modelPixels, 0u);
  const RenderStats again = reused.render(screen, 64, 40, quiet, RenderOptions{});

  RoomView fresh(room.pak, room.data);
  fresh.setShadow(ShadowBlob{2, {8, 4, 2, 1}});
  Surface expected(128, 96);
  const RenderStats first = fresh.render(expected, 64, 40, quiet, RenderOptions{});
  EXPECT_GT(first.modelPixels, 0u);
  EXPECT_EQ(again.modelPixels, first.modelPixels);
  EXPECT_EQ(again.hiddenPixels, first.hiddenPixels);
  EXPECT_EQ(again.faces, first.faces);
  EXPECT_EQ(std::vector<std::uint32_t>(screen.pixels(), screen.pixels() + 128 * 96),
            std::vector<std::uint32_t>(expected.pixels(), expected.pixels() + 128 * 96));
}

// A floor at y = −128 from z = −512 to 4,096: at sample row py below the
// horizon it lies at depth 32768 / (py − 96). Occluders (kit layers: one
// per depth in a tile, farthest first; a bit is set where the room's
// surface lies behind the layer):
//   tile (2, 4): pillar x 64–79, y 128–159 at 300 before a ledge x 64–95,
//     y 128–143 at 800 → layers 800, 300;
//   tile (4, 3): pillar x 128–143, y 96–127 at 300, ledge x 128–159,
//     y 96–111 at 800 (the floor there lies at 3,855 or farther);
//   tile (5, 2): pillar x 160–175, y 64–95 at 300, ledge x 160–191,
//     y 64–79 at 800 (above the horizon: no floor);
//   tile (0, 0): a wall at 600 over all of it.
TEST(RoomView, IsVisibleAt) {
  kit::RoomSpec spec = straightRoom();
  spec.faces = {kit::floorRect(-2048, -512, 2048, 4096, -128)};
  spec.occluders = {{64, 128, 80, 160, 300.0f},  {64, 128, 96, 144, 800.0f},  {128, 96, 144, 128, 300.0f},
                    {128, 96, 160, 112, 800.0f}, {160, 64, 176, 96, 300.0f},  {160, 64, 192, 80, 800.0f},
                    {0, 0, 32, 32, 600.0f}};
  const TestRoom room(spec);
  const RoomView view(room.pak, room.data);
  ASSERT_EQ(view.floorDepth().size(), 256u * 192u);
  EXPECT_NEAR(1.0f / view.floorDepth()[136 * 256 + 88], 32768.0 / 40.5, 0.05);  // 809.09
  EXPECT_EQ(view.floorDepth()[70 * 256 + 88], 0.0f);

  struct Case {
    int x, y;
    float depth;
    bool visible;
    const char* why;
  };
  const Case cases[] = {
      {-1, 10, 5000, true, "no tile"},
      {40, 40, 5000, true, "tile without layers"},
      {10, 10, 500, true, "in front of the wall"},
      {10, 10, 700, false, "behind the wall: no layer nearer than 600"},
      {88, 150, 1000, true, "free pixel: the surface lies behind both layers"},
      {88, 150, 500, true, "free pixel between the layers"},
      {88, 150, 200, true, "nearer than the nearest layer"},
      {70, 140, 200, true, "in front of the pillar"},
      {70, 140, 500, false, "behind the pillar"},
      {88, 136, 1000, false, "behind the ledge: the floor there (809) lies nearer than 1000 − 48"},
      {88, 136, 600, true, "in front of the ledge: the floor (809) lies behind 600 − 48"},
      {150, 104, 600, false, "ledge whose floor (3,855) lies beyond 800 + 48"},
      {184, 70, 600, false, "ledge above the floor: no floor depth"},
  };
  for (const Case& c : cases) EXPECT_EQ(view.isVisibleAt(c.x, c.y, c.depth), c.visible) << c.why;

  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;
  ASSERT_TRUE(view.project(Vec3{-32, 64, 0}, x, y, depth));
  EXPECT_EQ(x, 120.0f);
  EXPECT_EQ(y, 80.0f);
  EXPECT_EQ(depth, 1024.0f);
  EXPECT_FALSE(view.project(Vec3{0, 0, -1014}, x, y, depth));  // depth exactly the near limit 10
  EXPECT_EQ(depth, 10.0f);
}

// The floor depth is what the rasteriser draws of the floor faces; a room
// without faces has none.
TEST(RoomView, FloorDepth) {
  kit::RoomSpec spec = straightRoom();
  spec.faces = {kit::floorRect(-2048, -512, 2048, 4096, -128),
                kit::clickZoneFace({{-100, 0, 0}, {100, 0, 0}, {100, 100, 0}, {-100, 100, 0}}, 3)};
  const TestRoom room(spec);
  const RoomView view(room.pak, room.data);
  ASSERT_EQ(view.floorDepth().size(), 256u * 192u);
  int floorPixels = 0;
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 256; ++x) {
      const float d = view.floorDepth()[y * 256 + x];
      const double px = x + 0.5;
      const double py = y + 0.5;
      // Between the far edge (depth 5,120: row 102.4) and the near edge
      // (depth 512: row 160); the sides x = ±2,048 land on
      // 128 ± 16 (py − 96), inside the picture on rows 102 and 103 only.
      const bool floor = py > 102.4 && py < 160.0 && std::fabs(px - 128.0) < 16.0 * (py - 96.0);
      ASSERT_EQ(d > 0.0f, floor) << x << "," << y;
      if (floor) {
        ++floorPixels;
        EXPECT_NEAR(d, (py - 96.0) / 32768.0, 1e-7) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(floorPixels, 208 + 240 + 56 * 256);

  const TestRoom bare(straightRoom());
  EXPECT_TRUE(RoomView(bare.pak, bare.data).floorDepth().empty());
}

// Blob shadows on the ground plane y = −128 (the instance stands at
// y = −128.5) below the straight camera, diameter 512: a sample row py
// sees the plane at t = 32768 / (py − 96), and column px at world
// x = t (px − 128) / 256. The blob square x, z in −256..256 shows on the
// rows 122 to 138 (t from 1,236 down to 771), row j over the columns with
// |px − 128| < 2j − 191: 2 (2j − 191) pixels, 2,346 in all. A 2 × 2 blob
// splits it into quadrants: near half (rows 128 to 138) left 8 and right 4,
// far half left 2 and right 0 (not drawn).
struct ShadowExpectation {
  int pixels = 0;
  int intensity[192][256] = {};
};

ShadowExpectation expectedShadow(int skipX0 = 0, int skipX1 = 0, int skipY0 = 0, int skipY1 = 0) {
  ShadowExpectation e;
  for (int y = 122; y <= 138; ++y) {
    const int half = 2 * y - 191;
    for (int x = 0; x < 256; ++x) {
      const double px = x + 0.5;
      if (std::fabs(px - 128.0) >= half) continue;
      if (x >= skipX0 && x < skipX1 && y >= skipY0 && y < skipY1) continue;
      const bool nearHalf = y >= 128;
      const bool left = px < 128.0;
      const int k = nearHalf ? (left ? 8 : 4) : (left ? 2 : 0);
      if (k == 0) continue;
      e.intensity[y][x] = k;
      ++e.pixels;
    }
  }
  return e;
}

std::uint32_t darkened(const RoomView& view, const RoomData& data, std::uint32_t colour, int k, float strength) {
  float f = 1.0f - static_cast<float>(k) * strength * 0.125f;
  if (f < 0.0f) f = 0.0f;
  const auto six = [&](std::uint32_t channel) {
    const float v = static_cast<float>(channel) * f;
    return v >= 255.0f ? 63u : static_cast<std::uint32_t>(v) >> 2;
  };
  return view.palette()[data.colourCube[colourCubeIndex(six((colour >> 16) & 0xFF), six((colour >> 8) & 0xFF),
                                                        six(colour & 0xFF))]];
}

TEST(RoomView, BlobShadows) {
  int total = 0;
  for (int y = 122; y <= 138; ++y) total += 2 * (2 * y - 191);
  ASSERT_EQ(total, 2346);

  const Model square = squareModel(-32, kModelIndex);
  struct Case {
    float strength;
    bool occluded;
  };
  for (const Case c : {Case{0.5f, false}, Case{2.0f, false}, Case{0.5f, true}}) {
    kit::RoomSpec spec = straightRoom();
    // A wall at depth 500 over x 96–127, y 128–159: shadow points there are
    // tested at t − 64 (over 700), behind it.
    if (c.occluded) spec.occluders = {{96, 128, 128, 160, 500.0f}};
    const TestRoom room(spec);
    RoomView view(room.pak, room.data);
    view.setShadow(ShadowBlob{2, {8, 4, 2, 0}});
    ModelInstance figure = instanceOf(square, Vec3{0, -128.5f, 0});
    figure.castsShadow = true;
    figure.shadowDiameter = 512.0f;
    // Far below the camera's view: only its shadow shows.
    figure.nodeMatrices = {translationMat4(Vec3{0, -100000, 0})};
    Surface target(256, 192);
    const RenderStats stats = view.render(target, 0, 0, {figure}, RenderOptions{true, true, c.strength});
    const ShadowExpectation expected = c.occluded ? expectedShadow(96, 128, 128, 160) : expectedShadow();
    EXPECT_EQ(stats.shadowPixels, static_cast<std::uint32_t>(expected.pixels));
    EXPECT_EQ(stats.modelPixels, 0u);
    const std::uint32_t background = view.palette()[kPictureIndex];
    for (int y = 0; y < 192; ++y) {
      for (int x = 0; x < 256; ++x) {
        const int k = expected.intensity[y][x];
        const std::uint32_t want = k == 0 ? background : darkened(view, room.data, background, k, c.strength);
        ASSERT_EQ(target.pixel(x, y), want) << x << "," << y << " strength " << c.strength;
      }
    }
    if (c.strength > 1.0f) {
      // Intensities 8 and 4 go below 0 and are held at black.
      EXPECT_EQ(target.pixel(100, 130), view.palette()[room.data.colourCube[0]]);
      EXPECT_EQ(target.pixel(150, 130), view.palette()[room.data.colourCube[0]]);
    }
  }
}

// Shadows only with options.shadows, castsShadow, a model and a blob; the
// diameter falls back to the model's posed width (64 here).
TEST(RoomView, ShadowConditionsAndDiameter) {
  const TestRoom room(straightRoom());
  RoomView view(room.pak, room.data);
  const Model square = squareModel(-32, kModelIndex);
  ModelInstance figure = instanceOf(square, Vec3{0, -128.5f, 0});
  figure.castsShadow = true;
  figure.nodeMatrices = {translationMat4(Vec3{0, -100000, 0})};
  Surface target(256, 192);

  EXPECT_EQ(view.render(target, 0, 0, {figure}, RenderOptions{}).shadowPixels, 0u);  // no blob yet
  view.setShadow(ShadowBlob{1, {8}});
  const std::uint32_t byWidth = view.render(target, 0, 0, {figure}, RenderOptions{}).shadowPixels;
  EXPECT_GT(byWidth, 0u);
  figure.shadowDiameter = 64.0f;
  EXPECT_EQ(view.render(target, 0, 0, {figure}, RenderOptions{}).shadowPixels, byWidth);
  figure.shadowDiameter = 128.0f;
  EXPECT_GT(view.render(target, 0, 0, {figure}, RenderOptions{}).shadowPixels, byWidth);

  EXPECT_EQ(view.render(target, 0, 0, {figure}, RenderOptions{true, false, 0.5f}).shadowPixels, 0u);
  figure.castsShadow = false;
  EXPECT_EQ(view.render(target, 0, 0, {figure}, RenderOptions{}).shadowPixels, 0u);
  figure.castsShadow = true;
  figure.model = nullptr;
  EXPECT_EQ(view.render(target, 0, 0, {figure}, RenderOptions{}).shadowPixels, 0u);

  // Ground plane behind the camera: a corner fails to project.
  ModelInstance behind = instanceOf(square, Vec3{0, -128.5f, -1200});
  behind.castsShadow = true;
  behind.shadowDiameter = 64.0f;
  EXPECT_EQ(view.render(target, 0, 0, {behind}, RenderOptions{}).shadowPixels, 0u);
}

// Floors at y = −128 (the centre of a floor at depth z + 1024 lands on
// row 96 + 32768 / (z + 1024)):
//   0: x 4,000–6,000, z 0–2,000, the largest; its centre lands far right;
//   1: x −300–300, z 1,000–3,000; its centre (row 106.8) lies behind a wall
//      at 500 over x 112–143, y 96–111;
//   2: x −200–200, z 0–1,000; centre (0, −128, 500) on row 117.5, head
//      231 above on row 78.7: both visible;
//   3: x −100–100, z 0–500, smaller than 2, passed over.
TEST(RoomView, VisibleStandPoint) {
  kit::RoomSpec spec = straightRoom();
  spec.faces = {kit::floorRect(4000, 0, 6000, 2000, -128), kit::floorRect(-300, 1000, 300, 3000, -128),
                kit::floorRect(-200, 0, 200, 1000, -128), kit::floorRect(-100, 0, 100, 500, -128)};
  spec.occluders = {{112, 96, 144, 112, 500.0f}};
  {
    const TestRoom room(spec);
    const RoomView view(room.pak, room.data);
    Vec3 point{1, 2, 3};
    ASSERT_TRUE(view.visibleStandPoint(point));
    EXPECT_NEAR(point.x, 0.0f, 1e-3f);
    EXPECT_EQ(point.y, -128.0f);
    EXPECT_NEAR(point.z, 500.0f, 1e-3f);
  }
  {
    // Without floors 2 and 3 none passes: the largest floor's centre.
    spec.faces.resize(2);
    const TestRoom room(spec);
    const RoomView view(room.pak, room.data);
    Vec3 point;
    ASSERT_TRUE(view.visibleStandPoint(point));
    EXPECT_NEAR(point.x, 5000.0f, 1e-2f);
    EXPECT_NEAR(point.z, 1000.0f, 1e-2f);
  }
  {
    // Only a click zone: no floor at all.
    spec.faces = {kit::clickZoneFace({{-100, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 1)};
    const TestRoom room(spec);
    const RoomView view(room.pak, room.data);
    Vec3 point{1, 2, 3};
    EXPECT_FALSE(view.visibleStandPoint(point));
    EXPECT_EQ(point.x, 1.0f);
  }
}

}  // namespace
}  // namespace halvex
