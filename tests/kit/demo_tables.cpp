/*
 * Builds the demo game's data scripts and texts. Each add… function fills a DataTableScript with
 * globals that name blocks, adds those blocks, and writes the script into the game folder at a
 * kDemo… path. Table contents come partly from literals here and partly from kit helpers (arena
 * fighters, orbs, rule rows, hall templates, store door), so the order in which rows are appended
 * fixes their numbers in each table. Most lists end in a zero or -1 terminator that the game's
 * reader relies on. addDemoItemTexts rewrites global.eng and mirrors its texts into
 * game.globalTexts, and addDemoSoundFiles writes one tiny wave under several names.
 */
#include "tests/kit/kit_menu.h"
#include "tests/kit/kit_screen_texts.h"
#include "tests/kit/kit_world_map.h"
#include "tests/kit/demo_tables.h"

#include <string>

#include "tests/kit/data_table_script.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_hall.h"
#include "tests/kit/kit_items.h"
#include "tests/kit/kit_orbs.h"
#include "tests/kit/kit_turm.h"
#include "tests/kit/kit_sounds.h"
#include "tests/kit/temp_folder.h"

namespace kit {
namespace {

using namespace cells;

// Turns each value into one word cell, in order, so a spell's damage row can be passed to block;
// an empty input gives no cells.
std::vector<TableCell> rowCells(const std::vector<std::int64_t>& values) {
  std::vector<TableCell> cells;
  for (const std::int64_t value : values) cells.push_back(word(value));
  return cells;
}

}  // namespace

// The kit's arena fighters come first and moreFighters after them, so extra fighters take the
// template numbers that follow the kit's own.
void addDemoCharacterTables(MinimalGameFolder& game, std::span<const KitArenaFighter> moreFighters) {
  std::vector<KitArenaFighter> fighters = kitArenaFighters();
  fighters.insert(fighters.end(), moreFighters.begin(), moreFighters.end());
  DataTableScript heroes;
  // The three globals point at the blocks "heroes", "handles" and "tricodes" that are written
  // below under those names.
  heroes.setGlobal("valid_hero_list_p", "heroes")
      .setGlobal("handle_names_p", "handles")
      .setGlobal("tricode_names_pp", "tricodes");
  // Every hero row is seven values wide: a handle then six words. Camp rows keep that width with
  // the handle, x, y, z and heading as reals, then two zero words.
  std::vector<TableCell> heroRows = {words({0x10000, 1, 2, 0, 5, 0, 0}), words({0x30000, 0, 0, 0, 0, 0, 0}),
                                     words({0x80000, 0, 0, 0, 0, 0, 0})};
  for (const KitCampPosition& camp : kitGame().campPositions) {
    heroRows.insert(heroRows.end(), {word(camp.handle), real(camp.position.x), real(camp.position.y),
                                     real(camp.position.z), real(camp.heading), zeros(2)});
  }
  // An all-zero row of seven ends the hero list.
  heroRows.push_back(zeros(7));
  heroes.block("heroes", heroRows);
  // Record 0 names the kit game's hero, whose handle 0x10000 the World
  // gives the hero's folder; records 4 to 6 the handles 0x50000 to 0x70000
  // of its companion, enemy and chest; record 7 the demo hall's figure.
  std::vector<TableCell> handles = {str("Vemur"), words({0, 0, 0}), str("Vemur"), words({0, 0}),
                                     str("Wache"), words({0, 0, 0}), str("Torwache"), words({0, 0}),
                                     str("Magierin"), zeros(6),
                                     str("VEMUR"), words({0, 0, 0}), str("Noch ein Held"), words({0, 0}),
                                     str("Ismera"), words({0, 0, 0}), str("Ismera"), words({0, 0}),
                                     str("Raeuber"), words({0, 0, 0}), str("R\xE4uber"), words({0, 0}),
                                     str("Kiste"), words({0, 0, 0}), str("Truhe"), words({0, 0}),
                                     str("Held"), words({0, 0, 0}), str("Der Held"), words({0, 0})};
  // Records 8 to 45 name no folder; record 46 names the hall's victim,
  // whose handle is 0x2F0000 (kit_hall.h).
  for (int k = 8; k < 46; ++k) handles.insert(handles.end(), {str("Platz" + std::to_string(k)), zeros(6)});
  // Each handle record is seven cells (a name then six words, or two names with five words), so
  // the 38 placeholders 8 to 45 put "Opfer" at record 46. The trailing zeros(7) ends the table.
  handles.insert(handles.end(), {str("Opfer"), zeros(6), zeros(7)});
  heroes.block("handles", handles);
  std::vector<TableCell> tricodes;
  // Each tricode is its code then its name; an empty name is written as a 0 word instead of a
  // string, and a single 0 ends the list.
  for (const KitTricode& entry : kitDialogue().tricodes) {
    tricodes.push_back(str(entry.code));
    tricodes.push_back(entry.name.empty() ? word(0) : str(entry.name));
  }
  tricodes.push_back(word(0));
  heroes.block("tricodes", tricodes);
  heroes.writeTo(game, kDemoHeroList);

  DataTableScript templates;
  templates.setGlobal("character_templates_pp", "templates");
  // The list pairs a pointer to each template's block with its second name, or 0 for none. A
  // template's number is its pair's position, so guard is 0, goblin 1, robber 2, grunt 3 and
  // robber2 4.
  std::vector<TableCell> templateList = {ptr("guard"), str("Wache am Tor"), ptr("goblin"), word(0), ptr("robber"),
                                         str("Hafenr\xE4uber"), ptr("grunt"), str("S\xF6ldner")};
  // Template 4 is the second robber; 5 to 9 are placeholders with an
  // empty name; the arena's fighters follow (kitArenaFighters, kit_arena.h).
  templateList.insert(templateList.end(), {ptr("robber2"), str("Hafendieb")});
  // Adds one spare pair for each type from secondEnemyType + 1 up to kKitFirstFighterType - 1,
  // filling the gap between robber2 and the first fighter.
  for (std::int32_t n = kitGame().secondEnemyType + 1; n < kKitFirstFighterType; ++n) {
    templateList.insert(templateList.end(), {ptr("spare" + std::to_string(n)), word(0)});
  }
  for (const KitArenaFighter& fighter : fighters) {
    templateList.insert(templateList.end(), {ptr("fighter" + std::to_string(fighter.type)), str(fighter.title)});
  }
  templateList.insert(templateList.end(), {ptr("caster"), str(kKitCasterTitle)});
  // The hall's templates follow the tower's caster.
  addKitHallTemplates(templateList, templates, kKitFirstFighterType + static_cast<std::int32_t>(fighters.size()) + 1);
  // A pair of zeros ends the template list.
  templateList.push_back(zeros(2));
  templates.block("templates", templateList);
  // Every template block has the same shape: a pointer to its name, the kind and two effect words,
  // the item tuples, -1 closing the items, the AI words, then the labelled name text.
  templates.block("guard", {ptr("guard_name"), words({1, 40, 41}),
                            words({0, 1, 0, 3}), words({2, 1, 0, 0}), word(-1),
                            words({5, 2, -1, 7, 4}),
                            label("guard_name"), text("Wwache")});
  templates.block("goblin", {ptr("goblin_name"), words({2, -1, -1}), word(-1),
                             label("goblin_name"), text("Mgoblin_1!!")});
  // The robbers wield the club; the thief also carries the fire orb and
  // so casts fire at the party.
  templates.block("robber", {ptr("robber_name"), words({1, -1, -1}), words({kKitClub, 1, 0}), word(-1),
                             words({5, 1, 7, 3}), label("robber_name"), text(kitGame().enemy.name)});
  templates.block("grunt", {ptr("grunt_name"), words({1, -1, kKitGruntStyle}), words({kKitSword, 1, 0}), word(-1),
                            words({5, 1}), label("grunt_name"), text(kKitGruntName)});
  templates.block("robber2", {ptr("robber2_name"), words({1, -1, -1}), words({kKitClub, 1, 0}),
                              words({kKitFireOrb, 0, 0, 0}), word(-1), words({5, 1, 7, 3}), label("robber2_name"),
                              text(kitGame().thief.name)});
  for (std::int32_t n = kitGame().secondEnemyType + 1; n < kKitFirstFighterType; ++n) {
    const std::string name = "spare" + std::to_string(n);
    // Spares have kind 0, no items, no AI words and an empty name, matching the pointer entries
    // added at the same loop bounds above.
    templates.block(name, {ptr(name + "_name"), words({0, -1, -1}), word(-1), label(name + "_name"), text("")});
  }
  for (const KitArenaFighter& fighter : fighters) {
    const std::string name = "fighter" + std::to_string(fighter.type);
    // The fighter's kind and style fill the first word triple, with -1 for the middle effect.
    std::vector<TableCell> body = {ptr(name + "_name"), words({fighter.kind, -1, fighter.style})};
    // Each carried item becomes (item, 1, 0). The -1 closes the items before the fighter's AI
    // words are appended.
    for (const std::int32_t item : fighter.items) body.push_back(words({item, 1, 0}));
    body.push_back(word(-1));
    for (const std::int32_t w : fighter.aiWords) body.push_back(word(w));
    body.insert(body.end(), {label(name + "_name"), text(fighter.name)});
    templates.block(name, body);
  }
  // The tower's caster (kit_turm.h): its orb tuple of Feuer makes it cast.
  templates.block("caster", {ptr("caster_name"), words({1, -1, -1}), words({kKitFireOrb, 0, 0, 0}), word(-1),
                             words({5, 1}), label("caster_name"), text(kKitCasterName)});
  templates.writeTo(game, kDemoTemplates);
}

// moneyCapped is passed only to addKitAmmoRows.
void addDemoItemTables(MinimalGameFolder& game, bool moneyCapped) {
  DataTableScript extras;
  extras.setGlobal("extra_templates", "extras");
  // Each extra is a name followed by two zero words; the spell models come after the two arrows,
  // and zeros(3) ends the list.
  std::vector<TableCell> extraList = {str("Pfeil"), words({0, 0}), str("Feuerpfeil"), words({0, 0})};
  for (const std::string& model : kitSpellModelNames()) extraList.insert(extraList.end(), {str(model), words({0, 0})});
  extraList.push_back(zeros(3));
  extras.block("extras", extraList);
  extras.writeTo(game, kDemoExtras);

  DataTableScript damage;
  damage.setGlobal("damage_table_pp", "rows");
  // The spells' rows (kit_orbs.h); the others up to 30 are empty; 31 to 44
  // are the missiles' rows (kKitMissileDamageRows, kit_arena.h).
  std::vector<TableCell> rowList;
  // Only pointer entries are listed here; their blocks are written by the loop below, after the
  // flyer's rows.
  for (int n = 0; n <= kKitLastMissileDamageRow; ++n) rowList.push_back(ptr("row" + std::to_string(n)));
  // Then the flying fighter's rows (kit_hall.h).
  for (int n = kKitLastMissileDamageRow + 1; n <= kKitFlyerShotRow; ++n) {
    rowList.push_back(ptr("row" + std::to_string(n)));
    damage.block("row" + std::to_string(n),
                 {words({1, n == kKitFlyerShotRow ? kKitFlyerShotBase : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
  }
  // A 0 ends the row pointer list.
  rowList.push_back(word(0));
  damage.block("rows", rowList);
  // A non-empty spell row wins. Otherwise rows below kKitFirstMissileDamageRow get base 0 and
  // missile rows get kitMissileDamageBase(n), each as 12 words starting with 1.
  for (int n = 0; n <= kKitLastMissileDamageRow; ++n) {
    const std::vector<std::int64_t> spellRow = kitSpellDamageRow(n);
    if (!spellRow.empty()) {
      damage.block("row" + std::to_string(n), rowCells(spellRow));
      continue;
    }
    const auto base = n < kKitFirstMissileDamageRow ? 0 : kitMissileDamageBase(n);
    damage.block("row" + std::to_string(n), {words({1, base, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
  }
  damage.writeTo(game, kDemoDamage);

  DataTableScript weapons;
  weapons.setGlobal("item_table", "items").setGlobal("ammo_list_p", "ammo").setGlobal("magic_upgrade_data", "upgrades");
  // An item's number is its position in this vector, so the order of the pushes fixes the numbers:
  // the two orbs at 0 and 1, then sword, bow and key at 2 to 4, then the rule rows from 5.
  // record(24, …) sets the listed word positions of a 24-word record.
  std::vector<std::vector<TableCell>> items = {
      kitOrbRow(*kitOrb(kKitFireOrb)),
      kitOrbRow(*kitOrb(kKitIceOrb)),
      record(24, {{1, word(1)}, {8, str("schwert")}, {9, str("ITEM_SWORD")}, {13, word(kKitSwordIcon)},
                  {15, word(2)}, {18, str("Klinge")}, {20, ptr("sword_damage")}}),
      record(24, {{1, word(2)}, {8, str("bogen")}, {9, str("ITEM_BOW")}, {11, ptr("bow_projectiles")},
                  {13, word(400)}, {20, word(7)}}),
      record(24, {{0, word(0xFFFD0003)}, {1, word(13)}, {8, str("schluessel")}, {9, str("ITEM_KEY")},
                  {13, word(kKitHallKeyIcon)}}),
  };
  // Items 5 to 15: orbs, the long bow and the throwing weapons (kit_items.h).
  for (std::vector<TableCell>& row : kitRuleRowsBelowSixteen()) items.push_back(std::move(row));
  // Pushed right after the rows below sixteen, so sabre, axe and shield are items 16, 17 and 18,
  // before the rule rows from 19.
  items.push_back(record(24, {{0, word(kKitSwordClass)}, {1, word(1)}, {3, word(120)}, {8, str("saebel")},
                              {9, str("ITEM_SABRE")}, {13, word(kKitSwordIcon)}, {20, ptr("sabre_damage")}}));
  items.push_back(record(24, {{1, word(1)}, {2, word(kKitTwoHandedGrip)}, {3, word(200)}, {5, word(2)},
                              {8, str("streitaxt")}, {9, str("ITEM_AXE")}, {20, ptr("axe_damage")}}));
  items.push_back(record(24, {{1, word(3)}, {3, word(80)}, {8, str("rundschild")}, {9, str("ITEM_SHIELD")},
                              {20, word(kKitShieldHits)}}));
  for (std::vector<TableCell>& row : kitRuleRowsFrom19()) items.push_back(std::move(row));
  // The missile weapons follow the rule rows 19 to 39.
  items.push_back(record(24, {{0, word(kKitBowMissileKey)}, {1, word(2)}, {3, word(150)}, {8, str("langbogen")},
                              {9, str("ITEM_LONGBOW")}}));
  items.push_back(record(24, {{0, word(kKitKnivesMissileKey)}, {1, word(11)}, {3, word(30)}, {8, str("wurfmesser")},
                              {9, str("ITEM_KNIVES")}, {20, word(9)}, {21, word(2)}}));
  items.push_back(record(24, {{0, word(kKitThrowingAxeMissileKey)}, {1, word(11)}, {3, word(60)},
                              {8, str("wurfaxt")}, {9, str("ITEM_THROWING_AXE")}}));
  appendKitHighRuleRows(items);
  // A record of -1 followed by 23 zeros ends the item table.
  items.push_back({word(-1), zeros(23)});
  weapons.records("items", items);
  // Adds the blocks that the orb rows point to.
  addKitOrbBlocks(weapons);
  weapons.block("sword_damage", {words({3, 8, 1, 0})});
  weapons.block("club_damage", {words({kKitClubDamage[0], kKitClubDamage[1], kKitClubDamage[2], kKitClubDamage[3]})});
  weapons.block("sabre_damage", {words({kKitSwordDamage[0], kKitSwordDamage[1], kKitSwordDamage[2], kKitSwordDamage[3]})});
  weapons.block("axe_damage", {words({10, 12, 11, 14})});
  weapons.block("bow_projectiles", {words({0, 1, 5, -1})});
  // Ammo entries pair a name with a pointer to its values, or 0 for none. The kit's rows are
  // appended after "Bolzen", and zeros(2) ends the list.
  std::vector<TableCell> ammo = {str("Pfeile \t "), ptr("arrow_values"), str("Bolzen"), word(0)};
  addKitAmmoRows(weapons, ammo, moneyCapped);
  ammo.push_back(zeros(2));
  weapons.block("ammo", ammo);
  weapons.block("arrow_values", {words({10, 20, 30, 40})});
  // Counting words: two zeros (0, 1), a float at 2, three zeros (3 to 5), a float at 6, three
  // zeros (7 to 9), a float at 10, then a closing 0 at 11.
  weapons.block("upgrades", {words({0, 0}), real(1.5f), words({0, 0, 0}), real(2.0f), words({0, 0, 0}), real(2.5f),
                             word(0)});
  weapons.writeTo(game, kDemoWeapons);
}

// A door row is area, room and eight words: door, key, x, y, z, two zeros and flags. The demo's
// two doors come first, then kitStoreDoor, then more. The final zeros(10) spans one row's two
// names and eight words.
DataTableScript demoDoorKeys(const std::vector<KitDoorKey>& more) {
  DataTableScript doors;
  doors.setGlobal("door_key_table_p", "doors");
  std::vector<TableCell> rows = {str("Demo"), str("Halle"), words({1, 4, 150, 0, -2, 0, 0, 1}),
                                 str("Keller"), str("Kammer"), words({0, 4, 0, 0, 0, 0, 0, 0})};
  std::vector<KitDoorKey> kitDoors = {kitStoreDoor()};
  kitDoors.insert(kitDoors.end(), more.begin(), more.end());
  for (const KitDoorKey& door : kitDoors) {
    rows.push_back(str(door.area));
    rows.push_back(str(door.room));
    rows.push_back(words({door.door, door.key, door.point.x, door.point.y, door.point.z, 0, 0, door.flags}));
  }
  rows.push_back(zeros(10));
  doors.block("doors", rows);
  return doors;
}

// Writes the demo's table with no extra doors.
void addDemoDoorKeys(MinimalGameFolder& game) { demoDoorKeys({}).writeTo(game, kDemoDoorKeys); }

// Each fx script is a first word followed by step triples, closed by (-1, -1, -1). Each global's
// list of script pointers ends with 0.
void addDemoFxScripts(MinimalGameFolder& game) {
  DataTableScript fx;
  fx.setGlobal("misc_fx_scripts", "misc").setGlobal("char_gen_fx_scripts", "char_gen");
  fx.setGlobal("area_fire_fx_scripts", "area_fire");
  fx.block("misc", {ptr("misc0"), ptr("misc1"), ptr("misc2"), ptr("misc3"), word(0)});
  fx.block("misc0", {word(16), words({7, 3, 10}), words({13, 2, 20}), words({-1, -1, -1})});
  fx.block("misc1", {word(5), words({5, 0x00010002, 0}), words({-1, -1, -1})});
  fx.block("misc2", {word(0), words({13, 5, 0}), words({5, 0x00000001, 2}), words({5, 0x00020003, 5}),
                     words({-1, -1, -1})});
  fx.block("misc3", {word(0), words({13, 7, 0}), words({5, 0x00010001, 1}), words({-1, -1, -1})});
  fx.block("char_gen", {ptr("char_gen0"), word(0)});
  fx.block("char_gen0", {word(1), words({6, 1, 2, 3, 4, 5}), words({7, 9, 4}), words({-1, -1, -1})});
  fx.block("area_fire", {ptr("area_fire0"), word(0)});
  fx.block("area_fire0", {word(0), words({5, 0x00000002, 0}), words({13, 2, 6}), words({-1, -1, -1})});
  fx.writeTo(game, kDemoFxScripts);
}

void addDemoItemTexts(MinimalGameFolder& game) {
  EngFile global = kitGlobalEng();
  // Each orb's key and text go in fields 0 and 4 of a record, with the three fields between them
  // left empty, the same shape as the item records below.
  for (const KitOrb& orb : kitOrbs()) global.records.push_back({orb.key, "", "", "", orb.text});
  global.records.push_back({"ITEM_SWORD", "", "", "", "Schwert"});
  global.records.push_back({"ITEM_BOW", "", "", "", "Bogen"});
  global.records.push_back({"ITEM_KEY", "", "", "", "Schl\xFC" "ssel zur Halle"});
  global.records.push_back({"ITEM_SABRE", "", "", "", "S\xE4" "bel"});
  global.records.push_back({"ITEM_AXE", "", "", "", "Streitaxt"});
  global.records.push_back({"ITEM_SHIELD", "", "", "", "Rundschild"});
  global.records.push_back({"ITEM_LONGBOW", "", "", "", "Langbogen"});
  global.records.push_back({"ITEM_KNIVES", "", "", "", "Wurfmesser"});
  global.records.push_back({"ITEM_THROWING_AXE", "", "", "", "Wurfaxt"});
  for (const KitItemText& item : kitRuleItemTexts()) global.records.push_back({item.key, "", "", "", item.text});
  addKitGlobalDialogue(global);
  addKitMenuTexts(global);
  addKitWorldMapTexts(global);
  addKitScreenTexts(global);
  // global.eng is rebuilt from kitGlobalEng on every call. Each record's key (field 0) and text
  // (field 4) are then copied into game.globalTexts, where a later record with the same key
  // overwrites an earlier one.
  writeFileAt(game.folder + "/halvex/levels/global/global/global.eng", writeEng(global));
  for (const auto& record : global.records) game.globalTexts[record[0]] = record[4];
}

void addDemoSoundFiles(MinimalGameFolder& game) {
  // One four-sample mono wave at 22050 Hz is written under each of the four names and listed in
  // game.files with its halvex/ prefix.
  const std::vector<std::uint8_t> wav = pcmWav({0, 400, -400, 0}, 1, 22050);
  for (const char* name : {"sound/fire1.wav", "sound/FIREBAL.WAV", "sound/ice2.wav", "sound/musik/fireplace.wav"}) {
    writeFileAt(game.folder + "/halvex/" + name, wav);
    game.files.push_back(std::string("halvex/") + name);
  }
}

}  // namespace kit
