// The demo game played through by a player's mouse and keys: korvel,
// hidden, plays the committed sequence tests/app/walk/demo-play.txt on the
// demo exactly as scripts/run.sh writes it (no start gold, no items, no
// developer commands), from the title through the villager's conversation,
// a purchase, the harbour chest opened and its sabre taken, the ring menu,
// the status screen with the sabre dragged to the companion, the world map and a
// journey, the market's fight, a save and a load, the credits and the
// title's QUIT. Each stage is found in the log in its order; chosen
// pictures show their screen, their texts readable: every pixel of the
// text where it belongs, its colour far from its ground's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/pak_room.h"
#include "engine/render/asset_cache.h"
#include "engine/render/font.h"
#include "engine/render/sprite_set.h"
#include "engine/render/surface.h"
#include "engine/render/text_colour.h"
#include "engine/ui/hud/equipment_tiles.h"
#include "engine/ui/hud/hud_words.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/conversation/dialogue_box.h"
#include "engine/ui/widgets/menu_colours.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "tests/app/korvel_run.h"
#include "tests/app/room_shot.h"
#include "tests/app/screen_pixels.h"
#include "tests/kit/bmp_file.h"
#include "tests/kit/demo_font.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_scenes.h"
#include "tests/kit/demo_symbols.h"
#include "tests/kit/demo_world_map.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_demo_story.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_pointers.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/kit_world_map.h"
#include "tests/kit/pak_writer.h"
#include "tests/kit/temp_folder.h"
#include "tests/ui/credits/credits_pixels.h"

namespace {

void writeDemoPlay(const std::string& folder) {
  kit::writeDemoGame(folder + "/spiel");
  const std::string text = kit::readText(KORVEL_DEMO_PLAY_SEQUENCE);
  kit::writeFileAt(folder + "/demo-play.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}

const std::vector<std::string> kDemoPlayArgs = {"-data", "spiel",      "-shell", "-saves",         "saves", "-ini",
                                        "halvex.ini", "-input", "@demo-play.txt", "-speed", "16"};

class DemoWalk : public testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new KorvelRun(writeDemoPlay, kDemoPlayArgs); }
  static void TearDownTestSuite() { delete run_; }
  static KorvelRun* run_;
};

KorvelRun* DemoWalk::run_ = nullptr;

TEST_F(DemoWalk, EveryStageIsReachedInOrderAndTheProgramEnds) {
  const KorvelRun& run = *run_;
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const std::string hero = kit::kitGame().hero.name;
  const std::vector<std::string> stages = {
      "Ablauf: Hauptmen\xC3\xBC",
      "Neues Spiel in tessival/dockside",
      // The conversation, a yes, the reward and a purchase, the map.
      " spricht " + kit::kitDialogue().villager + " an: ",
      ": Befehl Dialog ja",
      "log_string(\"" + kit::kitStoryRewardText() + "\")",
      ": Gef\xC3\xA4hrtenwahl, Gruppe hat 2 Helden",
      "Handel: 2 Waren gekauft, " + std::to_string(kit::kKitStoryReward - 34) + " Gold \xC3\xBC" "brig",
      ": Dialog VMRKAR beendet",
      ": Weltkarte frei (show_map)",
      // The chest opened, the sabre taken from it.
      ": Truhe \xC3\xB6" "ffnen",
      ": aufheben S\xC3\xA4" "bel",
      // The ring menu: the potion bought is drunk; the status screen: the
      // sabre handed to the companion.
      "Kreismen\xC3\xBC: " + hero + " benutzt Heiltrank: ja",
      "Inventar: S\xC3\xA4" "bel an " + kit::kitGame().companion.name + " gegeben",
      // The market, then by the map back to the harbour.
      ": jetzt in tessival/markt",
      ": Weltkarte offen",
      ": jetzt in tessival/dockside",
      // A save and a load.
      "Spielstand 1 gespeichert: \"Hafen von Tessival Demo\"",
      "Spielstand 1 geladen: \"Hafen von Tessival Demo\"",
      // By the map to the market, its fight won, the game's end.
      ": Weltkarte offen",
      ": jetzt in tessival/markt",
      ": " + kit::kitGame().thief.name + " stirbt",
      "Spielende (end_game) in tessival/markt",
      "Ablauf: Abspann (Takt ",
      "Abspann \xC3\xBC" "bersprungen",
      // The title again, and out.
      "Ablauf: Hauptmen\xC3\xBC",
      "Ablauf beendet",
  };
  std::size_t at = 0;
  for (const std::string& stage : stages) {
    const std::size_t found = run.log.find(stage, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << stage << "\n--- log:\n" << run.log;
    at = found + stage.size();
  }
}

// The demo, as the kit writes it, plays without a fault: no line of the log
// reports a file it cannot read, a format it does not take or a step it
// does not know.
TEST_F(DemoWalk, TheLogReportsNoFault) {
  const KorvelRun& run = *run_;
  ASSERT_EQ(run.result.exitCode, 0) << run.log;
  const std::vector<std::string> faults = {"nicht lesbar", "nicht unterst\xC3\xBCtzt", "unbekannt", "fehlt", "Fehler",
                                           "unlesbar"};
  std::size_t start = 0;
  while (start < run.log.size()) {
    const std::size_t end = std::min(run.log.find('\n', start), run.log.size());
    const std::string line = run.log.substr(start, end - start);
    for (const std::string& fault : faults) EXPECT_EQ(line.find(fault), std::string::npos) << line;
    start = end + 1;
  }
}

// The pointer a player sees, drawn at the pointer: the hand over the chest
// and the arrow elsewhere, each a picture of the size of the game's.
TEST_F(DemoWalk, ThePointerIsAHandOverTheChestAndAnArrowElsewhere) {
  const KorvelRun& run = *run_;
  ASSERT_EQ(run.result.exitCode, 0) << run.log;
  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::SpriteSet& pointers = *assets.spriteSet("mouse");
  const struct {
    const char* shot;
    int image;
  } cases[] = {{"hand.bmp", kit::kKitPointerHand}, {"chest.bmp", kit::kKitPointerArrow}};
  constexpr int kX = 217;  // where the walk leaves the pointer, on the chest
  constexpr int kY = 330;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    const Screen screen(run, c.shot, assets);
    EXPECT_TRUE(screen.showsDrawing("pointer", [&](halvex::Surface& alone) {
      pointers.draw(alone, assets.basePalette(), c.image, kX, kY);
    }));
    const halvex::Rect box = pointers.imageRect(c.image, kX, kY);
    EXPECT_GE(box.w, 24);
    EXPECT_GE(box.h, 24);
  }
  // The hand is a picture of its own.
  halvex::Surface hand(64, 64);
  halvex::Surface arrow(64, 64);
  pointers.draw(hand, assets.basePalette(), kit::kKitPointerHand, 32, 32);
  pointers.draw(arrow, assets.basePalette(), kit::kKitPointerArrow, 32, 32);
  int differ = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) differ += hand.pixel(x, y) != arrow.pixel(x, y) ? 1 : 0;
  }
  EXPECT_GT(differ, 200);
}

// Each figure a player meets shows a face of its own: in the party bar the
// hero and the companion their portraits, in the conversation the
// villager's lines a big portrait in its frame that is not the hero's,
// whose own line shows his.
TEST_F(DemoWalk, TheHeroTheCompanionAndTheVillagerShowFacesOfTheirOwn) {
  const KorvelRun& run = *run_;
  ASSERT_EQ(run.result.exitCode, 0) << run.log;
  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::SpriteSet& small = *assets.spriteSet("c_ports");
  const halvex::SpriteSet& big = *assets.spriteSet("bigports");
  const auto portraitOf = [](const std::string& folder) {
    const std::int32_t index = halvex::heroPortraitIndex(folder);
    return index < 0 ? 2 : index;  // the hero's, as the party bar gives a folder without one
  };
  const std::int32_t hero = portraitOf(kit::kitGame().hero.folder);
  const std::int32_t companion = portraitOf(kit::kitGame().companion.folder);
  EXPECT_NE(hero, companion);
  const Screen question(run, "question.bmp", assets);
  for (const auto& [slot, image] : {std::pair{0, hero}, std::pair{1, companion}}) {
    EXPECT_TRUE(question.showsDrawing("portrait " + std::to_string(image), [&](halvex::Surface& alone) {
      small.draw(alone, assets.basePalette(), image, 22 + 34 * slot, 22);
    }));
  }
  // A big portrait in its frame (image 0), as the dialogue box draws it.
  constexpr int kHeroBigPortrait = 1;  // the conversation's portrait of VEMUR
  const auto bigPortrait = [&](int image) {
    return [&big, &assets, image](halvex::Surface& alone) {
      big.draw(alone, assets.basePalette(), image, 50, 404);
      big.draw(alone, assets.basePalette(), 0, 50, 404);
    };
  };
  EXPECT_TRUE(question.showsDrawing("the villager's portrait frame", bigPortrait(0)));
  EXPECT_FALSE(question.showsDrawing("the hero's face", bigPortrait(kHeroBigPortrait)));
  EXPECT_TRUE(Screen(run, "line.bmp", assets).showsDrawing("the hero's face", bigPortrait(kHeroBigPortrait)));
}

// The market's films, in the picture taken during the fight, at the places
// the room script gives them: the flag, the pigeons and the fountain show
// whole (but for a drop of rain here and there), none of them under the
// party bar of the hero and the companion.
TEST_F(DemoWalk, TheMarketsFilmsShowAtTheirPlacesBesideThePartyBar) {
  const KorvelRun& run = *run_;
  ASSERT_EQ(run.result.exitCode, 0) << run.log;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("market.bmp"));
  const halvex::Palette palette = halvex::parseUnpackedPak(kit::pakUnpacked(kit::demoRoomParts())).picture.palette;
  // The party bar of the hero and the companion: portraits and gauges.
  const halvex::Rect portrait = halvex::PartyBar::slotRect(1);
  const halvex::Rect bar{0, 0, portrait.x + portrait.w + 4, portrait.y + portrait.h + 24};
  for (const kit::KitRoomFilm& film : kit::kitRoomFilms(kit::kKitMarket)) {
    SCOPED_TRACE(film.name);
    const int width = static_cast<int>(film.film.width);
    const int height = static_cast<int>(film.film.height) * (film.film.doubled ? 2 : 1);
    const halvex::Rect place{film.x, film.y, width, height};
    EXPECT_FALSE(place.x < bar.x + bar.w && bar.x < place.x + place.w && place.y < bar.y + bar.h &&
                 bar.y < place.y + place.h)
        << "under the party bar";
    const std::vector<std::vector<std::uint32_t>> colours = filmColours(film, palette);
    // The frame that shows best, and how many of its pixels show.
    int most = -1;
    int frameMost = 1;
    for (int frame = 1; frame <= static_cast<int>(colours.size()); ++frame) {
      int matches = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          matches += shot.at(film.x + x, film.y + y) == colours[std::size_t(frame - 1)][std::size_t(y * width + x)];
        }
      }
      if (matches > most) {
        most = matches;
        frameMost = frame;
      }
    }
    EXPECT_GE(10 * most, 8 * width * height) << "frame " << frameMost;
  }
}

// The world map as the walk opens it, centred: the demo's painted map of
// a few colours, land and sea both in view, and the road between the
// harbour's dot and the market's, around the places' dots and labels and
// the pointer the walk left on the harbour's door.
TEST_F(DemoWalk, TheMapShowsThePaintedCoastWithTheRoadFromTheHarbourToTheMarket) {
  const KorvelRun& run = *run_;
  ASSERT_EQ(run.result.exitCode, 0) << run.log;
  const kit::BmpPicture shot = kit::readBmp(run.fileBytes("map.bmp"));
  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::WorldMapScreen map(assets);
  constexpr int kScrollX = (kit::kWorldMapWidth - 640) / 2;
  constexpr int kScrollY = (kit::kWorldMapHeight - 480) / 2;
  const auto drawnOver = [&](int x, int y) {
    if (x >= 300 && x < 370 && y >= 90 && y < 160) return true;  // the pointer
    for (std::size_t i = 0; i < map.places().size(); ++i) {
      const halvex::Rect box = map.labelRect(i);
      const halvex::Rect around{box.x - kScrollX - 3, box.y - kScrollY - 3, box.w + 6, box.h + 6};
      const int dx = x + kScrollX - map.places()[i].x;
      const int dy = y + kScrollY - map.places()[i].y;
      if (around.contains(x, y) || (std::abs(dx) <= 3 && std::abs(dy) <= 3)) return true;
    }
    return false;
  };
  std::set<std::uint32_t> colours;
  for (int y = 0; y < 480; y += 4) {
    for (int x = 0; x < 640; x += 4) {
      if (drawnOver(x, y)) continue;
      colours.insert(shot.at(x, y));
      ASSERT_EQ(shot.at(x, y), kit::demoWorldMapColour(x + kScrollX, y + kScrollY)) << x << "," << y;
    }
  }
  EXPECT_LE(colours.size(), std::size_t{kit::kMapColourCount});
  for (const kit::DemoMapColour seen : {kit::kMapDeepSea, kit::kMapShallows, kit::kMapBeach, kit::kMapGrass}) {
    EXPECT_TRUE(colours.contains(kit::demoWorldMapEntry(seen))) << int{seen};
  }
  // The road's middle, between its bends, clear of the dots.
  const std::vector<kit::PaintPoint>& road = kit::demoMapRoad();
  for (std::size_t i = 0; i + 1 < road.size(); ++i) {
    const int x = static_cast<int>((road[i].x + road[i + 1].x) / 2) - kScrollX;
    const int y = static_cast<int>((road[i].y + road[i + 1].y) / 2) - kScrollY;
    EXPECT_EQ(shot.at(x, y), kit::demoWorldMapEntry(kit::kMapRoad)) << x << "," << y;
  }
}

// The colour a line of the harbour's conversation is drawn in.
int lineColour(const std::string& key) {
  for (const auto& record : kit::kitDocksideEng().records) {
    int id = 0;
    if (record[0] == key && halvex::textColourByName(record[2], id)) return id;
  }
  ADD_FAILURE() << "no colour for " << key;
  return 0;
}

std::string lineText(const std::string& key) {
  for (const auto& record : kit::kitDocksideEng().records) {
    if (record[0] == key) return record[4];
  }
  ADD_FAILURE() << "no line " << key;
  return "";
}

TEST_F(DemoWalk, EachStagesPictureShowsItsScreenWithReadableTexts) {
  const KorvelRun& run = *run_;
  ASSERT_EQ(run.result.exitCode, 0) << run.log;
  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::Font& font = *assets.font("font");
  const halvex::Font& small = *assets.font("systfont");

  // The title's START.
  const std::string start = assets.text("START");
  EXPECT_TRUE(readable(run, "title.bmp", font, *assets.tintedPalette(halvex::menu_colours::kBrown),
                       170 + (300 - font.textWidth(start)) / 2, 338 + (30 - font.lineHeight() - 2) / 2, start));
  // The question in its line's colour, and its two buttons.
  const std::string key = "?KAR_FRAGE";
  EXPECT_TRUE(readable(run, "question.bmp", font, *assets.tintedPalette(lineColour(key)), 86, 352,
                       lineText(key)));
  const Screen question(run, "question.bmp", assets);
  const halvex::Rect yes = halvex::DialogueBox::yesRect();
  const halvex::Rect no = halvex::DialogueBox::noRect();
  // Each plate's ink above its mark.
  const int plateY = yes.y + yes.h / 2 - kit::kDemoPlateAbove;
  EXPECT_EQ(question.at(yes.x + yes.w / 2, plateY), question.colour(kit::kFontYesInk));
  EXPECT_EQ(question.at(no.x + no.w / 2, plateY), question.colour(kit::kFontNoInk));
  // The shop's title, and the gold the reward leaves after the basket.
  const std::string trader = "H\xE4ndler";
  EXPECT_TRUE(readable(run, "shop.bmp", font, *assets.tintedPalette(halvex::menu_colours::kBrown),
                       (500 - font.textWidth(trader)) / 2 + 70, 72, trader));
  const std::string gold = assets.text("GOLD") + "  " + std::to_string(kit::kKitStoryReward - 34);
  EXPECT_TRUE(readable(run, "shop.bmp", small, *assets.tintedPalette(halvex::menu_colours::kGrey), 122, 350,
                       gold));
  // The knives' symbol on the first ware; the name of the second, the
  // potion the pointer last clicked, below the title.
  const Screen shop(run, "shop.bmp", assets);
  EXPECT_EQ(shop.at(100 + 36, 160), shop.colour(kit::demoIconPixel(kit::kKitKnivesIcon, 0, 0)));
  const std::string potion = "Heiltrank";
  EXPECT_TRUE(readable(run, "shop.bmp", small, *assets.tintedPalette(halvex::menu_colours::kGrey),
                       (500 - small.textWidth(potion)) / 2 + 70, 96, potion));
  // The sabre from the chest in the swords' column of the status screen,
  // then its symbol dragged onto the companion's portrait in the party bar.
  const Screen status(run, "status.bmp", assets);
  EXPECT_EQ(status.at(halvex::kTileLeft + halvex::kTileStep * 5, halvex::kTileTop),
            status.colour(kit::demoIconPixel(kit::kKitSwordIcon, 0, 0)));
  const halvex::Rect companion = halvex::PartyBar::slotRect(1);
  const Screen dragged(run, "dragged.bmp", assets);
  EXPECT_EQ(dragged.at(companion.x + companion.w / 2 - 6, companion.y + companion.h / 2 - 6),
            dragged.colour(kit::demoIconPixel(kit::kKitSwordIcon, -6, -6)));
  // The world map after the fight: both places known, their labels
  // readable on the map, which opened centred.
  const halvex::WorldMapScreen map(assets);
  for (const kit::KitMapPlace& place : {kit::kitGame().mapPlaces.at(0), kit::kitGame().mapPlaces.at(1)}) {
    std::size_t i = 0;
    while (i < map.places().size() && map.places()[i].label != place.label) ++i;
    ASSERT_LT(i, map.places().size()) << place.label;
    const halvex::Rect box = map.labelRect(i);
    EXPECT_TRUE(readable(run, "map.bmp", *assets.font("mapfont"), *assets.tintedPalette(0),
                         box.x - (kit::kWorldMapWidth - 640) / 2, box.y - (kit::kWorldMapHeight - 480) / 2,
                         assets.text(place.label)));
  }
  // The journey's end: the harbour's picture.
  roomScrollOf(kit::readBmp(run.fileBytes("harbour.bmp")), kit::kitGame().dockside);
  // The credits after the fight: their first line, low on the page; then
  // the title again.
  const kit::BmpPicture credits = kit::readBmp(run.fileBytes("credits.bmp"));
  const std::size_t creditsStart = run.log.find("Ablauf: Abspann (Takt ");
  ASSERT_NE(creditsStart, std::string::npos) << run.log;
  halvex::test::expectFirstCreditsLine([&credits](int x, int y) { return credits.at(x, y); },
                                       shotTick(run.log, "credits.bmp") -
                                           std::stoll(run.log.substr(creditsStart + 22)));
  const kit::BmpPicture end = kit::readBmp(run.fileBytes("end.bmp"));
  EXPECT_EQ(end.at(179, 335), kit::demoTitleColour(179, 335));
}

}  // namespace
