// The trade panel, through the HUD controller, on the kit game's store,
// with an offer the test makes: choosing wares against the money, buying
// the basket in its order, cancelling, and the panel's pixels with the
// name of the ware under the pointer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/ui/hud/trade_panel.h"
#include "tests/kit/kit_game.h"
#include "tests/ui/hud/hud_controller_fixture.h"
#include "tests/ui/menu_pixels.h"
#include "tests/ui/text_pixels.h"
#include "tests/world/captured_log.h"
#include "tests/world/headless_run.h"

namespace halvex::game::test {
namespace {

using halvex::test::blended;
using halvex::test::kBehind;
using halvex::test::shaded;

// The kit's own prices: long bow 90, healing potion 30, throwing axe 6,
// knives 4; the fighting ring has none. The offer names other prices on
// purpose: the panel goes by the items' own.
constexpr std::size_t kBow = 0;
constexpr std::size_t kPotion = 1;
constexpr std::size_t kAxe = 2;
constexpr std::size_t kKnives = 3;
constexpr std::size_t kRing = 4;
const std::vector<TradeWare> kWares = {{kit::kKitLongBow, 1, 0, 0},
                                       {kit::kKitHealingPotion, 1, 0, 0},
                                       {kit::kKitThrowingAxe, 1, 0, 2},
                                       {kit::kKitKnives, 1, 0, 0},
                                       {kit::kKitSpecialItem, 50, 0, 0}};

// The cell origin of ware i: six to a row.
int cellX(std::size_t i) { return 100 + 72 * static_cast<int>(i % 6); }
int cellY(std::size_t i) { return 80 * static_cast<int>(i / 6); }

class TradePanelTest : public HudControllerTest {
 public:
  TradePanelTest() {
    settle(hud);
    trader = world.createCharacter("nHaendler", {100, 0, 0}, 0.0f, -1)->id;
    // The axe is shown but not held, so buying it fails.
    for (const std::int32_t type : {kit::kKitLongBow, kit::kKitHealingPotion, kit::kKitKnives}) {
      items.giveToHolder(world, trader, type, 1, false, false);
    }
    items.state.money = 100;
    hud.trade().open({trader, "Waren", kWares, 0});
  }

  static InputFrame onWare(std::size_t i, bool right = false) {
    return press(cellX(i) + 36, cellY(i) + 118 + 36, right);
  }
  void choose(std::initializer_list<std::size_t> wares) {
    for (const std::size_t i : wares) input(onWare(i));
  }
  std::vector<std::int32_t> types(std::initializer_list<std::size_t> wares) const {
    std::vector<std::int32_t> out;
    for (const std::size_t i : wares) out.push_back(kWares[i].itemType);
    return out;
  }
  // The types of the offer that the key carries, in the order received.
  std::vector<std::int32_t> boughtBy(const std::string& owner) const {
    std::vector<std::int32_t> out;
    for (const ItemRecord* record : items.itemsCarriedBy(owner)) {
      for (const TradeWare& ware : kWares) {
        if (record->type == ware.itemType) out.push_back(record->type);
      }
    }
    return out;
  }

  std::int32_t trader = 0;
};

TEST_F(TradePanelTest, WaresJoinTheBasketOnlyWhileTheMoneyCoversThem) {
  struct Step {
    const char* what;
    InputFrame frame;
    std::vector<std::size_t> basket;
  };
  const std::vector<Step> steps = {
      {"a ware without a price of its own", onWare(kRing), {}},
      {"a right click on an empty basket", onWare(kBow, true), {}},
      {"90 of 100", onWare(kBow), {kBow}},
      {"30 more than 100", onWare(kPotion), {kBow}},
      {"6 more: 96", onWare(kAxe), {kBow, kAxe}},
      {"4 more: all of the money", onWare(kKnives), {kBow, kAxe, kKnives}},
      {"4 more than 100", onWare(kKnives), {kBow, kAxe, kKnives}},
      {"beside the wares", press(cellX(5) + 36, cellY(5) + 150), {kBow, kAxe, kKnives}},
      {"above a ware's area", press(cellX(kAxe) + 36, cellY(kAxe) + 110), {kBow, kAxe, kKnives}},
      {"a move", at(cellX(kPotion) + 36, cellY(kPotion) + 150), {kBow, kAxe, kKnives}},
      {"a right click takes the last back", press(10, 10, true), {kBow, kAxe}},
      {"then 4 fit again", onWare(kKnives), {kBow, kAxe, kKnives}},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(input(step.frame)) << step.what;
    EXPECT_EQ(hud.pointerShape(), kPointerPanel) << step.what;
    std::vector<std::int32_t> expected;
    for (const std::size_t i : step.basket) expected.push_back(kWares[i].itemType);
    EXPECT_EQ(hud.trade().basket(), expected) << step.what;
  }
  EXPECT_TRUE(hud.tradeOpen());
  EXPECT_EQ(items.state.money, 100);  // choosing is not paying
}

// A ware the offer prices at 0 or less is not for sale, though the item
// has a price of its own and the money would cover it.
TEST_F(TradePanelTest, AWareTheOfferPricesAtNothingIsNotForSale) {
  hud.trade().open({trader,
                 "Waren",
                 {{kit::kKitKnives, 0, 0, 0}, {kit::kKitThrowingAxe, -5, 0, 0}, {kit::kKitHealingPotion, 1, 0, 0}},
                 0});
  choose({0, 1, 2});
  EXPECT_EQ(hud.trade().basket(), std::vector<std::int32_t>{kit::kKitHealingPotion});
}

TEST_F(TradePanelTest, BuyingTakesTheBasketInItsOrderForTheSelectedCharacter) {
  Character& companion = addPartyMember(world, kit::kitGame().companion.name, {300, 0, 0});
  struct Case {
    const char* what;
    std::int32_t selected;
    std::string buyer;
  };
  const std::vector<Case> cases = {{"the hero selected", 0, key},
                                   {"the companion selected", 1, characterNameKey(companion)},
                                   {"none selected", 7, "vemur"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.selectedIndex = c.selected;
    items.state.money = 100;
    // Knives stack: the buyer starts without wares of the offer.
    std::erase_if(items.state.records, [&](const ItemRecord& r) {
      return r.place == ItemPlace::Carried && r.ownerKey == c.buyer;
    });
    hud.trade().open({trader, "Waren", kWares, 0});
    choose({kKnives, kAxe, kBow});
    CapturedLog log;
    EXPECT_TRUE(input(press(470, 360)));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Handel: 2 Waren gekauft, 6 Gold übrig"}));
    EXPECT_EQ(boughtBy(c.buyer), types({kKnives, kBow}));  // the axe is not the trader's
    EXPECT_FALSE(hud.tradeOpen());
    EXPECT_TRUE(hud.trade().basket().empty());
    EXPECT_EQ(hud.trade().offer().trader, 0);
  }
}

TEST_F(TradePanelTest, EscapeAndTheCancelButtonBuyNothing) {
  struct Case {
    const char* what;
    InputFrame frame;
  };
  InputFrame escape = at(300, 200);
  escape.keyPressed[kEscape] = true;
  const std::vector<Case> cases = {{"Escape", escape}, {"the cancel button", press(510, 346)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hud.trade().open({trader, "Waren", kWares, 0});
    choose({kBow});
    EXPECT_TRUE(hud.takesEscape(world));  // before the game menu would
    CapturedLog log;
    EXPECT_TRUE(input(c.frame));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Handel: abgebrochen, nichts gekauft"}));
    EXPECT_FALSE(hud.tradeOpen());
    EXPECT_FALSE(hud.takesEscape(world));
    EXPECT_TRUE(hud.trade().basket().empty());
    EXPECT_EQ(items.state.money, 100);
    EXPECT_TRUE(boughtBy(key).empty());
  }
}

TEST_F(TradePanelTest, APendingTradeTakesTheInputBeforeThePanelsAndARoomChangeEndsIt) {
  hud.openStatus(world);
  InputFrame escape;
  escape.keyPressed[kEscape] = true;
  EXPECT_TRUE(input(escape));
  EXPECT_FALSE(hud.tradeOpen());
  EXPECT_TRUE(hud.statusOpen());  // the status screen waits for an Escape of its own
  EXPECT_TRUE(input(escape));
  EXPECT_FALSE(hud.statusOpen());

  hud.trade().open({trader, "Waren", kWares, 0});
  choose({kBow});
  ++world.roomChangeCount;
  settle(hud);
  EXPECT_FALSE(hud.tradeOpen());
  EXPECT_TRUE(hud.trade().basket().empty());

  struct Case {
    const char* what;
    TradeOffer offer;
  };
  const std::vector<Case> empty = {{"no trader", {0, "Waren", kWares, 0}}, {"no wares", {trader, "Waren", {}, 0}}};
  for (const Case& c : empty) {
    hud.trade().open(c.offer);
    EXPECT_FALSE(hud.tradeOpen()) << c.what;
    EXPECT_FALSE(input(at(10, 470))) << c.what;  // the room's input
  }
}

// The ware under the pointer is named between the title and the wares, by
// its text; nothing names a ware while the pointer is beside them.
TEST_F(TradePanelTest, TheWareUnderThePointerIsNamedBelowTheTitle) {
  const Font& system = *assets.font("systfont");
  const Palette& grey = *assets.tintedPalette(halvex::test::kGrey);
  const std::uint32_t panel = blended(shaded(kBehind, 100), 0x1B140A, 215);
  struct Case {
    const char* what;
    InputFrame pointer;
    std::string name;  // "" for none
  };
  const std::vector<Case> cases = {
      {"the potion", at(cellX(kPotion) + 36, cellY(kPotion) + 150), "Heiltrank"},
      {"the knives", at(cellX(kKnives) + 10, cellY(kKnives) + 180), "Messer"},
      {"the bow", at(cellX(kBow) + 36, cellY(kBow) + 120), "Langbogen"},
      {"beside the wares", at(cellX(5) + 36, cellY(5) + 150), ""},
      {"above a ware's area", at(cellX(kAxe) + 36, cellY(kAxe) + 110), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(input(c.pointer));
    Surface surface(640, 480);
    surface.clear(kBehind);
    hud.draw(surface, world, HudModel{}, 0.0);
    if (!c.name.empty()) {
      EXPECT_TRUE(halvex::test::textDrawnAt(surface, system, grey, (500 - system.textWidth(c.name)) / 2 + 70, 96,
                                            c.name));
      continue;
    }
    int written = 0;
    for (int y = 96; y < 96 + system.lineHeight(); ++y) {
      for (int x = 72; x < 568; ++x) written += surface.pixel(x, y) != panel ? 1 : 0;
    }
    EXPECT_EQ(written, 0);
  }
}

// A ware whose item has no text of its own is named by its first name: a
// panel over the kit's items with the bow's text taken away.
TEST_F(TradePanelTest, AWareWithoutATextIsNamedByItsFirstName) {
  GameData catalogue = items.catalogue();
  for (ItemDef& item : catalogue.items) {
    if (item.index == kit::kKitLongBow) item.displayName.clear();
  }
  ItemSystem bare(catalogue, loadDoorKeysAndAmmo(root()));
  TradePanel panel(assets, bare);
  panel.open({trader, "Waren", kWares, 0});
  panel.handleInput(at(cellX(kBow) + 36, cellY(kBow) + 120), world);
  Surface surface(640, 480);
  surface.clear(kBehind);
  panel.draw(surface);
  const Font& system = *assets.font("systfont");
  EXPECT_TRUE(halvex::test::textDrawnAt(surface, system, *assets.tintedPalette(halvex::test::kGrey),
                                        (500 - system.textWidth("langbogen")) / 2 + 70, 96, "langbogen"));
}

TEST_F(TradePanelTest, ThePanelShadesTheFrameAndLightsTheChosenWares) {
  choose({kAxe});
  Surface surface(640, 480);
  surface.clear(kBehind);
  hud.draw(surface, world, HudModel{}, 0.0);

  const std::uint32_t shade = shaded(kBehind, 100);
  const std::uint32_t panel = blended(shade, 0x1B140A, 215);
  EXPECT_EQ(surface.pixel(10, 10), shade);
  EXPECT_EQ(surface.pixel(600, 420), shade);
  EXPECT_EQ(surface.pixel(80, 300), panel);
  EXPECT_EQ(surface.pixel(70, 200), assets.basePalette().colour(47));  // the outline
  EXPECT_EQ(surface.pixel(71, 200), assets.basePalette().colour(47));
  EXPECT_EQ(surface.pixel(72, 200), panel);
  // The bottom left corner of each ware's light, clear of its symbol and
  // its texts; the cell after the last ware has none.
  const auto corner = [&](std::size_t i) { return surface.pixel(cellX(i) + 2, cellY(i) + 189); };
  EXPECT_EQ(corner(kAxe), blended(panel, 0x305F20, 80));
  EXPECT_EQ(corner(kBow), shaded(panel, 80));
  EXPECT_EQ(corner(kRing), shaded(panel, 80));
  EXPECT_EQ(corner(kWares.size()), panel);
  EXPECT_EQ(surface.pixel(cellX(kAxe) + 1, cellY(kAxe) + 189), panel);  // beside the light
}

}  // namespace
}  // namespace halvex::game::test
