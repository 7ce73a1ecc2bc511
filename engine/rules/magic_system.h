#pragma once
// The World's magic: which of the eight elements the party owns and how
// often each was used, the element and levels every caster holds, the
// spells on their way and the casts waiting to leave the hand, the visual
// effects (sprite animations, particle placements, effect scripts), the
// characters dying of magic and the generator of spell damage. The World
// makes one (gameWorldRules), resets it for a new game and before a save is
// read, clears it at every room change and runs its tick once a tick.
//
// Nothing here throws to its callers except readState: ids that name no
// character give the "none" answers, missing sheets and scripts make
// effects without end or no effect.
//
// Ticks of effects may come from a save and lie anywhere: differences and
// sums of ticks saturate instead of overflowing.
//
// Casting takes its costs, shot counts, damage rows and models from the
// catalogue's spell records; a missing record makes a cast free and its
// hits harmless. Spell damage draws from the magic's own generator only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/gamedata/character_stats.h"
#include "engine/gamedata/effect_sprites.h"
#include "engine/gamedata/spell_def.h"
#include "engine/rules/magic_draws.h"
#include "engine/world/effect_instance.h"
#include "engine/world/spell_cast.h"
#include "engine/world/world_magic.h"

namespace halvex {
struct GameData;
}

namespace halvex::game {

class World;
struct AnimationInfo;
struct Character;
struct CharacterAnimationSet;

inline constexpr std::uint32_t kMagicRandomLow = 0x4F6CDD1D;
inline constexpr std::uint32_t kMagicRandomHigh = 0x2545F491;
inline constexpr std::int32_t kElementLevels = 3;  // 0 to 2, shown as 1 to 3
// Above a caster's position: where the spell leaves the hand.
inline constexpr float kHandHeight = 150.0f;
// The elements with rules or pictures of their own (0 fire, 1 ice, 2 life,
// 3 lightning, 4 earth, 5 acid, 6 time, 7 light).
inline constexpr std::int32_t kElementLife = 2;
inline constexpr std::int32_t kElementLightning = 3;
inline constexpr std::int32_t kElementEarth = 4;
inline constexpr std::int32_t kElementTime = 6;
// The effect sheets' timelines run three steps a tick.
inline constexpr std::int64_t kTimelineStepsPerTick = 3;
// A spell record may ask for any number of shots per cast: one cast
// queues at most this many.
inline constexpr std::int32_t kMaxShotsPerCast = 64;

// The magic of one character.
struct CasterState {
  std::int32_t heldElement = -1;      // -1 none
  std::array<std::int32_t, 8> levels{};  // chosen level 0 to 2 per element
  float recoveryCarry = 0.0f;         // a magic point's fraction regained, not yet added
  std::int64_t nextCastTick = 0;      // no cast before this tick
  std::int32_t previousElement = -1;  // held before the last change

  bool operator==(const CasterState&) const = default;
};

// An accepted cast whose spell has not left the hand yet.
struct PendingCast {
  std::int32_t caster = 0;
  std::int32_t target = 0;  // 0 none
  std::int32_t element = 0;
  std::int32_t level = 0;
  bool area = false;
  Vec3 position;  // aimed at
  std::int64_t releaseTick = 0;
};

class MagicSystem : public WorldMagic {
 public:
  explicit MagicSystem(World& world);
  ~MagicSystem() override;
  MagicSystem(const MagicSystem&) = delete;
  MagicSystem& operator=(const MagicSystem&) = delete;

  // The World's slots.
  void tick() override;
  void clearRoom() override;
  // A new game: nothing owned, held or shown; the generator and the id
  // counter at their start; the engine globals of the effect-script tables
  // set to their handles. The duration cache and the sheets stay.
  void reset() override;
  std::int32_t orbOf(std::int32_t id) const override;
  bool isDeadOrDying(std::int32_t id) const override;
  bool assignOrb(std::int32_t id, std::int32_t element) override;
  void grantOrb(std::int32_t element, std::int32_t minimumUses) override;
  std::int32_t spawnCharacter(const std::string& folder, Vec3 position) override;
  std::int32_t play3dFx(const std::string& kind, const std::vector<Vec3>& points, Vec3 target,
                        std::int32_t number) override;
  std::int32_t playTeleportEffect(Vec3 point) override;
  bool removeEffect(std::int32_t effectId) override;
  std::int32_t applyEffectOnChar(std::int32_t table, std::int32_t entry, std::int32_t id) override;
  std::int32_t setDoorParticleEffect(std::int32_t door, std::int32_t intensity, std::int32_t type,
                                     std::int32_t durationTicks) override;
  // The magic part of a saved game (magic_state.cpp). readState parses the
  // whole part first, so that a failing check leaves everything as it was.
  void writeState(std::vector<std::uint8_t>& out) const override;
  void readState(ByteView part, bool apply) override;
  // The highest light value of the effect scripts on the character, -1
  // when none shines.
  std::int32_t lightLevelFor(std::int32_t id) const override;
  // 1 + 0.08 × the highest light value of all effect scripts above 0.
  float sceneBrightness() const override;
  std::int64_t now() const override;
  std::span<const EffectInstance> effectInstances() const override { return effects; }
  std::span<const SpellCast> spellsInFlight() const override { return spells; }

  // The element's level 0 to 2 by its use count.
  std::int32_t levelFor(std::int32_t element) const;
  // Made with its defaults on the first call for the id.
  CasterState& casterState(std::int32_t id);
  // The element of a caster without orb: the last orb tuple of the
  // template of its name, else of the first template of its folder; -1.
  std::int32_t characterElement(const Character& character) const;
  // The character's position raised by height; (0, 0, 0) without one.
  // alive: it exists and is not removed.
  Vec3 pointAbove(std::int32_t id, float height, bool& alive) const;
  // Level, strength and wisdom from the character's typed words, the rest 0.
  CharacterStats casterStats(const Character& character) const;
  // The next draw of the generator, in [0, 1).
  double random();
  // random() for a site of the spells, appended to the draw log when one
  // is set.
  double draw(MagicDrawSite site);
  // The next effect, spell or sound id.
  std::int32_t newId();

  // Effects (magic_effects.cpp).
  std::int32_t playSpriteEffect(const SpriteEffectSpec& spec, Vec3 position, std::int32_t bound, bool hold,
                                const std::string& label);
  // Ticks the sprite effect runs; -1 without end (a missing sheet or
  // timeline, a timeline that never ends). Cached by sheet and timeline.
  std::int64_t effectDuration(const SpriteEffectSpec& spec);

  // Casting (magic_casting.cpp). castCommand serves the player's orb and
  // cast commands; cast is a character's own cast with its element, cost
  // and cooldown; scriptCast a script's, free and without cooldown (an
  // element outside 0 to 7 means the caster's own at level 0).
  void castCommand(const PlayerCommand& command) override;
  bool scriptCast(std::int32_t casterId, std::int32_t target, std::int32_t element, std::int32_t level) override;
  bool cast(std::int32_t casterId, bool area, std::int32_t target, Vec3 point);
  // The pending casts of an accepted cast, the caster's facing, cast
  // animation, hand effect and sound.
  void launch(std::int32_t casterId, std::int32_t target, std::int32_t element, std::int32_t level, bool area,
              Vec3 point);
  // A cast whose tick has come: an area spell at the caster or a spell on
  // its way; dropped when the caster has gone.
  void releasePendingCast(const PendingCast& cast);
  // A spell of the special fights with damage fixed at launch from the row.
  void launchCombatSpell(std::int32_t casterId, Vec3 from, Vec3 to, std::int32_t target,
                         std::int32_t row) override;
  // The element's spell record of the catalogue, or null.
  const SpellDef* spellOf(std::int32_t element) const;

  // Spells and what they do (magic_spells.cpp).
  void advanceSpells();
  void impact(const SpellCast& spell, Vec3 point);
  void hit(std::int32_t casterId, std::int32_t targetId, std::int32_t element, std::int32_t level, bool area);
  // The points healed.
  std::int32_t heal(std::int32_t healer, std::int32_t targetId, std::int32_t amount);
  void slow(std::int32_t targetId, std::int32_t level);
  // The radius of the element's area spell at the level: from its area
  // damage rows, 400 when they name none within 100 to 1500.
  float areaRadius(std::int32_t element, std::int32_t level) const;
  void areaSpell(std::int32_t casterId, std::int32_t element, std::int32_t level, Vec3 centre);
  // A character struck down by magic: kill sets its dead flag; any but a
  // party member plays its death animation and is removed after it.
  void defeat(std::int32_t id, bool kill);
  void runEnemyCasters();
  void advanceDying();

  bool enemyCasting = true;  // hostile casters act on their own
  std::set<std::int32_t> ownedElements;
  std::map<std::int32_t, std::int32_t> elementUses;  // by element
  std::map<std::int32_t, CasterState> casterStates;   // by character id
  std::vector<EffectInstance> effects;                // in creation order
  std::vector<SpellCast> spells;
  std::vector<PendingCast> pendingCasts;
  std::map<std::int32_t, std::int64_t> dying;          // id → tick it is removed
  std::map<std::int32_t, std::int64_t> slowed;         // id → tick its speed comes back
  std::map<std::int32_t, std::int64_t> enemyNextCast;  // id → tick of its next decision
  std::map<std::string, std::int64_t> durationCache;   // "sheet#timeline" → ticks
  std::unique_ptr<EffectSprites> effectSprites;        // made on first need
  std::uint32_t randomLow = kMagicRandomLow;
  std::uint32_t randomHigh = kMagicRandomHigh;
  std::int32_t nextEffect = 1;
  // When set, every draw of the spells is appended, in order.
  std::vector<MagicDraw>* drawLog = nullptr;

 private:
  // The tick's steps (magic_tick.cpp).
  void recoverMagic();
  void endSlows(std::int64_t t);
  void releaseDueCasts(std::int64_t t);
  void updateEffects(std::int64_t t);
  void removeEndedEffects(std::int64_t t);
  // An effect of the kind appended with a new id, started now.
  EffectInstance& addEffect(std::uint8_t kind, Vec3 position, std::string label);
  // A placement effect of kind 1 appended with a new id.
  std::int32_t addPlacement(EffectPlacement placement, Vec3 position, std::int64_t endTick, const std::string& label);
  // Healing, slowing or a hit, by the element.
  void strike(std::int32_t caster, std::int32_t target, std::int32_t element, std::int32_t level, bool area);
  // The animation of the slot for the character's set (its own slots, else
  // the general movement table), or null.
  const AnimationInfo* slotAnimation(const Character& character, std::int32_t slot);
  void playElementSound(const std::string& name, Vec3 position);
  // The light value of an effect script at the tick; -1 when none.
  std::int32_t scriptLight(const EffectInstance& effect, std::int64_t t) const;

  // characterElement's answers by character id, each with the name and
  // animation set it was found for; made anew for a new catalogue, emptied
  // with the room.
  struct ElementMemo {
    std::string name;
    const CharacterAnimationSet* set = nullptr;
    std::int32_t element = -1;
  };
  mutable std::unordered_map<std::int32_t, ElementMemo> elementMemo_;
  mutable const GameData* elementMemoCatalogue_ = nullptr;

  World* world_;
};

}  // namespace halvex::game
