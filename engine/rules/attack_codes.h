#pragma once
// Attack codes and combat actions. An attack code names the folder's
// attack slot of the blow, the attack type of its damage roll, the arc in
// which it hits (degrees from the facing; an arc whose start is greater
// than its end wraps through 180, the space behind) and how far it
// reaches beyond the ordinary reach.

#include <cstdint>

namespace halvex::game {

inline constexpr std::int32_t kCodeStrike = 28;
inline constexpr std::int32_t kCodeThrust = 29;
inline constexpr std::int32_t kCodeSwingLeft = 30;
inline constexpr std::int32_t kCodeSwingRight = 31;
inline constexpr std::int32_t kCodeBlow = 32;
inline constexpr std::int32_t kCodeTurnRight = 16;
inline constexpr std::int32_t kCodeTurnLeft = 17;
inline constexpr std::int32_t kSpecialCodeBase = 0x30000;

// Combat actions of player commands.
inline constexpr std::int32_t kActionNone = 0;
inline constexpr std::int32_t kActionStrike = 1;
inline constexpr std::int32_t kActionSwingLeft = 2;
inline constexpr std::int32_t kActionSwingRight = 3;
inline constexpr std::int32_t kActionThrust = 4;
inline constexpr std::int32_t kActionTurningStrike = 5;
inline constexpr std::int32_t kActionSpecial = 6;
inline constexpr std::int32_t kActionDodge = 7;
inline constexpr std::int32_t kActionShield = 8;
inline constexpr std::int32_t kActionWait = 9;
inline constexpr std::int32_t kActionShot = 10;

struct AttackCodeInfo {
  bool valid = false;  // the code names a slot
  std::int32_t slot = -1;
  std::int32_t damageKind = 0;
  float arcFrom = -50.0f;
  float arcTo = 50.0f;
  float reachFactor = 1.0f;
};

AttackCodeInfo attackCodeInfo(std::int32_t code);

// The code of a strike action (1 to 4), 0 for any other action.
std::int32_t strikeActionCode(std::int32_t action);

// A turning strike hits behind the attacker and turns it about.
inline bool isTurningStrike(std::int32_t code) { return code == kCodeTurnRight || code == kCodeTurnLeft; }

}  // namespace halvex::game
