/*
 * Loads one CHR model with the fixed palette and an optional ANM animation, and measures the
 * model's bounds in its first pose. Each frame it renders the model through a view matrix built
 * from those bounds and the current yaw and pitch. update moves the angles from the arrow keys and
 * sets the animation frame from wall-clock seconds. draw builds the pose for that frame and hands
 * it to drawModel. centre_ and size_ are fixed at construction, so framing does not follow the
 * animation.
 */
#include "engine/tools/viewers/model_viewer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/angles.h"
#include "engine/core/log.h"
#include "engine/formats/anm_sample.h"
#include "engine/render/animation_in_place.h"
#include "engine/render/model_drawing.h"
#include "engine/render/model_pose.h"
#include "engine/render/rasterizer.h"
#include "engine/world/world.h"

namespace halvex {

namespace {

constexpr std::uint32_t kBackground = 0x28283C;
constexpr float kHalfAngle = 0.35f;  // radians, vertical

// Sets only the four cos/sin entries of the y and z rows; every other entry keeps what Mat4's
// default construction gives.
Mat4 rotationX(float angle) {
  Mat4 r;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  r.at(1, 1) = c;
  r.at(1, 2) = -s;
  r.at(2, 1) = s;
  r.at(2, 2) = c;
  return r;
}

Mat4 rotationY(float angle) {
  Mat4 r;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  r.at(0, 0) = c;
  r.at(0, 2) = s;
  r.at(2, 0) = -s;
  r.at(2, 2) = c;
  return r;
}

// Negates z alone. draw applies it after the rotations and before the distance push.
Mat4 mirrorZ() {
  Mat4 z;
  z.at(2, 2) = -1.0f;
  return z;
}

}  // namespace

ModelViewer::ModelViewer(const DataRoot& dataRoot, const std::string& modelPath, const std::string& animationPath,
                         float yawDegrees)
    : yaw_(radiansOf(yawDegrees)) {
  chrBytes_ = readFile(dataRoot.path(modelPath));
  model_ = parseChr(chrBytes_.data(), viewOf(chrBytes_).size);

  const ByteBuffer paletteBytes = readFile(dataRoot.fixedPalettePath());
  Palette palette;
  copyPalette(palette, paletteBytes.data(), paletteBytes.size());
  // Converted once into the colour table that drawModel takes.
  palette_ = colourTable(palette);

  if (!animationPath.empty()) {
    const ByteBuffer anmBytes = readFile(dataRoot.path(animationPath));
    animation_ = parseAnm(anmBytes.data(), viewOf(anmBytes).size);
    hasAnimation_ = true;
    logLine("Animation %s: letzte Bildnummer %u, Schleife %u, Spuren %zu/%zu/%zu", animationPath.c_str(),
            animation_.lastFrame, animation_.loop, animation_.translationTracks.size(),
            animation_.rotationTracks.size(), animation_.scaleTracks.size());
  }

  Vec3 low, high;
  // Bounds come from frame 0, so later frames may leave this box. size_ is at least 1, so a flat
  // or empty model still gets a positive camera distance.
  posedBounds(model_, poseAt(0.0f), low, high);
  centre_ = Vec3{(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f, (low.z + high.z) / 2.0f};
  size_ = std::max({high.x - low.x, high.y - low.y, high.z - low.z, 1.0f});
  logLine("Modell %s: %zu Netze, %zu Knoten, Textur %dx%d, Hülle %.0f..%.0f x %.0f..%.0f x %.0f..%.0f",
          modelPath.c_str(), model_.meshes.size(), model_.nodes.size(), model_.texture.width, model_.texture.height,
          static_cast<double>(low.x), static_cast<double>(high.x), static_cast<double>(low.y),
          static_cast<double>(high.y), static_cast<double>(low.z), static_cast<double>(high.z));
}

std::vector<Mat4> ModelViewer::poseAt(float frame) const {
  if (!hasAnimation_) return restNodeMatrices(model_);
  // Sampled for exactly as many nodes as the model has; holdInPlace adjusts the samples before
  // they become matrices.
  std::vector<NodePose> samples = sampleAnimation(animation_, static_cast<std::uint32_t>(model_.nodes.size()), frame);
  holdInPlace(samples);
  return posedNodeMatrices(model_, samples);
}

void ModelViewer::update(const GameWindow* window, double seconds) {
  // The time since the previous call; the first call measures from 0.
  const float d = static_cast<float>(seconds - lastSeconds_);
  lastSeconds_ = seconds;
  if (window != nullptr) {
    // Yaw turns at 1.5 radians a second and pitch at 1. Holding left for 0.2 s lowers yaw by 0.3.
    if (window->keys[vk::kLeft]) yaw_ -= 1.5f * d;
    if (window->keys[vk::kRight]) yaw_ += 1.5f * d;
    if (window->keys[vk::kUp]) pitch_ += d;
    if (window->keys[vk::kDown]) pitch_ -= d;
  }
  if (hasAnimation_) {
    // Taken from the absolute time, not the delta, and wrapped over lastFrame + 1 frames. With
    // lastFrame 59 at 30 frames a second, 2.5 s gives 75 mod 60 = 15.
    frame_ = std::fmod(seconds * game::kAnimationFramesPerSecond, static_cast<double>(animation_.lastFrame) + 1.0);
  }
}

void ModelViewer::draw(Surface& surface) {
  surface.clear(kBackground);
  const float width = static_cast<float>(surface.width());
  const float height = static_cast<float>(surface.height());
  // Focal length in pixels for a vertical half-angle of 0.35 rad. A 480-high surface gives 240 /
  // tan 0.35 ≈ 658.
  const float focal = height / (2.0f * std::tan(kHalfAngle));
  Rasterizer rasterizer(surface);
  rasterizer.setView(focal, width * 0.5f, height * 0.5f, 1.0f);

  const std::vector<Mat4> nodes = poseAt(static_cast<float>(frame_));
  // The distance at which size_ spans 80 % of the height, plus half the size because the distance
  // is measured to the centre. Size 100, focal 658 and height 480 give 100·658/384 + 50 ≈ 221.
  const float distance = size_ * focal / (height * 0.8f) + size_ * 0.5f;
  // Built from the outside in. A point is first moved by minus the centre, then turned by yaw,
  // then by pitch, then mirrored in z, and finally pushed out by distance.
  Mat4 view = multiplyMat4(translationMat4(Vec3{0.0f, 0.0f, distance}), mirrorZ());
  view = multiplyMat4(view, rotationX(pitch_));
  view = multiplyMat4(view, rotationY(yaw_));
  view = multiplyMat4(view, translationMat4(Vec3{-centre_.x, -centre_.y, -centre_.z}));

  const ModelDrawCounts counts = drawModel(rasterizer, model_, nodes, view, palette_);
  // Only the first drawn frame logs its counts.
  if (!drawLogged_) {
    drawLogged_ = true;
    logLine("Gezeichnet: %u Flächen (%u Textur, %u Farbleiter, %u einfarbig), %u Bildpunkte", counts.faces,
            counts.textured, counts.ramp, counts.flat, rasterizer.pixelCount());
  }
}

}  // namespace halvex
