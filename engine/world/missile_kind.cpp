/*
 * Finds a missile kind by its key in a fixed table of ten entries, scanning in order and returning
 * the first match's address, or null for an unknown key.
 */
#include "engine/world/missile_kind.h"

#include <array>

namespace halvex::game {
namespace {

// Static storage, so a pointer from missileKindByKey stays valid for the whole program.
constexpr std::array<MissileKind, 10> kMissileKinds = {{
    {32, 40.0f, 45.0f, 31, true, false},
    {34, 40.0f, 35.0f, 32, false, false},
    {36, 80.0f, 45.0f, 33, true, false},
    {38, 80.0f, 60.0f, 34, true, false},
    {40, 40.0f, 45.0f, 36, false, false},
    {42, 40.0f, 20.0f, 40, true, true},
    {44, 80.0f, 60.0f, 35, true, false},
    {46, 40.0f, 45.0f, 38, false, true},
    {0x10000, 40.0f, 30.0f, 44, false, true},
    {0x30000, 40.0f, 30.0f, 68, true, true},
}};

}  // namespace

const MissileKind* missileKindByKey(std::int32_t key) {
  for (const MissileKind& kind : kMissileKinds) {
    if (kind.key == key) return &kind;
  }
  return nullptr;
}

}  // namespace halvex::game
