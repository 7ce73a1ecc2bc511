/*
 * Runs one game in play. GameSession owns a GameSessionState that is built at construction and
 * holds the catalogue, item system, world, audio, panels, HUD and scene. Each update copies the
 * input frame and offers it to consumers in a fixed order, from the world map down to the input
 * scheme; they fill the commands of an InputTurn. The update then queues those commands, runs the
 * world's ticks, counts ticks of defeat and reports a room change. Loading a state rebuilds the
 * scene and the input scheme, and so does changing the control flags.
 */
#include "engine/game/game_session.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/game/classic_input.h"
#include "engine/game/command_queue.h"
#include "engine/game/game_session_state.h"
#include "engine/game/input_turn.h"
#include "engine/game/modern_input.h"
#include "engine/game/session_state.h"
#include "engine/gamedata/build_game_data.h"
#include "engine/gamedata/door_keys.h"
#include "engine/render/surface.h"
#include "engine/rules/game_world_rules.h"
#include "engine/ui/hud/hud_hero_rows.h"
#include "engine/world/dialogue_turn.h"
#include "engine/world/player_writes.h"
#include "engine/world/world.h"

namespace halvex::game {
namespace {

// The game's combat, magic and dialogue where the rules bring none of
// their own.
WorldRules withGameRules(WorldRules rules) {
  // Each of the three is taken from the game's rules only where the given rules leave it empty, so
  // a caller's own combat, magic or dialogue is kept.
  const WorldRules game = gameWorldRules();
  if (!rules.combat) rules.combat = game.combat;
  if (!rules.magic) rules.magic = game.magic;
  if (!rules.dialogue) rules.dialogue = game.dialogue;
  return rules;
}

InputOutcome takenIf(bool taken) { return taken ? InputOutcome::taken : InputOutcome::passOn; }

}  // namespace

// Members are initialized in their declaration order, not the order of this list. The world reads
// audio, items and tools, so they must be declared before it. Audio exists only when an output is
// given, and a missing tools object becomes a plain SessionTools.
GameSessionState::GameSessionState(DataRoot root, SoundOutput* output, WorldRules rules,
                                   std::unique_ptr<SessionTools> sessionTools)
    : dataRoot(std::move(root)),
      catalogue(buildGameData(dataRoot)),
      items(catalogue, loadDoorKeysAndAmmo(dataRoot)),
      audio(output != nullptr ? std::make_unique<GameAudio>(*output, dataRoot) : nullptr),
      tools(sessionTools ? std::move(sessionTools) : std::make_unique<SessionTools>()),
      world(dataRoot, audio.get(), nullptr, &items, tools->dialogSink(), nullptr, std::move(rules)),
      assets(dataRoot),
      partyBar(assets),
      cursor(*assets.spriteSet("mouse")),
      scene(std::make_unique<Scene>(dataRoot, &items)),
      conversationPanel(assets),
      hud(assets, items, partyBar),
      worldMap(assets) {}

GameSession::GameSession(DataRoot dataRoot, SoundOutput* audio, WorldRules rules, std::unique_ptr<SessionTools> tools)
    : state_(std::make_unique<GameSessionState>(std::move(dataRoot), audio, withGameRules(std::move(rules)),
                                                std::move(tools))) {
  // Item problems are only logged, one line each, and do not stop the session.
  for (const std::string& problem : state_->items.problems()) logLine("Gegenstände: %s", problem.c_str());
  state_->world.setViewSize(kFrameWidth, kFrameHeight);
  state_->tools->attach(state_->world, state_->items);
  chooseInputScheme();
}

GameSession::~GameSession() = default;

World& GameSession::world() { return state_->world; }
GameAudio* GameSession::audio() { return state_->audio.get(); }
ItemSystem& GameSession::itemSystem() { return state_->items; }
HudController& GameSession::hud() { return state_->hud; }

bool GameSession::panelTakesEscape() const {
  const GameSessionState& s = *state_;
  return s.worldMap.takesEscape(s.world) || s.hud.takesEscape(s.world) ||
         (!s.hud.tradeOpen() && s.conversationPanel.takesEscape(s.world));
}

void GameSession::chooseInputScheme() {
  GameSessionState& s = *state_;
  if (s.modernControls) {
    s.inputScheme = std::make_unique<ModernInput>();
  } else {
    s.inputScheme = std::make_unique<ClassicInput>();
  }
  // Modern aiming is used when either modern controls or modern magic is set.
  s.spellAim = std::make_unique<SpellAim>(s.modernControls || s.modernMagic);
}

void GameSession::update(const InputFrame& input, std::int32_t ticks) {
  GameSessionState& s = *state_;
  World& world = s.world;
  if (s.autopilot) world.storyState.takeShowMap();  // the play aids keep the map shut
  InputFrame frame = input;  // a consumer clears the presses it has used
  InputTurn turn(world, frame);
  // Only the world map returns worldHeld. The update then ends before any command is queued, any
  // tick runs or the defeat count changes, so the world stands still.
  if (offerInput(frame, turn) == InputOutcome::worldHeld) return;
  leaveClosedShop(turn);
  if (s.combatBotOn && world.room != nullptr) s.tools->playStep(world, turn.commands.logged);
  queueCommands(world, turn.commands);

  // With the status panel open no tick runs, and negative counts are treated as zero. For example,
  // ticks 3 with the status panel open gives run 0.
  const std::int32_t run = s.hud.statusOpen() ? 0 : std::max(ticks, 0);
  for (std::int32_t i = 0; i < run; ++i) {
    if (s.autopilot && world.room != nullptr) s.playAssist.tick(world);
    world.tick();
  }

  const WorldCombat* combat = world.combatSystem();
  // Accumulates the ticks the whole party has been dead: three ticks in each of ten updates gives
  // 30. Any update with a survivor, or with no combat system, resets it to 0. isDefeated compares
  // the count with kDefeatTicks.
  s.defeatedTicks = combat != nullptr && combat->wholePartyDead() ? s.defeatedTicks + run : 0;
  reportRoomChange();
}

void GameSession::reportRoomChange() {
  GameSessionState& s = *state_;
  World& world = s.world;
  if (world.room == nullptr) return;
  // Only a changed room name logs a line and tells the tools; the scene is refreshed and painted
  // on every call.
  if (world.room->name != s.lastRoomName) {
    s.lastRoomName = world.room->name;
    logLine("Takt %lld: jetzt in %s", static_cast<long long>(world.tickCount), s.lastRoomName.c_str());
    s.tools->roomEntered(world);
  }
  s.scene->refresh(world);
  s.scene->paintRoomAnimations(world);
}

// For frames that run no ticks. The trader is still followed, and the conversation panel gets an
// empty frame timed from the tick count. Any commands it produces are discarded.
void GameSession::refreshIdle() {
  GameSessionState& s = *state_;
  if (s.world.room != nullptr) s.hud.trade().followTrader(s.world);
  if (s.world.room != nullptr && !s.hud.tradeOpen()) {
    InputFrame frame;
    frame.time = static_cast<double>(s.world.tickCount) / kTicksPerSecond;
    std::vector<PlayerCommand> discarded;
    s.conversationPanel.handleInput(frame, s.world, discarded);
  }
  reportRoomChange();
}

void GameSession::loadState(const std::vector<std::uint8_t>& bytes, const std::function<void()>& checked) {
  // A session state is a chunk of a save file, far below 4 GiB; a larger
  // one is cut short and refused by the reader.
  const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size(), UINT32_MAX));
  loadSessionState(state_->world, bytes.data(), length, checked);
  // The loaded world needs a new scene and input scheme, and these come from rebuildScene.
  rebuildScene();
}

void GameSession::rebuildScene() {
  GameSessionState& s = *state_;
  // The item models read so far go over to the new scene.
  s.scene = std::make_unique<Scene>(s.dataRoot, std::move(s.scene->items()));
  // A new scene does not know the thread count, so the one remembered by setFrameThreads is set
  // again. The defeat count restarts, so ticks counted before the load do not carry over.
  s.scene->setFrameThreads(s.frameThreads);
  chooseInputScheme();
  s.defeatedTicks = 0;
}

void GameSession::setFrameThreads(int threads) {
  // Stored so that rebuildScene can give it to the next scene.
  state_->frameThreads = threads;
  state_->scene->setFrameThreads(threads);
}

HudModel GameSession::buildHudModel() {
  GameSessionState& s = *state_;
  HudModel model;
  addHeroRows(s.world, model);
  s.hud.fillModel(s.world, model);
  model.showGauges = displayFlag ? 1 : 0;
  return model;
}

void GameSession::setAutopilot(bool on) { state_->autopilot = on; }
void GameSession::setCombatBot(bool on) { state_->combatBotOn = on; }

void GameSession::setControls(bool modern, bool modernMagic) {
  GameSessionState& s = *state_;
  // Returns early when nothing changed and a scheme exists, so a repeated call neither recreates
  // the scheme nor logs again.
  if (modern == s.modernControls && modernMagic == s.modernMagic && s.inputScheme != nullptr) return;
  s.modernControls = modern;
  s.modernMagic = modernMagic;
  chooseInputScheme();
  logLine("Steuerung: %s", modern ? "modern" : "klassisch");
}

void GameSession::setAudioActive(bool active) {
  // Effects run only while the session is active and the world map is closed.
  if (state_->audio) state_->audio->setEffectsRunning(active && !state_->worldMap.open);
}

void GameSession::setSpeed(std::int32_t speed) {
  if (state_->audio) state_->audio->setSpeed(speed);
}

bool GameSession::isDefeated() const {
  const WorldCombat* combat = state_->world.combatSystem();
  // A dead party alone is not enough: the death must also have lasted kDefeatTicks ticks.
  return combat != nullptr && combat->wholePartyDead() && state_->defeatedTicks >= kDefeatTicks;
}

void GameSession::logRunEnd() {
  const World& world = state_->world;
  if (world.room == nullptr) return;
  const Character* hero = state_->world.selectedCharacter();
  const Vec3 at = hero != nullptr ? hero->position : Vec3{};
  logLine("Ende nach %lld Takten in %s, Vemur bei %.0f %.0f %.0f, %zu Figuren, %d Raumwechsel",
          static_cast<long long>(world.tickCount), world.room->name.c_str(), at.x, at.y, at.z,
          world.characters.size(), world.roomChangeCount);
  state_->tools->runEnded(world);
}

std::int32_t GameSession::cursorImage() const { return state_->cursor.image; }
bool GameSession::worldMapOpen() const { return state_->worldMap.open; }

// The consumers in the order they are offered the frame; the first that
// takes it ends the turn.
InputOutcome GameSession::offerInput(InputFrame& frame, InputTurn& turn) {
  InputOutcome outcome = worldMapInput(frame, turn);
  if (outcome == InputOutcome::passOn) outcome = clickZoneInput(frame, turn);
  if (outcome == InputOutcome::passOn) outcome = roomInput(frame, turn);
  if (outcome == InputOutcome::passOn) outcome = conversationInput(frame, turn);
  if (outcome == InputOutcome::passOn) outcome = hudInput(frame, turn);
  if (outcome == InputOutcome::passOn) outcome = partyBarInput(frame, turn);
  if (outcome == InputOutcome::passOn) outcome = spellAimInput(frame, turn);
  if (outcome == InputOutcome::passOn) outcome = inputSchemeInput(frame, turn);
  return outcome;
}

InputOutcome GameSession::worldMapInput(InputFrame& frame, InputTurn& /*turn*/) {
  GameSessionState& s = *state_;
  return s.worldMap.handleInput(frame, s.world) ? InputOutcome::worldHeld : InputOutcome::passOn;
}

// A left click without Ctrl on a click zone of the room's picture, while
// no HUD panel is open and the dialogue lets the player act; the frame goes
// on.
InputOutcome GameSession::clickZoneInput(InputFrame& frame, InputTurn& turn) {
  GameSessionState& s = *state_;
  World& world = s.world;
  if (s.hud.statusOpen() || s.hud.ringOpen() || s.hud.tradeOpen() || !frame.leftPressed || frame.ctrl ||
      world.room == nullptr || world.room->clickZones.empty() || !dialogueLetsPlayerAct(world.dialogue().state())) {
    return InputOutcome::passOn;
  }
  // A negative zone means the click hit none.
  const std::int32_t zone = turn.targets.clickZone();
  if (zone >= 0) clickZone(world, zone);
  // The frame goes on even after a zone click, so later consumers also see the press.
  return InputOutcome::passOn;
}

// Without a loaded room the frame goes no further: the consumers after
// this one act in the room.
InputOutcome GameSession::roomInput(InputFrame& /*frame*/, InputTurn& /*turn*/) {
  return takenIf(state_->world.room == nullptr);
}

// While the shop of a conversation stands, the HUD's trade panel has the
// input instead of the conversation.
InputOutcome GameSession::conversationInput(InputFrame& frame, InputTurn& turn) {
  GameSessionState& s = *state_;
  s.hud.trade().followTrader(s.world);
  turn.shopOpen = s.hud.tradeOpen();
  if (turn.shopOpen) return InputOutcome::passOn;
  return takenIf(s.conversationPanel.handleInput(frame, s.world, turn.commands.logged));
}

// An item or chest clicked in the room is walked to without a line: the
// HUD writes its own.
InputOutcome GameSession::hudInput(InputFrame& frame, InputTurn& turn) {
  GameSessionState& s = *state_;
  return takenIf(s.hud.handleInput(frame, turn.targets, s.world, turn.commands.quiet));
}

// A portrait pressed selects its hero (the right button, or Alt, adds or
// removes it); the presses are used up.
InputOutcome GameSession::partyBarInput(InputFrame& frame, InputTurn& turn) {
  const PartyBarHit hit = PartyBar::hitTest(frame, buildHudModel());
  // Kind 0 means no portrait was hit. Kind 2 (the right button) or a held Alt adds to or removes
  // from the selection instead of replacing it.
  if (hit.kind == 0) return InputOutcome::passOn;
  PlayerCommand select;
  select.kind = kCommandSelectHero;
  select.heroIndex = hit.hero;
  select.addToSelection = hit.kind == 2 || frame.alt;
  turn.commands.quiet.push_back(select);
  // Clearing both presses keeps spell aim and the input scheme from acting on the same click.
  frame.leftPressed = false;
  frame.rightPressed = false;
  return InputOutcome::passOn;
}

// A left click used for a cast is used up.
InputOutcome GameSession::spellAimInput(InputFrame& frame, InputTurn& turn) {
  GameSessionState& s = *state_;
  if (s.spellAim->update(frame, turn.targets, s.world, turn.commands.logged)) frame.leftPressed = false;
  return InputOutcome::passOn;
}

InputOutcome GameSession::inputSchemeInput(InputFrame& frame, InputTurn& turn) {
  GameSessionState& s = *state_;
  // The last consumer; it always passes on, so offerInput returns passOn when no earlier consumer
  // took the frame.
  s.inputScheme->update(frame, turn.targets, s.world, turn.commands.logged);
  return InputOutcome::passOn;
}

void GameSession::leaveClosedShop(InputTurn& turn) {
  GameSessionState& s = *state_;
  // Queues a leave only when this turn's conversationInput saw the shop open, the trade panel has
  // since closed and the dialogue is still in the trader state. A turn ended before
  // conversationInput keeps shopOpen at its initial value.
  if (!turn.shopOpen || s.hud.tradeOpen() || s.world.dialogue().state() != kDialogueTrader) return;
  PlayerCommand leave;
  leave.kind = kCommandLeaveTrader;
  turn.commands.logged.push_back(leave);
}

}  // namespace halvex::game
