/*
 * Bridges the dialogue engine held by World and the on-screen DialogueBox. On each tick,
 * handleInput first calls sync. sync reopens the box on the engine's current line whenever the
 * engine's change count moves, pages it ahead for questions and choices, and rebuilds the
 * companion selection. handleInput then dispatches on the engine's state to turn box events,
 * clicks and keys into PlayerCommands. The panel reads the engine only through a const pointer got
 * by dynamic_cast, and leaves every change to those commands. draw shows the box and, for the
 * companion choice and the trader, an overlay panel with tick and cross glyphs.
 */
#include "engine/ui/conversation/conversation_panel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/text_encoding.h"
#include "engine/render/rect_drawing.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/ui/widgets/frame_clicks.h"
#include "engine/ui/widgets/font_glyphs.h"
#include "engine/ui/widgets/menu_colours.h"
#include "engine/world/player_command.h"
#include "platform/virtual_keys.h"

namespace halvex {
namespace {

namespace vk = krv::platform::vk;
using game::PlayerCommand;

// The box is moved on at most this often in one go.
constexpr int kMostAdvances = 64;

// drawChoice shades this with colour 0 at kChoiceAlpha and outlines it; the companion slots and
// the confirm and cancel rects all lie inside it, up to six slots wide.
constexpr Rect kChoicePanel = {120, 150, 400, 150};
constexpr int kChoiceAlpha = 190;
constexpr int kTextX = 136;
constexpr int kPortraitInset = 11;
constexpr int kPortraitWidth = 22;
constexpr int kPortraitHeight = 30;
constexpr int kSlotCentre = 22;  // from a slot's left edge
// These are absolute rows: a slot's top is at y 190, so the unchosen cross sits 15 below it and
// the name 34 below it.
constexpr int kNameY = 224;
constexpr int kUnchosenY = 205;

struct CompanionPortrait {
  std::string_view code;
  int image;
};
// Maps a companion's three-letter code to an image of the c_ports set; portraitOf gives -1 for any
// other code, including the empty one.
constexpr std::array<CompanionPortrait, 6> kCompanionPortraits = {
    {{"PIR", 0}, {"RAV", 1}, {"VMR", 2}, {"NER", 3}, {"MUB", 4}, {"ISM", 5}}};

int portraitOf(const std::string& code) {
  for (const CompanionPortrait& portrait : kCompanionPortraits) {
    if (portrait.code == code) return portrait.image;
  }
  return -1;
}

// nullptr when World's dialogue is some other implementation; sync, handleInput, takesEscape and
// draw all return early on it.
const DialogueEngine* engineOf(const game::World& world) {
  return dynamic_cast<const DialogueEngine*>(&world.dialogue());
}

bool inParty(const game::World& world, std::int32_t id) {
  return std::any_of(world.party.begin(), world.party.end(),
                     [id](const game::PartyMember& member) { return member.characterId == id; });
}

// Centres the glyph on the rect: the confirm rect {476, 262, 32, 30} puts it at 492, 277.
void drawGlyphAt(const Font& font, Surface& surface, const Palette& palette, int glyph, const Rect& button) {
  font.drawGlyph(surface, palette, glyph, button.x + button.w / 2, button.y + button.h / 2);
}

}  // namespace

ConversationPanel::ConversationPanel(AssetCache& assets) : assets_(&assets), box_(assets) {}

void ConversationPanel::sync(game::World& world) {
  const DialogueEngine* engine = engineOf(world);
  // changesSeen_ starts at -1, so the first engine seen counts as changed unless its own count is
  // -1.
  if (engine == nullptr || engine->changeCount() == changesSeen_) return;
  changesSeen_ = engine->changeCount();
  const DialogueStep* line = engine->currentLine();
  // The change is marked seen before this check, so a change that leaves no current line is not
  // looked at again.
  if (line == nullptr) return;
  const DialogueTopic& topic = engine->topic();
  // The box gets a one-step topic holding a copy of just the current line, so it closes after that
  // line and the engine decides what follows.
  box_.open(DialogueTopic{topic.event, topic.qualifier, topic.topic, {*line}});
  const DialogueState state = engine->dialogueState();
  if (state == DialogueState::Question) {
    // For a question, the box pages ahead until its question waits, capped so that a box that
    // never reaches one cannot stall the tick.
    for (int i = 0; i < kMostAdvances && box_.isOpen() && !box_.questionPending(); ++i) box_.advance();
  }
  if (state == DialogueState::CompanionChoice) {
    // The selection is rebuilt from the candidates who are already in the party.
    selection_.clear();
    for (const std::int32_t id : engine->candidates()) {
      if (inParty(world, id)) selection_.push_back(id);
    }
  }
  // Choice, trader and any other state skip to the last page; a Line is paged by pageWithSpeech
  // instead, and a Question has already stopped at its question.
  if (state != DialogueState::Line && state != DialogueState::Question) {
    for (int i = 0; i < kMostAdvances && box_.isOpen() && !box_.onLastPage(); ++i) box_.advance();
  }
}

bool ConversationPanel::handleInput(const game::InputFrame& frame, game::World& world,
                                    std::vector<PlayerCommand>& commands) {
  // sync runs first, so the state and the box checked below match the engine's latest change.
  sync(world);
  const DialogueEngine* engine = engineOf(world);
  if (engine == nullptr) return false;
  switch (engine->dialogueState()) {
    case DialogueState::None:
    case DialogueState::Pause:
      return false;
    case DialogueState::Line:
      // The box is paged to the speech's progress before the input is handled, so a click advances
      // from the page the speech has reached.
      pageWithSpeech(*engine, world.tickCount);
      lineInput(frame, game::kDialogueLine, commands);
      return true;
    case DialogueState::Question:
      lineInput(frame, game::kDialogueQuestion, commands);
      return true;
    case DialogueState::CompanionChoice:
      companionInput(frame, *engine, commands);
      return true;
    case DialogueState::Trader:
      // Confirm, cancel, Return, Escape or Space each leave the trader; a frame with several of
      // them still sends one command.
      if (clickedIn(frame, confirmRect()) || clickedIn(frame, cancelRect()) || keyPressed(frame, vk::kReturn) ||
          keyPressed(frame, vk::kEscape) || keyPressed(frame, vk::kSpace)) {
        commands.push_back(commandOfKind(game::kCommandLeaveTrader));
      }
      return true;
  }
  return true;
}

// The page due when the speech has run e of d ticks is n·e/d of n pages.
void ConversationPanel::pageWithSpeech(const DialogueEngine& engine, std::int64_t tick) {
  const std::int32_t duration = engine.lineTicks();
  const std::size_t pages = box_.pages().size();
  // Nothing to do without a positive duration, with the box closed, or with a single page.
  if (duration <= 0 || !box_.isOpen() || pages <= 1) return;
  // Ticks of a saved game may be any: the difference wraps.
  const auto elapsed = static_cast<std::int64_t>(static_cast<std::uint64_t>(tick) -
                                                 static_cast<std::uint64_t>(engine.lineStartTick()));
  // A tick before the line's start gives a negative elapsed time, which clamps to page 0.
  const double share = std::max(0.0, static_cast<double>(elapsed) / static_cast<double>(duration));
  // With 3 pages, duration 90 and elapsed 45: share 0.5, 3·0.5 = 1.5, page 1; from elapsed 90 on,
  // the min holds it at page 2, the last.
  const double due = std::min(static_cast<double>(pages - 1), static_cast<double>(pages) * share);
  const auto page = static_cast<std::uint32_t>(due);
  // The box only moves forward: a page the player has already passed stays passed.
  for (int i = 0; i < kMostAdvances && box_.isOpen() && box_.page() < page; ++i) box_.advance();
}

void ConversationPanel::lineInput(const game::InputFrame& frame, std::uint8_t state,
                                  std::vector<PlayerCommand>& commands) {
  const DialogueBoxEvent event = box_.handleInput(frame);
  // Events that end the topic or hand over to the companion choice or the trader ask the engine to
  // go on.
  if (event.kind == kBoxTopicEnded || event.kind == kBoxCompanions || event.kind == kBoxTrader) {
    commands.push_back(commandOfKind(game::kCommandDialogueOn));
  } else if (event.kind == kBoxAnswer) {
    PlayerCommand answer = commandOfKind(game::kCommandAnswer);
    // The box reports yes as 1.
    answer.answer = event.answer != 0;
    commands.push_back(answer);
  } else if (state == game::kDialogueLine && box_.questionPending()) {
    // The engine moves on to its question.
    commands.push_back(commandOfKind(game::kCommandDialogueOn));
  }
}

void ConversationPanel::companionInput(const game::InputFrame& frame, const DialogueEngine& engine,
                                       std::vector<PlayerCommand>& commands) {
  const std::vector<std::int32_t> candidates = engine.candidates();
  // A click in a slot toggles that candidate: removed if chosen, else added while fewer than
  // kMostChosenCompanions are chosen. The slots are 64 apart and 44 wide, so one click hits at
  // most one of them.
  for (std::size_t i = 0; i < candidates.size() && frame.leftPressed; ++i) {
    if (!companionSlot(static_cast<int>(i)).contains(frame.mouseX, frame.mouseY)) continue;
    const auto chosen = std::find(selection_.begin(), selection_.end(), candidates[i]);
    if (chosen != selection_.end()) {
      selection_.erase(chosen);
    } else if (selection_.size() < kMostChosenCompanions) {
      selection_.push_back(candidates[i]);
    }
  }
  // Confirm sends the selection as it stands, which may be empty.
  if (clickedIn(frame, confirmRect()) || keyPressed(frame, vk::kReturn)) {
    PlayerCommand choice = commandOfKind(game::kCommandCompanions);
    choice.companions = selection_;
    commands.push_back(choice);
  }
}

bool ConversationPanel::takesEscape(const game::World& world) const {
  const DialogueEngine* engine = engineOf(world);
  // Without a room, the panel never takes Escape, whatever the engine's state.
  if (engine == nullptr || world.room == nullptr) return false;
  const DialogueState state = engine->dialogueState();
  if (state == DialogueState::Trader) return true;
  // A question shown at once, or one the player has paged to.
  return state == DialogueState::Question || (state == DialogueState::Line && box_.questionPending());
}

void ConversationPanel::draw(Surface& surface, const game::World& world) const {
  const DialogueEngine* engine = engineOf(world);
  // Nothing is drawn while the engine has no current line, even if the box still holds one.
  if (engine == nullptr || engine->currentLine() == nullptr) return;
  box_.draw(surface);
  const DialogueState state = engine->dialogueState();
  if (state == DialogueState::CompanionChoice || state == DialogueState::Trader) drawChoice(surface, world, *engine);
}

void ConversationPanel::drawChoice(Surface& surface, const game::World& world, const DialogueEngine& engine) const {
  const Palette& base = assets_->basePalette();
  blendRect(surface, kChoicePanel, 0, kChoiceAlpha);
  drawRectOutline(surface, kChoicePanel, 1, base.colour(menu_colours::kConversationOutline));
  const Font& font = *assets_->font("font");
  const Palette& grey = *assets_->tintedPalette(menu_colours::kGrey);
  if (engine.dialogueState() == DialogueState::CompanionChoice) {
    drawCompanions(surface, world, engine);
  } else {
    font.drawText(surface, grey, kTextX, 164, krv::utf8ToLatin1("Händler"));
    font.drawText(surface, grey, kTextX, 194, krv::utf8ToLatin1("Die Waren kommen mit den Gegenständen."));
    font.drawText(surface, grey, kTextX, 214, krv::utf8ToLatin1("(Platzhalter: noch kein Kauf möglich)"));
    // Only the trader gets a cancel cross; the companion choice has just the tick.
    drawGlyphAt(font, surface, base, font_glyphs::kCross, cancelRect());
  }
  drawGlyphAt(font, surface, base, font_glyphs::kTick, confirmRect());
}

void ConversationPanel::drawCompanions(Surface& surface, const game::World& world,
                                       const DialogueEngine& engine) const {
  const Palette& base = assets_->basePalette();
  const Font& font = *assets_->font("font");
  const Palette& grey = *assets_->tintedPalette(menu_colours::kGrey);
  font.drawText(surface, grey, kTextX, 162, krv::utf8ToLatin1("Gefährten (Klick wählt, Haken bestätigt)"));
  const std::vector<std::int32_t> candidates = engine.candidates();
  if (candidates.empty()) font.drawText(surface, grey, kTextX, 200, krv::utf8ToLatin1("Keine Gefährten im Raum."));
  const SpriteSet& portraits = *assets_->spriteSet("c_ports");
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const int x = companionSlot(static_cast<int>(i)).x;
    const int top = companionSlot(static_cast<int>(i)).y;
    const game::Character* character = world.findCharacter(candidates[i]);
    // A candidate not found in World gets an empty code, so no portrait matches and an empty
    // outlined frame is drawn in its place.
    const std::string code = character != nullptr ? engine.tricodeOf(*character) : std::string();
    const int portrait = portraitOf(code);
    if (portrait >= 0) {
      portraits.drawAt(surface, base, portrait, x + kPortraitInset, top);
    } else {
      drawRectOutline(surface, {x + kPortraitInset, top, kPortraitWidth, kPortraitHeight}, 1,
                      base.colour(menu_colours::kConversationOutline));
    }
    const std::string name = engine.tricodes().nameOf(code);
    // The name is centred on the slot's centre, kSlotCentre from its left edge.
    font.drawText(surface, grey, x + kSlotCentre - font.textWidth(name) / 2, kNameY, name);
    // Candidates who are not chosen get a cross under their portrait.
    if (std::find(selection_.begin(), selection_.end(), candidates[i]) == selection_.end()) {
      font.drawGlyph(surface, base, font_glyphs::kCross, x + kSlotCentre, kUnchosenY);
    }
  }
}

}  // namespace halvex
