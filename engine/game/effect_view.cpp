/*
 * Builds each frame's effects layer. draw first brightens the frame by the magic's scene
 * brightness and empties the sprite and line lists. It then adds each effect instance, as a sprite
 * effect or as particles at its age, followed by spells and missile trails, and passes both lists
 * to drawRoomSprites. Missile models load once through a cache keyed by data path.
 * addMissileModels uses them to place models, and addSpells uses the same lookup to decide whether
 * a spell needs a flight sprite instead. Ages are the magic clock minus each record's start tick.
 */
#include "engine/game/effect_view.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/angles.h"
#include "engine/game/effect_particles.h"
#include "engine/render/brighten_frame.h"
#include "engine/render/room_sprites.h"
#include "engine/render/timeline_measure.h"
#include "engine/rules/magic_system.h"
#include "engine/world/missile_kind.h"

namespace halvex::game {
namespace {

constexpr std::int32_t kBrightestFigure = 3;
// The cap for timeline steps.
constexpr std::int64_t kMostSteps = std::numeric_limits<std::int64_t>::max();
constexpr float kTrailMinimumSpeed = 0.001f;

// Ticks between two records' ticks; ticks from a save may lie anywhere.
std::int64_t ageAt(std::int64_t now, std::int64_t start) {
  // Unsigned subtraction wraps instead of overflowing; a start after now gives a negative age.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(start));
}

// (a × age + b × e) mod m with the sign of the sum, the products wrapping
// instead of overflowing for ages from a save.
std::int64_t jitter(std::uint64_t a, std::int64_t age, std::uint64_t b, std::int64_t e, std::int64_t m) {
  // Example: a = 7, age 2, b = 13, e = 1 gives 27 mod 9 = 0.
  const auto sum = static_cast<std::int64_t>(a * static_cast<std::uint64_t>(age) + b * static_cast<std::uint64_t>(e));
  return sum % m;
}

// Degrees from +z toward +x, passed as the instance's yaw.
float headingOf(float x, float z) { return degreesOf(std::atan2(x, z)); }

void glow(std::vector<GlowLine>& lines, Vec3 from, Vec3 to, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  lines.push_back(GlowLine{from.x, from.y, from.z, to.x, to.y, to.z, r, g, b, 1.0f});
}

// The catalogue of a World with a combat system, or null.
const GameData* missileCatalogue(const World& world) {
  const WorldCombat* combat = world.combatSystem();
  return combat == nullptr ? nullptr : combat->catalogue();
}

}  // namespace

// dataRoot_ is declared before effectSprites_, so it already holds the moved root when the sprites
// are built from it.
EffectView::EffectView(DataRoot dataRoot) : dataRoot_(std::move(dataRoot)), effectSprites_(dataRoot_) {}

bool EffectView::drawsAsLight(const World& world, const Character& character) const {
  return world.magic().lightLevelFor(character.id) > kBrightestFigure;
}

const Model* EffectView::projectileModel(const std::string& path) {
  const CachedModel* cached = missileModels_.find(dataRoot_, path);
  return cached != nullptr ? &cached->model : nullptr;
}

void EffectView::addMissileModels(World& world, std::vector<ModelInstance>& instances) {
  const auto add = [&](const Model& model, Vec3 position, float yaw) {
    ModelInstance& instance = instances.emplace_back();
    instance.model = &model;
    // Missiles draw in their model's rest pose, without a shadow.
    restNodeMatrices(model, instance.nodeMatrices, poseWorkspace_);
    instance.position = position;
    instance.yaw = yaw;
    instance.castsShadow = false;
  };
  for (const SpellCast& spell : world.magic().spellsInFlight()) {
    if (spell.model.empty() || spell.lightning) continue;
    if (const Model* model = projectileModel(spell.model)) {
      add(*model, spell.from, headingOf(spell.to.x - spell.from.x, spell.to.z - spell.from.z));
    }
  }
  const GameData* catalogue = missileCatalogue(world);
  if (catalogue == nullptr) return;
  for (const Projectile& missile : world.combatSystem()->projectiles()) {
    const ItemDef* item = catalogue->item(missile.itemId);
    // Only throwing weapons with a model path become models; other missiles get trails in
    // addTrails.
    if (item == nullptr || item->category != kThrowingWeaponCategory || item->modelPath.empty()) continue;
    if (const Model* model = projectileModel(item->modelPath)) {
      add(*model, missile.position, headingOf(missile.velocity.x, missile.velocity.z));
    }
  }
}

void EffectView::addSpriteEffect(const SpriteEffectSpec& spec, std::int64_t age, Vec3 position) {
  const EffectSheet* sheet = effectSprites_.sheet(spec.sheet);
  if (sheet == nullptr) return;
  std::int32_t frame = 0;
  // Without a timeline, frames loop from firstFrame at one per tick.
  if (spec.timeline < 0) {
    const std::int64_t count = spec.frameCount > 1 ? spec.frameCount : 1;
    frame = static_cast<std::int32_t>(age % count + spec.firstFrame);
  } else {
    const auto& timelines = sheet->index().timelines;
    if (static_cast<std::size_t>(spec.timeline) >= timelines.size()) return;
    // Three timeline steps a tick, held within the range for ages from a
    // save; a negative age shows the first step.
    std::int64_t steps = 0;
    // The age is tested against the cap before multiplying: age 10 gives 30 steps.
    if (age > 0) steps = age > kMostSteps / kTimelineStepsPerTick ? kMostSteps : age * kTimelineStepsPerTick;
    frame = timelineFrameAt(timelines[static_cast<std::size_t>(spec.timeline)], sheet->imageCount(), steps);
  }
  BillboardSprite sprite;
  sprite.sheet = sheet;
  sprite.frame = frame;
  sprite.x = position.x;
  sprite.y = position.y;
  sprite.z = position.z;
  sprite.size = spec.scale;
  sprite.mode = spec.drawMode;
  sprite.alphaEntry = spec.alphaMap;
  sprite.alpha = 1.0f;
  sprites_.push_back(sprite);
}

void EffectView::addSpells(World& world) {
  const WorldMagic& magic = world.magic();
  const std::int64_t now = magic.now();
  for (const SpellCast& spell : magic.spellsInFlight()) {
    const std::int64_t age = ageAt(now, spell.startTick);
    if (spell.lightning) {
      const Character* caster = std::as_const(world).findCharacter(spell.caster);
      // Without the caster, this lightning draws nothing.
      if (caster == nullptr) continue;
      const Vec3 start = caster->position + Vec3{0.0f, kHandHeight, 0.0f};
      const Vec3 up{0.0f, 3.0f, 0.0f};
      Vec3 previous = start;
      // There are four segments; the last ends exactly on the target.
      for (std::int64_t e = 1; e <= 4; ++e) {
        Vec3 point = spell.to;
        if (e < 4) {
          point = start + (spell.to - start) * (static_cast<float>(e) / 4.0f);
          // The offsets are ±32 units across and ±24 up, changing with age; at age 2 the first
          // point moves −32 across and −24 up.
          point.x += static_cast<float>(jitter(7, age, 13, e, 9) - 4) * 8.0f;
          point.y += static_cast<float>(jitter(5, age, 11, e, 7) - 3) * 8.0f;
        }
        glow(lines_, previous, point, 150, 180, 255);
        glow(lines_, previous + up, point + up, 90, 90, 160);
        previous = point;
      }
      addSpriteEffect(spell.flight, age, spell.to);
    } else if (spell.model.empty() || projectileModel(spell.model) == nullptr) {
      addSpriteEffect(spell.flight, age, spell.from);
    }
  }
}

void EffectView::addTrails(World& world) {
  const GameData* catalogue = missileCatalogue(world);
  if (catalogue == nullptr) return;
  for (const Projectile& missile : world.combatSystem()->projectiles()) {
    const ItemDef* item = catalogue->item(missile.itemId);
    if (item == nullptr || item->category == kThrowingWeaponCategory) continue;
    const MissileKind* kind = missileKindByKey(missileKeyOf(*item));
    if (kind == nullptr) continue;
    const Vec3 v = missile.velocity;
    const float speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // The negated test also skips a NaN speed, and the minimum keeps the division below away from
    // zero.
    if (!(speed >= kTrailMinimumSpeed)) continue;
    // v × half has length size / 2, so the trail is size long and centred on the missile: size 40
    // at speed 20 gives half = 1.
    const float half = kind->size * 0.5f / speed;
    glow(lines_, missile.position - v * half, missile.position + v * half, 170, 140, 100);
  }
}

void EffectView::draw(Surface& target, const RoomView& roomView, World& world) {
  const WorldMagic& magic = world.magic();
  brightenFrame(target, roomView, magic.sceneBrightness());
  sprites_.clear();
  lines_.clear();
  const std::int64_t now = magic.now();
  // Without a room, falling particles use their fallback depth.
  const RoomGeometry* geometry = world.room ? &world.room->data.geometry : nullptr;
  for (const EffectInstance& effect : magic.effectInstances()) {
    const std::int64_t age = ageAt(now, effect.startTick);
    if (effect.kind == kEffectSprite) {
      addSpriteEffect(effect.sprite, age, effect.position);
    } else if (effect.kind == kEffectPlacement) {
      // The copy lets the age be set without changing the World's record, and the member keeps its
      // storage between frames.
      placement_ = effect.placement;
      placement_.age = age;
      drawEffectParticles(placement_, effectSprites_, geometry, sprites_, lines_);
    }
  }
  // Spells and trails append after the effect instances, and both lists go to drawRoomSprites
  // together.
  addSpells(world);
  addTrails(world);
  drawRoomSprites(target, roomView, world.scrollX, world.scrollY, sprites_, lines_, effectSprites_.alphaMap(),
                  effectSprites_.palette());
}

}  // namespace halvex::game
