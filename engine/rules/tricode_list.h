#pragma once
// The three-letter codes (tricodes) by which conversations name the
// characters that take part in them, with their full names, as the data
// script chars/charstat.sct builds them under the engine global
// tricode_names_pp: pairs of string addresses (code, name), ended by a
// word that is no data address. An event that starts by clicking a
// character is the hero's code followed by the partner's.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/data_root.h"
#include "engine/gamedata/hero_list.h"  // kHeroListFile holds the tricodes too

namespace halvex {

inline constexpr std::size_t kTricodeLimit = 2048;  // entries read at most
inline constexpr const char* kHeroTricode = "VMR";

struct TricodeEntry {
  std::string code;  // upper-cased when read
  std::string name;  // as the script holds it; empty when it gives none
};

struct TricodeList {
  std::vector<TricodeEntry> entries;  // in the order of the script's table

  // Reads the table. Throws "charstat.sct: Spielvariable tricode_names_pp
  // unbekannt", "charstat.sct: tricode_names_pp nicht gesetzt" and
  // "charstat.sct: Kürzelliste leer"; reading and parsing errors pass on.
  static TricodeList load(const DataRoot& dataRoot);

  // The code of the first entry whose name begins with the upper-cased
  // name as a whole leading word (the name ends there or goes on with a
  // character other than 'A' to 'Z'); empty when none does. Names are
  // compared as stored.
  std::string codeOf(const std::string& name) const;
  // The leading run of letters 'A' to 'Z' of the name of the first entry
  // with that code (case ignored); empty for none.
  std::string nameOf(const std::string& code) const;
};

// The letters a to z upper-cased, every other byte kept.
std::string upperCase(std::string text);

// The key under which a character speaks: the override upper-cased when
// there is one; else the name upper-cased without trailing '.', '!' and
// '*', without its kind letter (H, N, F, B or I) and without trailing
// digits: nmub2. speaks as MUB.
std::string speakerKey(const std::string& name, const std::string& override);

// Whether the code is the hero's or one of the five companions'.
bool isPartyCode(const std::string& code);

}  // namespace halvex
