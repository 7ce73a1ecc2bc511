/*
 * Builds a save taken in the middle of an arena fight against the hero. Four grunts take part: a
 * foe holding its shield up, a shooting archer, a dying fighter and a vanishing teleporter. The
 * session state holds the saved characters, their stat words, the arena script's data words, an
 * empty item block and a combat part. The combat part holds matching combatant records, an arrow
 * in flight and the teleporter's waypoints. Saved characters and combat records share the ids from
 * kitArenaFight. kitArenaFightSave serialises the state into a KitSave.
 */
#include "tests/kit/kit_arena_fight_save.h"

#include <array>
#include <string>
#include <vector>

#include "tests/kit/combat_part_writer.h"
#include "tests/kit/item_block_writer.h"
#include "tests/kit/kit_arena.h"

namespace kit {
namespace {

// Foe handles step by 65536 from 1000 << 16, so the four foes use 1000..1003 in the high half.
// That leaves the handle counter at 1004.
constexpr std::int32_t kFirstFoeHandle = 1000 * 65536;
constexpr std::int32_t kHeroHandle = 0x10000;

std::string gruntAnimation(const char* file) { return std::string("chars/") + kKitGruntFolder + "/" + file; }

// A hostile grunt with full hit points from the HP stat (index 6, value 12).
KitSavedCharacter savedFighter(std::int32_t id, std::int32_t handle, Point3 position, float facing) {
  KitSavedCharacter c;
  c.id = id;
  c.handle = handle;
  c.name = kKitGruntName;
  c.hostile = 1;
  c.model = gruntAnimation("sgrunt.chr");
  c.animation = "chars/anims/stand.anm";
  c.position = position;
  c.facing = facing;
  c.hitPoints = c.maxHitPoints = kKitGruntStats[6];
  return c;
}

// A living foe's record as its template makes it, fighting the hero.
KitCombatant foeRecord(std::int32_t id, std::int32_t type, std::int32_t style, const KitArenaFight& f) {
  KitCombatant c;
  c.id = id;
  c.templateIndex = type;
  c.kindLetter = 'f';
  c.style = style;
  c.engaged = 1;
  c.opponent = f.hero;
  c.handWeapon = kKitSword;
  c.hitPointMirror = kKitGruntStats[6];
  c.nextEvaluation = f.tick + 1;
  return c;
}

// Uses the same typed kind 3 offsets as the folder script's stat words.
void addStatWords(KitSessionState& s, std::int32_t id, const std::array<std::int32_t, 9>& stats) {
  const std::int32_t offsets[] = {4, 8, 12, 16, 20, 24, 28, 32, 44};
  for (std::size_t i = 0; i < stats.size(); ++i) s.typedWords.push_back({id, 3, offsets[i], stats[i]});
}

Bytes fightCombatPart(const KitArenaFight& f) {
  KitCombatPart part;
  part.seed = 0x2BAD5EED;
  KitCombatant hero;
  hero.id = f.hero;
  hero.hitPointMirror = 40;

  KitCombatant foe = foeRecord(f.foe, kKitArenaFoeType, kKitGruntStyle, f);
  foe.shield = kKitShield;
  // Each state length and saved status is the animation's last frame plus one. Deckung ends at
  // frame 3, so the length is 4. Schiessen gives 10, Umfallen 15 and Verschwinden 6.
  foe.state = 4;
  foe.stateStart = 298;
  foe.stateLength = 4;
  foe.blockUntil = f.blockUntil;
  foe.nextAttack = 320;

  KitCombatant archer = foeRecord(f.archer, kKitArcherType, 1, f);
  archer.handWeapon = -1;
  archer.rangedWeapon = kKitBow;
  archer.state = 2;
  archer.stateStart = 290;
  archer.stateLength = 10;
  // The missile record's 296 equals this state start 290 plus the hit delay 6.
  archer.hitDelay = 6;
  archer.hitDone = 1;
  archer.attackTarget = f.hero;
  archer.nextAttack = 330;

  KitCombatant dying = foeRecord(f.dying, kKitStyleTypes, 0, f);
  dying.hitPointMirror = 0;
  dying.state = 6;
  dying.stateStart = 295;
  dying.stateLength = 15;
  dying.hitsTaken = 3;

  KitCombatant teleporter = foeRecord(f.teleporter, kKitTeleporterType, 2, f);
  part.combatants = {hero, foe, archer, dying, teleporter};
  part.aims = restingAims(part.combatants);

  // The next free id follows the single missile with id 1.
  part.nextMissileId = 2;
  part.missiles = {
      {1, f.archer, f.hero, kKitBow, 1, 2, 30, 10, 5, 296, {112.0f, 70.0f, 76.2f}, {-34.49f, 0.0f, -5.95f}}};
  // The teleporter's current target (300, 0, −200) is also the last point of its path.
  part.waypoints = {{f.teleporter, 0, 7, 80, 292, {300.0f, 0.0f, -200.0f},
                     {{0.0f, 0.0f, 300.0f}, {-200.0f, 0.0f, -300.0f}, {300.0f, 0.0f, -200.0f}}, {}}};
  return combatPartBytes(part);
}

}  // namespace

const KitArenaFight& kitArenaFight() {
  static const KitArenaFight fight;
  return fight;
}

KitSessionState kitArenaFightState() {
  const KitArenaFight& f = kitArenaFight();
  const KitGame& game = kitGame();
  // Starts from the arena room's plain session and overrides what the fight changes.
  KitSessionState s = kitSessionState(kKitArenaRoom);
  s.tick = f.tick;
  s.characterCounter = 6;
  s.handleCounter = 1004;
  s.heroId = f.hero;
  s.party = {{static_cast<std::uint32_t>(f.hero), 1}};

  KitSavedCharacter hero;
  hero.id = f.hero;
  hero.handle = kHeroHandle;
  hero.name = game.hero.name;
  hero.party = 1;
  hero.model = game.hero.model;
  hero.defaultStatus = 30;
  hero.animation = "chars/vemur/atmen.anm";
  hero.status = 30;
  hero.time = 23.0f;
  // The hero stands 80 units on the −x side of the foe's spot and faces it at 90° while the foe
  // faces −90°.
  hero.position = {-330.0f, 0.0f, 0.0f};
  hero.facing = 90.0f;
  hero.hitPoints = 40;
  hero.maxHitPoints = 60;
  hero.magic = hero.maxMagic = 25;

  KitSavedCharacter foe = savedFighter(f.foe, kFirstFoeHandle, {-250.0f, 0.0f, 0.0f}, -90.0f);
  foe.animation = gruntAnimation("deckung.anm");
  foe.status = 4;
  foe.time = 2.0f;
  foe.restart = 1;
  foe.flag = 1;  // holds the last frame
  foe.shield = foe.maxShield = kKitShieldHits;
  foe.target = f.hero;

  KitSavedCharacter archer = savedFighter(f.archer, kFirstFoeHandle + 65536, {250.0f, 0.0f, 100.0f}, -99.8f);
  archer.animation = gruntAnimation("schiessen.anm");
  archer.status = 10;
  archer.time = 9.0f;
  archer.restart = 1;
  archer.target = f.hero;

  KitSavedCharacter dying = savedFighter(f.dying, kFirstFoeHandle + 2 * 65536, {-100.0f, 0.0f, -150.0f}, 0.0f);
  dying.animation = gruntAnimation("umfallen.anm");
  dying.status = 15;
  dying.time = 5.0f;
  dying.restart = 1;
  dying.flag = 1;
  dying.dead = 1;
  dying.hitPoints = 0;

  KitSavedCharacter teleporter =
      savedFighter(f.teleporter, kFirstFoeHandle + 3 * 65536, {100.0f, 0.0f, 250.0f}, 180.0f);
  teleporter.animation = gruntAnimation("verschwinden.anm");
  teleporter.status = 6;
  teleporter.time = 4.0f;
  teleporter.restart = 1;

  s.characters = {hero, foe, archer, dying, teleporter};
  addStatWords(s, f.hero, {3, 20, 20, 20, 10, 20, 40, 25, 5});
  // Each fighter's stats take its current hit points in place of HP, so the dying fighter's HP
  // word reads 0.
  for (const KitSavedCharacter* fighter : {&foe, &archer, &dying, &teleporter}) {
    std::array<std::int32_t, 9> stats = kKitGruntStats;
    stats[6] = fighter->hitPoints;
    addStatWords(s, fighter->id, stats);
  }

  // The arena script's data: entries, ticks, left; the reinforcement, its
  // caster and the guard word, none used; the foe's and the archer's ids;
  // the foe's, the archer's and the caster's spots, and the four words of
  // its text.
  s.scriptPresent = 1;
  // Positions follow arenaScriptText's data order: words 3 to 5 are reinforce, caster and guard,
  // and words 6 and 7 are the foe's and archer's ids. Each spot takes three words.
  s.dataWords = {1,
                 static_cast<std::int32_t>(f.tick),
                 0,
                 0,
                 0,
                 0,
                 foe.id,
                 archer.id,
                 kKitArenaFoeSpot.x,
                 kKitArenaFoeSpot.y,
                 kKitArenaFoeSpot.z,
                 kKitArenaArcherSpot.x,
                 kKitArenaArcherSpot.y,
                 kKitArenaArcherSpot.z,
                 kKitArenaCasterSpot.x,
                 kKitArenaCasterSpot.y,
                 kKitArenaCasterSpot.z,
                 1701607023,
                 110,
                 1852142177,
                 97};
  s.itemsPresent = 1;
  s.items = writeItemBlock(ItemBlock{});
  s.combat = fightCombatPart(f);
  return s;
}

KitSave kitArenaFightSave() {
  KitSave save;
  save.name = "Kampf in der Arena";
  save.room = kKitArenaRoom;
  save.tick = kitArenaFight().tick;
  // The session is stored in serialised form, so a change to the state above needs no other edit
  // here.
  save.session = sessionStateBytes(kitArenaFightState());
  return save;
}

}  // namespace kit
