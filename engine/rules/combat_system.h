#pragma once
// The World's combat: one Combatant per character, tick by tick through
// its states (ready, attack, shot, dodge, block, hit reaction, dying,
// dead), the actions that players and scripts ask for, the hit test of a
// blow at its hit frame, what a hit does (evasion, block, armour, damage,
// hit reaction, death) and the party's defeat. Every roll comes from its
// one generator, so a run with the same inputs repeats exactly.
//
// The World holds it as its CombatSink and its WorldCombat. Nothing here
// throws to its callers: missing characters, slots or animations make an
// operation do nothing; refusals are logged with "Kampf: ".
//
// The missiles fly in combat_missiles.cpp, the fighters decide in
// fighter_ai.cpp and teleport_ai.cpp. The staged fights: entrance
// sequences and the one revival in combat_entrance.cpp, the flying
// fighter's phases in combat_special_fight.cpp, the fire-demon watch in
// combat_fire_demons.cpp; the script functions in combat_script_calls.cpp
// and combat_script_rules.cpp.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/vec3.h"
#include "engine/gamedata/character_stats.h"
#include "engine/gamedata/game_data.h"
#include "engine/rules/combat_draws.h"
#include "engine/rules/combat_events.h"
#include "engine/rules/fighter_profile.h"
#include "engine/world/combat_sink.h"
#include "engine/world/combatant.h"
#include "engine/world/heading.h"
#include "engine/world/missile_kind.h"
#include "engine/world/nav_mesh.h"
#include "engine/world/world_combat.h"

namespace halvex::game {

class World;
struct Character;

inline constexpr std::uint32_t kCombatSeed = 5351397;
// The animation slot of a dodge.
inline constexpr std::int32_t kDodgeSlot = 13;
// A combatant flag: the figure stands frozen.
inline constexpr std::int32_t kFrozenFlag = 0x2000;
// The role of a figure that flees, and the class of the boss that sinks.
// (The script call that makes a figure flee takes the mode 11 too,
// kFleetingMode of combat_script_calls.cpp: a different number that
// happens to be the same.)
inline constexpr std::int32_t kFleetingRole = 11;
inline constexpr std::int32_t kSinkingBossClass = 16;
// The fire demons keep coming, one every kFireDemonInterval ticks, until
// kFireDemonWindow ticks have passed without foes.
inline constexpr std::int32_t kFireDemonInterval = 10;
inline constexpr std::int32_t kFireDemonWindow = 600;
// Ticks a script timer of the combat runs.
inline constexpr std::int64_t kScriptTimerSpan = 350;
// The typed kind of a character's combat words (last attack, was hit).
inline constexpr std::uint32_t kCombatWordKind = 4;

// What dealDamage and damage did.
struct HitResult {
  bool hit = false;
  std::int32_t damage = 0;  // hit points taken
  bool died = false;
};

// A figure's hit and death sounds: a base name and the number of numbered
// variants (0: the base name alone).
// One step of a built-in entrance sequence (combat_entrance.cpp).
struct EntranceStep {
  std::uint8_t kind = 0;
  std::int32_t argument = 0;
  Vec3 point;
};

struct CombatSoundSet {
  const char* figure;
  const char* hit;
  std::int32_t hitVariants;
  const char* death;
  std::int32_t deathVariants;
};

class CombatSystem : public CombatSink, public WorldCombat {
 public:
  // Sink slots.
  void attachWorld(World& world) override;
  std::string templateName(std::int32_t templateIndex) override;
  void registerCharacter(std::int32_t id, std::int32_t templateIndex) override;
  void setTarget(std::int32_t attacker, std::int32_t target, std::int32_t action) override;
  void command(std::int32_t actor, std::int32_t target, std::int32_t action, Vec3 point) override;
  void setShotAllowance(std::int32_t id, std::int32_t count) override;
  void notifyScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count) override;
  void enterRoom() override;
  void tick() override;
  bool handleScriptCall(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count,
                        std::int32_t& result) override;

  // What the World and its parts ask.
  char kindLetterOf(std::int32_t id) const override;
  std::int32_t countLivingFoes() const override;
  std::int32_t spawnEnemy(std::int32_t templateIndex, std::int32_t handleOffset, Vec3 position, float facing) override;
  Combatant* findCombatant(std::int32_t id) override;
  bool areHostile(std::int32_t a, std::int32_t b) const override;
  std::int32_t nearestEnemy(std::int32_t id, float maxDistance, float cone, bool engagedOnly) override;
  std::int32_t heal(std::int32_t id, std::int32_t amount) override;
  void runBossEntrance() override;
  std::int32_t entranceSubject() const override { return entranceSubjectId; }
  const ItemDef* handWeaponOf(std::int32_t id) const override;
  const ItemDef* shieldOf(std::int32_t id) const override;
  std::span<const Projectile> projectiles() const override { return missiles; }
  const GameData* catalogue() const override { return gameData; }
  bool wholePartyDead() const override { return partyDead; }
  // The combat part of a saved game (combat_state.cpp): the generator, the
  // records, the special fight, the aim points, the missiles and the
  // teleport waypoints. readState throws on any fault before it changes
  // anything; with apply it builds the new state whole and then takes it.
  void writeState(std::vector<std::uint8_t>& out) const override;
  void readState(ByteView part, bool apply) override;
  // After a load without a combat part: the records made anew from the
  // World's characters, their loaded hit points kept.
  void rebuildCombatants() override;
  std::int64_t scriptTimerLeft() const override;

  const Combatant* findCombatant(std::int32_t id) const;
  Character* characterOf(std::int32_t id) const;
  // dealDamage with code 0 and a hit reaction, for effects and scripted
  // fights; nothing without a record and a character.
  HitResult damage(std::int32_t targetId, std::int32_t attackerId, std::int32_t amount);
  // 1 party side, 2 foe side, else 0.
  std::int32_t sideOf(std::int32_t id) const;
  CharacterStats statsOf(std::int32_t id) const;
  // Below 0 counts as 0; sets the character's hit points, its stat word
  // and the record's mirror.
  void setHitPoints(Character& character, std::int32_t value);
  void equipItem(std::int32_t id, std::int32_t item);
  void unequipItem(std::int32_t id, std::int32_t item);
  // The item number that the folder's figure script equips (its first
  // fn_84 with a second argument of 0 or more), -1 for none; computed once
  // per folder.
  std::int32_t figureWeapon(const CharacterFolder& folder);
  // The next value of the generator, in [0, 1), drawn at the site.
  double nextRandom(DrawSite site);

  // Geometry.
  float attackReach(std::int32_t id) const;
  float radiusOf(const Combatant* combatant) const;
  float heightOf(std::int32_t id) const;
  bool heightsOverlap(const Character& a, const Character& b) const;
  // Slot n of the folder's movement slots when it has an animation file;
  // null otherwise and, for slots of the general table, for figures with
  // attacks of their own.
  const AnimSlot* animSlot(const Combatant& combatant, std::int32_t n) const;
  bool inReachAndArc(const Combatant& attacker, const Character& a, const Character& t, float reach, float from,
                     float to) const;

  // Actions and hits.
  bool startAttack(Combatant& combatant, Character& character, std::int32_t code, std::int32_t targetId, bool aim,
                   Vec3 point);
  bool startShot(Combatant& combatant, Character& character, std::int32_t targetId);
  void startDodge(Combatant& combatant, Character& character, std::int32_t slot);
  void raiseShield(Combatant& combatant, Character& character, std::int32_t ticks);
  void resolveAttackHits(Combatant& combatant, Character& character);
  void applyHit(Combatant& target, Character& character, std::int32_t attackerId, Vec3 attackerPosition,
                std::int32_t damage, std::int32_t code, bool reaction, bool armour);
  HitResult dealDamage(Combatant& target, Character& character, std::int32_t attackerId, std::int32_t damage,
                       std::int32_t code, bool reaction);
  void die(Combatant& combatant, Character& character);

  // Missiles: the shot's launch at its hit frame, their flight each tick,
  // the figure a missile hits (0 none) and what the hit does.
  void launchProjectile(Combatant& combatant, Character& character);
  void tickProjectiles();
  std::int32_t findProjectileHit(const Projectile& missile, const MissileKind& kind, Vec3 previous) const;
  void projectileHit(const Projectile& missile, const MissileKind& kind, std::int32_t id);

  // The fighter AI: the selected hero's waiting action, one decision of
  // every other fighter, walking up to a target, a teleporting figure's
  // step, and whether a missile or spell of the party flies at the
  // character.
  void heroStep(Combatant& combatant, Character& character);
  void evaluateFighter(Combatant& combatant, Character& character);
  void approach(Combatant& combatant, Character& character, std::int32_t target, float standOff);
  void teleportAi(Combatant& combatant, Character& character);
  bool threatIncoming(const Character& character) const;

  // Entrance sequences: the built-in tables started by scripts and by the
  // one revival; while a figure runs one it takes no damage.
  void startEntrance(Combatant& combatant, Character& character, const EntranceStep* table);
  void startGuardSequence(Combatant& combatant, Character& character);
  void startFleetingSequence(Combatant& combatant, Character& character);
  // The class-19 figure's first death: it gets up with 1 hit point.
  bool reviveOnce(Combatant& combatant, Character& character);
  // 16 or 19 for the entrance figures' template classes, else 0.
  std::int32_t isEntranceClass(const Combatant& combatant) const;
  void clearEntrance();

  // The special fight of the flying fighter.
  void specialFightTick();
  void armSpecialFight(Character& character);
  void startSpecialFight(std::int32_t id);
  bool isSpecialFighterShielded(std::int32_t id) const;
  void fireDemonTick();
  void removeDeadFleeting();

  // What the script functions do to a figure.
  void applyFightFlags(Combatant& combatant, Character& character, std::int32_t flags, bool on);
  void resumeAggression(Combatant& combatant, Character& character);
  // False when the figure gives no answer (the call is not handled).
  bool queryEntranceStage(const Combatant& combatant, const Character& character, std::int32_t& stage) const;
  bool setWaypoints(Combatant& combatant, std::int32_t type, std::int32_t n);
  void levelUp(Combatant& combatant, Character& character, std::int32_t level);

  // Sound cues.
  void playSwingSound(const Combatant& combatant, const Character& character);
  void playHitSound(const Combatant& combatant, const Character& character);
  void playBlockSound(const Character& character);
  void playDeathSound(const Combatant& combatant, const Character& character);
  void playSoundAt(const std::string& name, const Character& character);
  const CombatSoundSet* combatSoundSetOf(const Combatant& combatant) const;

  std::function<void(std::int32_t)> memberDiedHandler;  // a party member died
  std::function<void()> partyDeadHandler;               // once, the whole party is dead
  World* world = nullptr;
  const GameData* gameData = nullptr;
  std::map<std::int32_t, Combatant> combatants;       // by character id
  std::map<std::string, std::int32_t> figureWeapons;  // by folder name
  std::vector<Projectile> missiles;                   // in flight
  std::int32_t nextProjectileId = 1;
  std::uint32_t seed = kCombatSeed;
  bool partyDead = false;
  std::int32_t entranceSubjectId = 0;  // the figure of a running boss entrance
  const EntranceStep* entranceStep = nullptr;  // its current step
  std::int64_t entranceStepStart = -1;         // tick the step began, -1 not yet
  std::int32_t entranceStage = 0;              // the stage the sequence set last
  // The special fight: its fighter (0 none), phase, moves and volleys, the
  // fighter's hitsTaken at the last check, and the figure it summons.
  std::int32_t specialFighter = 0;
  std::int32_t specialPhase = 0;
  std::int32_t specialCountdown = 0;
  std::int32_t specialMoves = 0;
  std::int32_t volleyLeft = 0;
  std::int32_t volleyShots = 0;
  std::int32_t specialHitsSeen = 0;
  std::int64_t specialPhaseStart = 0;
  std::int64_t summonDue = 0;  // 0 none
  Vec3 summonPoint;
  bool summonStrong = false;
  bool specialHitGuard = false;
  std::int32_t fireDemonWindow = 0;
  std::int32_t fireDemonCountdown = 0;  // from kFireDemonInterval
  std::int64_t scriptTimerEnd = 0;
  CombatEvents events;  // since attachWorld; not saved
  NavPath ringPath;     // the ring search's path, its storage kept from search to search
  // When set, every draw of the generator is appended, in order.
  std::vector<CombatDraw>* drawLog = nullptr;

 private:
  std::int64_t now() const;
  void initStats(Combatant& combatant, Character& character);
  void syncHitPoints(Combatant& combatant, Character& character);
  void stepLiving(Combatant& combatant, Character& character, std::int64_t now);
  void takeReportedEquipment(Combatant& combatant, Character& character);
  void endTimedState(Combatant& combatant, Character& character, std::int64_t now);
  void keepSpacing(const Combatant& combatant, Character& character);
  std::int32_t commandTarget(std::int32_t actor, std::int32_t target, std::int32_t action);
  void selectLivingMember(std::int32_t deadId);
  // The folder of the character's animation set, else the template's
  // folder when the catalogue has it, else null.
  const CharacterFolder* folderFor(const Character* character, std::int32_t templateIndex) const;
  // Starts the animation as the state, with its length at least 1 tick.
  std::int32_t startAnimation(Combatant& combatant, Character& character, const std::string& animation,
                              std::int32_t length, std::uint8_t state, bool holdLastFrame);
  std::int32_t resolveScriptCharacter(const std::int32_t* arguments, std::uint32_t count, Combatant*& combatant,
                                      Character*& character);
  bool figureCallWithRefusal(std::uint32_t function, const std::int32_t* arguments, std::uint32_t count);

  // The strike code of a command's action against the target (0 none).
  std::int32_t actionCode(const Character& character, std::int32_t action, const Character* target, Vec3 point);
  void playTeleportSlot(const Combatant& combatant, Character& character, std::int32_t slot);
  bool teleportStepDone(const Combatant& combatant, const Character& character) const;
  TeleportParameters teleportParametersOf(const Combatant& combatant) const;
  void walkToRing(Character& character, const Character& target, float reachDistance, Vec3 destination);
  // The record's template, or null; its class and type words, -1 without
  // a template.
  const CharacterTemplate* templateOfRecord(const Combatant& combatant) const;
  std::int32_t templateClassOf(const Combatant& combatant) const;
  std::int32_t templateTypeOf(const Combatant& combatant) const;
  // The animation of the figure's slot as a one-shot in the state; false
  // when the slot or its animation is missing.
  bool playSlot(Combatant& combatant, Character& character, std::int32_t slot, std::uint8_t state);
  void beginSequence(Combatant& combatant, const Character& character, const EntranceStep* table,
                     std::int32_t stage);
  void specialFightPhase(Combatant& combatant, Character& character, const Character& hero, std::int64_t tickNow);
  void resumeSpecialFight();
  void startVolley(Combatant& combatant, Character& character, std::int32_t volleys);
  void specialFighterFire(const Character& fighter, const Character& hero, std::int32_t side, bool aimed);
  void chooseSummonPoint(const Character& hero, std::int64_t tickNow);
  void clearSpecialFight();

  void logDraw(DrawSite site, double value);
};

inline double CombatSystem::nextRandom(DrawSite site) {
  seed = seed * 1664525u + 1013904223u;
  const double value = static_cast<double>(seed >> 8) * (1.0 / 16777216.0);
  if (drawLog != nullptr) [[unlikely]] {
    logDraw(site, value);
  }
  return value;
}

// Whether the name begins with f or F: a foe's name.
bool beginsWithF(const std::string& name);

// The sound variant: name + (seed mod n) + 1 for n above 0, else name.
std::string soundVariant(const std::string& name, std::int32_t n, std::int64_t seed);

}  // namespace halvex::game
