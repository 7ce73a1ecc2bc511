/*
 * Defines the dockside villager's conversation once and derives from it the dockside ENG file, the
 * global-file event and the probe room's ENG file. It also writes the dockside file and five
 * speech WAV files into a game folder. makeDialogue fills a lazily built static KitDialogue that
 * every public function reads. The speech writers take their lengths from its speeches entries,
 * and addKitDialogues pairs each writer with a speech by index, so that list must stay in its
 * order: greeting, saying, again, farewell, long. Each speech length comes from its line's reading
 * time, so changing a text changes the size of its file.
 */
#include "tests/kit/kit_dialogues.h"

#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/reading_time.h"
#include "tests/kit/wav_writer.h"

namespace kit {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kSpeechRateKitDialogues = 8000;
constexpr std::uint32_t kLongSpeechRate = 4000;  // the least the engine plays: the long line's speech lasts over a minute

const char* const kSpeechFolder = "levels/tessival/dockside/";

// The villager's spoken lines.
constexpr const char* kGreetingText = "Willkommen am Hafen, Fremder!";
constexpr const char* kSayingText = "Wer den Hafen kennt, kennt die Welt.";
constexpr const char* kAgainText = "Schon wieder da?";
constexpr const char* kFarewellText = "Nimm diese Karte mit. Gute Reise!";

// The long line: 21 times a sentence of 62 letters and blanks, some 24
// lines of 522 pixels in the kit's "font", whose pages hold 8.
constexpr const char* kLongSentence = "Am Hafen wartet man lange, bis die Boote mit dem Fang einlaufen.";
constexpr int kLongSentences = 21;

// The speech of "Schon wieder da?": stereo IMA ADPCM at 22050 Hz in
// 2048-byte blocks of 2041 frames, whole blocks and then 20 bytes more,
// whose one whole 8-byte group gives 9 frames.
constexpr std::uint32_t kAgainRate = 22050;
constexpr std::uint16_t kAgainBlock = 2048;
constexpr std::uint32_t kAgainBlockFrames = 2041;
// The 20 tail bytes hold the two 4-byte channel headers and one 8-byte group; its 8 samples per
// channel plus the header sample give 9 frames, and the last 4 bytes make no whole group.
constexpr std::uint32_t kAgainTailFrames = 9;

// Finds the smallest block count, counting up from 1, whose frames (blocks × 2041 + 9 of the tail)
// last at least the reading time of kAgainText at 22050 Hz. makeDialogue and againSpeech both call
// it, so the KAR_WIEDER ticks and the file's data size agree.
std::uint32_t againBlocks() {
  std::uint32_t blocks = 1;
  while (speechTicksOf(std::uint64_t{blocks} * kAgainBlockFrames + kAgainTailFrames, kAgainRate) <
         readingTicks(kAgainText)) {
    ++blocks;
  }
  return blocks;
}

KitDialogue makeDialogue() {
  KitDialogue d;
  // Kept in table order; the empty name of "ano" stands for a pair without a name.
  d.tricodes = {{"VMR", "VEMUR"}, {"ISM", "ISMERA"}, {"NER", "NERIS"}, {"MUB", "MUBAR"},
                {"PIR", "PIREV"}, {"RAV", "RAVEN"}, {"KAR", "KARO"},   {"ano", ""}};
  d.villager = "nkaro";
  d.villagerCode = "KAR";
  d.villagerSpeaker = "KESTROP";
  d.companionCode = "ISM";
  d.event = "VMRKAR";
  d.qualifier = "NULL";
  d.ownQualifier = "HAFEN";
  d.topics = {"KAR_1", "KAR_2", "KAR_3"};
  d.steps = {"KAR_GRUSS", "KAR_WETTER", "BREAK30", "KAR_SPRUCH", "INTERUP",   "?KAR_FRAGE",
             "+KAR_MIT",  "$KAR_WAREN", "KAR_ENDE"};
  d.ownTopic = "KAR_HAFEN";
  d.ownSteps = {"KAR_SCHIFF", "$KAR_WAREN"};
  d.globalEvent = "HAFENRUF";
  d.pauseTicks = 30;
  const std::string folder = kSpeechFolder;
  // The files lie in lower case, one in capitals, as a copied install may
  // hold them.
  d.speeches = {{"KAR_GRUSS", folder + "kar_gruss.wav", readingTicks(kGreetingText)},
                {"KAR_SPRUCH", folder + "KAR_SPRUCH.WAV", readingTicks(kSayingText)},
                {"KAR_WIEDER", folder + "kar_wieder.wav",
                 speechTicksOf(std::uint64_t{againBlocks()} * kAgainBlockFrames + kAgainTailFrames, kAgainRate)},
                {"KAR_ENDE", folder + "kar_ende.wav", readingTicks(kFarewellText)}};
  d.villagerGoods = {kKitKnives, kKitSpecialItem, kKitHealingPotion};
  d.pagesQualifier = "SEITEN";
  d.pagesSteps = {"KAR_LANG", "KAR_ABSATZ", "KAR_STUMM", "KAR_FREMD"};
  // Joins the 21 sentences with one blank between them and none before the first.
  for (int i = 0; i < kLongSentences; ++i) d.longText += (i == 0 ? "" : " ") + std::string(kLongSentence);
  d.pagedText = "Erste Seite.\fZweite Seite,\rmit einem Absatz.";
  // Computed only after longText is complete; the KAR_LANG speech pushed below reuses it, and that
  // entry must stay last so that it lands at index 4.
  d.longTicks = readingTicks(d.longText);
  d.shadowSpeaker = "SCHATTEN";
  d.strangers = {"hneris", "hmubar", "hfremd"};
  d.speeches.push_back({"KAR_LANG", folder + "kar_lang.wav", d.longTicks});
  return d;
}

// Silence of the speech's length at the rate, as 8-bit PCM, mono.
// 8-bit PCM, mono.
Bytes greetingSpeech(const KitSpeech& speech) { return silentSpeechWav(speech.ticks, kSpeechRateKitDialogues); }

// Mono IMA ADPCM of 256-byte blocks (505 frames each), a block more than
// the frames of the fact chunk need. A chunk of odd size with its pad byte
// stands before the data.
Bytes sayingSpeech(const KitSpeech& speech) {
  const std::uint16_t block = 256;
  const std::uint32_t frames = speechFramesFor(speech.ticks, kSpeechRateKitDialogues);
  // For example, 1000 frames give 1000 / 505 + 1 = 2 blocks, or 512 zero bytes, while the fact
  // chunk still states 1000 frames.
  const std::uint32_t blocks = frames / 505 + 1;
  return writeWav({fmtChunk(imaFormat(1, kSpeechRateKitDialogues, block)), factChunk(frames),
                   WavChunk{"LIST", {'a', 'b', 'c'}, std::nullopt}, dataChunk(Bytes(blocks * block, 0))});
}

Bytes againSpeech() {
  // No fact chunk here; the data holds whole blocks plus the 20 bytes of the partial block.
  return writeWav({fmtChunk(imaFormat(2, kAgainRate, kAgainBlock)), dataChunk(Bytes(againBlocks() * kAgainBlock + 20, 0))});
}

// 16-bit PCM, mono.
Bytes farewellSpeech(const KitSpeech& speech) {
  return writeWav({fmtChunk(pcmFormat(1, kSpeechRateKitDialogues, 16)),
                   dataChunk(Bytes(2 * std::size_t{speechFramesFor(speech.ticks, kSpeechRateKitDialogues)}, 0))});
}

// 8-bit PCM, mono, at a low rate, as it lasts long.
Bytes longSpeech(const KitSpeech& speech) { return silentSpeechWav(speech.ticks, kLongSpeechRate); }

}  // namespace

EngTopicEntry engTopic(const std::string& name, std::vector<std::string> steps) {
  EngTopicEntry entry;
  entry.name = name;
  entry.entries = std::move(steps);
  return entry;
}

EngEventEntry engEvent(const std::string& name, const std::string& qualifier, std::vector<std::string> topics) {
  EngEventEntry entry;
  entry.name = name;
  entry.qualifier = qualifier;
  entry.topics = std::move(topics);
  return entry;
}

const KitDialogue& kitDialogue() {
  static const KitDialogue dialogue = makeDialogue();
  return dialogue;
}

EngFile kitDocksideEng() {
  const KitDialogue& d = kitDialogue();
  EngFile eng;
  // All three events share the name VMRKAR and differ only by qualifier.
  eng.events = {engEvent(d.event, d.qualifier, d.topics), engEvent(d.event, d.ownQualifier, {d.ownTopic}),
                engEvent(d.event, d.pagesQualifier, {"KAR_SEITEN"})};
  // topics[1] and topics[2] each hold a single line, and KAR_SEITEN is the topic the third event
  // names.
  eng.topics = {engTopic(d.topics[0], d.steps), engTopic(d.topics[1], {"KAR_WIEDER"}),
                engTopic(d.topics[2], {"KAR_ZULETZT"}), engTopic(d.ownTopic, d.ownSteps),
                engTopic("KAR_SEITEN", d.pagesSteps)};
  // Records are keyed by step name: the action steps BREAK30 and INTERUP have none, and $KAR_WAREN
  // has one record although both KAR_1 and KAR_HAFEN list it.
  eng.records = {
      {"KAR_GRUSS", d.villagerSpeaker, "BLUE1", "", kGreetingText},
      {"KAR_WETTER", "VEMUR", "GREY", "", "Ein rauer Wind heute."},
      {"KAR_SPRUCH", d.villagerSpeaker, "BLUE1", "", kSayingText},
      {"?KAR_FRAGE", d.villagerSpeaker, "BLUE1", "", "Hilfst du uns gegen die R\xE4uber auf dem Markt?"},
      {"+KAR_MIT", d.villagerSpeaker, "GREEN", "", "Allein ist der Weg gef\xE4hrlich. W\xE4hle, wer dich begleitet."},
      {"$KAR_WAREN", d.villagerSpeaker, "BROWN", "", "Sieh dir meine Waren an."},
      {"KAR_ENDE", d.villagerSpeaker, "GOLD", "", kFarewellText},
      {"KAR_WIEDER", d.villagerSpeaker, "BLUE1", "", kAgainText},
      {"KAR_ZULETZT", d.villagerSpeaker, "BLUE1", "", "Ich habe alles gesagt."},
      {"KAR_SCHIFF", d.villagerSpeaker, "BLUE1", "", "Das Schiff legt bald ab."},
      {"KAR_LANG", "KESTROP", "GREEN", "", d.longText},
      {"KAR_ABSATZ", "VEMUR", "RED", "", d.pagedText},
      {"KAR_STUMM", d.shadowSpeaker, "GREY", "", ""},
      {"KAR_FREMD", "WANDERER", "BLUE1", "", "Ich bin nur auf der Durchreise."},
  };
  return eng;
}

void addKitGlobalDialogue(EngFile& global) {
  const KitDialogue& d = kitDialogue();
  // Appends to the caller's global file instead of writing one, with an empty qualifier.
  global.events.push_back(engEvent(d.globalEvent, "", {"HAFENRUF_1"}));
  global.topics.push_back(engTopic("HAFENRUF_1", {"HAFENRUF_A"}));
  global.records.push_back({"HAFENRUF_A", "HAFENMEISTER", "RED", "", "Alle Mann an Bord!"});
}

void addKitDialogues(MinimalGameFolder& game) {
  const KitDialogue& d = kitDialogue();
  // Each speech entry's path is also where its file goes; the index pairs an entry with its writer
  // and must match the order built in makeDialogue.
  addDataFiles(game, {{kSpeechFolder + std::string("dockside.eng"), writeEng(kitDocksideEng())},
                      {d.speeches[0].path, greetingSpeech(d.speeches[0])},
                      {d.speeches[1].path, sayingSpeech(d.speeches[1])},
                      {d.speeches[2].path, againSpeech()},
                      {d.speeches[3].path, farewellSpeech(d.speeches[3])},
                      {d.speeches[4].path, longSpeech(d.speeches[4])}});
}

EngFile kitProbeEng() {
  EngFile eng;
  // Adds an event whose single topic is "T_" plus its name and, except for OHNE, that topic with
  // the given steps; OHNE therefore names a topic the file does not hold.
  const auto event = [&eng](const std::string& name, std::vector<std::string> steps) {
    EngEventEntry e;
    e.name = name;
    e.topics = {"T_" + name};
    eng.events.push_back(e);
    if (name == "OHNE") return;
    EngTopicEntry t;
    t.name = "T_" + name;
    t.entries = std::move(steps);
    eng.topics.push_back(t);
  };
  // LEER gets a topic with no entries, unlike OHNE, which gets no topic at all.
  event("LEER", {});
  event("NUR", {"tanz", "INTERUP"});
  event("PAUSE", {"BREAK"});
  event("KLEIN", {"break5"});
  event("GROSS", {"BREAK 99999999999"});
  event("MINUS", {"BREAK-7"});
  event("OHNE", {});
  event("FLUCHT", {"..\\..\\..\\sound\\fire1"});
  event("KAPUTT", {"KAPUTT"});
  // Only ?TANZ_FRAGE and TANZ_ENDE get records; "tanzen" has none, like "tanz" in NUR.
  event("TANZ", {"?TANZ_FRAGE", "tanzen", "TANZ_ENDE"});
  eng.records = {{"..\\..\\..\\sound\\fire1", "KARO", "GREY", "", "Fort von hier!"},
                 {"KAPUTT", "KARO", "GREY", "", "Kaputt."},
                 {"?TANZ_FRAGE", "KARO", "GREY", "", "Tanzen wir?"},
                 {"TANZ_ENDE", "KARO", "GREY", "", "Gut."}};
  return eng;
}

}  // namespace kit
