#pragma once
// Comparing an animation set of the store with the kit character it was
// made for (tests/kit/kit_game.h): everything but what only the catalogue
// knows (fromHeuristic, the folder record, the handle base).

#include <gtest/gtest.h>

#include "engine/world/animation_store.h"
#include "tests/kit/kit_game.h"

namespace halvex::game {

inline void expectKitAnimation(AnimationStore& store, const std::string& name, const kit::KitAnimation& want) {
  EXPECT_EQ(name, want.path);
  const AnimationInfo* info = store.findAnimation(want.path);
  ASSERT_NE(info, nullptr) << want.path;
  EXPECT_EQ(info->name, want.path);
  EXPECT_EQ(info->frames, want.frames) << want.path;
  EXPECT_EQ(info->loops, want.loops) << want.path;
  EXPECT_FLOAT_EQ(info->speed, want.speed) << want.path;
}

inline void expectKitSet(const CharacterAnimationSet& set, const kit::KitCharacter& want, AnimationStore& store) {
  EXPECT_EQ(set.name, want.name);
  EXPECT_EQ(set.folder, want.folder);
  EXPECT_EQ(set.modelName, want.model);
  EXPECT_EQ(set.hitPoints, want.hitPoints);
  EXPECT_EQ(set.magic, want.magic);
  EXPECT_EQ(set.slotOverrides, want.overrides);
  expectKitAnimation(store, set.idleAnimation, want.idle);
  expectKitAnimation(store, set.walkAnimation, want.walk);
  expectKitAnimation(store, set.runAnimation, want.run);
  EXPECT_EQ(set.idleLength, want.idle.frames);
  EXPECT_EQ(set.walkLength, want.walk.frames);
  EXPECT_EQ(set.runLength, want.run.frames);
  EXPECT_EQ(set.idleAnimates, want.idleAnimates);
  EXPECT_FLOAT_EQ(set.walkSpeed, want.walkSpeed);
  EXPECT_FLOAT_EQ(set.runSpeed, want.runSpeed);
}

}  // namespace halvex::game
