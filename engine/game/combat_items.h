#pragma once
// The hand weapon and shield a fighter holds, hung on its model's hand
// nodes from what the combat system says it fights with.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/formats/chr_model.h"
#include "engine/render/model_instance.h"
#include "engine/world/world.h"

namespace halvex::game {

inline constexpr std::int32_t kHandWeaponNode = 39;
inline constexpr std::int32_t kShieldNode = 41;

// A model by data path, or null.
using ModelLookup = std::function<const Model*(const std::string&)>;

// Appends the character's hand weapon on node 39 and its shield on node 41,
// each only when the model has that node, the definition names a model and
// the lookup finds it. Nothing without a combat system.
void attachCombatItems(const World& world, std::int32_t id, std::uint32_t nodeCount, const ModelLookup& lookup,
                       std::vector<ModelAttachment>& attachments);

}  // namespace halvex::game
