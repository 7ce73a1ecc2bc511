#pragma once
// The conversations of the kit game (kit_game.h): the three-letter codes
// of chars/charstat.sct, the villager's talk in the dockside's ENG file
// with its speech files, and one event of the global file.
//
// chars/charstat.sct, tricode_names_pp (pairs of string pointers, ended by
// a word 0): VMR "VEMUR", the companions' ISM "ISMERA" (the kit companion
// HISMERA, whose model is chars/ismera/ismera.chr), NER "NERIS", MUB
// "MUBAR", PIR "PIREV", RAV "RAVEN", then KAR "KARO" and "ano" without a
// name.
//
// levels/tessival/dockside/dockside.eng, events:
//   VMRKAR:NULL   topics KAR_1, KAR_2, KAR_3 (what clicking the villager
//                 nkaro starts, and the room script's conversation)
//   VMRKAR:HAFEN  topic KAR_HAFEN (the villager's own dialogue name, given
//                 by fn_268)
// The villager's lines name KESTROP as their speaker, one of the three the
// dialogue box has a big portrait for (14), so that his talk shows a face
// of its own; the hero's line names VEMUR (portrait 1).
// Every spoken line's speech lasts the time a slow reader needs for its
// text (reading_time.h): the line gives way by itself once it has played.
// Topic KAR_1, in this order:
//   KAR_GRUSS     a line with speech (8-bit PCM)
//   KAR_WETTER    a line without speech
//   BREAK30       a pause of 30 ticks, which the room script resumes
//   KAR_SPRUCH    a line with speech (mono IMA ADPCM, a fact
//                 chunk shorter than its blocks, an odd-sized chunk before
//                 the data)
//   INTERUP       ends the line above without the usual 6 ticks after it
//   ?KAR_FRAGE    the yes/no question
//   +KAR_MIT      the companion choice, whose line reads well after a yes
//                 and after a no
//   $KAR_WAREN    the trader
//   KAR_ENDE      a line with speech (16-bit PCM)
// The villager nkaro, when the room script's meeting makes it
// (kKitScriptMeet), holds the trader's goods: the healing potion (price
// 30), the knives (4) and the fighting ring, which has no price.
//   VMRKAR:SEITEN topic KAR_SEITEN, the lines of the dialogue box:
//   KAR_LANG      KESTROP in GREEN, a text that fills three pages of the
//                 kit's "font", with speech (longTicks) that turns the
//                 pages by itself
//   KAR_ABSATZ    VEMUR in RED, two pages by a form feed, the second of two
//                 paragraphs by a carriage return
//   KAR_STUMM     SCHATTEN (for a test to map to image 0), an empty text
//   KAR_FREMD     WANDERER, who has no portrait, in BLUE1
// KAR_2: KAR_WIEDER (speech in stereo IMA ADPCM ending in a partial block);
// KAR_3: KAR_ZULETZT; KAR_HAFEN: KAR_SCHIFF, then $KAR_WAREN again, so that
// the villager trades once more after the first conversation. The texts
// are Latin-1; one entry names a colour that does not exist.
//
// levels/global/global/global.eng gains the event HAFENRUF (empty
// qualifier), topic HAFENRUF_1 with the line HAFENRUF_A, which no room
// file holds.
//
// dockside's room script (kit_room_scripts.h) creates the villager beside
// the companion in a new game and talks once its data word
// kKitScriptTalk is set to 1 (kitDialogueScript says how).

#include <cstdint>
#include <string>
#include <vector>

#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"

namespace kit {

struct KitTricode {
  std::string code;
  std::string name;  // empty: the pair gives no name (a word 0)
};

struct KitSpeech {
  std::string key;   // the line's key
  std::string path;  // its data path
  std::int32_t ticks = 0;  // the length the engine measures
};

struct KitDialogue {
  std::vector<KitTricode> tricodes;  // in the order of the table
  std::string villager;              // "nkaro"
  std::string villagerCode;          // "KAR"
  std::string villagerSpeaker;       // "KESTROP": the speaker of his lines
  std::string companionCode;         // the kit companion's, "ISM"
  std::string event;                 // "VMRKAR"
  std::string qualifier;             // "NULL"
  std::string ownQualifier;          // "HAFEN"
  std::vector<std::string> topics;   // of event:qualifier
  std::vector<std::string> steps;    // of its first topic, as the file lists them
  std::string ownTopic;              // of event:ownQualifier
  std::vector<std::string> ownSteps; // of ownTopic
  std::string globalEvent;           // "HAFENRUF", only in global.eng
  std::int32_t pauseTicks = 0;       // of the BREAK step
  std::vector<KitSpeech> speeches;   // the lines with a speech file
  std::vector<std::int32_t> villagerGoods;  // item types, ascending
  std::string pagesQualifier;               // "SEITEN"
  std::vector<std::string> pagesSteps;      // of its topic
  std::string longText;                     // of KAR_LANG
  std::string pagedText;                    // of KAR_ABSATZ
  std::int32_t longTicks = 0;               // the speech of KAR_LANG
  std::string shadowSpeaker;                // "SCHATTEN"
  // Characters for a test to place beside the kit companion (who is in
  // the party) so that the companion choice offers three: NERIS and MUBAR,
  // not in the party, and one whose code the list does not know.
  std::vector<std::string> strangers;       // "hneris", "hmubar", "hfremd"
};

const KitDialogue& kitDialogue();

// An ENG topic with its steps, and an event with its topics.
EngTopicEntry engTopic(const std::string& name, std::vector<std::string> steps);
EngEventEntry engEvent(const std::string& name, const std::string& qualifier, std::vector<std::string> topics);

// The ENG texts: the dockside's file, and the global event's records added
// to a global file.
EngFile kitDocksideEng();
void addKitGlobalDialogue(EngFile& global);

// The ENG file of the probe room of the dialogue tests: events, each with
// one topic,
//   LEER   no steps            NUR    only actions, one unknown
//   PAUSE  "BREAK"             KLEIN  "break5"
//   GROSS  "BREAK 99999999999" MINUS  "BREAK-7"
//   OHNE   a topic that is missing
//   FLUCHT a line whose key leads out of the room's folder to an existing
//          sound file
//   KAPUTT a line whose speech file cannot be read (the tests write a
//          kaputt.wav that holds no format beside the file)
EngFile kitProbeEng();

// Writes dockside.eng and the speech files.
void addKitDialogues(MinimalGameFolder& game);

}  // namespace kit
