#pragma once
// What the scene draws of effects and missiles: light figures, missiles
// in flight as models, and everything drawn after the models: the
// brightening by light effects, the sprite effects, the particles,
// lightning, the flight sprites of spells without a model and the trails
// of shot missiles. It keeps the effect sheets and the missile models for
// its life, and its draw lists between frames.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/gamedata/effect_sprites.h"
#include "engine/render/billboard_sprite.h"
#include "engine/render/data_file_cache.h"
#include "engine/render/model_instance.h"
#include "engine/render/model_pose.h"
#include "engine/render/room_view.h"
#include "engine/render/surface.h"
#include "engine/world/character.h"
#include "engine/world/effect_placement.h"
#include "engine/world/world.h"

namespace halvex::game {

class EffectView {
 public:
  explicit EffectView(DataRoot dataRoot);
  EffectView(const EffectView&) = delete;
  EffectView& operator=(const EffectView&) = delete;

  // True when the magic makes the character shine with a light level above
  // 3: the scene then leaves its model out.
  bool drawsAsLight(const World& world, const Character& character) const;
  // The missile model of the data path, read once; a failure is logged
  // once ("Geschossmodell %s: %s") and answered with null from then on.
  const Model* projectileModel(const std::string& path);
  // Appends instances for the spells in flight that have a model (not
  // lightning) and for thrown weapons in flight, facing where they fly.
  void addMissileModels(World& world, std::vector<ModelInstance>& instances);
  // Draws what comes after the models.
  void draw(Surface& target, const RoomView& roomView, World& world);

  // The sprites and lines of the last frame drawn.
  const std::vector<BillboardSprite>& sprites() const { return sprites_; }
  const std::vector<GlowLine>& lines() const { return lines_; }
  EffectSprites& effectSprites() { return effectSprites_; }

 private:
  // A sprite effect of the given age at the position; nothing when its
  // sheet is missing or its timeline is not in the sheet.
  void addSpriteEffect(const SpriteEffectSpec& spec, std::int64_t age, Vec3 position);
  void addSpells(World& world);
  void addTrails(World& world);

  DataRoot dataRoot_;
  EffectSprites effectSprites_;
  ModelFileCache missileModels_{"Geschossmodell", parseCachedModel};
  PoseWorkspace poseWorkspace_;
  std::vector<BillboardSprite> sprites_;
  std::vector<GlowLine> lines_;
  EffectPlacement placement_;  // the copy with its age that the particles draw
};

}  // namespace halvex::game
