#pragma once
// One running game: the game-data catalogue, the items, the World with
// everything it owns, the 2D assets, the Scene, the HUD and its panels,
// the input scheme with spell aiming and the world map. The game mode
// makes one for every new or loaded game, calls update once per tick
// iteration and render once per frame, and destroys it when the game is
// left; the showcase drives one of its own. Everything runs on the game
// thread.
//
// The session is a handle on state kept on the heap, so that its parts,
// which point at one another, never move; parts are built in the order of
// GameSessionState and destroyed in reverse.
//
// The developer tools given to it (session_tools.h) ride along from the
// start: their dialogue sink is the World's, and their unattended player
// plays while switched on.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/game/game_options.h"
#include "engine/game/session_tools.h"
#include "engine/render/surface.h"
#include "engine/ui/hud/hud_model.h"
#include "engine/world/input_frame.h"
#include "engine/world/world_rules.h"

namespace halvex {
class GameAudio;
class HudController;
class SoundOutput;
}  // namespace halvex

namespace halvex::game {

class ItemSystem;
class World;
struct GameSessionState;
struct InputTurn;
enum class InputOutcome : std::uint8_t;

// Cursor images of the sprite set "mouse".
inline constexpr std::int32_t kCursorArrow = 0;
inline constexpr std::int32_t kCursorTalk = 9;
inline constexpr std::int32_t kCursorBlockedExit = 10;
inline constexpr std::int32_t kCursorExit = 11;
inline constexpr std::int32_t kCursorTarget = 12;

// Ticks that the whole party must stay dead before the game is lost.
inline constexpr std::int64_t kDefeatTicks = 40;

class GameSession {
 public:
  // Builds the catalogue (its errors pass on), the items (logging each
  // problem of their tables), the game's sound on the sound output when
  // one is given (the game mode's audio device; it must outlive the
  // session), the World with the game's systems (the combat, magic and
  // dialogue of the rules given, the game's own where they bring none; the
  // session's items, sound and the tools' dialogue sink as its sinks), the
  // assets, the Scene and the panels, and chooses the input scheme.
  // Without tools the session runs with none.
  explicit GameSession(DataRoot dataRoot, SoundOutput* audio = nullptr, WorldRules rules = {},
                       std::unique_ptr<SessionTools> tools = nullptr);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Begins the game: the save of -load (restored as loadState does, then
  // logged with its room and tick), else the room of -game with its
  // arrival door and state, else a new game; then the heroes, orbs,
  // enemies and items of the start options. The errors of reading and
  // restoring the save pass on.
  void start(const GameStartOptions& options);
  // One iteration of the game mode with that many ticks due (0 or more):
  // the frame's input turned into commands, logged and queued, then the
  // ticks. What lies under the pointer is worked out once for the frame
  // and read by every consumer of the input. The World's errors of a tick
  // are its own; the Scene's errors of reading a room pass on.
  void update(const InputFrame& frame, std::int32_t ticks);
  // The frame: black without a room, else the Scene and, with drawUi, the
  // HUD, the panels and the cursor.
  void render(Surface& surface, const InputFrame& frame, bool drawUi);
  // Keeps the conversation panel and the room report current without a
  // tick.
  void refreshIdle();
  // Restores the World from a session state (the SESS bytes of a save),
  // then rebuildScene. The reader's errors pass on; one found before the
  // World is touched leaves the game as it was. checked runs once the
  // state has passed its checks, before the World changes.
  void loadState(const std::vector<std::uint8_t>& bytes, const std::function<void()>& checked = {});
  // A new Scene and input scheme, the defeat count cleared, as after a
  // load.
  void rebuildScene();
  // The frame threads of the Scene, now and after every rebuild (see
  // Scene::setFrameThreads).
  void setFrameThreads(int threads);

  World& world();
  // The game's sound; none without a sound output.
  GameAudio* audio();
  ItemSystem& itemSystem();
  HudController& hud();
  // Whether a panel that is open takes Escape for itself (the world map,
  // the HUD's ring menu, status screen or pending trade, or the
  // conversation's question or trader); the game menu then stays shut.
  bool panelTakesEscape() const;

  // With the autopilot the play aids run before every tick (only
  // dialogues advance) and a request to show the world map is dropped.
  void setAutopilot(bool on);
  // With the combat bot the tools' unattended player adds commands once
  // per update, before the update's ticks.
  void setCombatBot(bool on);
  // Rebuilds the input scheme (the modern one for modern controls) and
  // spell aiming (its modern layout for either flag) and logs the controls
  // when either flag changes.
  void setControls(bool modern, bool modernMagic);
  // Sound effects and speech run while active and the world map is shut,
  // else they are held; the game mode says so every frame.
  void setAudioActive(bool active);
  // A run speed above 1 silences the game's sound, 1 brings it back.
  // Without the game's sound both do nothing.
  void setSpeed(std::int32_t speed);
  // The whole party has been dead for 40 ticks run.
  bool isDefeated() const;
  // The end-of-run report, only with a room loaded: where the run ended and
  // how long it took, then the tools' own report.
  void logRunEnd();

  // The cursor image that the last render chose.
  std::int32_t cursorImage() const;
  bool worldMapOpen() const;

  // Copied into every HUD model; the game mode sets it from the settings.
  bool displayFlag = true;

 private:
  // A new input scheme and spell aiming for the control flags.
  void chooseInputScheme();
  // What the party bar and the HUD show this frame.
  HudModel buildHudModel();
  // Reports the room when the World is in another one than last reported,
  // and lets the Scene follow the room.
  void reportRoomChange();

  // Offers the update's input to the consumers below in their order, each
  // while none before it has taken the frame.
  InputOutcome offerInput(InputFrame& frame, InputTurn& turn);
  InputOutcome worldMapInput(InputFrame& frame, InputTurn& turn);
  InputOutcome clickZoneInput(InputFrame& frame, InputTurn& turn);
  InputOutcome roomInput(InputFrame& frame, InputTurn& turn);
  InputOutcome conversationInput(InputFrame& frame, InputTurn& turn);
  InputOutcome hudInput(InputFrame& frame, InputTurn& turn);
  InputOutcome partyBarInput(InputFrame& frame, InputTurn& turn);
  InputOutcome spellAimInput(InputFrame& frame, InputTurn& turn);
  InputOutcome inputSchemeInput(InputFrame& frame, InputTurn& turn);
  // Once the shop that had the input is bought from or cancelled, the
  // trader is left.
  void leaveClosedShop(InputTurn& turn);

  std::unique_ptr<GameSessionState> state_;
};

}  // namespace halvex::game
