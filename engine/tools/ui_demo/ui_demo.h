#pragma once
// The UI demo: the user-interface screens without a running game, each
// answering the mouse and keys, what they report written to the log.
//
//   UiDemoContext context(options);
//   UiDemo demo(context);                 // the screens of options.mode
//   while (...) {
//     if (!demo.frame(input, seconds)) break;   // handles, draws, pointer
//     window.present(demo.surface);
//   }
//
// Modes: "menu" the title menu with made-up save slots; "demo" the HUD
// screens over a room picture with a made-up party, in the views of
// kDemoViews (Page Up and Page Down step through them); "map" the world
// map; "dialog" a conversation of a room's ENG text in the dialogue box;
// "font" a sample page of a bitmap font (Page Up and Page Down step through
// the fonts).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/formats/raw_image.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/asset_cache.h"
#include "engine/render/surface.h"
#include "engine/rules/dialogue_topic.h"
#include "engine/tools/ui_demo/ui_demo_options.h"
#include "engine/ui/conversation/dialogue_box.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/ui/menus/main_menu.h"
#include "engine/ui/hud/party_bar.h"
#include "engine/ui/hud/ring_menu.h"
#include "engine/ui/hud/status_screen.h"
#include "engine/ui/world_map/world_map_screen.h"
#include "engine/world/input_frame.h"

namespace halvex {

inline constexpr std::array<const char*, 6> kDemoViews = {"hud", "pie", "orbs", "backpack", "inventar", "map"};
inline constexpr std::array<const char*, 6> kDemoFonts = {"font",    "systfont", "smalfont",
                                                          "mapfont", "medfont",  "sysfont2"};

// What the demo works with: the options, the game folder, its assets and
// the mouse pointer over the sprite set "mouse".
struct UiDemoContext {
  // The asset cache's errors are thrown.
  explicit UiDemoContext(const UiDemoOptions& options);
  UiDemoContext(const UiDemoContext&) = delete;
  UiDemoContext& operator=(const UiDemoContext&) = delete;

  UiDemoOptions options;
  DataRoot dataRoot;
  AssetCache cache;
  AnimatedSprite pointer;
};

class UiDemo {
 public:
  static constexpr int kWidth = kFrameWidth;
  static constexpr int kHeight = kFrameHeight;

  // Sets up the screens of the context's mode; the screens', the text
  // file's and the font's errors are thrown. The context must outlive the
  // demo.
  explicit UiDemo(UiDemoContext& context);
  UiDemo(const UiDemo&) = delete;
  UiDemo& operator=(const UiDemo&) = delete;

  // One pass of the loop: the screens take the frame's input and draw at
  // the time (seconds), then the pointer is drawn. False once the input
  // ends the run.
  bool frame(const game::InputFrame& input, double seconds);

  // Closes the ring menu, opens it at category 2 for "orbs" and at the
  // backpack for "backpack"; a name of kDemoViews becomes the current view.
  void selectDemoView(const std::string& name);
  const char* view() const { return kDemoViews[viewIndex]; }
  UiDemoContext& context() const { return *context_; }

  Surface surface{kWidth, kHeight};
  HudModel model;
  RawImage roomPicture;  // empty: black
  std::size_t viewIndex = 0;
  std::vector<std::string> fonts{kDemoFonts.begin(), kDemoFonts.end()};
  std::size_t fontIndex = 0;
  DialogueTopic topic;  // the dialogue box starts it anew after its end
  std::int32_t pointerImage = 0;

  // The screens of the mode.
  std::optional<MainMenu> mainMenu;
  std::optional<PartyBar> partyBar;
  std::optional<RingMenu> ringMenu;
  std::optional<StatusScreen> statusScreen;
  std::optional<WorldMapScreen> worldMap;
  std::optional<DialogueBox> dialogueBox;

 private:
  void setUpMenu();
  void setUpHud();
  void setUpDialogue();
  void setUpFont();

  bool menuFrame(const game::InputFrame& input);
  bool hudFrame(const game::InputFrame& input, double seconds);
  bool heroesFrame(const game::InputFrame& input, double seconds);
  void statusFrame(const game::InputFrame& input, double seconds);
  void ringFrame(const game::InputFrame& input, double seconds);
  void useItem(const RingMenuResult& used);
  void nextHero();
  // The world map's input; false when it asks to close.
  bool mapInput(const game::InputFrame& input);
  void drawMap(const game::InputFrame& input);
  void dialogueFrame(const game::InputFrame& input);
  void fontFrame(const game::InputFrame& input);

  UiDemoContext* context_;
};

}  // namespace halvex
