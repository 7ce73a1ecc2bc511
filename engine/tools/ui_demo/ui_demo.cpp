/*
 * Sets up the UI demo's screens for options.mode before the first frame. Depending on the mode it
 * builds the title menu with two filled save slots, the HUD screens over a room picture with the
 * made-up model, the world map alone, a dialogue topic read from a room's ENG text, or a font list
 * with the chosen font in front. An unknown mode sets up nothing. UiDemoContext holds the data
 * root, asset cache and pointer sprite that all screens share. The frame code also calls
 * selectDemoView to switch views.
 */
#include "engine/tools/ui_demo/ui_demo.h"

#include <algorithm>
#include <cstddef>

#include "common/files.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/text_encoding.h"
#include "engine/formats/eng_text.h"
#include "engine/tools/ui_demo/ui_demo_data.h"
#include "engine/tools/viewers/room_scene_viewer.h"
#include "engine/tools/ui_demo/ui_demo_pictures.h"

namespace halvex {

namespace {

// The number of save slots shown. Only the first two get text; the rest keep default values.
constexpr std::size_t kDemoSlots = 10;
constexpr std::int32_t kOrbCategory = 2;

// Any other view, an empty one included, maps to the main page.
std::int32_t menuPageOf(const std::string& view) {
  if (view == "load") return kMainMenuPageLoad;
  if (view == "options") return kMainMenuPageOptions;
  if (view == "prefs") return kMainMenuPagePrefs;
  if (view == "sound") return kMainMenuPageSound;
  if (view == "quit") return kMainMenuPageQuit;
  return kMainMenuPageMain;
}

void logSteps(const DialogueTopic& topic) {
  for (const DialogueStep& step : topic.steps) {
    logLine("  %s %s %s: %s", step.kind == kStepAction ? "Aktion" : "Antwort", krv::latin1ToUtf8(step.key).c_str(),
            krv::latin1ToUtf8(step.speaker).c_str(), krv::latin1ToUtf8(step.text).c_str());
  }
}

}  // namespace

// The initialisers depend on declaration order: dataRoot reads options, cache reads dataRoot, and
// pointer takes the cache's "mouse" sprite set.
UiDemoContext::UiDemoContext(const UiDemoOptions& given)
    : options(given), dataRoot(options.dataFolder), cache(dataRoot), pointer(*cache.spriteSet("mouse")) {}

UiDemo::UiDemo(UiDemoContext& context) : context_(&context) {
  const std::string& mode = context.options.mode;
  if (mode == "menu") {
    setUpMenu();
  } else if (mode == "demo") {
    setUpHud();
  } else if (mode == "map") {
    worldMap.emplace(context.cache);
  } else if (mode == "dialog") {
    setUpDialogue();
  } else if (mode == "font") {
    setUpFont();
  }
}

void UiDemo::setUpMenu() {
  AssetCache& cache = context_->cache;
  mainMenu.emplace(cache);
  std::vector<MainMenuSlot> slots(kDemoSlots);
  slots[0] = {"Ovlen - " + cache.text("REB_CAMP"), true};
  slots[1] = {"Pyk - " + cache.text("LIB_ENT"), true};
  mainMenu->setSlots(std::move(slots));
  mainMenu->setPage(menuPageOf(context_->options.view));
}

void UiDemo::setUpHud() {
  AssetCache& cache = context_->cache;
  partyBar.emplace(cache);
  ringMenu.emplace(cache, partyBar->orbs());
  statusScreen.emplace(cache);
  worldMap.emplace(cache);
  model = makeDemoHudModel();
  // If the first picture fails to load, a second room is tried. If both fail, roomPicture stays
  // empty and is drawn as black.
  if (!loadRoomPicture(context_->dataRoot, "tessival/vemhouse", roomPicture)) {
    loadRoomPicture(context_->dataRoot, "pyk/boilarea", roomPicture);
  }
  const std::string& view = context_->options.view;
  // Without a given view the demo starts at the ring menu, "pie".
  selectDemoView(view.empty() ? "pie" : view);
}

void UiDemo::setUpDialogue() {
  // The argument has the form room[:event[:qualifier[:topic]]]. For room "tessival/vemhouse" the
  // file read is levels/tessival/vemhouse/vemhouse.eng.
  const std::vector<std::string> parts = splitText(context_->options.argument, ':');
  const std::string& room = parts[0];
  const std::size_t slash = room.rfind('/');
  const std::string name = slash == std::string::npos ? room : room.substr(slash + 1);
  const ByteBuffer bytes = readFile(context_->dataRoot.path("levels/" + room + "/" + name + ".eng"));
  const EngText text = parseEng(bytes.data(), bytes.size());

  std::string event;
  if (parts.size() >= 2) {
    event = parts[1];
  } else if (!text.events.empty()) {
    event = text.events.front().name;
  }
  const std::string qualifier = parts.size() >= 3 ? parts[2] : std::string();
  // The fourth part is read with leadingInt; when it is missing, the topic index is 0.
  const int topicIndex = parts.size() >= 4 ? leadingInt(parts[3].c_str()) : 0;
  for (const std::string& listed : listDialogueEvents(text)) logLine("  Ereignis %s", krv::latin1ToUtf8(listed).c_str());
  topic = resolveDialogueTopic(text, event, qualifier, static_cast<unsigned>(topicIndex));

  dialogueBox.emplace(context_->cache);
  dialogueBox->open(topic);
  loadRoomPicture(context_->dataRoot, room, roomPicture);
  logSteps(topic);
  // The box is advanced options.steps times before the first frame. Each step also skips through
  // action steps, so it stops on something other than an action. The loop ends early once the box
  // closes.
  for (int i = 0; i < context_->options.steps && dialogueBox->isOpen(); ++i) {
    DialogueBoxEvent advanced = dialogueBox->advance();
    while (dialogueBox->isOpen() && advanced.kind == kBoxAction) advanced = dialogueBox->advance();
  }
}

void UiDemo::setUpFont() {
  const std::string name = fileStemOf(context_->options.argument);
  // One of the game's fonts moves to the front instead of being listed twice
  // (font names go without regard to case, as the files do).
  std::erase_if(fonts, [&](const std::string& listed) { return equalsIgnoreCase(listed, name); });
  fonts.insert(fonts.begin(), name);
  // Loading the font here makes a bad font throw from the constructor rather than from the first
  // frame.
  context_->cache.font(name);
}

void UiDemo::selectDemoView(const std::string& name) {
  // Closing first means every view starts with the ring menu shut; only "orbs" and "backpack" open
  // it again.
  ringMenu->close();
  if (name == "orbs") ringMenu->openCategory(kOrbCategory);
  if (name == "backpack") ringMenu->openCategory(RingMenu::kBackpackCategory);
  const auto found = std::find(kDemoViews.begin(), kDemoViews.end(), name);
  // An unknown name keeps the previous view index, but the ring menu has still been closed.
  if (found != kDemoViews.end()) viewIndex = static_cast<std::size_t>(found - kDemoViews.begin());
}

}  // namespace halvex
