#pragma once
// One conversation as it is played: the event that started it, the chosen
// topic and its steps, each a line with its text entry or an action. Built
// from an ENG text; the dialogue engine plays the steps, the dialogue box
// shows them. Texts stay Latin-1 bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/eng_text.h"

namespace halvex {

inline constexpr std::int32_t kStepLine = 0;    // a key with a text entry
inline constexpr std::int32_t kStepAction = 1;  // a key without one: "BREAK30", "INTERUP", …

// Markers: the first character of a line's key.
inline constexpr char kMarkerQuestion = '?';   // a yes/no question
inline constexpr char kMarkerCompanions = '+';  // ends with the companion choice
inline constexpr char kMarkerTrader = '$';     // ends with the trader

struct DialogueStep {
  std::int32_t kind = kStepAction;
  std::string key;      // also the name of a line's speech file
  std::string speaker;  // empty for actions
  std::int32_t colour = 0;       // text colour id 0 to 7; 0 (GREY) when unknown
  std::uint8_t colourKnown = 1;  // the entry names one of the eight colours; 1 for actions
  std::string text;              // empty for actions
  char marker = 0;               // lines only: '?', '+', '$' or 0
};

struct DialogueTopic {
  std::string event;      // the event record's name
  std::string qualifier;  // the event record's qualifier
  std::string topic;
  std::vector<DialogueStep> steps;
};

// The topic of the first event record of that name (case ignored) and,
// when the qualifier is not empty, that qualifier (case ignored): the
// record's topic at the index, its last one past the end. Its steps come
// from the last topic record of that name and, for each key, the last text
// entry with that key. Throws "Dialog: Ereignis <event>[:<qualifier>]
// fehlt", "Dialog: Ereignis <event> ohne Thema" and "Dialog: Thema <topic>
// fehlt", with the names as asked for.
DialogueTopic resolveDialogueTopic(const EngText& text, const std::string& event, const std::string& qualifier,
                                   unsigned topicIndex);

// "name:qualifier" of every event record, in file order.
std::vector<std::string> listDialogueEvents(const EngText& text);

}  // namespace halvex
