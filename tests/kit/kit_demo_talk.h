#pragma once
// The demo room's conversation: levels/demo/halle/halle.eng, written by
// kit::writeDemoGame, for the dialogue box shown on its own. Two events,
// qualifier NULL, each with one topic:
//   GRUSS     topic GRUSS_1, in this order:
//               HALLO     VEMUR in RED, a line
//               BREAK30   an action
//               WEITER    KESTROP in GREEN, a line
//               ?FRAGE    VEMUR in GREY, the yes/no question
//               ENDE      KESTROP in GREEN, the last line
//   ABSCHIED  topic ABSCHIED_1: TSCHUESS, QUENALIA in BLUE1
// Every line fits one page of the kit's "font"; the texts are Latin-1.

#include <string>
#include <vector>

#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"

namespace kit {

inline constexpr const char* kDemoTalkFile = "levels/demo/halle/halle.eng";

struct KitDemoTalk {
  std::string event;                    // "GRUSS", the file's first
  std::string secondEvent;              // "ABSCHIED"
  std::string qualifier;                // "NULL"
  std::vector<std::string> steps;       // of the first event's topic, as listed
  std::vector<std::string> secondSteps; // of the second's
};

const KitDemoTalk& kitDemoTalk();

// The ENG text.
EngFile kitDemoTalkEng();

// Writes halle.eng into the demo room's folder.
void addDemoTalk(MinimalGameFolder& game);

}  // namespace kit
