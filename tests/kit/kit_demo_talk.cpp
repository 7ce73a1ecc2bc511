/*
 * Builds the demo room's conversation once as a static description, turns it into an ENG file with
 * two events under the shared qualifier, each naming one topic of the listed steps, and writes
 * that file into a game folder.
 */
#include "tests/kit/kit_demo_talk.h"

#include "tests/kit/kit_dialogues.h"

namespace kit {

const KitDemoTalk& kitDemoTalk() {
  static const KitDemoTalk talk{"GRUSS", "ABSCHIED", "NULL", {"HALLO", "BREAK30", "WEITER", "?FRAGE", "ENDE"},
                                {"TSCHUESS"}};
  return talk;
}

EngFile kitDemoTalkEng() {
  const KitDemoTalk& talk = kitDemoTalk();
  EngFile eng;
  eng.events = {engEvent(talk.event, talk.qualifier, {"GRUSS_1"}),
                engEvent(talk.secondEvent, talk.qualifier, {"ABSCHIED_1"})};
  eng.topics = {engTopic("GRUSS_1", talk.steps), engTopic("ABSCHIED_1", talk.secondSteps)};
  // One record per spoken step, keyed by the step name; BREAK30 is an action and has no record.
  eng.records = {
      {"HALLO", "VEMUR", "RED", "", "Sei gegr\xFC\xDFt in der Halle!"},
      {"WEITER", "KESTROP", "GREEN", "", "Die Halle ist alt."},
      {"?FRAGE", "VEMUR", "GREY", "", "Bleibst du?"},
      {"ENDE", "KESTROP", "GREEN", "", "Dann geh mit Gott."},
      {"TSCHUESS", "QUENALIA", "BLUE1", "", "Leb wohl."},
  };
  return eng;
}

void addDemoTalk(MinimalGameFolder& game) { addDataFiles(game, {{kDemoTalkFile, writeEng(kitDemoTalkEng())}}); }

}  // namespace kit
