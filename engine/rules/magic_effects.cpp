// Effect instances: sprite animations of the effect sheets, particle
// placements, effect scripts on characters, and their removal.

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/gamedata/fx_script_defs.h"
#include "engine/render/timeline_measure.h"
#include "engine/rules/magic_system.h"
#include "engine/core/tick_sum.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// A sprite without a timeline lasts its frame count (at least 1) times this, so a 2-frame cycle
// lasts 6 ticks.
constexpr std::int64_t kFrameCycleTicks = 3;       // ticks a frame of a plain cycle shows
// Used when the script's number is below 1, so play3dFx("BOLT", …, 0) emits for 40 ticks.
constexpr std::int64_t kDefaultEmission = 40;      // of the kinds below, when the script's number is below 1

// Teleport flash: a plain cycle of the explosion sheet, high above the point.
constexpr float kTeleportFlashHeight = 120.0f;
// These factors and offsets spread the placements' seeds, so particle layouts differ from one
// effect or door to the next.
constexpr std::uint32_t kTeleportSeedFactor = 40503;
constexpr std::uint32_t kFxSeedFactor = 0x9E3779B1;
constexpr std::uint32_t kDoorSeedFactor = 131;
constexpr std::uint32_t kDoorSeedOffset = 7;

// Kinds that emit for the script's number of ticks; every other kind
// emits until it is removed.
bool emitsForItsNumber(const std::string& kind) {
  // Matched by exact, case-sensitive string compare; a kind not listed here gets duration −1 in
  // play3dFx.
  static constexpr const char* kTimed[] = {"SJET",  "FHOLE",     "FIREHOLE", "FIREHOLEUP",
                                           "SPARK", "FIRESPARK", "ROCKFALL", "BOLT"};
  return std::any_of(std::begin(kTimed), std::end(kTimed), [&](const char* timed) { return kind == timed; });
}

// The flash has no timeline set here, so effectDuration takes the timeline from the spec's
// default.
SpriteEffectSpec teleportFlash() {
  SpriteEffectSpec spec;
  spec.sheet = "xplode";
  spec.firstFrame = 13;
  spec.frameCount = 2;
  spec.drawMode = 1;
  spec.scale = 12.0f;
  return spec;
}

}  // namespace

// Returns the effect's length in ticks, or −1 when the sheet or timeline can't be found or
// measured.
std::int64_t MagicSystem::effectDuration(const SpriteEffectSpec& spec) {
  if (spec.timeline < 0) return std::max<std::int64_t>(spec.frameCount, 1) * kFrameCycleTicks;
  // Sheet and timeline together form the cache key, so one sheet's timelines are measured apart
  // from each other.
  const std::string key = spec.sheet + "#" + std::to_string(spec.timeline);
  if (const auto cached = durationCache.find(key); cached != durationCache.end()) return cached->second;
  // The sprite sheets load only when the first timeline is measured, from the world's data root.
  if (effectSprites == nullptr) effectSprites = std::make_unique<EffectSprites>(world_->dataRoot);
  std::int64_t duration = -1;
  if (const EffectSheet* sheet = effectSprites->sheet(spec.sheet)) {
    const auto& timelines = sheet->index().timelines;
    // A timeline past the sheet's list leaves duration at −1.
    if (static_cast<std::size_t>(spec.timeline) < timelines.size()) {
      const std::int64_t steps =
          timelineLength(timelines[static_cast<std::size_t>(spec.timeline)], sheet->imageCount());
      // Rounds a part tick up to a whole one, so any length that is not a multiple of
      // kTimelineStepsPerTick gains one tick.
      if (steps >= 0) duration = steps / kTimelineStepsPerTick + (steps % kTimelineStepsPerTick != 0 ? 1 : 0);
    }
  }
  // Failures (−1) are cached too, so a missing sheet is looked up only once per key.
  durationCache.emplace(key, duration);
  return duration;
}

// Appends an effect stamped with a fresh id and the current tick; each caller fills in the rest
// before adding another effect.
EffectInstance& MagicSystem::addEffect(std::uint8_t kind, Vec3 position, std::string label) {
  EffectInstance& effect = effects.emplace_back();
  effect.id = newId();
  effect.kind = kind;
  effect.position = position;
  effect.startTick = now();
  effect.label = std::move(label);
  return effect;
}

// Returns the new effect's id; bound is the character the sprite follows, or 0 for none.
std::int32_t MagicSystem::playSpriteEffect(const SpriteEffectSpec& spec, Vec3 position, std::int32_t bound,
                                           bool hold, const std::string& label) {
  const std::int64_t duration = effectDuration(spec);
  EffectInstance& effect = addEffect(kEffectSprite, position, label);
  effect.sprite = spec;
  effect.boundCharacter = bound;
  effect.hold = hold;
  // −1 means no end tick: held sprites and sprites of unknown length last until removed, and any
  // other lasts at least one tick, so duration 6 at tick 100 ends at 106.
  effect.endTick = hold || duration < 0 ? -1 : tickSum(effect.startTick, std::max<std::int64_t>(duration, 1));
  return effect.id;
}

std::int32_t MagicSystem::addPlacement(EffectPlacement placement, Vec3 position, std::int64_t endTick,
                                       const std::string& label) {
  EffectInstance& effect = addEffect(kEffectPlacement, position, label);
  effect.placement = std::move(placement);
  effect.endTick = endTick;
  return effect.id;
}

// Returns 0 when the table is out of range or has no such entry; a missing character still gets
// the effect, placed at the origin.
std::int32_t MagicSystem::applyEffectOnChar(std::int32_t table, std::int32_t entry, std::int32_t id) {
  if (table < 0 || table >= kFxTableHandles) return 0;
  const auto fxTable = static_cast<std::uint8_t>(table);
  const FxScript* script = fxScriptDefsFor(world_->dataRoot).entry(fxTable, entry);
  if (script == nullptr) return 0;
  const std::int64_t length = fxScriptLength(*script);
  // std::as_const selects findCharacter's const overload for this read-only look-up.
  const Character* character = std::as_const(*world_).findCharacter(id);
  EffectInstance& effect = addEffect(kEffectScript, character != nullptr ? character->position : Vec3{},
                                     fxTableName(fxTable) + " " + std::to_string(entry));
  effect.fxTable = fxTable;
  effect.fxEntry = entry;
  effect.boundCharacter = id;
  // Even a script of length 0 keeps its effect for one tick.
  effect.endTick = tickSum(effect.startTick, std::max<std::int64_t>(length, 1));
  logLine("Takt %lld: Effektskript %s (%lld Takte)", static_cast<long long>(now()), effect.label.c_str(),
          static_cast<long long>(length));
  return effect.id;
}

// The points are copied into the placement; its position is the first point, or the origin when
// there are none.
std::int32_t MagicSystem::play3dFx(const std::string& kind, const std::vector<Vec3>& points, Vec3 target,
                                   std::int32_t number) {
  EffectPlacement placement;
  placement.kind = kind;
  placement.points = points;
  placement.target = target;
  placement.count = number;
  // The seed comes from the effect counter before addPlacement takes a new id.
  placement.seed = static_cast<std::uint32_t>(nextEffect) * kFxSeedFactor;
  placement.duration = -1;
  // Timed kinds emit for number ticks (40 when below 1); every other kind has duration −1 and no
  // end tick.
  if (emitsForItsNumber(kind)) placement.duration = number < 1 ? kDefaultEmission : number;
  const std::int64_t duration = placement.duration;
  // The end adds the kind's base ticks to the emission time, so "BOLT" with number 0 at tick 500
  // ends at 500 + base + 40.
  const std::int64_t endTick = duration < 0 ? -1 : tickSum(tickSum(now(), effectBaseTicks(kind)), duration);
  const std::int32_t id =
      addPlacement(std::move(placement), points.empty() ? Vec3{} : points.front(), endTick, "play_3d_fx " + kind);
  if (kind != kSparkJetEffect) {  // the spark jet plays without a log line
    logLine("Takt %lld: play_3d_fx %s, %d Lagen, Zahl %d", static_cast<long long>(now()),
            krv::latin1ToUtf8(kind).c_str(), static_cast<int>(points.size()), number);
  }
  return id;
}

// Makes two effects, the timed flash and an endless "TELE" placement, and returns only the
// placement's id, so removeEffect on it leaves the flash to run out.
std::int32_t MagicSystem::playTeleportEffect(Vec3 point) {
  playSpriteEffect(teleportFlash(), point + Vec3{0.0f, kTeleportFlashHeight, 0.0f}, 0, false, "Teleport Blitz");
  EffectPlacement placement;
  placement.kind = "TELE";
  placement.points = {point};
  placement.seed = static_cast<std::uint32_t>(nextEffect) * kTeleportSeedFactor;
  return addPlacement(std::move(placement), point, -1, "play_tele_effect_at_pos");
}

// Returns 0 without a room or a matching exit; the type travels in the placement's count and
// intensity in its own field.
std::int32_t MagicSystem::setDoorParticleEffect(std::int32_t door, std::int32_t intensity, std::int32_t type,
                                                std::int32_t durationTicks) {
  const RoomExit* exit = world_->room != nullptr ? world_->room->findExit(door) : nullptr;
  if (exit == nullptr) return 0;
  EffectPlacement placement;
  placement.kind = "DOOR";
  placement.points = {exit->centre};
  placement.count = type;
  placement.intensity = intensity;
  // The seed depends only on the door, so door 3 always gets 3 × 131 + 7 = 400.
  placement.seed = static_cast<std::uint32_t>(door) * kDoorSeedFactor + kDoorSeedOffset;
  placement.duration = durationTicks > 0 ? durationTicks : -1;
  // A duration of 0 or less gives no end tick and duration −1, so the door emits until removed.
  const std::int64_t endTick =
      durationTicks <= 0 ? -1 : tickSum(tickSum(now(), durationTicks), effectBaseTicks(placement.kind));
  return addPlacement(std::move(placement), exit->centre, endTick, "set_door_particle_effect");
}

// Returns false for an unknown id; otherwise it shortens the effect's end rather than erasing it
// from the list.
bool MagicSystem::removeEffect(std::int32_t effectId) {
  const auto found =
      std::find_if(effects.begin(), effects.end(), [&](const EffectInstance& effect) { return effect.id == effectId; });
  if (found == effects.end()) return false;
  const std::int64_t t = now();
  if (found->kind == kEffectPlacement) {
    // A placement's emission is cut to its age so far (never below 0) and its end moves to now
    // plus the kind's base ticks, so already emitted particles get those ticks to finish.
    found->placement.duration = std::max<std::int64_t>(tickDifference(t, found->startTick), 0);
    found->endTick = tickSum(t, effectBaseTicks(found->placement.kind));
  } else {
    // Sprites and scripts end at the current tick.
    found->endTick = t;
  }
  return true;
}

}  // namespace halvex::game
