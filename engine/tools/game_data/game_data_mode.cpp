/*
 * Builds the game catalogue from the data folder, times the load and writes the catalogue to the
 * log. A view word that names a character folder logs the summary and then that folder in full;
 * any other word goes straight to logGameData. Only the item page or a character folder with a
 * model path gets a window. The item page and an animation sheet are drawn once before the loop,
 * while AnimationPlayback redraws the folder's animations on every frame. ViewerLoop handles
 * quitting and the single screenshot, and a "%d" in the shot name switches to one saved picture
 * per animation instead.
 */
#include "engine/tools/game_data/game_data_mode.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/core/log.h"
#include "engine/core/mode_start.h"
#include "engine/core/text_encoding.h"
#include "engine/gamedata/anim_kinds.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/tools/game_data/game_data_listing.h"
#include "engine/tools/game_data/game_data_options.h"
#include "engine/tools/game_data/game_data_pictures.h"
#include "engine/tools/viewers/model_viewer.h"
#include "engine/tools/viewers/viewer_loop.h"
#include "engine/window/game_window.h"
#include "platform/clock.h"

namespace halvex {

namespace {

constexpr const char* kNumberMark = "%d";

// The first animation of the sheet's page.
unsigned firstOfPage(int page) {
  // Computing in 64 bits keeps page × 20 from overflowing. A negative page counts as 0, and a
  // result above unsigned's range is clamped, so page 3 gives 60 and page 0 gives 0.
  const std::uint64_t first = static_cast<std::uint64_t>(std::max(page, 0)) * kSheetCells;
  return static_cast<unsigned>(std::min<std::uint64_t>(first, std::numeric_limits<unsigned>::max()));
}

// A character's animations played one after another, each for its own
// time slot, cycling.
class AnimationPlayback {
 public:
  // The playback keeps only references, so the data root, cache, folder and animation list must
  // outlive it. The list must not be empty and slotSeconds must be positive, because show divides
  // by both.
  AnimationPlayback(const DataRoot& root, AssetCache& cache, const CharacterFolder& folder,
                    const std::vector<const AnimSlot*>& animations, double slotSeconds)
      : root_(root), cache_(cache), folder_(folder), animations_(animations), slotSeconds_(slotSeconds) {}

  // Shows the animation of the time slot that t falls into; answers its
  // number and the seconds since its slot began.
  std::size_t show(GameWindow& window, Surface& surface, double t, double& intoSlot) {
    // The slot is the whole number of slot lengths in t, wrapped around the list: with 2-second
    // slots and three animations, t = 5.3 gives slot 2 and intoSlot 1.3.
    const std::size_t i = static_cast<std::size_t>(t / slotSeconds_) % animations_.size();
    const AnimSlot& slot = *animations_[i];
    // A new ModelViewer is built only when the slot changes; current_ starts empty, so the first
    // call always builds one and logs the slot.
    if (current_ != i) {
      viewer_ = std::make_unique<ModelViewer>(root_, folder_.modelPath, slot.file, 0.0f);
      current_ = i;
      logLine("Animation %zu/%zu: %s %s (%s)", i + 1, animations_.size(), krv::latin1ToUtf8(slot.name).c_str(),
              slot.file.c_str(), movementKindName(slot.kind).c_str());
    }
    intoSlot = t - static_cast<double>(i) * slotSeconds_;
    viewer_->update(&window, intoSlot);
    viewer_->draw(surface);
    drawLabel(surface, cache_, 4, 4,
              folder_.name + ": " + krv::latin1ToUtf8(slot.name) + " - " + movementKindName(slot.kind));
    drawLabel(surface, cache_, 4, 24, slot.file + " (" + slot.origin + ")");
    return i;
  }

 private:
  const DataRoot& root_;
  AssetCache& cache_;
  const CharacterFolder& folder_;
  const std::vector<const AnimSlot*>& animations_;
  double slotSeconds_;
  std::optional<std::size_t> current_;
  std::unique_ptr<ModelViewer> viewer_;
};

}  // namespace

// Only the first "%d" is replaced and its two characters dropped: "shot%d.bmp" with 4 gives
// "shot4.bmp", and a pattern without the mark comes back unchanged.
std::string numberedShotName(const std::string& pattern, std::size_t number) {
  const std::size_t mark = pattern.find(kNumberMark);
  if (mark == std::string::npos) return pattern;
  return pattern.substr(0, mark) + std::to_string(number) + pattern.substr(mark + 2);
}

int runGameDataMode() {
  // The options are read from the process arguments; a missing value or an unknown option throws
  // before the log is opened.
  const GameDataOptions options;
  openModeLog();
  const DataRoot root(options.dataFolder);

  const std::uint32_t start = krv::platform::tickCount();
  const GameData data = buildGameData(root);
  // Unsigned 32-bit subtraction keeps the load time right across a wrap of the tick counter.
  const std::uint32_t loaded = krv::platform::tickCount() - start;
  logLine("halvex.exe Spieldaten (%s), Daten: %s, geladen in %lu ms", options.view.c_str(),
          root.gameFolder().c_str(), static_cast<unsigned long>(loaded));

  const CharacterFolder* folder = data.characterFolder(options.view);
  if (folder != nullptr) {
    // "none" matches no listing, so only the summary comes before the folder report.
    logGameData(data, "none");
    logCharacterFolder(*folder, true);
  } else {
    logGameData(data, options.view);
  }
  // A folder of that name is shown rather than the item page.
  const bool itemPage = folder == nullptr && options.view == "items";
  // Listing-only views such as "spells", and folders without a model, end here with no window.
  if (!itemPage && (folder == nullptr || folder->modelPath.empty())) return 0;

  AssetCache cache(root);
  // The item page gets 1024×768, which gives ten columns of 102 pixels; everything else gets
  // 640×480.
  Surface surface(itemPage ? 1024 : 640, itemPage ? 768 : 480);
  std::vector<const AnimSlot*> animations;
  if (folder != nullptr) {
    animations = sheetAnimations(*folder);
    logLine("Ansicht %s: %zu Animationen", folder->name.c_str(), animations.size());
  }
  // The item page and the sheet are drawn once; nothing in the loop redraws them, so the window
  // keeps presenting that picture.
  if (itemPage) {
    drawItemPage(surface, data, cache);
  } else if (options.sheet) {
    drawAnimationSheet(surface, root, cache, *folder, animations, firstOfPage(options.page));
  }

  const int scale = boundedWindowFactor(options.scale, surface.width(), surface.height());
  GameWindow window("Halvex Spieldaten (korvel)", surface.width() * scale, surface.height() * scale);
  // A "%d" in the screenshot's name asks for one picture per animation in
  // place of the single one.
  const bool numbered = options.shotFile.find(kNumberMark) != std::string::npos;
  const bool playing = folder != nullptr && !options.sheet && !animations.empty();
  // With numbering the loop gets no shot name, so its own single screenshot is off and the
  // numbered shots below take its place.
  ViewerLoop loop(options.quitSeconds, numbered ? std::string() : options.shotFile, options.shotAtSeconds,
                  numbered && playing);
  std::optional<AnimationPlayback> playback;
  if (playing) playback.emplace(root, cache, *folder, animations, options.animSeconds);
  // This is the index of the next animation to save; shots are taken in list order, each one once.
  std::size_t nextShot = 0;
  while (window.pumpMessages()) {
    const double t = loop.seconds();
    if (playback) {
      double intoSlot = 0.0;
      const std::size_t i = playback->show(window, surface, t, intoSlot);
      // A shot is saved once its slot is half over: with 2-second slots, animation 1 is saved at t
      // ≥ 3.0, in the slot that began at 2.0.
      if (numbered && i == nextShot && intoSlot >= options.animSeconds * 0.5) {
        surface.saveBmp(numberedShotName(options.shotFile, i));
        ++nextShot;
      }
    }
    window.present(surface);
    // The last argument is true when no numbered shots are wanted or when all of them are saved.
    if (loop.passDone(surface, t, !numbered || nextShot >= animations.size())) break;
  }
  return 0;
}

}  // namespace halvex
