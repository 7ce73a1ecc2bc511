#include "tests/kit/kit_dialogues.h"

#include "tests/kit/kit_game.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/wav_writer.h"

namespace kit {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kSpeechRateKitDialogues = 8000;
constexpr std::uint32_t kSpeechFrames = 12000;  // 1.5 seconds: 45 ticks

const char* const kSpeechFolder = "levels/tessival/dockside/";

// The long line: 21 times a sentence of 62 letters and blanks, some 24
// lines of 522 pixels in the kit's "font", whose pages hold 8.
constexpr const char* kLongSentence = "Am Hafen wartet man lange, bis die Boote mit dem Fang einlaufen.";
constexpr int kLongSentences = 21;
constexpr std::uint32_t kLongFrames = 24000;  // 3 seconds: 90 ticks

KitDialogue makeDialogue() {
  KitDialogue d;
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
  d.speeches = {{"KAR_GRUSS", folder + "kar_gruss.wav", 45},
                {"KAR_SPRUCH", folder + "KAR_SPRUCH.WAV", 45},
                {"KAR_WIEDER", folder + "kar_wieder.wav", 6},
                {"KAR_ENDE", folder + "kar_ende.wav", 45}};
  d.villagerGoods = {kKitKnives, kKitSpecialItem, kKitHealingPotion};
  d.pagesQualifier = "SEITEN";
  d.pagesSteps = {"KAR_LANG", "KAR_ABSATZ", "KAR_STUMM", "KAR_FREMD"};
  for (int i = 0; i < kLongSentences; ++i) d.longText += (i == 0 ? "" : " ") + std::string(kLongSentence);
  d.pagedText = "Erste Seite.\fZweite Seite,\rmit einem Absatz.";
  d.longTicks = 90;
  d.shadowSpeaker = "SCHATTEN";
  d.strangers = {"hneris", "hmubar", "hfremd"};
  d.speeches.push_back({"KAR_LANG", folder + "kar_lang.wav", d.longTicks});
  return d;
}

// 8-bit PCM, mono.
Bytes greetingSpeech() {
  return writeWav({fmtChunk(pcmFormat(1, kSpeechRateKitDialogues, 8)), dataChunk(Bytes(kSpeechFrames, 0x80))});
}

// Mono IMA ADPCM of 256-byte blocks (505 frames each): 24 blocks hold
// 12120 frames, the fact chunk says 12000. A chunk of odd size with its
// pad byte stands before the data.
Bytes sayingSpeech() {
  const std::uint16_t block = 256;
  return writeWav({fmtChunk(imaFormat(1, kSpeechRateKitDialogues, block)), factChunk(kSpeechFrames),
                   WavChunk{"LIST", {'a', 'b', 'c'}, std::nullopt}, dataChunk(Bytes(24u * block, 0))});
}

// Stereo IMA ADPCM at 22050 Hz, 2048-byte blocks of 2041 frames: two
// blocks and 20 bytes more, whose one whole 8-byte group gives 9 frames:
// 4091 frames, 5.6 ticks.
Bytes againSpeech() {
  const std::uint16_t block = 2048;
  return writeWav({fmtChunk(imaFormat(2, 22050, block)), dataChunk(Bytes(2u * block + 20, 0))});
}

// 8-bit PCM, mono, 3 seconds.
Bytes longSpeech() {
  return writeWav({fmtChunk(pcmFormat(1, kSpeechRateKitDialogues, 8)), dataChunk(Bytes(kLongFrames, 0x80))});
}

// 16-bit PCM, mono.
Bytes farewellSpeech() {
  return writeWav({fmtChunk(pcmFormat(1, kSpeechRateKitDialogues, 16)), dataChunk(Bytes(2 * kSpeechFrames, 0))});
}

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
  eng.events = {engEvent(d.event, d.qualifier, d.topics), engEvent(d.event, d.ownQualifier, {d.ownTopic}),
                engEvent(d.event, d.pagesQualifier, {"KAR_SEITEN"})};
  eng.topics = {engTopic(d.topics[0], d.steps), engTopic(d.topics[1], {"KAR_WIEDER"}),
                engTopic(d.topics[2], {"KAR_ZULETZT"}), engTopic(d.ownTopic, d.ownSteps),
                engTopic("KAR_SEITEN", d.pagesSteps)};
  eng.records = {
      {"KAR_GRUSS", d.villagerSpeaker, "BLUE1", "", "Willkommen am Hafen, Fremder!"},
      {"KAR_WETTER", "VEMUR", "GREY", "", "Ein rauer Wind heute."},
      {"KAR_SPRUCH", d.villagerSpeaker, "BLUE1", "", "Wer den Hafen kennt, kennt die Welt."},
      {"?KAR_FRAGE", d.villagerSpeaker, "BLUE1", "", "Hilfst du uns gegen die R\xE4uber auf dem Markt?"},
      {"+KAR_MIT", d.villagerSpeaker, "GREEN", "", "Dann w\xE4hle, wer dich begleitet."},
      {"$KAR_WAREN", d.villagerSpeaker, "BROWN", "", "Sieh dir meine Waren an."},
      {"KAR_ENDE", d.villagerSpeaker, "GOLD", "", "Nimm diese Karte mit. Gute Reise!"},
      {"KAR_WIEDER", d.villagerSpeaker, "BLUE1", "", "Schon wieder da?"},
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
  global.events.push_back(engEvent(d.globalEvent, "", {"HAFENRUF_1"}));
  global.topics.push_back(engTopic("HAFENRUF_1", {"HAFENRUF_A"}));
  global.records.push_back({"HAFENRUF_A", "HAFENMEISTER", "RED", "", "Alle Mann an Bord!"});
}

void addKitDialogues(MinimalGameFolder& game) {
  const KitDialogue& d = kitDialogue();
  addDataFiles(game, {{kSpeechFolder + std::string("dockside.eng"), writeEng(kitDocksideEng())},
                      {d.speeches[0].path, greetingSpeech()},
                      {d.speeches[1].path, sayingSpeech()},
                      {d.speeches[2].path, againSpeech()},
                      {d.speeches[3].path, farewellSpeech()},
                      {d.speeches[4].path, longSpeech()}});
}

EngFile kitProbeEng() {
  EngFile eng;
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
  event("LEER", {});
  event("NUR", {"tanz", "INTERUP"});
  event("PAUSE", {"BREAK"});
  event("KLEIN", {"break5"});
  event("GROSS", {"BREAK 99999999999"});
  event("MINUS", {"BREAK-7"});
  event("OHNE", {});
  event("FLUCHT", {"..\\..\\..\\sound\\fire1"});
  event("KAPUTT", {"KAPUTT"});
  event("TANZ", {"?TANZ_FRAGE", "tanzen", "TANZ_ENDE"});
  eng.records = {{"..\\..\\..\\sound\\fire1", "KARO", "GREY", "", "Fort von hier!"},
                 {"KAPUTT", "KARO", "GREY", "", "Kaputt."},
                 {"?TANZ_FRAGE", "KARO", "GREY", "", "Tanzen wir?"},
                 {"TANZ_ENDE", "KARO", "GREY", "", "Gut."}};
  return eng;
}

}  // namespace kit
