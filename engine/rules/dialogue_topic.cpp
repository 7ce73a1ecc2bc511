/*
 * Builds a playable DialogueTopic from an ENG text. It finds the event record, picks one of its
 * topics by index, and turns each entry key of that topic into a step: a line when a text record
 * has the key, an action otherwise. Event names and qualifiers match with a to z case ignored.
 * Topic names and text keys must match exactly, and the last record with the name wins.
 */
#include "engine/rules/dialogue_topic.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "engine/render/text_colour.h"

namespace halvex {
namespace {

// Only a to z are upper-cased; Latin-1 letters keep their case.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// Unlike findDialogueEvent, names are compared without trimming white space.
const EngEvent* findEvent(const EngText& text, const std::string& event, const std::string& qualifier) {
  for (const EngEvent& record : text.events) {
    if (!equalIgnoringCase(record.name, event)) continue;
    if (qualifier.empty() || equalIgnoringCase(record.qualifier, qualifier)) return &record;
  }
  return nullptr;
}

// Searches from the back, so a later record with the same key takes the place of earlier ones.
template <class Record, class Key>
const Record* findLast(const std::vector<Record>& records, const std::string& wanted, Key key) {
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (key(*it) == wanted) return &*it;
  }
  return nullptr;
}

// A key without a text entry stays an action step holding only its key. A line takes its speaker
// from strings[1] and its colour name from strings[2]. An unknown colour name leaves colour 0 with
// colourKnown 0. The marker is the key's first character, so "?ABC12" is a question line.
DialogueStep stepOf(const EngText& text, const std::string& key) {
  DialogueStep step;
  step.key = key;
  const EngTextRecord* entry = findLast(text.records, key, [](const EngTextRecord& r) -> const std::string& {
    return r.key();
  });
  if (entry == nullptr) return step;
  step.kind = kStepLine;
  step.speaker = entry->strings[1];
  step.text = entry->text();
  int colour = 0;
  step.colourKnown = textColourByName(entry->strings[2], colour) ? 1 : 0;
  step.colour = colour;
  if (!key.empty() && (key.front() == kMarkerQuestion || key.front() == kMarkerCompanions ||
                       key.front() == kMarkerTrader)) {
    step.marker = key.front();
  }
  return step;
}

}  // namespace

DialogueTopic resolveDialogueTopic(const EngText& text, const std::string& event, const std::string& qualifier,
                                   unsigned topicIndex) {
  const EngEvent* record = findEvent(text, event, qualifier);
  if (record == nullptr) {
    throw std::runtime_error("Dialog: Ereignis " + event + (qualifier.empty() ? "" : ":" + qualifier) + " fehlt");
  }
  if (record->topics.empty()) throw std::runtime_error("Dialog: Ereignis " + event + " ohne Thema");

  DialogueTopic topic;
  topic.event = record->name;
  topic.qualifier = record->qualifier;
  // Clamped to the last topic: with 3 topics, index 7 picks topics[2]. The emptiness check above
  // makes size() - 1 valid.
  topic.topic = record->topics[std::min<std::size_t>(topicIndex, record->topics.size() - 1)];
  const EngTopic* steps = findLast(text.topics, topic.topic, [](const EngTopic& t) -> const std::string& {
    return t.name;
  });
  if (steps == nullptr) throw std::runtime_error("Dialog: Thema " + topic.topic + " fehlt");
  topic.steps.reserve(steps->entries.size());
  for (const std::string& key : steps->entries) topic.steps.push_back(stepOf(text, key));
  return topic;
}

std::vector<std::string> listDialogueEvents(const EngText& text) {
  std::vector<std::string> events;
  events.reserve(text.events.size());
  for (const EngEvent& record : text.events) events.push_back(record.name + ":" + record.qualifier);
  return events;
}

}  // namespace halvex
