/*
 * Builds the room-view benchmark scene in memory. A room spec is written as pak bytes and parsed
 * back. The kit figure is written as a chr file and parsed. A shadow blob is taken from the kit's
 * shadow sprite set. Each parse reads the member declared just before it, so the header's member
 * order must stay as it is. figures() then poses as many instances of the one model as asked for.
 */
#include "tests/render/figure_room_scene.h"

#include "engine/render/model_pose.h"
#include "engine/render/sprite_set.h"
#include "tests/kit/kit_figure.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/room_writer.h"

namespace halvex::scene {
namespace {

// A room seen from (0, 300, −700) towards (0, 60, 200): a floor of 1,600 ×
// 1,400 units, a dais, and eighteen occluders (pillars, ledges and walls at
// depths from 300 to 1,400) over the picture.
kit::RoomSpec roomSpec() {
  kit::RoomSpec spec;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.pictureSeed = 7;
  spec.camera.eye = {0.0f, 300.0f, -700.0f};
  spec.camera.target = {0.0f, 60.0f, 200.0f};
  spec.faces = {kit::floorRect(-800, -600, 800, 800, 0), kit::floorRect(-300, 800, 300, 1000, 20)};
  // A fixed seed gives the same occluders on every run, which the pinned checksums of the frames
  // depend on.
  kit::PseudoRandom random(5);
  for (int i = 0; i < 18; ++i) {
    const int x = static_cast<int>(random.below(kWidth - 80));
    const int y = static_cast<int>(random.below(kHeight - 120));
    const int w = 16 + static_cast<int>(random.below(120));
    const int h = 24 + static_cast<int>(random.below(200));
    // The depth is 300 + 50 × (0 to 22), i.e. 300 to 1,400, while x stays below 560, widths run 16
    // to 135 and heights 24 to 223.
    spec.occluders.push_back({x, y, x + w, y + h, 300.0f + 50.0f * static_cast<float>(random.below(23))});
  }
  return spec;
}

}  // namespace

FigureRoomScene::FigureRoomScene()
    : file_(kit::pakFile(kit::roomParts(roomSpec()))),
      pak_(parsePak(file_.data(), file_.size())),
      data_(readRoomData(pak_.sections)),
      figureFile_(kit::writeChr(kit::figureModel())),
      figure_(parseChr(figureFile_.data(), static_cast<std::uint32_t>(figureFile_.size()))) {
  // Only the set's first image is used.
  const SpriteSet shadows("sprites/shadow.spr", kit::kitShadowSet().bytes());
  shadow_ = makeShadowBlob(shadows.image(0).indexed(), 0);
}

std::vector<ModelInstance> FigureRoomScene::figures(int count) const {
  std::vector<ModelInstance> list;
  for (int i = 0; i < count; ++i) {
    std::vector<NodePose> poses(figure_.nodes.size());
    for (std::size_t n = 0; n < poses.size(); ++n) {
      // The turn is 0.05 × ((i + 3n) mod 7) − 0.15, so it ranges from −0.15 to 0.15; figure 0's
      // node 1 gets (0 + 3) mod 7 = 3, a turn of 0.
      const float turn = 0.05f * static_cast<float>((i + 3 * static_cast<int>(n)) % 7) - 0.15f;
      poses[n].hasRotation = true;
      poses[n].rotation = {turn, 0.0f, 0.0f, 1.0f};
    }
    ModelInstance instance;
    instance.model = &figure_;
    instance.nodeMatrices = posedNodeMatrices(figure_, poses);
    constexpr float kColumns[4] = {-90.0f, 90.0f, -270.0f, 270.0f};
    // Four columns per row, each row 250 units deeper; figure 5 stands at x = 90, z = −200 + 250 =
    // 50, with yaw 185.
    instance.position = Vec3{kColumns[i % 4], 0.0f, -200.0f + 250.0f * static_cast<float>(i / 4)};
    instance.yaw = 37.0f * static_cast<float>(i);
    instance.castsShadow = true;
    list.push_back(std::move(instance));
  }
  return list;
}

}  // namespace halvex::scene
