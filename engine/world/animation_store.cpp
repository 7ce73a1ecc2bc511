/*
 * Turns character names into model folders and animation names into files for the world, using the
 * model list read once in the constructor. Each animation path it tries is cached in animations_,
 * misses included, and std::map never moves its elements, so the returned pointers stay valid. The
 * movement table and the catalogue are also fetched lazily, each at most once, and a failure just
 * leaves them empty or null.
 */
#include "engine/world/animation_store.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string_view>

#include "common/files.h"
#include "engine/core/byte_view.h"
#include "engine/core/log.h"
#include "engine/formats/anm_animation.h"
#include "engine/gamedata/data_files.h"
#include "engine/gamedata/gen_anim.h"
#include "engine/script/engine_globals.h"
#include "engine/script/game_variables.h"
#include "engine/script/null_api.h"
#include "engine/script/script_vm.h"
#include "engine/script/sct_file.h"
#include "engine/world/animation_table.h"

namespace halvex::game {
namespace {

constexpr std::string_view kKindLetters = "hnfbi";
constexpr std::string_view kTrailingMarks = ".!* ";

// Strips only the end, so "guard02" gives "guard"; an all-digit name such as "123" gives "", which
// is kept.
std::string withoutTrailingDigits(std::string text) {
  while (!text.empty() && text.back() >= '0' && text.back() <= '9') text.pop_back();
  return text;
}

std::string slashed(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Node 0's ground speed: the x-z distance from the first key to the last
// over their time; a later track of node 0 wins.
float groundSpeed(const Animation& animation) {
  // Stays 0 unless some node-0 track has at least two keys and a later last time; y is ignored, so
  // first (0,0,0) at time 0 and last (3,9,4) at time 10 give 5 / 10 = 0.5.
  float speed = 0.0f;
  for (const AnimTrack& track : animation.translationTracks) {
    if (track.node != 0 || track.keys.size() < 2) continue;
    const VectorKey& first = track.keys.front();
    const VectorKey& last = track.keys.back();
    if (first.time >= last.time) continue;
    const float dz = last.z - first.z;
    const float dx = last.x - first.x;
    speed = std::sqrt(dz * dz + dx * dx) / static_cast<float>(last.time - first.time);
  }
  return speed;
}

// The last frame + 1; a last frame from 2^31 − 1 on gives the largest
// count, never a negative one.
std::int32_t frameCount(std::uint32_t lastFrame) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  // The +1 is done in 64 bits, so 0xFFFFFFFF becomes 2^32 and is clamped, where 32-bit arithmetic
  // would wrap to 0.
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{lastFrame} + 1, kMost));
}

}  // namespace

std::vector<std::string> characterFolderCandidates(const std::string& characterName) {
  std::string n = toLower(characterName);
  while (!n.empty() && kTrailingMarks.find(n.back()) != std::string_view::npos) n.pop_back();
  std::vector<std::string> candidates;
  if (!n.empty() && kKindLetters.find(n.front()) != std::string_view::npos) {
    std::string rest = n.substr(1);
    candidates.push_back(rest);
    candidates.push_back(withoutTrailingDigits(std::move(rest)));
  }
  candidates.push_back(n);
  candidates.push_back(withoutTrailingDigits(n));
  return candidates;
}

AnimationStore::AnimationStore(DataRoot root) : root_(std::move(root)) {
  // Lowering and forward slashes on both sides let the prefix test match however the listing
  // spells case or separators; files outside this folder are skipped.
  const std::string dir = slashed(toLower(root_.path(std::string(kCharsFolder))));
  for (const std::string& file : root_.listFiles("chr")) {
    const std::string path = slashed(toLower(file));
    if (path.compare(0, dir.size(), dir) == 0) modelPaths_.insert(std::string(kCharsFolder) + path.substr(dir.size()));
  }
}

std::string AnimationStore::characterFolder(const std::string& characterName) const {
  for (const std::string& c : characterFolderCandidates(characterName)) {
    // Candidates are lower case like modelPaths_, so the lookup needs no further folding.
    if (!c.empty() && modelPaths_.count(std::string(kCharsFolder) + c + "/" + c + ".chr") != 0) return c;
  }
  return "";
}

std::optional<AnimationInfo> AnimationStore::readAnimation(const std::string& path) const {
  try {
    const std::string full = root_.path(path);
    // A missing file returns nothing without a log line; only read or parse errors are logged.
    if (!fileExists(full)) return std::nullopt;
    const ByteBuffer bytes = readFile(full);
    const Animation animation = parseAnm(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return AnimationInfo{path, frameCount(animation.lastFrame), animation.loop != 0, groundSpeed(animation)};
  } catch (const std::exception& e) {
    logLine("Animation %s: %s", path.c_str(), e.what());
    return std::nullopt;
  }
}

const AnimationInfo* AnimationStore::loadAnimation(const std::string& folder, const std::string& name) {
  const std::string lname = toLower(name);
  std::vector<std::string> candidates;
  if (!folder.empty()) {
    const std::string stem = std::string(kCharsFolder) + folder + "/" + lname;
    candidates = {stem + ".anm", stem + ".an2"};
  }
  candidates.push_back(std::string(kCharsFolder) + "anims/" + lname + ".anm");
  for (const std::string& candidate : candidates) {
    auto entry = animations_.find(candidate);
    // A failed read is stored as an empty optional, so later calls skip the disk for that path.
    if (entry == animations_.end()) entry = animations_.emplace(candidate, readAnimation(candidate)).first;
    if (entry->second) return &*entry->second;
  }
  return nullptr;
}

const AnimationInfo* AnimationStore::findAnimation(const std::string& pathOrName) {
  const std::string key = toLower(pathOrName);
  const auto known = animations_.find(key);
  // A path already tried answers at once, null for a cached miss.
  if (known != animations_.end()) return known->second ? &*known->second : nullptr;
  const std::size_t slash = key.rfind('/');
  const std::string rest = slash == std::string::npos ? key : key.substr(slash + 1);
  const std::string stem = rest.substr(0, rest.rfind('.'));
  const std::string dir = slash == std::string::npos ? key : key.substr(0, slash);
  // E.g. "chars/guard/walk.anm" gives folder "guard" and stem "walk"; a bare "walk" has no slash,
  // so dir is the whole key, no folder, and only chars/anims/walk.anm is tried.
  std::string folder = dir.compare(0, kCharsFolder.size(), kCharsFolder) == 0 ? dir.substr(kCharsFolder.size()) : "";
  // chars/anims is the shared fallback, already tried without a folder.
  if (folder == "anims") folder.clear();
  return loadAnimation(folder, stem);
}

const std::map<std::int32_t, std::string>& AnimationStore::generalMovementAnimations() {
  // The flag is set before reading, so a missing or broken file is not retried.
  if (generalAsked_) return generalMovement_;
  generalAsked_ = true;
  try {
    const std::string path = root_.path(kGenAnimFile);
    if (!fileExists(path)) return generalMovement_;
    const ByteBuffer bytes = readFile(path);
    const SctFile file = loadSct(viewOf(bytes));
    // The script runs only its init, with the null API, so that its globals hold the table.
    NullApi api;
    GameVariables variables;
    ScriptVm vm(api, variables);
    vm.load(file, "chars/anims", "chars");
    vm.runInit();
    const int table = engineGlobalIndex("general_movement_anims_table_p");
    if (table >= 0) {
      generalMovement_ = readAnimationTable(vm, variables.globals[static_cast<std::size_t>(table)], kMovementRowWords);
    }
  } catch (const std::exception& e) {
    logLine("gen_anim.sct: %s", e.what());
    // Drops any partly read table.
    generalMovement_.clear();
  }
  return generalMovement_;
}

const GameData* AnimationStore::gameDataTables() {
  // A null catalogue is kept too, so it is asked for once per store.
  if (!gameDataAsked_) {
    gameDataAsked_ = true;
    gameData_ = animationStoreCatalogue(root_);
  }
  return gameData_;
}

}  // namespace halvex::game
