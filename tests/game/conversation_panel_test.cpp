// The conversation panel and the shop over a game session on the kit game
// with the real dialogue engine and items: the long line paged with its
// speech, the question reached by a click and answered, the companion
// choice with its cap, the trader's panel and the input it passes on, and
// the villager's goods bought in the HUD's trade panel.
#include "engine/ui/conversation/conversation_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game/game_options.h"
#include "engine/game/game_session.h"
#include "engine/render/asset_cache.h"
#include "engine/rules/character_name_key.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/rules/item_system.h"
#include "engine/ui/hud/hud_controller.h"
#include "engine/world/engine_global_slot.h"
#include "platform/virtual_keys.h"
#include "tests/game/session_support.h"
#include "tests/kit/demo_font.h"
#include "tests/kit/demo_portraits.h"
#include "tests/kit/kit_demo_story.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_room_scripts.h"
#include "tests/kit/kit_sprites.h"
#include "tests/world/captured_log.h"
#include "tests/world/kit_world.h"

namespace halvex::game::test {
namespace {

namespace vk = krv::platform::vk;
using Kinds = std::vector<int>;

class ConversationTest : public KitWorldTest {
 protected:
  ConversationTest() {
    session.start(GameStartOptions{});
    villager = world().scriptVm->dataWord(kit::kKitSceneVillager);
    companion = world().scriptVm->dataWord(kit::kKitSceneCompanion);
    for (auto& [id, character] : world().characters) character.clearPath();
  }

  World& world() { return session.world(); }
  DialogueEngine& engine() { return dynamic_cast<DialogueEngine&>(world().dialogue()); }
  const kit::KitDialogue& talk() const { return kit::kitDialogue(); }

  // Moves the engine on as continues, answers, choices and the room
  // script's resume would, until it shows the line of that key.
  void playTo(const std::string& key) {
    for (int i = 0; i < 64; ++i) {
      const DialogueStep* line = engine().currentLine();
      const DialogueState state = engine().dialogueState();
      if (state == DialogueState::Line && line != nullptr && line->key == key) return;
      if (state == DialogueState::Pause) {
        engine().resume();
      } else if (state == DialogueState::Question) {
        engine().answer(1);
      } else if (state == DialogueState::CompanionChoice) {
        engine().chooseCompanions({});
      } else {
        engine().next();
      }
    }
    FAIL() << "no line " << key;
  }

  // The kinds of the commands the panel gives for the frame; it must take
  // the frame unless passes.
  Kinds input(const InputFrame& frame, bool passes = false) {
    given.clear();
    EXPECT_EQ(panel.handleInput(frame, world(), given), !passes);
    Kinds kinds;
    for (const PlayerCommand& command : given) kinds.push_back(command.kind);
    return kinds;
  }
  // The commands given last, carried out by a World tick.
  void carryOut() {
    for (const PlayerCommand& command : given) world().queueCommand(command);
    world().tick();
  }
  Surface drawn() {
    Surface surface(640, 480);
    panel.draw(surface, session.world());
    return surface;
  }
  std::uint32_t colour(int index) { return assets.basePalette().colour(static_cast<std::uint8_t>(index)); }

  GameSession session{root()};
  DataRoot assetRoot = root();
  AssetCache assets{assetRoot};
  ConversationPanel panel{assets};
  std::vector<PlayerCommand> given;
  std::int32_t villager = 0;
  std::int32_t companion = 0;
};

TEST_F(ConversationTest, TheLongLineTurnsItsPagesWithItsSpeech) {
  ASSERT_TRUE(engine().start(talk().event, talk().pagesQualifier));
  ASSERT_EQ(engine().lineTicks(), talk().longTicks);
  EXPECT_TRUE(input(InputFrame{}).empty());
  ASSERT_EQ(panel.box().pages().size(), 3u);
  // Each of the three pages shows for a third of the speech.
  for (int elapsed = 0; elapsed < talk().longTicks; ++elapsed) {
    EXPECT_TRUE(input(InputFrame{}).empty());
    const auto due = static_cast<std::size_t>(3.0 * (static_cast<double>(elapsed) / talk().longTicks));
    ASSERT_EQ(panel.box().page(), due) << elapsed << " of " << talk().longTicks;
    world().tick();
  }
  EXPECT_EQ(engine().currentLine()->key, talk().pagesSteps[0]);
}

TEST_F(ConversationTest, AClickOnAQuestionsLastPageMovesTheEngineToItsButtons) {
  ASSERT_TRUE(engine().start(talk().event, talk().qualifier));
  playTo("?KAR_FRAGE");
  EXPECT_FALSE(panel.takesEscape(world()));
  EXPECT_EQ(input(clickFrame(300, 400)), Kinds{kCommandDialogueOn});
  EXPECT_TRUE(panel.box().questionPending());
  EXPECT_TRUE(panel.takesEscape(world()));
  carryOut();
  ASSERT_EQ(engine().dialogueState(), DialogueState::Question);
  panel.sync(world());
  const Surface asking = drawn();
  EXPECT_EQ(asking.pixel(542, 449 - kit::kDemoPlateAbove), colour(kit::kFontYesInk));
  EXPECT_EQ(asking.pixel(586, 449 - kit::kDemoPlateAbove), colour(kit::kFontNoInk));
  EXPECT_TRUE(input(clickFrame(300, 400)).empty());
  EXPECT_EQ(input(keyFrame(vk::kEscape)), Kinds{kCommandAnswer});
  EXPECT_FALSE(given.front().answer);
  carryOut();
  EXPECT_EQ(engine().reply(), 0);
}

TEST_F(ConversationTest, TheCompanionChoiceTogglesUpToTwoAndStartsWithTheMembers) {
  std::vector<std::int32_t> strangers;
  for (const std::string& name : talk().strangers) {
    strangers.push_back(world().createCharacter(name, {0, 0, -300}, 0.0f, -1)->id);
  }
  ASSERT_TRUE(engine().start(talk().event, talk().qualifier));
  playTo("+KAR_MIT");
  engine().next();
  ASSERT_EQ(engine().candidates(), (std::vector<std::int32_t>{companion, strangers[0], strangers[1]}));
  EXPECT_TRUE(input(InputFrame{}).empty());
  EXPECT_EQ(panel.selection(), std::vector<std::int32_t>{companion});

  const auto slot = [](int i) {
    const Rect r = ConversationPanel::companionSlot(i);
    return clickFrame(r.x + 20, r.y + 20);
  };
  struct Step {
    const char* what;
    InputFrame frame;
    std::vector<std::int32_t> selection;
  };
  const std::vector<Step> steps = {
      {"NERIS joins", slot(1), {companion, strangers[0]}},
      {"MUBAR is one too many", slot(2), {companion, strangers[0]}},
      {"beside the slots", slot(3), {companion, strangers[0]}},
      {"the companion leaves", slot(0), {strangers[0]}},
      {"now MUBAR joins", slot(2), {strangers[0], strangers[1]}},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(input(step.frame).empty()) << step.what;
    EXPECT_EQ(panel.selection(), step.selection) << step.what;
  }

  // The companion's portrait (ISM, image 5) without the mark, the others
  // with it; a candidate that is gone only has an outline.
  world().characters.erase(strangers[1]);
  Surface surface = drawn();
  const Rect first = ConversationPanel::companionSlot(0);
  // A pixel of the portraits' lower part, clear of the mark's plate.
  const kit::KitSpriteSet portraits = kit::demoPortraitSet("c_ports");
  const auto portraitAt = [&portraits](int image) { return portraits.images.at(static_cast<std::size_t>(image)).at(10, 25); };
  EXPECT_EQ(surface.pixel(first.x + 11 + 10, 190 + 25), colour(portraitAt(5)));
  EXPECT_EQ(surface.pixel(first.x + 22, 205 - kit::kDemoPlateAbove), colour(kit::kFontNoInk));
  const Rect second = ConversationPanel::companionSlot(1);
  EXPECT_EQ(surface.pixel(second.x + 11 + 10, 190 + 25), colour(portraitAt(3)));
  EXPECT_NE(surface.pixel(second.x + 22, 205 - kit::kDemoPlateAbove), colour(kit::kFontNoInk));
  const Rect gone = ConversationPanel::companionSlot(2);
  EXPECT_EQ(surface.pixel(gone.x + 11, 200), colour(5));
  EXPECT_EQ(surface.pixel(492, 277 - kit::kDemoPlateAbove), colour(kit::kFontYesInk));

  EXPECT_EQ(input(keyFrame(vk::kReturn)), Kinds{kCommandCompanions});
  EXPECT_EQ(given.front().companions, (std::vector<std::int32_t>{strangers[0], strangers[1]}));
}

TEST_F(ConversationTest, TheTradersPanelIsLeftByEitherButtonAndThreeKeys) {
  InputFrame press = keyFrame(vk::kEscape);
  EXPECT_TRUE(input(press, true).empty());  // no conversation
  ASSERT_TRUE(engine().start(talk().event, talk().qualifier));
  playTo("KAR_WETTER");
  engine().next();
  ASSERT_EQ(engine().dialogueState(), DialogueState::Pause);
  EXPECT_TRUE(input(clickFrame(300, 400), true).empty());

  playTo("$KAR_WAREN");
  engine().next();
  ASSERT_EQ(engine().dialogueState(), DialogueState::Trader);
  session.hud().trade().followTrader(world());
  EXPECT_FALSE(session.hud().tradeOpen());  // the villager holds nothing: the placeholder
  EXPECT_TRUE(panel.takesEscape(world()));
  const Rect confirm = ConversationPanel::confirmRect();
  const Rect cancel = ConversationPanel::cancelRect();
  struct Case {
    const char* what;
    InputFrame frame;
    Kinds kinds;
  };
  const std::vector<Case> cases = {
      {"the confirm button", clickFrame(confirm.x, confirm.y), {kCommandLeaveTrader}},
      {"the cancel button", clickFrame(cancel.x + cancel.w - 1, cancel.y + cancel.h - 1), {kCommandLeaveTrader}},
      {"Enter", keyFrame(vk::kReturn), {kCommandLeaveTrader}},
      {"Escape", keyFrame(vk::kEscape), {kCommandLeaveTrader}},
      {"Space", keyFrame(vk::kSpace), {kCommandLeaveTrader}},
      {"a click beside the buttons", clickFrame(cancel.x - 1, cancel.y), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(input(c.frame), c.kinds) << c.what;
  const Surface surface = drawn();
  EXPECT_EQ(surface.pixel(492, 277 - kit::kDemoPlateAbove), colour(kit::kFontYesInk));
  EXPECT_EQ(surface.pixel(452, 277 - kit::kDemoPlateAbove), colour(kit::kFontNoInk));
}

class ShopTest : public ConversationTest {
 protected:
  // The villager holds its goods (or none) and the hero talks to it up to
  // its wares.
  void talkToTheTrader(bool goods) {
    // A new game gives the villager its goods; without them they are gone.
    for (ItemRecord& record : session.itemSystem().state.records) {
      if (!goods && record.place == ItemPlace::Held && record.ownerId == villager) record.place = ItemPlace::Gone;
    }
    session.itemSystem().state.money = 100;
    engine().approach(villager);
    for (int i = 0; i < 600 && engine().partner() != villager; ++i) session.update(InputFrame{}, 1);
    ASSERT_EQ(engine().partner(), villager);
    playTo("$KAR_WAREN");
    engine().next();
    ASSERT_EQ(engine().dialogueState(), DialogueState::Trader);
    session.update(InputFrame{}, 0);
  }
  static InputFrame onWare(int i) { return clickFrame(100 + 72 * i + 36, 118 + 36); }
  std::int32_t bought() {
    return session.world().engineGlobal(engineGlobalSlot("items_bought"));
  }
};

TEST_F(ShopTest, TheTradersGoodsAreBoughtAndTheTraderLeft) {
  talkToTheTrader(true);
  ItemSystem& items = session.itemSystem();
  HudController& hud = session.hud();
  ASSERT_TRUE(hud.tradeOpen());
  const TradeOffer& offer = hud.trade().offer();
  EXPECT_EQ(offer.trader, villager);
  EXPECT_EQ(offer.title, "H\xE4ndler");
  // The fighting ring has no price: it is not offered.
  const std::vector<std::int32_t> wares = {kit::kKitKnives, kit::kKitHealingPotion};
  ASSERT_EQ(offer.wares.size(), wares.size());
  for (std::size_t i = 0; i < wares.size(); ++i) {
    EXPECT_EQ(offer.wares[i].itemType, wares[i]);
    EXPECT_EQ(offer.wares[i].price, items.priceOf(wares[i]));
    EXPECT_GT(offer.wares[i].price, 0);
    EXPECT_EQ(offer.wares[i].extraCount, 0);
  }
  EXPECT_TRUE(session.panelTakesEscape());

  const std::int32_t before = bought();
  for (const int ware : {0, 1, 2}) session.update(onWare(ware), 0);
  EXPECT_EQ(hud.trade().basket(), (std::vector<std::int32_t>{kit::kKitKnives, kit::kKitHealingPotion}));
  CapturedLog log;
  session.update(clickFrame(470, 360), 1);
  EXPECT_FALSE(hud.tradeOpen());
  const std::int32_t paid = items.priceOf(kit::kKitKnives) + items.priceOf(kit::kKitHealingPotion);
  // The dialogue is played here without ticks, so the room script pays the
  // reward for the yes to the villager's question in the same update, after
  // the purchase: the trade's line shows the gold without it.
  const std::int32_t left = 100 + kit::kKitStoryReward - paid;
  EXPECT_EQ(items.state.money, left);
  EXPECT_EQ(bought(), before + 2);
  int carried = 0;
  for (const ItemRecord* record : items.itemsCarriedBy(characterNameKey(*world().selectedCharacter()))) {
    carried += record->type == kit::kKitKnives || record->type == kit::kKitHealingPotion ? 1 : 0;
  }
  EXPECT_EQ(carried, 2);
  const std::vector<std::string> lines = log.lines();
  const auto logged = [&lines](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.ends_with(text); });
  };
  EXPECT_TRUE(logged("Handel: 2 Waren gekauft, " + std::to_string(100 - paid) + " Gold übrig"));
  EXPECT_TRUE(logged(": Befehl Händler verlassen"));
  EXPECT_EQ(engine().history().back(), "KAR_ENDE");
}

TEST_F(ShopTest, LeavingTheTraderOtherwiseEmptiesTheOffer) {
  talkToTheTrader(true);
  ASSERT_TRUE(session.hud().tradeOpen());
  engine().leaveTrader();  // as the play aids do
  CapturedLog log;
  session.update(InputFrame{}, 0);
  EXPECT_FALSE(session.hud().tradeOpen());
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("Befehl"), std::string::npos) << line;
}

// The harbour's villager and trader are there again when the party comes
// back from the market by the world map: a villager who has talked offers
// his wares at once, one who has not starts from his greeting.
TEST_F(ShopTest, APartyThatComesBackFindsTheVillagerAndTheTraderAgain) {
  struct Case {
    const char* what;
    bool talkFirst;
    std::string firstLine;
  };
  const std::vector<Case> cases = {{"after the talk", true, talk().ownSteps.front()},
                                   {"without a talk", false, talk().steps.front()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    session.start(GameStartOptions{});
    villager = world().scriptVm->dataWord(kit::kKitSceneVillager);
    for (auto& [id, character] : world().characters) character.clearPath();
    if (c.talkFirst) {
      talkToTheTrader(true);
      session.update(InputFrame{}, 1);  // the room script sees the talk
      engine().leaveTrader();
      playTo("KAR_ENDE");
      engine().next();
      for (int i = 0; i < 8 && !session.worldMapOpen(); ++i) session.update(InputFrame{}, 1);
      ASSERT_EQ(engine().dialogueState(), DialogueState::None);
      ASSERT_TRUE(session.worldMapOpen());  // the end of the talk hands it over
      session.update(keyFrame(vk::kEscape), 0);
      ASSERT_FALSE(session.worldMapOpen());
    }
    world().storyState.sendCharToScene(world().heroId, kit::kKitMarket, 0);
    for (int i = 0; i < 60 && world().room->name != kit::kKitMarket; ++i) session.update(InputFrame{}, 1);
    ASSERT_EQ(world().room->name, kit::kKitMarket);
    world().storyState.mapUnlocked = 1;  // without the talk too
    const std::vector<MapPlace>& places = world().storyState.mapPlaces();
    const auto dockside = std::find_if(places.begin(), places.end(),
                                       [](const MapPlace& place) { return place.room == kit::kKitStartRoom; });
    ASSERT_TRUE(world().travelToMapPlace(static_cast<std::int32_t>(dockside - places.begin())));
    for (int i = 0; i < 60 && world().room->name != kit::kKitStartRoom; ++i) session.update(InputFrame{}, 1);
    ASSERT_EQ(world().room->name, kit::kKitStartRoom);
    session.update(InputFrame{}, 1);  // the room's first tick

    std::int32_t back = 0;
    bool trader = false;
    for (const auto& [id, character] : world().characters) {
      if (character.name == talk().villager) back = id;
      trader = trader || character.name == kit::kitDocksideTrader().name;
    }
    ASSERT_NE(back, 0);
    EXPECT_TRUE(trader);
    villager = back;
    session.itemSystem().state.money = 100;
    engine().approach(villager);
    for (int i = 0; i < 600 && engine().partner() != villager; ++i) session.update(InputFrame{}, 1);
    ASSERT_EQ(engine().partner(), villager);
    ASSERT_NE(engine().currentLine(), nullptr);
    EXPECT_EQ(engine().currentLine()->key, c.firstLine);
    playTo("$KAR_WAREN");
    engine().next();
    ASSERT_EQ(engine().dialogueState(), DialogueState::Trader);
    session.update(InputFrame{}, 0);
    ASSERT_TRUE(session.hud().tradeOpen());
    std::vector<std::int32_t> wares;
    for (const TradeWare& ware : session.hud().trade().offer().wares) wares.push_back(ware.itemType);
    EXPECT_EQ(wares, (std::vector<std::int32_t>{kit::kKitKnives, kit::kKitHealingPotion}));
  }
}

TEST_F(ShopTest, APartnerWithoutGoodsKeepsThePlaceholder) {
  talkToTheTrader(false);
  EXPECT_FALSE(session.hud().tradeOpen());
  EXPECT_TRUE(session.panelTakesEscape());
  session.update(keyFrame(vk::kSpace), 1);
  EXPECT_EQ(engine().history().back(), "KAR_ENDE");
}

}  // namespace
}  // namespace halvex::game::test
