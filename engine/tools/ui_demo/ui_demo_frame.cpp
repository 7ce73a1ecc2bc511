/*
 * Runs one frame of the UI demo. frame picks the active screen by which optional is set and lets
 * it take the input and draw into the surface. It then draws the pointer on top with the image the
 * handler chose. The HUD handler splits on the current kDemoViews entry, and its screens change
 * view through selectDemoView. Item use and hero switching change the shared HudModel that the
 * party bar, ring menu and status screen all draw from.
 */
#include "engine/tools/ui_demo/ui_demo.h"

#include <cstddef>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/tools/ui_demo/ui_demo_pictures.h"
#include "engine/ui/widgets/frame_clicks.h"
#include "platform/virtual_keys.h"

namespace halvex {

namespace {

namespace vk = krv::platform::vk;

// The pointer image used over a hero slot or a map place; the next constant is used while the
// dialogue box is shown.
constexpr std::int32_t kPointerOverTarget = 22;
constexpr std::int32_t kPointerTalking = 9;
constexpr int kBrightestReference = 765;  // three times 255

bool paged(const game::InputFrame& input) {
  return keyPressed(input, vk::kPageDown) || keyPressed(input, vk::kPageUp);
}

// The index one step forward for Page Down and one back for Page Up, cyclic.
std::size_t pagedIndex(const game::InputFrame& input, std::size_t index, std::size_t count) {
  // Example with count 6: from index 5, Page Down gives 0; from index 0, Page Up gives (0+6-1)%6 =
  // 5. Adding count before subtracting keeps the unsigned value from wrapping. Both keys in one
  // frame cancel out.
  if (keyPressed(input, vk::kPageDown)) index = (index + 1) % count;
  if (keyPressed(input, vk::kPageUp)) index = (index + count - 1) % count;
  return index;
}

}  // namespace

bool UiDemo::frame(const game::InputFrame& input, double seconds) {
  // The pointer image is reset each frame, so a handler that finds nothing under the mouse leaves
  // the default image.
  pointerImage = 0;
  bool running = true;
  // The order of tests matters. The HUD mode also sets worldMap, so partyBar must be tested before
  // worldMap or the HUD would run as the bare map.
  if (mainMenu) {
    running = menuFrame(input);
  } else if (partyBar) {
    running = hudFrame(input, seconds);
  } else if (worldMap) {
    running = mapInput(input);
    drawMap(input);
  } else if (dialogueBox) {
    dialogueFrame(input);
  } else if (context_->options.mode == "font") {
    fontFrame(input);
  }
  AnimatedSprite& pointer = context_->pointer;
  pointer.image = pointerImage;
  pointer.update(seconds);
  pointer.draw(surface, context_->cache.basePalette(), input.mouseX, input.mouseY);
  return running;
}

bool UiDemo::menuFrame(const game::InputFrame& input) {
  // The page is read before handleInput, so Escape ends the run only when it is pressed on the
  // main page, not when it returns from a sub-page.
  const std::int32_t page = mainMenu->page;
  const MainMenuResult result = mainMenu->handleInput(input);
  bool running = result.action != kMainMenuQuit;
  if (result.action == kMainMenuStart) logLine("Menü: Neues Spiel");
  if (result.action == kMainMenuLoadSlot) logLine("Menü: Laden Platz %d", result.slot);
  if (result.action == kMainMenuOptionsChanged) {
    logLine("Menü: Einstellungen Helligkeit %d, Dialog %d", mainMenu->options.brightness,
            mainMenu->options.dialogMode);
  }
  if (page == kMainMenuPageMain && keyPressed(input, vk::kEscape)) running = false;
  mainMenu->draw(surface);
  return running;
}

bool UiDemo::hudFrame(const game::InputFrame& input, double seconds) {
  // Paging goes through selectDemoView, so the ring menu is closed or reopened to match the new
  // view.
  if (paged(input)) selectDemoView(kDemoViews[pagedIndex(input, viewIndex, kDemoViews.size())]);
  const std::string current = view();
  if (current == "map") {
    // A close choice from the map returns to the HUD view. In the map view the map replaces the
    // room picture and the party bar.
    if (!mapInput(input)) selectDemoView("hud");
    drawMap(input);
    return true;
  }
  // Every view other than the map is drawn over the room picture.
  drawCentredPicture(surface, roomPicture);
  if (current == "hud") return heroesFrame(input, seconds);
  if (current == "inventar") {
    statusFrame(input, seconds);
  } else {
    ringFrame(input, seconds);
  }
  return true;
}

bool UiDemo::heroesFrame(const game::InputFrame& input, double seconds) {
  const PartyBarHit hit = PartyBar::hitTest(input, model);
  // A hit of kind 1 on a hero within range makes that hero the only current one and puts them into
  // the group.
  if (hit.kind == 1 && hit.hero >= 0 && static_cast<std::size_t>(hit.hero) < model.heroes.size()) {
    for (std::size_t i = 0; i < model.heroes.size(); ++i) {
      model.heroes[i].current = static_cast<std::int32_t>(i) == hit.hero ? 1 : 0;
    }
    model.heroes[static_cast<std::size_t>(hit.hero)].inGroup = 1;
  }
  if (input.rightPressed) selectDemoView("pie");
  if (keyPressed(input, 'M')) selectDemoView("map");
  const bool running = !keyPressed(input, vk::kEscape);
  for (std::size_t i = 0; i < model.heroes.size(); ++i) {
    // The pointer changes whenever any hero slot lies under the mouse.
    if (PartyBar::slotRect(static_cast<int>(i)).contains(input.mouseX, input.mouseY)) pointerImage = kPointerOverTarget;
  }
  partyBar->draw(surface, model, seconds);
  return running;
}

void UiDemo::statusFrame(const game::InputFrame& input, double seconds) {
  // The party bar is drawn first so the status screen lies over it.
  partyBar->draw(surface, model, seconds);
  const std::int32_t action = statusScreen->handleInput(input, model);
  if (action == kStatusClose) selectDemoView("pie");
  if (action == kStatusWorldMap) selectDemoView("map");
  if (action == kStatusNextHero) nextHero();
  statusScreen->draw(surface, model, kBrightestReference);
}

void UiDemo::ringFrame(const game::InputFrame& input, double seconds) {
  partyBar->draw(surface, model, seconds);
  const RingMenuResult result = ringMenu->handleInput(input, model);
  if (result.action == kRingClose) selectDemoView("hud");
  if (result.action == kRingOpenInventory) selectDemoView("inventar");
  if (result.action == kRingSwitchHero) nextHero();
  if (result.action == kRingUseItem) useItem(result);
  ringMenu->draw(surface, model, seconds);
}

// The used item toggles, every other entry of its list is unequipped.
void UiDemo::useItem(const RingMenuResult& used) {
  logLine("Kreismenü: benutze %d", used.itemId);
  // A backpack use picks the potion list; otherwise the ring category picks the list. A category
  // outside the lists is only logged.
  const std::size_t list = used.backpack != 0 ? kHudPotionList : static_cast<std::size_t>(used.category);
  if (list >= model.itemLists.size()) return;
  for (InventoryViewItem& entry : model.itemLists[list]) {
    // Example: using an unequipped entry equips it and unequips the rest; using the equipped one
    // leaves the whole list unequipped.
    entry.equipped = entry.itemId == used.itemId && entry.equipped == 0 ? 1 : 0;
  }
}

void UiDemo::nextHero() {
  if (model.heroes.empty()) return;
  // The selection wraps to the first hero after the last one.
  model.selectedHero = (model.selectedHero + 1) % static_cast<std::int32_t>(model.heroes.size());
}

bool UiDemo::mapInput(const game::InputFrame& input) {
  const WorldMapChoice choice = worldMap->handleInput(input);
  if (choice.action == kWorldMapTravel) {
    // at() throws if the map reports a place outside its list.
    const WorldMapPlace& place = worldMap->places().at(static_cast<std::size_t>(choice.place));
    logLine("Karte: Reise nach %s/%s", krv::latin1ToUtf8(place.area).c_str(), krv::latin1ToUtf8(place.room).c_str());
  }
  // A travel choice is only logged; only a close choice ends the map.
  return choice.action != kWorldMapClose;
}

void UiDemo::drawMap(const game::InputFrame& input) {
  if (worldMap->placeAt(input.mouseX, input.mouseY) >= 0) pointerImage = kPointerOverTarget;
  worldMap->draw(surface);
}

void UiDemo::dialogueFrame(const game::InputFrame& input) {
  const DialogueBoxEvent event = dialogueBox->handleInput(input);
  if (event.kind == kBoxAction) logLine("Dialog: Aktion %s", krv::latin1ToUtf8(event.text).c_str());
  if (event.kind == kBoxAnswer) {
    logLine("Dialog: Antwort %s %s", krv::latin1ToUtf8(event.text).c_str(), event.answer != 0 ? "ja" : "nein");
  }
  // The topic is opened again when it ends, or on a left click while the box is closed, so the
  // demo never stays empty.
  if (event.kind == kBoxTopicEnded || (!dialogueBox->isOpen() && input.leftPressed)) dialogueBox->open(topic);
  drawCentredPicture(surface, roomPicture);
  dialogueBox->draw(surface);
  pointerImage = kPointerTalking;
}

void UiDemo::fontFrame(const game::InputFrame& input) {
  fontIndex = pagedIndex(input, fontIndex, fonts.size());
  drawFontPage(surface, context_->cache, fonts[fontIndex]);
}

}  // namespace halvex
