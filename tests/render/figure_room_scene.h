#pragma once
// The scene of the room-view benchmark, shared with the test that pins its
// pixels: a 640 × 480 room (picture, floors, eighteen occluders, blob
// shadows) and up to a dozen posed kit figures of about 1,000 triangles
// each. The room and the figure are written by the kit and read as the
// game reads them.

#include <cstdint>
#include <vector>

#include "engine/formats/chr_model.h"
#include "engine/formats/pak_room.h"
#include "engine/formats/room_data.h"
#include "engine/render/model_instance.h"
#include "engine/render/shadow_blob.h"

namespace halvex::scene {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class FigureRoomScene {
 public:
  FigureRoomScene();
  FigureRoomScene(const FigureRoomScene&) = delete;
  FigureRoomScene& operator=(const FigureRoomScene&) = delete;

  const PakRoom& pak() const { return pak_; }
  const RoomData& data() const { return data_; }
  const ShadowBlob& shadow() const { return shadow_; }

  // Figures on the floor in rows of four, the first near the middle, each
  // turned its own way, the nodes slightly bent so that no two poses are
  // alike; they cast shadows from their posed width.
  std::vector<ModelInstance> figures(int count) const;

 private:
  std::vector<std::uint8_t> file_;
  PakRoom pak_;
  RoomData data_;
  std::vector<std::uint8_t> figureFile_;
  Model figure_;
  ShadowBlob shadow_;
};

}  // namespace halvex::scene
