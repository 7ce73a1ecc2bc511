/*
 * Holds the single "menus" input sequence as a function-local static, built on the first call and
 * returned by reference afterwards, so every caller shares one object whose text steps run from
 * "ticks,44" to "quit".
 */
#include "tests/kit/kit_flow_sequence.h"

namespace kit {

const KitInputSequence& kitFlowSequence() {
  static const KitInputSequence sequence = {
      "menus",
      "durch Titel, Spielmenü, Speicher- und Ladeseiten bis zur Niederlage",
      {"ticks,44",    "down,320,353", "up",        "wait,2",     "key,esc",   "click,320,174", "type,Erster",
       "key,return",  "key,esc",      "ticks,29",  "key,esc",    "click,320,212", "key,return", "ticks,14",
       "key,esc",     "click,320,212", "key,down", "key,down",   "key,down",  "key,return",  "key,down",
       "key,return",  "key,esc",      "key,esc",   "wait,0.5",   "chronicler", "type,Zweiter", "key,return",
       "wait,0.5",    "die",          "wait,0.2",
       "quit"},
  };
  return sequence;
}

}  // namespace kit
