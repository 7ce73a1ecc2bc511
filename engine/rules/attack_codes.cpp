/*
 * Maps attack codes to their slot, damage kind, hit arc and reach factor, and strike actions to
 * attack codes.
 */
#include "engine/rules/attack_codes.h"

namespace halvex::game {

AttackCodeInfo attackCodeInfo(std::int32_t code) {
  switch (code) {
    case kCodeStrike:
      return {true, 0, 0, -50.0f, 50.0f, 1.0f};
    case kCodeThrust:
      return {true, 10, 3, -30.0f, 30.0f, 1.35f};
    case kCodeSwingLeft:
      return {true, 12, 1, -30.0f, 110.0f, 1.0f};
    case kCodeSwingRight:
      return {true, 14, 2, -110.0f, 30.0f, 1.0f};
    case kCodeBlow:
      return {true, 18, 5, -45.0f, 45.0f, 1.0f};
    case kCodeTurnRight:
    case kCodeTurnLeft:
      // Turn codes keep their own value as slot; the arc from 100 to −100 wraps through the space
      // behind the attacker.
      return {true, code, 4, 100.0f, -100.0f, 1.0f};
    default:
      break;
  }
  // A code whose high 16 bits match kSpecialCodeBase's is special, with its low 16 bits as slot:
  // 0x30005 gives slot 5.
  if ((code >> 16) == (kSpecialCodeBase >> 16)) return {true, code & 0xFFFF, 6, -180.0f, 180.0f, 1.2f};
  if (code >= 0 && code < kCodeStrike) return {true, code, 0, -50.0f, 50.0f, 1.0f};
  return {};
}

std::int32_t strikeActionCode(std::int32_t action) {
  switch (action) {
    case kActionStrike:
      return kCodeStrike;
    case kActionSwingLeft:
      return kCodeSwingLeft;
    case kActionSwingRight:
      return kCodeSwingRight;
    case kActionThrust:
      return kCodeThrust;
    default:
      return 0;
  }
}

}  // namespace halvex::game
