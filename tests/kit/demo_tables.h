#pragma once
// The game-data tables of the demo game: data scripts written with the
// table builder (data_table_script.h), the item texts in global.eng and a
// few sound files. Handles are multiples of 0x10000; item numbers are
// positions in the item table.
//
// chars/charstat.sct
//   valid_hero_list_p: 0x10000 with words 1 to 4 = 1, 2, 0, 5 (a hero row);
//                      0x30000 and 0x80000 with words 1 to 4 all 0 (heroes,
//                      no row); the kit game's camp positions
//                      (KitGame::campPositions: handle, x, y, z and heading
//                      as floats)
//   handle_names_p:    "Vemur" (display name "Vemur"), "Wache" ("Torwache"),
//                      "Magierin" (no display name), "VEMUR" (lower-cases
//                      like the first, so it names nothing), "Ismera"
//                      ("Ismera"), "Raeuber" ("Räuber"), "Kiste" ("Truhe"),
//                      "Held" ("Der Held")
//   tricode_names_pp:  the kit game's codes and names (kit_dialogues.h)
// chars/chartemp.sct (character_templates_pp)
//   0 "Wwache", second name "Wache am Tor": kind 1, effects 40 and 41;
//     items (0, 1, 0, extra 3) and (2, 1, 0, extra 0); AI words 5 2 -1 7 4
//   1 "Mgoblin_1!!", no second name: kind 2, effects -1 -1, no items, no AI
//   2 "fraeuber" (the kit game's enemy), second name "Hafenräuber": kind 1,
//     effects -1 -1, items (kKitClub, 1, 0), AI words 5 1 7 3
//   3 "fsgrunt" (the arena's foe, kit_arena.h), second name "Söldner": kind
//     1, effects -1 and 3 (its fighting style), items (16, 1, 0), AI words 5 1
//   4 "fstrolch" (the kit game's second robber), second name "Hafendieb":
//     as 2, with the fire orb (kKitFireOrb, 0, 0, extra 0) after the club:
//     it casts fire at the party
//   5 to 9 placeholders with an empty name (kind 0, no items, no AI
//     words); 10 on: the arena's fighters
//     (kitArenaFighters, kit_arena.h); after them the tower's caster
//     (kitCasterType, kit_turm.h)
// chars/extra.sct (extra_templates): "Pfeil", "Feuerpfeil", then the
//   spells' models (kit_orbs.h)
// chars/damage.sct (damage_table_pp): 45 rows of 12 words; the spells'
//   rows 0 to 4 and 16 to 19 as kit_orbs.h gives them; the other rows up to
//   44 as kit_arena.h gives them
// chars/items/weapons.sct
//   item_table, 110 items (name, key, kind code, category):
//     0 feuerkugel ITEM_FIREORB 6 orb, element 1, icon 2, word 0 0x00010002,
//       and 1 eiskugel ITEM_ICEORB 6 orb, element 2, icon 4: with their
//       spell records (kit_orbs.h)
//     2 schwert ITEM_SWORD 1 hand weapon, icon kKitSwordIcon (the sabre's),
//       reach 2, text18 "Klinge",
//       word 20 -> damage 3 8 1 0
//     3 bogen ITEM_BOW 2 ranged weapon, icon 400, word 20 = 7,
//       projectiles 0 1 5 (Pfeil, Feuerpfeil, #5)
//     4 schluessel ITEM_KEY 13 key, icon kKitHallKeyIcon, word 0 0xFFFD0003
//       (slot code -3: the status screen's KEYS column and the ring menu's
//       keys)
//     5 to 15 the rule items below 16 (kit_items.h)
//     16 saebel ITEM_SABRE 1 hand weapon, word 0 kKitSwordClass (major 7,
//        the hand weapons' status tile), price 120, icon kKitSwordIcon
//        (p_pack image 6), word 20 -> damage kKitSwordDamage (kit_arena.h)
//     17 streitaxt ITEM_AXE 1 hand weapon, grip (word 2) 2, price 200, hands
//        2, word 20 -> damage 10 12 11 14
//     18 rundschild ITEM_SHIELD 3 shield, price 80, word 20 = 5 (its hits)
//     19 to 39 the rule items (kit_items.h), the rows between empty
//     40 langbogen ITEM_LONGBOW 2, 41 wurfmesser ITEM_KNIVES 11, 42 wurfaxt
//        ITEM_THROWING_AXE 11: the missile weapons (kit_arena.h)
//     60, 61, 83, 85, 108 and 109 the high rule items (kit_items.h), the
//        rows between empty
//   ammo_list_p: "Pfeile \t " -> 10 20 30 40; "Bolzen" without values;
//     then the kit's rows (kit_items.h)
//   magic_upgrade_data: words 2, 6, 10 = 1.5, 2.0, 2.5 as floats
// chars/door_key.sct (door_key_table_p)
//   Demo/Halle door 1, key item 4, values 150 0 -2, flags 1
//   Keller/Kammer door 0, key item 4, values 0 0 0, flags 0
//   Ovlen/Lager door 0, the store key 60 (kit_items.h, kitStoreDoor)
// chars/fxscrdef.sct
//   misc_fx_scripts:     0: first 16, steps (7, 3, tick 10), (13, 2, tick 20)
//                        1: first 5, step (5, 0x00010002, tick 0)
//                        2: first 0, steps (13, 5, tick 0), (5, 0x00000001,
//                           tick 2), (5, 0x00020003, tick 5)
//                        3: first 0, steps (13, 7, tick 0), (5, 0x00010001,
//                           tick 1)
//                        no entry 4
//   char_gen_fx_scripts: 0: first 1, steps (6; 1 2 3 4 5), (7, 9, tick 4)
//   area_fire_fx_scripts: 0: first 0, steps (5, 0x00000002, tick 0),
//                           (13, 2, tick 6)
//   every other table unset
//   (kind 5 steps play sound set v >> 16, entry v & 0xFFFF; kind 13 steps
//   give the light value)
// levels/global/global/global.eng: the minimal folder's texts plus
//   the orbs' (kit_orbs.h: ITEM_FIREORB "Feuerkugel", ITEM_ICEORB
//   "Eiskugel", …), ITEM_SWORD "Schwert", ITEM_BOW "Bogen", ITEM_KEY
//   "Schlüssel zur Halle", ITEM_SABRE "Säbel", ITEM_AXE "Streitaxt",
//   ITEM_SHIELD "Rundschild", ITEM_LONGBOW "Langbogen", ITEM_KNIVES
//   "Wurfmesser", ITEM_THROWING_AXE "Wurfaxt" and the rule items'
//   (kit_items.h, kitRuleItemTexts: the trader's ITEM_MESSER "Messer", …)
//   (Latin-1): every item of the table is named,
//   the menu's texts (kit_menu.h), the world map's place labels and their
//   rooms' names (kit_world_map.h), the other screens' texts
//   (kit_screen_texts.h)
//   and the kit game's event HAFENRUF (kit_dialogues.h)
// sound/: fire1.wav, FIREBAL.WAV, ice2.wav, and musik/fireplace.wav below;
//   the element table's sounds (kit_orbs.h) are written with the spells'
//   models by addKitSpellFiles

#include <cstdint>
#include <span>
#include <vector>

#include "tests/kit/data_table_script.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/kit_orbs.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_items.h"

namespace kit {

inline constexpr const char* kDemoHeroList = "chars/charstat.sct";
inline constexpr const char* kDemoTemplates = "chars/chartemp.sct";
inline constexpr const char* kDemoExtras = "chars/extra.sct";
inline constexpr const char* kDemoDamage = "chars/damage.sct";
inline constexpr const char* kDemoWeapons = "chars/items/weapons.sct";
inline constexpr const char* kDemoDoorKeys = "chars/door_key.sct";
inline constexpr const char* kDemoFxScripts = "chars/fxscrdef.sct";

// Each writes its files into the game folder and lists them in game.files.
// charstat.sct, chartemp.sct; moreFighters follow the arena's fighters in
// chartemp.sct, with the types they give.
void addDemoCharacterTables(MinimalGameFolder& game, std::span<const KitArenaFighter> moreFighters = {});
// extra.sct, damage.sct, weapons.sct; moneyCapped adds the ammunition row
// "Money" (kit_items.h).
void addDemoItemTables(MinimalGameFolder& game, bool moneyCapped = false);
void addDemoDoorKeys(MinimalGameFolder& game);
// door_key.sct's script: the demo's doors, the store's (kit_items.h) and
// then more.
DataTableScript demoDoorKeys(const std::vector<KitDoorKey>& more);
void addDemoFxScripts(MinimalGameFolder& game);
// Writes global.eng anew with the item texts added.
void addDemoItemTexts(MinimalGameFolder& game);
void addDemoSoundFiles(MinimalGameFolder& game);

}  // namespace kit
