/*
 * Maps the qualifier of a tutorial "system" dialogue event to an instruction word, and that word
 * to a combat action, through a fixed word table. Callers pass the result of instructionWord to
 * instructionAction.
 */
#include "engine/rules/unattended_play.h"

#include <array>

#include "common/files.h"
#include "engine/rules/attack_codes.h"

namespace halvex::game {
namespace {

struct WordAction {
  std::string_view word;
  std::int32_t action;
  bool loose;  // a spelling that only the loose reading takes
};

// Scanned in order, and each word appears once. The loose entries are the underscore-free
// spellings of the two swings.
constexpr std::array<WordAction, 8> kWordActions = {{
    {"attack", kActionStrike, false},
    {"swipe_l", kActionSwingLeft, false},
    {"swipel", kActionSwingLeft, true},
    {"swipe_r", kActionSwingRight, false},
    {"swiper", kActionSwingRight, true},
    {"lunge", kActionThrust, false},
    {"turn", kActionTurningStrike, false},
    {"dodge", kActionDodge, false},
}};

}  // namespace

std::string instructionWord(const std::string& qualifier) {
  std::string word = toLower(qualifier);
  // Lowering happens first, so "L_Attack" becomes "attack". Only one leading "l_" is removed.
  if (word.starts_with("l_")) word.erase(0, 2);
  return word;
}

std::int32_t instructionAction(std::string_view word, bool looseSpellings) {
  for (const WordAction& entry : kWordActions) {
    // Entries marked loose are skipped unless looseSpellings is set, so "swipel" gives kActionNone
    // by default.
    if (entry.word == word && (looseSpellings || !entry.loose)) return entry.action;
  }
  return kActionNone;
}

}  // namespace halvex::game
