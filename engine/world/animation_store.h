#pragma once
// The world's store of character models and animations: which model folder
// a character name means, which animation file a name means for a folder,
// how long and how fast each animation is, and what a character of a given
// name starts with (CharacterAnimationSet). It also hands out the game-data
// catalogue; when that cannot be built every user falls back to its own
// rules.
//
// Everything is read on first use and kept for the store's life, missing
// and broken files included, so the disk is asked once per name and a file
// added later is not seen. Nothing is ever removed: the pointers handed out
// stay valid as long as the store lives. Missing or broken game files never
// throw; they give null or empty answers (broken ones with a log line).
//
// Character names may begin with a kind letter, one of "hnfbi", which is not
// part of the folder name.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/gamedata/game_data.h"
#include "engine/world/animation_info.h"
#include "engine/world/character_animation_set.h"

namespace halvex::game {

// Default names of the movement animations.
inline constexpr const char* kDefaultIdleAnimation = "ustand";
inline constexpr const char* kDefaultWalkAnimation = "walk";
inline constexpr const char* kDefaultRunAnimation = "run";

// The folder names a character name may mean, in the order they are tried:
// the name lowered and without trailing '.', '!', '*' and ' '; after a kind
// letter the rest, the rest without trailing digits and the whole; else the
// whole; last the whole without trailing digits. Empty ones are kept (and
// never match).
std::vector<std::string> characterFolderCandidates(const std::string& characterName);

class AnimationStore {
 public:
  // Lists the models below chars; the listing's errors propagate.
  explicit AnimationStore(DataRoot root);
  AnimationStore(const AnimationStore&) = delete;
  AnimationStore& operator=(const AnimationStore&) = delete;

  // The first candidate c whose chars/c/c.chr exists; "" when none does.
  std::string characterFolder(const std::string& characterName) const;

  // The animation `name` for a model folder: chars/<folder>/<name>.anm, then
  // .an2 (both only with a folder), then chars/anims/<name>.anm; the name is
  // lowered, the folder keeps its case. Null when none can be read.
  const AnimationInfo* loadAnimation(const std::string& folder, const std::string& name);

  // An animation by its path or name: the path as tried before, else its
  // stem loaded for the folder below chars it names (none for chars/anims).
  const AnimationInfo* findAnimation(const std::string& pathOrName);

  // slot → lower-case name from the movement table of gen_anim.sct; empty
  // when the file is missing or broken.
  const std::map<std::int32_t, std::string>& generalMovementAnimations();

  // The animation name of a slot for a set: the set's own override, else
  // the general one; "" when neither names one.
  std::string slotAnimationName(const CharacterAnimationSet& set, std::int32_t slot);

  // The set of a character name (compared without case), built on first
  // request; its name field holds the name as first asked.
  const CharacterAnimationSet* characterAnimations(const std::string& characterName);

  // The catalogue of the game folder; null when it cannot be built.
  const GameData* gameDataTables();

  // "chars/" + the lower-case path of every model below chars.
  const std::set<std::string>& modelPaths() const { return modelPaths_; }

 private:
  std::optional<AnimationInfo> readAnimation(const std::string& path) const;
  void runCharacterScript(CharacterAnimationSet& set);
  void applyMovementSlot(CharacterAnimationSet& set, std::int32_t slot, const char* defaultName);
  void applyCatalogue(CharacterAnimationSet& set);
  void takeCatalogueSlot(const CharacterFolder& record, std::size_t slot, std::string& animation,
                         std::int32_t& length, bool* idleAnimates);

  DataRoot root_;
  const GameData* gameData_ = nullptr;
  bool gameDataAsked_ = false;
  std::set<std::string> modelPaths_;
  std::map<std::string, CharacterAnimationSet> sets_;
  std::map<std::string, std::optional<AnimationInfo>> animations_;  // by path as tried; empty: missing
  bool generalAsked_ = false;
  std::map<std::int32_t, std::string> generalMovement_;
};

// The catalogues of the stores, one per game folder for the whole process
// (apart from gameDataFor's): a folder whose catalogue failed keeps null, so
// the failure is logged once. Cleared only by tests.
const GameData* animationStoreCatalogue(const DataRoot& root);
void clearAnimationStoreCatalogues();

}  // namespace halvex::game
