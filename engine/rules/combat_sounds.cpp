// The combat's sound cues: swings, hits, blocks and deaths, each at the
// fighter's position, with numbered variants chosen by the tick and the id.

#include <cstring>

#include "engine/rules/combat_system.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// Sound cue names are built from fixed bases, with a numbered suffix that soundVariant picks from
// a seed. The seed is the current tick, or the tick plus a sixteenth of the figure's id.
// Per-figure hit and death cues come from kSoundSets, matched against the combatant's folder name.
// Every cue goes through playSoundAt at the character's position.
constexpr std::size_t kShortFigureName = 3;  // such names match every folder they begin

// Each row holds the folder name, the hit base, the hit variant count, the death base and the
// death variant count; a count of 0 plays the base name with no suffix. The first matching row
// wins, so a short name such as "sg" covers every folder starting with it.
constexpr CombatSoundSet kSoundSets[] = {
    {"vemur", "vemuhit", 5, "vmruh", 3},      {"kestrop", "kesthit", 4, "kestuh", 3},
    {"ismera", "ismhit", 4, "ismdie", 0},     {"mub", "mubhit", 4, "mubdies", 0},
    {"nerilune", "nerhit", 4, "humandie", 0}, {"ravund", "ravhit", 3, "humandie", 0},
    {"pirev", "pirhit", 4, "humandie", 0},    {"sg", "sgrdhit", 3, "sgrddie", 2},
    {"slieuten", "sgrdhit", 3, "sgrddie", 2}, {"scaptain", "sgrdhit", 3, "sgrddie", 2},
    {"sarcher", "sgrdhit", 3, "sgrddie", 2},  {"imp", "imphit", 3, "impdie", 2},
    {"wingimp", "imphit", 3, "impdie", 2},    {"yelimp", "imphit", 3, "impdie", 2},
    {"golem", "golhit", 5, "goldead", 0},     {"liz", "lizhit", 2, "lizdie", 2},
    {"litl_liz", "lizhit", 2, "lizdie", 2},   {"skel", "skelhit", 3, "skeldie", 3},
    {"fastmonk", "monkhit", 3, "monkdie", 2}, {"medmonk", "monkhit", 3, "monkdie", 2},
    {"mystmonk", "monkhit", 3, "monkdie", 2}, {"ogre", "ogrehit", 3, "ogredie", 0},
    {"orc", "orchit", 3, "orcdie", 0},        {"cyclops", "cychit", 0, "cycdie", 0},
    {"flayer", "flayhit", 3, "flaydie", 2},   {"aflayer", "flayhit", 3, "flaydie", 2},
    {"eflayer", "flayhit", 3, "flaydie", 2},  {"iflayer", "flayhit", 3, "flaydie", 2},
    {"lflayer", "flayhit", 3, "flaydie", 2},  {"iwarrior", "iwarhit", 3, "iwardie", 2},
    {"plguemen", "plaghit", 3, "plagdie", 2}, {"rend", "rendhit", 3, "renddie", 0},
    {"viking", "vikhit", 1, "vikded", 0},     {"gbee", "beehit", 0, "beedie", 0},
    {"behold", "behold", 3, "beholdie", 0},   {"apocalyp", "apoclgh", 0, "apocdie", 0},
};

// The tick plus a sixteenth of the id: two figures hit in the same tick
// sound different once their ids lie 16 apart.
std::int64_t idSeed(std::int64_t now, std::int32_t id) { return now + id / 16; }

}  // namespace

// For n of 1 or more the suffix is always between 1 and n, even for a negative seed. A seed of
// 1000 with n 3 gives "2"; a seed of -7 gives (-1+3)%3 = 2, so "3".
std::string soundVariant(const std::string& name, std::int32_t n, std::int64_t seed) {
  if (n <= 0) return name;
  const std::int64_t variant = (seed % n + n) % n;
  return name + std::to_string(variant + 1);
}

const CombatSoundSet* CombatSystem::combatSoundSetOf(const Combatant& combatant) const {
  if (combatant.folder == nullptr) return nullptr;
  const std::string& folder = combatant.folder->name;
  for (const CombatSoundSet& set : kSoundSets) {
    const std::size_t length = std::strlen(set.figure);
    // A folder matches a row by exact name, or by prefix when the row's name is three characters
    // or fewer.
    if (folder == set.figure || (length <= kShortFigureName && folder.compare(0, length, set.figure) == 0)) return &set;
  }
  return nullptr;
}

void CombatSystem::playSoundAt(const std::string& name, const Character& character) {
  if (world == nullptr) return;
  const Vec3 position = character.position;
  world->audioSink().playCue(name, true, &position);
}

void CombatSystem::playSwingSound(const Combatant& /*combatant*/, const Character& character) {
  // A character with no hand weapon makes the plain whoosh.
  if (handWeaponOf(character.id) == nullptr) {
    playSoundAt("pwoosh1", character);
    return;
  }
  playSoundAt(soundVariant("swrdatt", 3, idSeed(now(), character.id)), character);
}

void CombatSystem::playHitSound(const Combatant& combatant, const Character& character) {
  const std::int64_t s = idSeed(now(), character.id);
  playSoundAt(soundVariant("swrdhit", 3, s), character);
  const CombatSoundSet* set = combatSoundSetOf(combatant);
  // The sword cue uses seed s and the flesh cue uses s/3. With s = 1000 and 3 variants, the sword
  // cue is swrdhit2 and the flesh cue is seeded with 333.
  playSoundAt(set == nullptr ? std::string("hitflesh") : soundVariant(set->hit, set->hitVariants, s / 3), character);
}

void CombatSystem::playBlockSound(const Character& character) {
  playSoundAt(soundVariant("swrdblk", 4, now()), character);
}

void CombatSystem::playDeathSound(const Combatant& combatant, const Character& character) {
  const CombatSoundSet* set = combatSoundSetOf(combatant);
  // A figure with no matching set, or whose set has an empty death name, uses the human death cue.
  if (set == nullptr || set->death[0] == '\0') {
    playSoundAt("humandie", character);
    return;
  }
  playSoundAt(soundVariant(set->death, set->deathVariants, now()), character);
}

}  // namespace halvex::game
