// The idle conversation of two characters with command lists, started by
// opcode 9. The opener (phase 5) and its partner (phase 4) each run their
// own side; the partner walks over, both turn to each other, and then they
// take turns: the speaker plays a speaking gesture, the listener a reply.
// After each exchange the speaker counts one round off both sides; when
// the rounds are used up both go back to their lists (phase 1), else the
// roles are drawn anew.

#include <array>

#include "engine/world/command_lists.h"
#include "engine/world/heading.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The partner walks up to this distance when it stands farther than
// kApproachBeyond.
constexpr float kTalkDistance = 150.0f;
constexpr float kApproachBeyond = 200.0f;

constexpr std::array<const char*, 10> kSpeakingGestures = {
    "gstqustn", "bravado", "fistshak", "angry", "talk15", "talk15b", "talk15c", "talk15d", "talk15e", "ahem",
};
constexpr std::array<const char*, 10> kReplyingGestures = {
    "no", "yes", "confused", "madlaugh", "emph_no", "head_nod", "bigsigh", "what", "calmdown", "head_sad",
};

// The speaker has begun its gesture or already ended it: a side that
// missed the phase the other passed (paused, or busy with a one-shot) does
// not wait for it for ever.
bool speakerHasGestured(std::int32_t phase) { return phase == kTalkSpeaking || phase == kTalkExchangeEnd; }
bool speakerHasBegun(std::int32_t phase) {
  return phase == kTalkSpeak || phase == kTalkSpeakGesture || speakerHasGestured(phase);
}

void leave(CommandListState& state) {
  state.phase = kListExecute;
  state.partner = 0;
}

}  // namespace

void CommandLists::converse(CommandListState& state, Character& character) {
  const auto other = states.find(state.partner);
  Character* partnerCharacter = world.findCharacter(state.partner);
  // A partner gone, dead, removed or no longer talking to this side ends
  // the conversation for this side.
  if (other == states.end() || partnerCharacter == nullptr || partnerCharacter->dead != 0 ||
      partnerCharacter->removed != 0 || other->second.partner != state.characterId) {
    leave(state);
    return;
  }
  CommandListState& partner = other->second;
  const Vec3 own = character.position;
  const Vec3 theirs = partnerCharacter->position;

  switch (state.phase) {
    case kTalkApproach: {
      const float d = horizontalDistance(own, theirs);
      if (d > kApproachBeyond) {
        const float share = (d - kTalkDistance) / d;
        walk(state, character,
             {own.x + (theirs.x - own.x) * share, own.y + (theirs.y - own.y) * share,
              own.z + (theirs.z - own.z) * share},
             false);
      }
      state.phase = kTalkApproaching;
      return;
    }
    case kTalkApproaching:
      if (isStanding(character)) state.phase = kTalkWaitToListen;
      return;
    case kTalkWaitToListen:
      if (isIdle(character) && speakerHasBegun(partner.phase)) state.phase = kTalkListen;
      return;
    case kTalkOpen:
      if (partner.phase == kTalkWaitToListen) {
        character.facing = headingDegrees(own, theirs, character.facing);
        partnerCharacter->facing = headingDegrees(theirs, own, partnerCharacter->facing);
        state.phase = kTalkTurned;
      }
      return;
    case kTalkTurned:
      if (isIdle(character)) state.phase = kTalkSpeak;
      return;
    case kTalkSpeak:
      state.counter = random(state, 50, 101);
      state.phase = kTalkSpeakGesture;
      return;
    case kTalkSpeakGesture:
      playGesture(state, character, kSpeakingGestures, kTalkSpeaking);
      return;
    case kTalkSpeaking:
      if (character.playOnce == 0) state.phase = kTalkExchangeEnd;
      return;
    case kTalkListen:
      if (speakerHasGestured(partner.phase)) {
        state.counter = random(state, 40, 81);
        state.phase = kTalkReplyGesture;
      }
      return;
    case kTalkReplyGesture:
      playGesture(state, character, kReplyingGestures, kTalkReplying);
      return;
    case kTalkReplying:
      if (character.playOnce == 0) state.phase = kTalkReplied;
      return;
    case kTalkReplied:
      return;
    case kTalkExchangeEnd:
      if (partner.phase != kTalkReplied) return;
      state.rounds = countedDown(state.rounds);
      partner.rounds = countedDown(partner.rounds);
      if (state.rounds <= 0) {
        leave(state);
        leave(partner);
      } else if (random(state, 0, 101) < 51) {
        state.phase = kTalkListen;
        partner.phase = kTalkSpeak;
      } else {
        state.phase = kTalkSpeak;
        partner.phase = kTalkListen;
      }
      return;
    default:
      // No phase of a list; only a restored state holds one.
      return;
  }
}

void CommandLists::playGesture(CommandListState& state, Character& character, const std::array<const char*, 10>& table,
                               std::int32_t nextPhase) {
  state.counter = countedDown(state.counter);
  if (state.counter > 0) return;
  // A missing gesture is only logged.
  playAnimation(character, table[(hash(state) >> 8) % table.size()]);
  state.phase = nextPhase;
}

}  // namespace halvex::game
