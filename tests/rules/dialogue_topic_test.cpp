/*
 * Tests resolveDialogueTopic and listDialogueEvents on a hand-built EngText. sampleText holds
 * duplicate events, topics and text entries, as well as an event without topics, a topic that is
 * absent and an empty topic. The tests cover how an event and qualifier are matched ignoring case,
 * how the topic index is clamped, and how a topic's keys become line or action steps with colours
 * and markers. They also check the runtime_error messages for missing events and topics.
 */
#include "engine/rules/dialogue_topic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/kit/messages.h"

namespace halvex {
namespace {

EngEvent event(std::string name, std::string qualifier, std::vector<std::string> topics) {
  EngEvent e;
  e.name = std::move(name);
  e.qualifier = std::move(qualifier);
  e.topics = std::move(topics);
  return e;
}

EngTopic topic(std::string name, std::vector<std::string> keys) {
  EngTopic t;
  t.name = std::move(name);
  t.entries = std::move(keys);
  return t;
}

// Fields in order are key, speaker, colour, an empty fourth field, and text.
EngTextRecord entry(std::string key, std::string speaker, std::string colour, std::string text) {
  return EngTextRecord{{std::move(key), std::move(speaker), std::move(colour), "", std::move(text)}};
}

// The names are chosen to collide. GRUSS appears with qualifiers b and B, which differ only in
// case. T_A is defined twice, and the later record wins. L1 has two entries, and the later text
// "zweite" wins.
EngText sampleText() {
  EngText text;
  text.events = {event("gruss", "A", {"T_A"}),       event("GRUSS", "b", {"T_B1", "T_B2"}),
                 event("GRUSS", "B", {"T_OTHER"}),   event("LEER", "", {}),
                 event("OHNE", "", {"T_NIRGENDS"}),  event("STILL", "", {"T_STILL"})};
  text.topics = {topic("T_A", {"old"}), topic("T_B1", {"L1"}), topic("T_B2", {"L2", "?FRAGE", "?NICHTS", "BREAK12"}),
                 topic("T_A", {"L1", "+MIT", "$KAUF", "BREAK12"}), topic("T_STILL", {})};
  text.records = {entry("L1", "KARO", "BLUE1", "erste"), entry("L1", "KARO", "GREEN", "zweite"),
                  entry("L2", "VEMUR", "GOLD", "zwei"),  entry("?FRAGE", "KARO", "RED", "ja?"),
                  entry("+MIT", "KARO", "GREY", "mit"),  entry("$KAUF", "KARO", "BROWN", "kauf")};
  return text;
}

TEST(DialogueTopic, FindsTheEventAndItsTopic) {
  const EngText text = sampleText();
  const struct {
    const char* event;
    const char* qualifier;
    // The index is unsigned, so casting -1 gives the largest value. Like 5, it clamps to the
    // event's last topic.
    unsigned index;
    const char* wantedEvent;
    const char* wantedQualifier;
    const char* topic;
  } cases[] = {
      {"GRUSS", "a", 0, "gruss", "A", "T_A"},  // case ignored in both
      {"gruss", "", 0, "gruss", "A", "T_A"},   // an empty qualifier takes the first record
      {"Gruss", "B", 0, "GRUSS", "b", "T_B1"},  // the first record with that qualifier
      {"GRUSS", "B", 1, "GRUSS", "b", "T_B2"},
      {"GRUSS", "B", 5, "GRUSS", "b", "T_B2"},  // past the end: the last topic
      {"GRUSS", "B", static_cast<unsigned>(-1), "GRUSS", "b", "T_B2"},
  };
  for (const auto& c : cases) {
    const DialogueTopic t = resolveDialogueTopic(text, c.event, c.qualifier, c.index);
    EXPECT_EQ(t.event, c.wantedEvent) << c.event << ":" << c.qualifier << " " << c.index;
    EXPECT_EQ(t.qualifier, c.wantedQualifier) << c.event << ":" << c.qualifier;
    EXPECT_EQ(t.topic, c.topic) << c.event << ":" << c.qualifier << " " << c.index;
  }
  // T_STILL exists but has no keys, which yields an empty step list rather than an error.
  EXPECT_TRUE(resolveDialogueTopic(text, "STILL", "", 0).steps.empty());
  // The listing keeps every record as written, duplicates and original case included, as
  // "name:qualifier".
  EXPECT_EQ(listDialogueEvents(text),
            (std::vector<std::string>{"gruss:A", "GRUSS:b", "GRUSS:B", "LEER:", "OHNE:", "STILL:"}));
}

// Lines take the later topic record and text entry of a name; keys without
// an entry are actions; markers only on lines.
TEST(DialogueTopic, BuildsTheSteps) {
  const EngText text = sampleText();
  const DialogueTopic a = resolveDialogueTopic(text, "GRUSS", "A", 0);
  ASSERT_EQ(a.steps.size(), 4u);
  // The expected colours show that GREEN gives 3, GREY 0 and BROWN 2, each with colourKnown set.
  // GOLD also gives 0 but is unknown, so colourKnown tells GREY from GOLD.
  const struct {
    std::int32_t kind;
    const char* key;
    const char* speaker;
    std::int32_t colour;
    std::uint8_t known;
    const char* text;
    char marker;
  } wanted[] = {
      {kStepLine, "L1", "KARO", 3, 1, "zweite", 0},
      {kStepLine, "+MIT", "KARO", 0, 1, "mit", '+'},
      {kStepLine, "$KAUF", "KARO", 2, 1, "kauf", '$'},
      {kStepAction, "BREAK12", "", 0, 1, "", 0},
  };
  // The loop is safe to index wanted[i] because the ASSERT above fixed the step count at 4.
  for (std::size_t i = 0; i < a.steps.size(); ++i) {
    const DialogueStep& s = a.steps[i];
    EXPECT_EQ(s.kind, wanted[i].kind) << i;
    EXPECT_EQ(s.key, wanted[i].key) << i;
    EXPECT_EQ(s.speaker, wanted[i].speaker) << i;
    EXPECT_EQ(s.colour, wanted[i].colour) << i;
    EXPECT_EQ(s.colourKnown, wanted[i].known) << i;
    EXPECT_EQ(s.text, wanted[i].text) << i;
    EXPECT_EQ(s.marker, wanted[i].marker) << i;
  }
  // Index 1 selects T_B2, whose keys are L2, ?FRAGE, ?NICHTS and BREAK12.
  const DialogueTopic b = resolveDialogueTopic(text, "GRUSS", "B", 1);
  ASSERT_EQ(b.steps.size(), 4u);
  EXPECT_EQ(b.steps[0].colourKnown, 0) << "GOLD is no colour";
  EXPECT_EQ(b.steps[0].colour, 0);
  // The marker is the key's first character, taken only for line steps. That is why ?NICHTS,
  // having no text entry, becomes an action with no marker.
  EXPECT_EQ(b.steps[1].marker, '?');
  EXPECT_EQ(b.steps[2].kind, kStepAction) << "?NICHTS has no entry";
  EXPECT_EQ(b.steps[2].marker, 0);
}

// Each failure throws runtime_error. A missing event names the qualifier only when one was given,
// and an empty event echoes the name as the caller spelled it.
TEST(DialogueTopic, Refusals) {
  const EngText text = sampleText();
  const struct {
    const char* event;
    const char* qualifier;
    std::string message;
  } cases[] = {
      {"FEHLT", "", "Dialog: Ereignis FEHLT fehlt"},
      {"gruss", "c", "Dialog: Ereignis gruss:c fehlt"},
      {"leer", "", "Dialog: Ereignis leer ohne Thema"},  // named as asked for
      {"OHNE", "", "Dialog: Thema T_NIRGENDS fehlt"},
  };
  for (const auto& c : cases) {
    // messageOf runs the lambda and returns the message of the runtime_error it throws.
    EXPECT_EQ(kit::messageOf<std::runtime_error>([&] { resolveDialogueTopic(text, c.event, c.qualifier, 0); }),
              c.message);
  }
  // An empty EngText reports the event as missing, the same way as an unknown name.
  EXPECT_EQ(kit::messageOf<std::runtime_error>([] { resolveDialogueTopic(EngText{}, "X", "", 0); }),
            "Dialog: Ereignis X fehlt");
}

}  // namespace
}  // namespace halvex
