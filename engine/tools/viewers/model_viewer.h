#pragma once
// Shows one CHR model, optionally playing one ANM animation on the spot,
// centred in the frame and drawn by the software rasteriser over a plain
// background. It animates by wall-clock seconds at 30 frames a second and
// turns with the arrow keys.

#include <string>
#include <vector>

#include "common/files.h"
#include "engine/formats/anm_animation.h"
#include "engine/formats/chr_model.h"
#include "engine/core/data_root.h"
#include "engine/window/game_window.h"
#include "engine/core/mat4.h"
#include "engine/formats/palette.h"
#include "engine/render/surface.h"

namespace halvex {

class ModelViewer {
 public:
  // Paths are data paths; the animation may be empty. Read and parse
  // errors pass to the caller.
  ModelViewer(const DataRoot& dataRoot, const std::string& modelPath, const std::string& animationPath,
              float yawDegrees);

  ModelViewer(const ModelViewer&) = delete;
  ModelViewer& operator=(const ModelViewer&) = delete;

  // The window may be null (no keys); seconds is the run's wall-clock time.
  void update(const GameWindow* window, double seconds);
  void draw(Surface& surface);

  // One world matrix per node at the animation time in frames.
  std::vector<Mat4> poseAt(float frame) const;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  double frame() const { return frame_; }
  const Vec3& centre() const { return centre_; }
  float size() const { return size_; }

 private:
  ByteBuffer chrBytes_;
  Model model_;
  bool hasAnimation_ = false;
  Animation animation_;
  ColourTable palette_{};
  Vec3 centre_;
  float size_ = 1.0f;
  float yaw_ = 0.0f;
  float pitch_ = 0.15f;
  double lastSeconds_ = 0.0;
  double frame_ = 0.0;
  bool drawLogged_ = false;
};

}  // namespace halvex
