/*
 * Supplies item models to the scene. attachEquippedItems hangs a party member's active item and
 * shield on its instance. addFloorItems appends a turning instance for each item lying in the
 * current room. Both look up definitions through the ItemSystem and read models through a per-path
 * cache. Floor items share one spin animation, read on first use, and this object's posing
 * scratch.
 */
#include "engine/game/scene_items.h"

#include <exception>
#include <utility>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"

namespace halvex::game {
namespace {

constexpr const char* kItemSpinPath = "chars/items/itemspin.anm";
// Definitions of this category are never hung on a character, though they still appear on the
// floor.
constexpr std::uint8_t kOrbCategory = 0;
// Degrees in a full turn, used to wrap the fallback yaw.
constexpr std::int64_t kFullTurn = 360;

}  // namespace

SceneItems::SceneItems(DataRoot dataRoot, const ItemSystem* items) : items_(items), dataRoot_(std::move(dataRoot)) {}

const Model* SceneItems::itemModel(const std::string& path) {
  const CachedModel* cached = itemModels_.find(dataRoot_, path);
  return cached != nullptr ? &cached->model : nullptr;
}

const Animation* SceneItems::itemSpinAnimation() {
  if (!spinTried_) {
    // The flag is set before the read, so a failed read is neither retried nor logged again.
    spinTried_ = true;
    try {
      const ByteBuffer bytes = readFile(dataRoot_.path(kItemSpinPath));
      spinAnimation_ =
          std::make_unique<Animation>(parseAnm(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    } catch (const std::exception& e) {
      logLine("itemspin.anm: %s", e.what());
    }
  }
  return spinAnimation_.get();
}

void SceneItems::attachEquippedItems(const Character& character, ModelInstance& instance) {
  if (items_ == nullptr || instance.model == nullptr || instance.model->nodes.empty()) return;
  const std::string key = characterNameKey(character);
  // Empty node lists returned above, so this value is at least 0.
  const std::int32_t lastNode = static_cast<std::int32_t>(instance.model->nodes.size() - 1);
  for (const ItemRecord* record : {items_->activeItemOf(key), items_->equippedOfClass(key, kEquipShield)}) {
    if (record == nullptr) continue;
    const ItemDef* item = items_->definition(record->type);
    if (item == nullptr || item->modelPath.empty() || item->category == kOrbCategory) continue;
    const Model* model = itemModel(item->modelPath);
    if (model == nullptr) continue;
    ModelAttachment attachment;
    attachment.model = model;
    // For example, nodeA 0 gives node 19, and on a model with 12 nodes that is clamped to node 11.
    attachment.node = item->nodeA <= 0 ? kDefaultItemNode : item->nodeA;
    if (attachment.node > lastNode) attachment.node = lastNode;
    instance.attachments.push_back(attachment);
  }
}

void SceneItems::spin(const Model& model, std::int64_t tick, ModelInstance& instance) {
  const Animation* animation = itemSpinAnimation();
  // Yaw is zeroed so that an item posed by the spin takes its turn from the animation alone.
  instance.yaw = 0.0f;
  // A lastFrame of 0 is treated like a missing animation and falls back to the turning rest pose.
  if (animation != nullptr && !animation->unsupported && animation->lastFrame != 0) {
    const std::int64_t frames = std::int64_t{animation->lastFrame} + 1;
    // The double modulo keeps negative ticks in range: with lastFrame 59, frames is 60, and tick
    // -1 gives time 59.
    const std::int64_t time = ((tick % frames) + frames) % frames;
    sampleAnimation(*animation, static_cast<std::uint32_t>(model.nodes.size()), static_cast<float>(time), samples_);
    // Only a spin whose first node sample has a rotation poses the model; any other spin uses the
    // rest pose plus yaw.
    if (!samples_.empty() && samples_.front().hasRotation) {
      posedNodeMatrices(model, samples_, instance.nodeMatrices, poseWorkspace_);
      return;
    }
  }
  restNodeMatrices(model, instance.nodeMatrices, poseWorkspace_);
  // The remainder first, so that no tick can overflow the product.
  const std::int64_t turn = ((tick % kFullTurn + kFullTurn) % kFullTurn) * kFloorItemTurnPerTick % kFullTurn;
  instance.yaw = static_cast<float>(turn);
}

void SceneItems::addFloorItems(const World& world, std::vector<ModelInstance>& instances) {
  if (items_ == nullptr || world.room == nullptr) return;
  for (const ItemRecord* record : items_->itemsInRoom(world.room->name)) {
    const ItemDef* item = items_->definition(record->type);
    // Unlike hung items, orb-category items are laid out here.
    if (item == nullptr || item->modelPath.empty()) continue;
    const Model* model = itemModel(item->modelPath);
    if (model == nullptr) continue;
    ModelInstance& instance = instances.emplace_back();
    instance.model = model;
    instance.position = record->position;
    instance.castsShadow = true;
    instance.shadowDiameter = kFloorItemShadowDiameter;
    spin(*model, world.tickCount, instance);
  }
}

}  // namespace halvex::game
