#pragma once
// One posed model in the draw list of a room frame: what the room view reads
// of a figure, an item or a projectile. The world owns the figures; the
// scene fills one record per drawn model each frame and keeps the records
// (and their matrix lists) between frames.

#include <cstdint>
#include <vector>

#include "engine/formats/chr_model.h"
#include "engine/core/mat4.h"
#include "engine/core/vec3.h"

namespace halvex {

// A model hung on one node of the carrying instance (held items).
struct ModelAttachment {
  const Model* model = nullptr;  // not owned; null draws nothing
  std::int32_t node = -1;        // index into the carrier's nodeMatrices
  Mat4 local;                    // from the attachment's model space to the node's
};

struct ModelInstance {
  const Model* model = nullptr;    // not owned; null draws nothing and casts no shadow
  std::vector<Mat4> nodeMatrices;  // one per node of the model
  Vec3 position;                   // world position of the model's origin
  float yaw = 0.0f;                // degrees about the y axis
  std::vector<ModelAttachment> attachments;
  bool castsShadow = true;
  float shadowDiameter = 0.0f;  // 0 or less: the model's posed width
};

}  // namespace halvex
