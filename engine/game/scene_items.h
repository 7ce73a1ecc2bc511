#pragma once
// The items the scene draws from the item system: the held item and the
// shield of each party member, hung on its model, and the items lying on
// the room's floor, turning. It keeps the item models and the spin
// animation, each read once, and the scratch that posing them needs; a
// scene built anew can take them over from the old one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/anm_animation.h"
#include "engine/formats/anm_sample.h"
#include "engine/formats/chr_model.h"
#include "engine/render/data_file_cache.h"
#include "engine/render/model_instance.h"
#include "engine/render/model_pose.h"
#include "engine/world/character.h"
#include "engine/world/world.h"

namespace halvex::game {

class ItemSystem;

// Node of a held item whose definition names none.
inline constexpr std::int32_t kDefaultItemNode = 19;
// Blob shadow of an item on the floor.
inline constexpr float kFloorItemShadowDiameter = 100.0f;
// Turn of a floor item per tick without the spin animation, in degrees.
inline constexpr std::int64_t kFloorItemTurnPerTick = 9;

class SceneItems {
 public:
  // Without an item system (null) nothing is hung or laid out. The item
  // system must outlive this.
  SceneItems(DataRoot dataRoot, const ItemSystem* items);

  // Hangs a party member's active item and its shield on its instance:
  // each whose definition names a model and is no orb, on the definition's
  // attachment node (19 when it names none, the last node beyond the
  // model's). Nothing when the instance has no model.
  void attachEquippedItems(const Character& character, ModelInstance& instance);
  // Appends an instance per item lying in the World's room whose model is
  // found, turning: posed by the spin animation when it has a rotation,
  // else 9 degrees a tick about the y axis.
  void addFloorItems(const World& world, std::vector<ModelInstance>& instances);
  // The item model of the data path, read once; a path that failed (and
  // was logged) answers null from then on.
  const Model* itemModel(const std::string& path);
  // The spin animation of floor items, read on the first call only; when
  // that fails (logged once) it answers null from then on.
  const Animation* itemSpinAnimation();

 private:
  void spin(const Model& model, std::int64_t tick, ModelInstance& instance);

  const ItemSystem* items_;
  DataRoot dataRoot_;
  ModelFileCache itemModels_{"Gegenstandsmodell", parseCachedModel};
  std::unique_ptr<Animation> spinAnimation_;
  bool spinTried_ = false;
  std::vector<NodePose> samples_;
  PoseWorkspace poseWorkspace_;
};

}  // namespace halvex::game
