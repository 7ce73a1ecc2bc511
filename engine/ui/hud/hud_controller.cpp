#include "engine/ui/hud/hud_controller.h"

#include <exception>
#include <utility>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/item_system.h"
#include "engine/core/text_encoding.h"
#include "engine/ui/hud/fill_hud_model.h"

namespace halvex {
namespace {

constexpr const char* kItemSpinPath = "chars/items/itemspin.anm";
constexpr std::uint8_t kOrbCategory = 0;
constexpr std::int64_t kFullTurn = 360;

}  // namespace

HudController::HudController(DataRoot dataRoot, AssetCache& assets, ItemSystem& items)
    : items_(&items), assets_(&assets), panels_(std::make_unique<Panels>(assets)), dataRoot_(std::move(dataRoot)) {}

const Model* HudController::itemModel(const std::string& path) {
  const CachedModel* cached = itemModels_.find(dataRoot_, path);
  return cached != nullptr ? &cached->model : nullptr;
}

const Animation* HudController::itemSpinAnimation() {
  if (!spinTried_) {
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

void HudController::attachEquippedItems(game::World& /*world*/, const game::Character& character,
                                        ModelInstance& instance) {
  if (items_ == nullptr || instance.model == nullptr || instance.model->nodes.empty()) return;
  const std::string key = characterNameKey(character);
  const std::int32_t lastNode = static_cast<std::int32_t>(instance.model->nodes.size() - 1);
  for (const ItemRecord* record : {items_->activeItemOf(key), items_->equippedOfClass(key, kEquipShield)}) {
    if (record == nullptr) continue;
    const ItemDef* item = items_->definition(record->type);
    if (item == nullptr || item->modelPath.empty() || item->category == kOrbCategory) continue;
    const Model* model = itemModel(item->modelPath);
    if (model == nullptr) continue;
    ModelAttachment attachment;
    attachment.model = model;
    attachment.node = item->nodeA <= 0 ? kDefaultItemNode : item->nodeA;
    if (attachment.node > lastNode) attachment.node = lastNode;
    instance.attachments.push_back(attachment);
  }
}

void HudController::spin(const Model& model, std::int64_t tick, ModelInstance& instance) {
  const Animation* animation = itemSpinAnimation();
  instance.yaw = 0.0f;
  if (animation != nullptr && !animation->unsupported && animation->lastFrame != 0) {
    const std::int64_t frames = std::int64_t{animation->lastFrame} + 1;
    const std::int64_t time = ((tick % frames) + frames) % frames;
    sampleAnimation(*animation, static_cast<std::uint32_t>(model.nodes.size()), static_cast<float>(time), samples_);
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

void HudController::addFloorItems(game::World& world, std::vector<ModelInstance>& instances) {
  if (items_ == nullptr || world.room == nullptr) return;
  for (const ItemRecord* record : items_->itemsInRoom(world.room->name)) {
    const ItemDef* item = items_->definition(record->type);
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

std::int32_t HudController::viewedHero(const game::World& world) const {
  const auto n = static_cast<std::int32_t>(world.party.size());
  if (n == 0) return 0;
  return (n + heroOffset_ % n) % n;
}

void HudController::fillModel(const game::World& world, HudModel& model) const {
  if (items_ == nullptr) return;
  const bool panelOpen = ringOpen_ || statusOpen_;
  fillHudModel(world, *items_, panelOpen ? viewedHero(world) : world.selectedIndex, model);
}

HudModel HudController::viewedModel(const game::World& world) const {
  HudModel model;
  model.heroes.resize(world.party.size());
  for (std::size_t i = 0; i < model.heroes.size(); ++i) model.heroes[i].partyIndex = static_cast<std::int32_t>(i);
  fillHudModel(world, *items_, viewedHero(world), model);
  return model;
}

std::string HudController::itemText(std::int32_t type) const {
  const ItemDef* item = items_ != nullptr ? items_->definition(type) : nullptr;
  if (item == nullptr) return std::to_string(type);
  if (assets_ != nullptr && assets_->hasText(item->key)) return krv::latin1ToUtf8(assets_->text(item->key));
  return krv::latin1ToUtf8(item->name);
}

}  // namespace halvex
