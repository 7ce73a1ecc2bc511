#pragma once
// The HUD controller: the game session's owner of the ring menu and the
// status screen and of everything the player does with items by pointer.
// It opens and closes the panels, drags items out of the status screen
// onto a portrait (give) or into the top band (drop), uses items from
// either panel, picks items up and opens chests by clicking them in the
// room, marks locked exits and chests with their key's symbol, lets the
// keys 7, 8 and 9 choose the hero's weapon class, applies the item start
// options and writes the item report. It holds the pending trade offer
// with its basket and shows it in the trade panel. It also hangs the
// party's held items and the items on the floor into the scene.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/anm_animation.h"
#include "engine/formats/anm_sample.h"
#include "engine/formats/chr_model.h"
#include "engine/render/asset_cache.h"
#include "engine/render/data_file_cache.h"
#include "engine/render/model_instance.h"
#include "engine/render/model_pose.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/ring_menu.h"
#include "engine/ui/hud/status_screen.h"
#include "engine/ui/hud/trade_offer.h"
#include "engine/world/character.h"
#include "engine/world/input_frame.h"
#include "engine/world/player_command.h"
#include "engine/world/world.h"

namespace halvex::game {
class ItemSystem;
class PointerTargets;
}  // namespace halvex::game

namespace halvex {

using game::ItemSystem;

// Node of a held item whose definition names none.
inline constexpr std::int32_t kDefaultItemNode = 19;
// Blob shadow of an item on the floor.
inline constexpr float kFloorItemShadowDiameter = 100.0f;
// Turn of a floor item per tick without the spin animation, in degrees.
inline constexpr std::int64_t kFloorItemTurnPerTick = 9;

// Pointer shapes the HUD asks for: over a panel, over an item or chest.
inline constexpr std::int32_t kPointerPanel = 0;
inline constexpr std::int32_t kPointerTake = 16;

// True for "-item", "-equip", "-gold" and "-drop": the start options that
// take a value and go to HudController::applyItemOptions.
bool isItemOption(const std::string& arg);

class HudController {
 public:
  // Without assets and items: no panels, no input, no items hung or laid
  // out (tools, benchmarks, scene tests).
  HudController() = default;
  // The cache and the item system must outlive the controller.
  HudController(DataRoot dataRoot, AssetCache& assets, ItemSystem& items);

  // Hangs a party member's active item and its shield on its instance:
  // each whose definition names a model and is no orb, on the definition's
  // attachment node (19 when it names none, the last node beyond the
  // model's). Nothing when the instance has no model.
  void attachEquippedItems(game::World& world, const game::Character& character, ModelInstance& instance);
  // Appends an instance per item lying in the World's room whose model is
  // found, turning: posed by the spin animation when it has a rotation,
  // else 9 degrees a tick about the y axis.
  void addFloorItems(game::World& world, std::vector<ModelInstance>& instances);
  // The item model of the data path, read once; a failure is logged once
  // ("Gegenstandsmodell %s: %s") and answered with null from then on.
  const Model* itemModel(const std::string& path);
  // chars/items/itemspin.anm, read on the first call only; a failure is
  // logged ("itemspin.anm: %s") and answered with null from then on.
  const Animation* itemSpinAnimation();

  // Whether the HUD took the tick's input; the session then skips the
  // party bar's hit test and the input scheme. A pending trade takes every
  // tick's input, before the status screen and the ring menu. In the room
  // the item or chest the targets find under the pointer is what a click
  // takes; the walk there is appended to walks.
  bool handleInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                   std::vector<game::PlayerCommand>& walks);
  // What the HUD shows beyond the hero rows: for the viewed hero while a
  // panel is open, else for the World's selected one.
  void fillModel(const game::World& world, HudModel& model) const;
  // The open panel, the drop targets and the dragged item, then over all
  // of it the trade panel while a trade is pending.
  void draw(Surface& surface, const game::World& world, const HudModel& model, double seconds);
  // The pointer item's symbol beside the pointer, at (x + 18, y + 18).
  void drawHeldItem(Surface& surface, int x, int y);
  // The start options as pairs (option, value); see isItemOption.
  void applyItemOptions(const std::vector<std::string>& options, game::World& world);
  // The items on the room's floor and the characters' held items.
  void logItems(game::World& world);
  // The item's global text, else its internal name, else its number.
  std::string itemText(std::int32_t type) const;

  // The party entry the panels show.
  std::int32_t viewedHero(const game::World& world) const;
  bool ringOpen() const { return ringOpen_; }
  bool statusOpen() const { return statusOpen_; }
  // Whether the next handleInput gives Escape to an open panel: the ring
  // menu, the status screen or a trade is open and the room has not changed
  // since (a room change closes them first).
  bool takesEscape(const game::World& world) const;
  // Opens the ring menu at its categories for the World's selected hero.
  void openRing(const game::World& world);
  // Opens the status screen for the World's selected hero.
  void openStatus(const game::World& world);
  // Shows the offer in the trade panel with an empty basket; an offer
  // without trader or wares shows nothing.
  void openTrade(TradeOffer offer);
  bool tradeOpen() const { return trade_.pending(); }
  // The shop of a conversation: when the dialogue engine enters its trader
  // state and the partner holds items, the offer becomes the partner's
  // wares (titled "Händler", one per defined type it holds, ascending, at
  // most 18 at their own prices); when the engine leaves the state, an
  // offer made so is emptied. The session calls it before the panels.
  void followTrader(const game::World& world);
  const TradeOffer& tradeOffer() const { return trade_; }
  // The item types chosen in the trade panel, in the order chosen.
  const std::vector<std::int32_t>& basket() const { return basket_; }
  // The cursor image wished for this tick, -1 none; the item type whose
  // symbol goes beside the pointer, -1 none.
  std::int32_t pointerShape() const { return pointerShape_; }
  std::int32_t pointerItem() const { return pointerItem_; }

  // Set by the session every frame: the sum of red, green and blue of the
  // room palette's brightest colour, against which the status screen greys.
  std::int32_t brightness = 765;

 private:
  struct Panels {
    explicit Panels(AssetCache& assets) : bar(assets), ring(assets, bar.orbs()), status(assets) {}
    PartyBar bar;
    RingMenu ring;
    StatusScreen status;
  };

  void spin(const Model& model, std::int64_t tick, ModelInstance& instance);
  HudModel viewedModel(const game::World& world) const;
  void closePanels();
  void statusInput(const game::InputFrame& frame, game::World& world);
  void letGo(const game::InputFrame& frame, game::World& world, const HudModel& model);
  void ringInput(const game::InputFrame& frame, game::World& world);
  bool worldInput(const game::InputFrame& frame, game::PointerTargets& targets, game::World& world,
                  std::vector<game::PlayerCommand>& walks);
  void tradeInput(const game::InputFrame& frame, game::World& world);
  void closeTrade();
  // The sum of the basket's prices.
  std::int64_t basketTotal() const;
  void drawTrade(Surface& surface);
  void drawWare(Surface& surface, const TradeWare& ware, int x0, int y0);
  void chooseWeapon(const game::InputFrame& frame, game::World& world);
  void drawDropTargets(Surface& surface, const HudModel& model);
  void drawSymbol(Surface& surface, std::int32_t type, int x, int y);

  ItemSystem* items_ = nullptr;
  AssetCache* assets_ = nullptr;
  std::unique_ptr<Panels> panels_;
  DataRoot dataRoot_{""};
  ModelFileCache itemModels_{"Gegenstandsmodell", parseCachedModel};
  std::unique_ptr<Animation> spinAnimation_;
  bool spinTried_ = false;
  std::vector<NodePose> samples_;
  PoseWorkspace poseWorkspace_;

  bool ringOpen_ = false;
  bool statusOpen_ = false;
  std::int32_t heroOffset_ = 0;
  std::int32_t draggedTile_ = -1;
  std::int32_t draggedItem_ = 0;
  std::int32_t dragStartX_ = 0;
  std::int32_t dragStartY_ = 0;
  bool dragging_ = false;
  std::int32_t pointerX_ = 0;
  std::int32_t pointerY_ = 0;
  std::int32_t pointerShape_ = -1;
  std::int32_t pointerItem_ = -1;
  std::int32_t roomChangesSeen_ = -1;
  TradeOffer trade_;
  std::vector<std::int32_t> basket_;
  // The engine's change count when its trader state was last looked at,
  // and whether the offer stands for that state.
  std::int32_t traderChangesSeen_ = -1;
  bool traderOffer_ = false;
};

}  // namespace halvex
