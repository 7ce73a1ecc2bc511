/*
 * Writes the loaded game data to the log as German-labelled lines. It always logs a summary of
 * counts, the room-script census and the warnings, then the sections that logGameData selects by
 * its view word. Game texts are Latin-1 and are converted to UTF-8 for each line, and integer
 * arrays are joined with single blanks by joinInts. logCharacterFolder always prints a folder's
 * header lines but prints its variables and animation slots only when full is set; the general
 * listing calls it with full off. All output goes through logLine.
 */
#include "engine/tools/game_data/game_data_listing.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/text_encoding.h"
#include "engine/gamedata/anim_kinds.h"
#include "engine/gamedata/item_category.h"
#include "engine/rules/game_rules_text.h"

namespace halvex {

namespace {

// A game text for a log line.
std::string utf8(std::string_view latin1) { return krv::latin1ToUtf8(latin1); }

// The returned pointer points into text, so it is valid only as long as text is. For a temporary
// such as utf8(...), that lasts until the enclosing logLine call returns.
const char* orDash(const std::string& text) { return text.empty() ? "-" : text.c_str(); }

// Each game text converted and followed by one blank.
std::string blankEnded(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += utf8(name) + " ";
  return text;
}

// The sound files without their folder "sound/", each followed by one blank.
std::string soundNames(const std::vector<std::string>& sounds) {
  // Drops the first six characters, the "sound/" folder. A name of six characters or fewer leaves
  // only its blank.
  constexpr std::size_t kFolder = 6;
  std::string text;
  for (const std::string& sound : sounds) text += (sound.size() > kFolder ? sound.substr(kFolder) : "") + " ";
  return text;
}

template <std::size_t N>
std::string joinArray(const std::array<std::int32_t, N>& values) {
  return joinInts(values.data(), static_cast<unsigned>(N));
}

std::string joinList(const std::vector<std::int32_t>& values) {
  return joinInts(values.data(), static_cast<unsigned>(values.size()));
}

void logSummary(const GameData& data) {
  logLine("Spieldaten: %zu Figurenordner, %zu Gegenstände, %zu Zauber, %zu Gegnertypen, %zu Bewegungsplätze, "
          "%zu Angriffsgruppen",
          data.characterFolders.size(), data.items.size(), data.spells.size(), data.templates.size(),
          data.movementNames.size(), data.attackGroups.size());
  const RoomScriptCensus& census = data.census;
  logLine("Raumskripte: %d Dateien, %d Gegenstandsaufrufe (%d nicht fest), %zu Gegenstandsnummern, %zu "
          "Gegnernummern, %zu Figurennamen, %zu Animationsnamen",
          census.files, census.itemCalls, census.unfixedItemCalls, census.itemNumbers.size(),
          census.enemyTypes.size(), census.characterNames.size(), census.animationNames.size());
  std::string levels;
  // Each level is written as level "x" calls. Example: level 3 set in 5 calls gives "3x5 ".
  for (const auto& [level, calls] : census.levels) levels += std::to_string(level) + "x" + std::to_string(calls) + " ";
  std::string rooms;
  for (const std::string& room : census.levelFiles) rooms += room + " ";
  logLine("set_char_lvl: Stufen %s in %s", levels.c_str(), rooms.c_str());
  for (const std::string& warning : data.warnings) logLine("Warnung: %s", warning.c_str());
}

void logGeneralSlots(const GameData& data) {
  // Prints one line per general movement slot: its index, its name and the kind that
  // movementSlotKind gives for that index.
  for (std::size_t i = 0; i < data.movementNames.size(); ++i) {
    logLine("gen_anim Platz %3zu %-12s %s", i, utf8(data.movementNames[i]).c_str(),
            movementKindName(movementSlotKind(static_cast<std::int64_t>(i))).c_str());
  }
  for (std::size_t g = 0; g < data.attackGroups.size(); ++g) {
    const std::vector<AttackEntry>& group = data.attackGroups[g];
    for (std::size_t j = 0; j < group.size(); ++j) {
      const AttackEntry& entry = group[j];
      // Unnamed attack entries are skipped; the rest are numbered as group.entry, with the kind
      // taken from the entry's index in its group.
      if (entry.name.empty()) continue;
      logLine("gen_anim Angriff %zu.%2zu %-10s %-18s %s", g, j, utf8(entry.name).c_str(),
              movementKindName(attackSlotKind(static_cast<std::int64_t>(j))).c_str(), joinArray(entry.words).c_str());
    }
  }
  for (const CharacterFolder& folder : data.characterFolders) logCharacterFolder(folder, false);
}

}  // namespace

// Joins the values with single blanks and no trailing blank. A count of 0 gives an empty string.
std::string joinInts(const int* values, unsigned count) {
  std::string text;
  for (unsigned i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += std::to_string(values[i]);
  }
  return text;
}

// The summary is always logged. "all" selects every section; any other view word selects only its
// own section, so an unknown word logs just the summary.
void logGameData(const GameData& data, const std::string& view) {
  logSummary(data);
  const bool all = view == "all";
  if (all || view == "figur") logGeneralSlots(data);
  if (all || view == "items") logItems(data);
  if (all || view == "spells") logSpells(data);
  if (all || view == "enemies") logEnemyTypes(data);
  if (all || view == "rules") {
    for (const std::string& line : describeGameRules(data)) logLine("Regel: %s", line.c_str());
  }
}

void logCharacterFolder(const CharacterFolder& folder, bool full) {
  logLine("Figur %s: Modell %s, Skript %s%s%s", folder.name.c_str(), orDash(folder.modelPath),
          orDash(folder.scriptPath), folder.errors.empty() ? "" : ", Fehler: ", folder.errors.c_str());
  // Sizes and walk and run figures are printed only when a model path is known.
  if (!folder.modelPath.empty()) {
    logLine("  Maße: %d Knoten, Höhe %.0f, Breite %.0f, Tiefe %.0f (Fuß bei y %.0f); gehen %.0f in %d Bildern, "
            "laufen %.0f in %d Bildern",
            folder.nodeCount, static_cast<double>(folder.height), static_cast<double>(folder.width),
            static_cast<double>(folder.depth), static_cast<double>(folder.footY),
            static_cast<double>(folder.walkDistance), folder.walkFrames, static_cast<double>(folder.runDistance),
            folder.runFrames);
  }
  // A negative handleId means the folder has no charstat entry, so its line is left out.
  if (folder.handleId >= 0) {
    logLine("  charstat: %s, Kennung %d, Anzeigename %s, Held %s", utf8(folder.handleName).c_str(), folder.handleId,
            orDash(utf8(folder.displayName)), folder.isHero ? "ja" : "nein");
  }
  if (folder.hasStats) {
    const auto& s = folder.stats;
    logLine("  Werte: LEVEL %d STRENGTH %d DEXTERITY %d RANGED %d WISDOM %d CONSTITUTION %d HP %d MAGIC %d "
            "ARMOUR_CLASS %d (+48: %d, +52: %d)",
            s[kStatLevel], s[kStatStrength], s[kStatDexterity], s[kStatRanged], s[kStatWisdom], s[kStatConstitution],
            s[kStatHp], s[kStatMagic], s[kStatArmourClass], s[kStatWord48], s[kStatWord52]);
  }
  // The line is skipped only when the inventory is empty and the selected weapon is -1.
  if (!folder.inventory.empty() || folder.selectedWeapon != -1) {
    std::string items;
    for (const std::int32_t item : folder.inventory) items += std::to_string(item) + " ";
    logLine("  Inventar: %sgewählte Waffe %d", items.c_str(), folder.selectedWeapon);
  }
  if (!full) return;
  for (const CharacterVariable& variable : folder.variables) {
    logLine("  Feld %s = %d", variable.name.c_str(), variable.value);
  }
  for (const AnimSlot& slot : folder.movementSlots) {
    // Unnamed slots are left out, and so is any slot of kind 0 whose origin mentions gen_anim.
    // Attack and extra slots are printed in every case.
    const bool ownSlot = slot.kind != 0 || slot.origin.find("gen_anim") == std::string::npos;
    if (!slot.name.empty() && ownSlot) logAnimSlot(slot);
  }
  for (const AnimSlot& slot : folder.attackSlots) logAnimSlot(slot);
  for (const AnimSlot& slot : folder.extraSlots) logAnimSlot(slot);
}

void logAnimSlot(const AnimSlot& slot) {
  const bool attack = slot.source == kSlotFromAttackTable;
  const char* source = slot.source == kSlotFromMovementTable ? "Bew." : attack ? "Angr." : "Skript";
  const std::string values =
      attack ? " [" + std::to_string(slot.valid) + " " + joinInts(slot.attack.words.data() + 2, 8) + "]" : "";
  logLine("  %-6s %3d %-18s %-12s %-34s %s%s", source, slot.slot, movementKindName(slot.kind).c_str(),
          utf8(slot.name).c_str(), slot.file.empty() ? "(keine Datei)" : slot.file.c_str(), slot.origin.c_str(),
          values.c_str());
}

void logItems(const GameData& data) {
  for (const ItemDef& item : data.items) {
    // Each item gets two lines: names, model, icon and category first, then hands, nodes, reach,
    // damage and projectiles.
    logLine("Gegenstand %3d %-14s %-9s %-9s \"%s\" Modell %s Symbol %s %d (Wert %d) Kat %d.%d Art %d", item.index,
            itemCategoryName(item.category), utf8(item.name).c_str(), utf8(item.key).c_str(),
            utf8(item.displayName).c_str(), orDash(item.modelPath), orDash(item.iconSheet), item.iconIndex,
            item.iconCode, item.catMajor, item.catMinor, item.kindCode);
    logLine("    Hände %d Knoten %d/%d Reichweite %d Wert20 %d Wert21 %d Schaden %s Geschosse %s", item.hands,
            item.nodeA, item.nodeB, item.reach, item.value20, item.value21,
            item.hasDamage ? joinArray(item.damage).c_str() : "-", blankEnded(item.projectiles).c_str());
  }
  for (std::size_t i = 0; i < data.damageRows.size(); ++i) {
    logLine("damage.sct %2zu: %s", i, joinArray(data.damageRows[i]).c_str());
  }
  std::string extras;
  for (std::size_t i = 0; i < data.extraNames.size(); ++i) {
    // The extra names are collected into one line as index=name pairs, for example "0=name ".
    extras += std::to_string(i) + "=" + utf8(data.extraNames[i]) + " ";
  }
  logLine("extra.sct: %s", extras.c_str());
}

void logSpells(const GameData& data) {
  for (const SpellDef& spell : data.spells) {
    const auto& values = spell.levelValues;
    // Costs, damage rows and factors are printed as slash-separated triples, one value per index 0
    // to 2. The element is cast to unsigned to match %u.
    logLine("Zauber %d %-9s %-9s \"%s\" Element %u, Kosten fern %d/%d/%d, Fläche %d/%d/%d, Schaden fern %d/%d/%d, "
            "Fläche %d/%d/%d, Stufenwerte %s | %s | %s, Faktor %.2f/%.2f/%.2f",
            spell.index, utf8(spell.name).c_str(), utf8(spell.key).c_str(), utf8(spell.displayName).c_str(),
            static_cast<unsigned>(spell.element), spell.rangedCost[0], spell.rangedCost[1], spell.rangedCost[2],
            spell.areaCost[0], spell.areaCost[1], spell.areaCost[2], spell.rangedRows[0], spell.rangedRows[1],
            spell.rangedRows[2], spell.areaRows[0], spell.areaRows[1], spell.areaRows[2],
            joinArray(values[0]).c_str(), joinArray(values[1]).c_str(), joinArray(values[2]).c_str(),
            static_cast<double>(spell.factors[0]), static_cast<double>(spell.factors[1]),
            static_cast<double>(spell.factors[2]));
    logLine("    Kugel %s, Symbol p_main %d, Geschosse %s, Töne %s", spell.orbSprite.c_str(), spell.pMainIcon,
            blankEnded(spell.projectiles).c_str(), soundNames(spell.sounds).c_str());
  }
}

void logEnemyTypes(const GameData& data) {
  for (const CharacterTemplate& entry : data.templates) {
    std::string items;
    for (const TemplateItem& item : entry.items) {
      items += std::to_string(item.item);
      // An item number gets "a" when equipped and "f" when bit 0 of its flags is set. Example:
      // item 12, equipped, with flags 1 gives "12af ".
      if (item.equipped != 0) items += 'a';
      if ((item.flags & 1) != 0) items += 'f';
      items += ' ';
    }
    // The item list already ends with a blank, so the "|" follows it directly and the AI words
    // come after.
    logLine("Gegner %3d %-12s %-24s Ordner %-10s Art %d Effekt %d/%d Stufe-KI %d Räume %d Gegenstände %s| KI %s",
            entry.index, utf8(entry.name).c_str(), utf8(entry.secondName).c_str(), orDash(entry.folder), entry.kind,
            entry.effectA, entry.effectB, entry.levelAi, entry.roomUses, items.c_str(),
            joinList(entry.aiWords).c_str());
  }
}

}  // namespace halvex
