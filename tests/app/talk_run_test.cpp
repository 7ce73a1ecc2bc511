// A conversation in the program: korvel on the kit's demo game, hidden,
// started in the dockside with a little gold. The room script's meeting
// brings the villager, who holds the trader's goods; a click on it starts
// its talk. Its lines wait for clicks, the question is answered with Y,
// the companion choice takes a click on the companion and Enter, the shop
// sells two wares, and Space ends the last line.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/render/asset_cache.h"
#include "engine/ui/conversation/conversation_panel.h"
#include "engine/ui/conversation/dialogue_box.h"
#include "tests/app/korvel_run.h"
#include "tests/app/room_shot.h"
#include "tests/app/screen_pixels.h"
#include "tests/kit/demo_font.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_portraits.h"
#include "tests/kit/kit_characters.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/room_picture.h"

namespace {

constexpr int kGold = 100;
// A click on the dialogue box, beside its buttons.
const std::string kOnBox = "click,320,400";

std::string clickAt(const char* command, int x, int y) {
  return std::string(command) + "," + std::to_string(x) + "," + std::to_string(y);
}
std::string centreOf(const char* command, const halvex::Rect& r) { return clickAt(command, r.x + r.w / 2, r.y + r.h / 2); }

// The villager's middle on the screen, the room scrolled as a first run
// shows it.
std::string villagerClick() {
  const KorvelRun first([](const std::string& folder) { kit::writeDemoGame(folder + "/spiel"); },
                        {"-data", "spiel", "-game", kit::kKitStartRoom, "-shot-tick", "30", "-shot", "d.bmp"});
  EXPECT_EQ(first.result.exitCode, 0) << first.result.standardError << first.log;
  const kit::KitRoom& room = kit::kitGame().dockside;
  const int scroll = roomScrollOf(kit::readBmp(first.fileBytes("d.bmp")), room);
  const kit::KitSpot& spot = kit::kitStartScene().villagerSpot;
  const kit::KitCamera camera(room.camera, room.width, room.height);
  double x = 0.0, y = 0.0, depth = 0.0;
  EXPECT_TRUE(camera.project({static_cast<float>(spot.x), kit::kitTownsfolk().at(2).height * 0.6f,
                              static_cast<float>(spot.z)},
                             x, y, depth));
  return clickAt("click", static_cast<int>(std::floor(x)) - scroll, static_cast<int>(std::floor(y)));
}

// Wares sit six to a row from x 100, each 72 wide, clicked at y 118 to 190.
std::string wareClick(int i) { return clickAt("click", 100 + 72 * i + 36, 154); }

std::vector<std::string> talkSequence(const std::string& villager) {
  return {"wait,1", "var," + std::to_string(kit::kKitScriptMeet) + ",1", "wait,0.5", villager,
          // The greeting speaks itself; the weather line waits.
          "wait,6", "shot,line.bmp", kOnBox,
          // The pause, resumed by the room script, the saying, the question.
          "wait,6.5", kOnBox, "wait,0.5", "shot,question.bmp", "key,y", "wait,0.5",
          // The companion choice: the companion is unchosen, chosen again.
          kOnBox, "wait,0.5", centreOf("click", halvex::ConversationPanel::companionSlot(0)), "wait,0.2",
          "shot,companions.bmp", centreOf("click", halvex::ConversationPanel::companionSlot(0)), "key,return",
          "wait,0.5",
          // The wares: the knives and the potion; the fighting ring, which has
          // no price, is not offered, so the third place is empty.
          kOnBox, "wait,0.5", wareClick(0), wareClick(1), wareClick(2), "wait,0.2", "shot,shop.bmp",
          "click,478,360", "wait,0.5", "key,space", "wait,1", "quit"};
}

TEST(TalkRun, LinesQuestionCompanionsAndTheShopToTheEnd) {
  const std::string villager = villagerClick();
  const KorvelRun run(
      [&villager](const std::string& folder) {
        kit::writeDemoGame(folder + "/spiel");
        std::string text;
        for (const std::string& line : talkSequence(villager)) text += line + "\n";
        kit::writeFileAt(folder + "/talk.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
      },
      {"-data", "spiel", "-game", kit::kKitStartRoom, "-gold", std::to_string(kGold), "-input", "@talk.txt", "-speed",
       "16"});
  ASSERT_FALSE(run.result.timedOut) << run.log;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError << "\n--- log:\n" << run.log;
  const kit::KitDialogue& talk = kit::kitDialogue();
  for (const std::string& line :
       {" spricht " + talk.villager + " an: " + talk.event + ":" + talk.qualifier, std::string(": Befehl Dialog ja\n"),
        std::string(": Gefährtenwahl, Gruppe hat 2 Helden\n"), std::string("Handel: 2 Waren gekauft, 66 Gold übrig\n"),
        std::string(": Befehl Händler verlassen\n"), std::string(": Dialog VMRKAR beendet\n")}) {
    EXPECT_NE(run.log.find(line), std::string::npos) << line << "\n--- log:\n" << run.log;
  }

  const halvex::DataRoot root(run.folder.file("spiel"));
  halvex::AssetCache assets(root);
  const halvex::Font& font = *assets.font("font");
  // The weather line: VEMUR's portrait in its frame, the text in GREY.
  const Screen line(run, "line.bmp", assets);
  const kit::KitSpriteSet big = kit::demoPortraitSet("bigports");
  EXPECT_EQ(line.at(50, 404), line.colour(big.images.at(1).at(20, 24)));  // drawn at (30, 380)
  EXPECT_EQ(line.at(31, 382), line.colour(big.images.at(0).at(1, 2)));
  EXPECT_TRUE(line.showsText(font, *assets.tintedPalette(0), 86, 352, "Ein rauer Wind heute."));
  // The box holds the engine's one line: its last page has no arrow.
  EXPECT_NE(line.at(604, 452), line.colour(kit::kFontArrowInk));
  // The question's buttons.
  const Screen question(run, "question.bmp", assets);
  EXPECT_EQ(question.at(542, 449 - kit::kDemoPlateAbove), question.colour(kit::kFontYesInk));
  EXPECT_EQ(question.at(586, 449 - kit::kDemoPlateAbove), question.colour(kit::kFontNoInk));
  // The companion, unchosen: its portrait (ISM, 5) with the mark, the
  // confirm glyph.
  const Screen companions(run, "companions.bmp", assets);
  const halvex::Rect slot = halvex::ConversationPanel::companionSlot(0);
  EXPECT_EQ(companions.at(slot.x + 11 + 4, 190 + 24), companions.colour(kit::demoPortraitSet("c_ports").images.at(5).at(4, 24)));
  EXPECT_EQ(companions.at(slot.x + 22, 205 - kit::kDemoPlateAbove), companions.colour(kit::kFontNoInk));
  EXPECT_EQ(companions.at(492, 277 - kit::kDemoPlateAbove), companions.colour(kit::kFontYesInk));
  // The shop: its title in BROWN and its two buttons.
  const Screen shop(run, "shop.bmp", assets);
  const std::string title = "H\xE4ndler";
  EXPECT_TRUE(shop.showsText(font, *assets.tintedPalette(2), (500 - font.textWidth(title)) / 2 + 70, 72, title));
  EXPECT_EQ(shop.at(478, 360 - kit::kDemoPlateAbove), shop.colour(kit::kFontYesInk));
  EXPECT_EQ(shop.at(526, 360 - kit::kDemoPlateAbove), shop.colour(kit::kFontNoInk));
}

}  // namespace
