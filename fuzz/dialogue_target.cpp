#include <climits>
#include <memory>
#include <string>

#include "engine/formats/eng_text.h"
#include "engine/rules/dialogue_engine.h"
#include "engine/rules/dialogue_topic.h"
#include "engine/rules/game_world_rules.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/reader_guard.h"
#include "fuzz/world_game.h"
#include "tests/kit/kit_game.h"

namespace halvex {

namespace {

// The topic of every event at indexes 0, 1, the last and past the end:
// found, or refused with the dialogue's own errors.
void resolveEvents(const EngText& text) {
  expectResult(listDialogueEvents(text).size() == text.events.size(), "Dialog: Liste der Ereignisse");
  for (const EngEvent& event : text.events) {
    const unsigned last = event.topics.empty() ? 0u : static_cast<unsigned>(event.topics.size() - 1);
    for (const unsigned index : {0u, 1u, last, UINT_MAX}) {
      readerAccepts({"Dialog: "}, [&] { resolveDialogueTopic(text, event.name, event.qualifier, index); });
    }
  }
}

// The conversation as a player goes through it: lines moved on every third
// tick (spoken ones also end by themselves), pauses resumed, questions
// answered in turn, every candidate chosen, the trader left.
void drive(game::World& world, DialogueEngine& engine) {
  for (std::int32_t t = 0; t < kFuzzDialogueTicks && engine.dialogueState() != DialogueState::None; ++t) {
    switch (engine.dialogueState()) {
      case DialogueState::Line:
        if (t % 3 == 2) engine.next();
        break;
      case DialogueState::Pause:
        if (t % 4 == 3) engine.resume();
        break;
      case DialogueState::Question:
        engine.answer(static_cast<std::uint8_t>(t & 1));
        break;
      case DialogueState::CompanionChoice:
        engine.chooseCompanions(engine.candidates());
        break;
      case DialogueState::Trader:
        engine.leaveTrader();
        break;
      case DialogueState::None:
        break;
    }
    world.tick();
  }
  engine.abort();
  expectResult(engine.dialogueState() == DialogueState::None, "Dialog: nach abort nicht beendet");
}

}  // namespace

int fuzzDialogue(const std::uint8_t* data, std::size_t size) {
  static const WorldGame game("dialogue");
  EngText text;
  const bool parsed = readerAccepts({"ENG: "}, [&] { text = parseEng(data, size); });
  if (parsed) resolveEvents(text);

  // The bytes as the start room's file, in a fresh World that enters it.
  const std::string room = kit::kKitStartRoom;
  game.scratch().put("levels/" + room + room.substr(room.rfind('/')) + ".eng", data, size);
  const std::unique_ptr<game::World> world = game.enterRoom(room, game::gameWorldRules());
  auto& engine = dynamic_cast<DialogueEngine&>(world->dialogue());
  expectResult(engine.roomEng().loaded == parsed, "Dialog: Raumdatei anders gelesen");
  if (!parsed) return 0;
  neverThrows([&] {
    std::size_t started = 0;
    for (const EngEvent& event : text.events) {
      if (started == kFuzzDialogueEvents) break;
      if (!engine.start(event.name, event.qualifier)) continue;
      ++started;
      expectResult(!engine.history().empty(), "Dialog: begonnen ohne Verlauf");
      drive(*world, engine);
    }
  });
  return 0;
}

}  // namespace halvex
