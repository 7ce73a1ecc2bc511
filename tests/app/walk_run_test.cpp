// A walk through the whole kit game by mouse and keys: korvel, hidden,
// plays the committed sequence tests/app/walk/walk.txt from the intro
// films through the title, a conversation with a shop, the ring menu and
// the status screen, a save and a load, the world map, the market's fight
// that ends the game and the credits, back to the title and out. Each stage is found in the log and
// pictured; the pictures are checked at pixels worked out from the kit's
// data. Played twice, the walk gives the same pictures and the same log
// but for its timing lines.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/game/game_session.h"
#include "engine/game/save_file.h"
#include "engine/world/world.h"
#include "engine/render/asset_cache.h"
#include "engine/ui/widgets/menu_colours.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/ring_geometry.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "tests/app/korvel_run.h"
#include "tests/app/room_shot.h"
#include "tests/app/screen_pixels.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_font.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_scenes.h"
#include "tests/kit/demo_symbols.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_demo_story.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_status_sprites.h"
#include "tests/kit/kit_world_map.h"
#include "tests/ui/credits/credits_pixels.h"

namespace {

const std::vector<std::string> kShots = {"title.bmp",  "walk.bmp",    "line.bmp",    "question.bmp", "companions.bmp",
                                         "shop.bmp",   "talked.bmp",  "market.bmp",  "potions.bmp",  "status.bmp",
                                         "dragged.bmp", "save.bmp",   "walked.bmp",  "loaded.bmp",   "map.bmp",
                                         "harbour.bmp", "fought.bmp", "credits.bmp", "end.bmp"};

// The party's gold at the start; the villager pays more for a "ja", and
// the knives and the healing potion cost 34.
constexpr int kWalkGold = 100;

void writeWalk(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  kit::writeKitWorldMap(folder + "/spiel");  // the map's scroll shows in its pixels
  const std::string text = kit::readText(KORVEL_WALK_SEQUENCE);
  kit::writeFileAt(folder + "/walk.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}

const std::vector<std::string> kArgs = {"-data",  "spiel",      "-shell", "-playintro",           "-saves",
                                        "saves",  "-ini",       "halvex.ini", "-gold",          std::to_string(kWalkGold),
                                        "-item",  std::to_string(kit::kKitSword), "-input",     "@walk.txt",
                                        "-speed", "16"};

// The log without the lines that report wall-clock time.
std::string withoutTimingOrSound(const std::string& log) {
  std::string out;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    if (line.find(" s Spielzeit in ") == std::string::npos && !line.starts_with("Ton: ")) out += line + "\n";
    start = end + 1;
  }
  return out;
}

// The hero's place in a save or snapshot.
halvex::Vec3 heroIn(const KorvelRun& run, const std::string& save) {
  const halvex::game::SaveGame game = halvex::game::readSaveFile(run.folder.file(save));
  halvex::game::GameSession session(halvex::DataRoot(run.folder.file("spiel")));
  session.loadState(game.sessionState);
  for (const auto& [id, character] : session.world().characters) {
    if (character.name == kit::kitGame().hero.name) return character.position;
  }
  ADD_FAILURE() << "no hero in " << save;
  return {};
}

class WalkRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    first_ = new KorvelRun(writeWalk, kArgs);
    second_ = new KorvelRun(writeWalk, kArgs);
  }
  static void TearDownTestSuite() {
    delete first_;
    delete second_;
  }
  static KorvelRun* first_;
  static KorvelRun* second_;
};

KorvelRun* WalkRun::first_ = nullptr;
KorvelRun* WalkRun::second_ = nullptr;

TEST_F(WalkRun, EveryStageIsReachedInOrderAndTheProgramEnds) {
  const KorvelRun& run = *first_;
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const std::string hero = kit::kitGame().hero.name;
  const std::vector<std::string> stages = {
      "Film intro/info.avi \xC3\xBC" "bersprungen",
      "Film intro/intro.avi \xC3\xBC" "bersprungen",
      "Ablauf: Hauptmen\xC3\xBC",
      "Neues Spiel in tessival/dockside",
      ": Befehl gehe zu ",
      " spricht " + kit::kitDialogue().villager + " an: ",
      ": Befehl Dialog ja",
      ": Gef\xC3\xA4hrtenwahl, Gruppe hat 2 Helden",
      "Handel: 2 Waren gekauft, " + std::to_string(kWalkGold + kit::kKitStoryReward - 34) + " Gold \xC3\xBC" "brig",
      ": Dialog VMRKAR beendet",
      ": jetzt in tessival/markt",
      "Kreismen\xC3\xBC: " + hero + " benutzt Heiltrank: ja",
      "Inventar: S\xC3\xA4" "bel an " + kit::kitGame().companion.name + " gegeben",
      "Spielstand 1 gespeichert: \"Marktplatz Walk\", tessival/markt, Takt ",
      "Spielstand 1 geladen: \"Marktplatz Walk\", tessival/markt, Takt ",
      ": Weltkarte offen",
      ": jetzt in tessival/dockside",
      ": jetzt in tessival/markt",
      "fraeuber stirbt",
      "Spielende (end_game) in tessival/markt",
      "Ablauf: Abspann (Takt ",
      "Abspann \xC3\xBC" "bersprungen",
      "Ablauf: Hauptmen\xC3\xBC",
      "Ablauf beendet",
  };
  std::size_t at = 0;
  for (const std::string& stage : stages) {
    const std::size_t found = run.log.find(stage, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << stage << "\n--- log:\n" << run.log;
    at = found + stage.size();
  }
  // The load put the hero back where he was saved, after his walk.
  const halvex::Vec3 saved = heroIn(run, "saves/save01.sav");
  const halvex::Vec3 loaded = heroIn(run, "loaded.sav");
  EXPECT_EQ(saved.x, loaded.x);
  EXPECT_EQ(saved.z, loaded.z);
}

TEST_F(WalkRun, EachStagesPictureShowsItsScreen) {
  const KorvelRun& run = *first_;
  ASSERT_EQ(run.result.exitCode, 0) << run.log;
  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::Font& font = *assets.font("font");

  // The title: START in BROWN under the pointer; the menu picture beside it.
  const Screen title(run, "title.bmp", assets);
  const std::string start = assets.text("START");
  EXPECT_TRUE(title.showsText(font, *assets.tintedPalette(halvex::menu_colours::kBrown),
                              170 + (300 - font.textWidth(start)) / 2, 338 + (30 - font.lineHeight() - 2) / 2, start));
  // The conversation: the question's buttons; the shop's title in BROWN.
  const Screen question(run, "question.bmp", assets);
  EXPECT_EQ(question.at(542, 449 - kit::kDemoPlateAbove), question.colour(kit::kFontYesInk));
  EXPECT_EQ(question.at(586, 449 - kit::kDemoPlateAbove), question.colour(kit::kFontNoInk));
  const Screen shop(run, "shop.bmp", assets);
  const std::string trader = "H\xE4ndler";
  EXPECT_TRUE(shop.showsText(font, *assets.tintedPalette(halvex::menu_colours::kBrown),
                             (500 - font.textWidth(trader)) / 2 + 70, 72, trader));
  // The ring's POTIONS: the healing potion's symbol alone on the ring's top.
  const Screen potions(run, "potions.bmp", assets);
  const halvex::RingPoint potion = halvex::ringSectorCentre(0, 1);
  EXPECT_EQ(potions.at(potion.x, potion.y), potions.colour(kit::demoIconPixel(kit::kKitHealingPotionIcon, 0, 0)));
  // The sabre's symbol follows the pointer onto the companion's portrait.
  const halvex::Rect companion = halvex::PartyBar::slotRect(1);
  const Screen dragged(run, "dragged.bmp", assets);
  EXPECT_EQ(dragged.at(companion.x + companion.w / 2 - 6, companion.y + companion.h / 2 - 6),
            dragged.colour(kit::demoIconPixel(kit::kKitSwordIcon, -6, -6)));
  // The world map scrolled by Left: the map's own pixels away from the
  // labels and the pointer.
  const kit::BmpPicture map = kit::readBmp(run.fileBytes("map.bmp"));
  for (const auto& [x, y] : {std::pair{600, 40}, std::pair{500, 450}, std::pair{20, 460}}) {
    EXPECT_EQ(map.at(x, y), kit::worldMapColour(x + 176, y + 144)) << x << "," << y;
  }
  // The harbour's picture after the journey.
  roomScrollOf(kit::readBmp(run.fileBytes("harbour.bmp")), kit::kitGame().dockside);
  // The credits' first line; the title's picture at the end.
  const kit::BmpPicture credits = kit::readBmp(run.fileBytes("credits.bmp"));
  const std::size_t creditsStart = run.log.find("Ablauf: Abspann (Takt ");
  ASSERT_NE(creditsStart, std::string::npos);
  halvex::test::expectFirstCreditsLine([&credits](int x, int y) { return credits.at(x, y); },
                                       shotTick(run.log, "credits.bmp") -
                                           std::stoll(run.log.substr(creditsStart + 22)));
  const kit::BmpPicture end = kit::readBmp(run.fileBytes("end.bmp"));
  EXPECT_EQ(end.at(179, 335), kit::demoTitleColour(179, 335));
}

TEST_F(WalkRun, TwoWalksGiveTheSamePicturesAndLog) {
  for (const std::string& shot : kShots) {
    const std::vector<std::uint8_t> a = first_->fileBytes(shot);
    ASSERT_FALSE(a.empty()) << shot << "\n--- log:\n" << first_->log;
    EXPECT_EQ(a, second_->fileBytes(shot)) << shot;
  }
  EXPECT_EQ(withoutTimingOrSound(first_->log), withoutTimingOrSound(second_->log));
}

}  // namespace
