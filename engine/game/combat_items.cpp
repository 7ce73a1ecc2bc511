/*
 * Appends model attachments for the hand weapon and shield of the character id, each at its fixed
 * node, with the model found by its path through lookup. Nothing is added without a combat system.
 */
#include "engine/game/combat_items.h"

namespace halvex::game {
namespace {

void attachItem(const ItemDef* item, std::int32_t node, std::uint32_t nodeCount, const ModelLookup& lookup,
                std::vector<ModelAttachment>& attachments) {
  // An item is skipped when it is missing, has no model path or its node is not below nodeCount. A
  // negative node converts to a large unsigned value and so is skipped as well.
  if (item == nullptr || item->modelPath.empty() || nodeCount <= static_cast<std::uint32_t>(node)) return;
  const Model* model = lookup(item->modelPath);
  if (model == nullptr) return;
  ModelAttachment attachment;
  attachment.model = model;
  attachment.node = node;
  attachments.push_back(attachment);
}

}  // namespace

void attachCombatItems(const World& world, std::int32_t id, std::uint32_t nodeCount, const ModelLookup& lookup,
                       std::vector<ModelAttachment>& attachments) {
  const WorldCombat* combat = world.combatSystem();
  if (combat == nullptr) return;
  attachItem(combat->handWeaponOf(id), kHandWeaponNode, nodeCount, lookup, attachments);
  attachItem(combat->shieldOf(id), kShieldNode, nodeCount, lookup, attachments);
}

}  // namespace halvex::game
