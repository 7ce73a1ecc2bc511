// The game-data dump's listings of a small hand-made catalogue, line by
// line, and which listings each view writes.

#include "engine/tools/game_data/game_data_listing.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

namespace halvex {
namespace {

// Copies the six given values into a fresh AnimSlot and leaves every other member at its default;
// the attack slot below fills its attack words only after this call.
AnimSlot slot(std::int32_t source, std::int32_t number, std::uint8_t kind, const std::string& name,
              const std::string& file, const std::string& origin) {
  AnimSlot s;
  s.source = source;
  s.slot = number;
  s.kind = kind;
  s.name = name;
  s.file = file;
  s.origin = origin;
  return s;
}

// The catalogue's only character folder, shared by the folder head and the detailed report, so a
// change here must be matched in kFolderHead and in FolderReport's detail lines.
CharacterFolder troll() {
  CharacterFolder f;
  f.name = "troll";
  f.modelPath = "chars/troll/troll.chr";
  f.scriptPath = "chars/troll/troll.sct";
  f.errors = "Überschreibung mit Platz 170; ";
  f.nodeCount = 3;
  f.height = 120.4f;
  f.width = 40.0f;
  f.depth = 20.6f;
  f.footY = -2.0f;
  f.walkDistance = 90.0f;
  f.walkFrames = 31;
  f.handleId = 0x20000;
  f.handleName = "Troll";
  f.hasStats = true;
  f.stats = {3, 12, 8, 0, 5, 9, 44, 0, 2, 0, 7};
  f.inventory = {4, 7};
  f.variables = {{3, 4, 3, "LEVEL"}, {3, 28, 44, "HP"}};
  // Of these four slots, only slots 0 and 7 reach the detailed report: slot 5 has no name, and
  // slot 9 comes from gen_anim with kind 0.
  f.movementSlots = {
      slot(0, 0, 1, "Stand", "chars/anims/stand.anm", "gen_anim.sct Platz 0"),
      slot(0, 5, 0, "", "", "gen_anim.sct Platz 5"),
      slot(0, 7, 0, "Br\xFCll", "", "troll.sct Überschreibung Platz 7 (Datenwort 12)"),
      slot(0, 9, 0, "Idle", "chars/anims/idle.anm", "gen_anim.sct Platz 9"),  // a general slot of no kind
  };
  // Kind 61 is listed as "schwung links", kind 51 below as "geste" and kind 1 above as "stehen",
  // so the report names a slot by its kind code.
  AnimSlot attack = slot(1, 16, 61, "Schwung", "chars/troll/schwung.anm", "troll.sct Angriff 0 (Code 2:16)");
  attack.attack.words = {131088, 999, 2, 3, 4, 5, 6, 7, 8, 9};
  f.attackSlots = {attack};
  f.extraSlots = {slot(2, -1, 51, "jubeln", "chars/troll/jubeln.anm", "Raumskripte (play_char_anim/load_anim, 2 Aufrufe)")};
  return f;
}

// Builds a fresh catalogue on each call; its counts give the first summary line: one folder, two
// items, one spell, two templates, three movement names and one attack group.
GameData catalogue() {
  GameData data;
  data.characterFolders = {troll()};
  // The empty middle name yields the general line "gen_anim Platz   1              -", while
  // "Stand" and "Gehen" come out as stehen and gehen.
  data.movementNames = {"Stand", "", "Gehen"};
  // Only entry 6 of the seven in group 0 has a name, and the general listing shows only that one:
  // "Angriff 0. 6 Drehhieb" with its ten words.
  data.attackGroups.resize(1);
  data.attackGroups[0].resize(7);
  data.attackGroups[0][6].name = "Drehhieb";
  data.attackGroups[0][6].words = {6, 1234, 2, 3, 31, 15, 6, 7, 8, 9};

  ItemDef axe;
  axe.index = 0;
  axe.category = 3;
  axe.name = "axt";
  axe.key = "ITEM_AXE";
  // The literal is split after \xDF because a hex escape would otherwise also swallow the hex
  // digit 'e'; the expected line shows this name as "Große Axt".
  axe.displayName = "Gro\xDF" "e Axt";
  axe.modelPath = "chars/items/axt.chr";
  axe.iconSheet = "p_pack";
  axe.iconIndex = 3;
  axe.iconCode = 166;
  axe.catMajor = 1;
  axe.catMinor = 2;
  axe.kindCode = 1;
  axe.hands = 2;
  axe.nodeA = 4;
  axe.nodeB = 5;
  axe.reach = 3;
  axe.hasDamage = true;
  // These four values print as given, "Schaden 6 9 -1 12"; the bow sets no damage and prints
  // "Schaden -".
  axe.damage = {6, 9, -1, 12};
  ItemDef bow;
  bow.index = 1;
  // Category 3 is listed as "Handwaffe" and category 1 as "Fernwaffe"; catMajor and catMinor join
  // with a dot, so -1 and 3 give "Kat -1.3".
  bow.category = 1;
  bow.name = "bogen";
  bow.key = "ITEM_BOW";
  bow.iconCode = 113;
  bow.catMajor = -1;
  bow.catMinor = 3;
  bow.kindCode = 2;
  bow.value20 = 7;
  bow.value21 = -2;
  bow.projectiles = {"Pfeil", "Brandpfeil"};
  data.items = {axe, bow};
  // Each row prints on its own line after its index, as "damage.sct  0: 100 1 2 ...".
  data.damageRows = {{100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  data.extraNames = {"Pfeil", "Brandpfeil"};

  // In the expected spell line, costs and rows are joined with '/', the level-value rows with " |
  // ", the factors with two decimals (1.50/2.00/2.25), and the sounds without their folder
  // (ice2.wav).
  SpellDef ice;
  ice.index = 1;
  ice.name = "eiskugel";
  ice.key = "ITEM_ICE";
  ice.displayName = "Eisk\xFCgelchen";
  ice.element = 2;
  ice.rangedCost = {1, 2, 3};
  ice.areaCost = {4, 5, 6};
  ice.rangedRows = {0, -1, 2};
  ice.areaRows = {16, 17, -1};
  ice.levelValues = {{{10, 11, 12}, {20, 21, 22}, {0, 0, 0}}};
  ice.factors = {1.5f, 2.0f, 2.25f};
  ice.orbSprite = "sprites/iceorb.spr";
  ice.pMainIcon = 2;
  ice.projectiles = {"Eissplitter"};
  ice.sounds = {"sound/ice2.wav", "sound/icewall.wav"};
  data.spells = {ice};

  CharacterTemplate guard;
  guard.index = 0;
  guard.name = "Wtroll";
  guard.secondName = "Troll am Flu\xDF";
  guard.folder = "troll";
  guard.kind = 1;
  guard.effectA = 40;
  guard.effectB = 41;
  guard.levelAi = 4;
  guard.roomUses = 3;
  // The expected enemy line lists these four items as "0a 2f 5af 9": {0,1,0,0} gives 0a, {2,0,1,0}
  // gives 2f, {5,1,3,0} gives 5af and {9,0,2,0} a plain 9.
  guard.items = {{0, 1, 0, 0}, {2, 0, 1, 0}, {5, 1, 3, 0}, {9, 0, 2, 0}};
  guard.aiWords = {5, 2, -1, 7, 4};
  // The goblin is left mostly unset, and its line shows what that gives: "Ordner -", "Effekt
  // -1/-1", "Stufe-KI -1", "Räume 0" and empty item and AI lists.
  CharacterTemplate goblin;
  goblin.index = 1;
  goblin.name = "Mgoblin";
  goblin.kind = 2;
  data.templates = {guard, goblin};

  // The census fills the second and third summary lines; the levels come out as "Stufen 3x2 5x1",
  // level 3 before 5, each with its count.
  RoomScriptCensus& census = data.census;
  census.files = 3;
  census.itemCalls = 5;
  census.unfixedItemCalls = 1;
  census.itemNumbers = {{0, 2}, {1, 3}};
  census.enemyTypes = {{0, 3}};
  census.characterNames = {{"troll", 1}};
  census.animationNames = {{"jubeln", 2}};
  census.levels = {{5, 1}, {3, 2}};
  census.levelFiles = {"wald/lichtung", "burg/hof"};
  data.warnings = {"gen_anim: Bewegungstabelle endet nicht nach 165"};
  return data;
}

// Captures everything written to stderr while write runs, then splits it at newlines; getline
// yields no empty entry after a final newline.
template <typename Write>
std::vector<std::string> loggedLines(Write write) {
  testing::internal::CaptureStderr();
  write();
  std::istringstream text(testing::internal::GetCapturedStderr());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The four lines that every view writes first, whichever listings follow.
const std::vector<std::string> kSummary = {
    "Spieldaten: 1 Figurenordner, 2 Gegenstände, 1 Zauber, 2 Gegnertypen, 3 Bewegungsplätze, 1 Angriffsgruppen",
    "Raumskripte: 3 Dateien, 5 Gegenstandsaufrufe (1 nicht fest), 2 Gegenstandsnummern, 1 Gegnernummern, "
    "1 Figurennamen, 1 Animationsnamen",
    "set_char_lvl: Stufen 3x2 5x1  in wald/lichtung burg/hof ",
    "Warnung: gen_anim: Bewegungstabelle endet nicht nach 165",
};

// Traced from troll(): depth 20.6 prints as 21, handle 0x20000 as "Kennung 131072", the last two
// stats as "(+48: 0, +52: 7)", and the unset selected weapon as -1.
const std::vector<std::string> kFolderHead = {
    "Figur troll: Modell chars/troll/troll.chr, Skript chars/troll/troll.sct, Fehler: Überschreibung mit Platz 170; ",
    "  Maße: 3 Knoten, Höhe 120, Breite 40, Tiefe 21 (Fuß bei y -2); gehen 90 in 31 Bildern, laufen 0 in 0 Bildern",
    "  charstat: Troll, Kennung 131072, Anzeigename -, Held nein",
    "  Werte: LEVEL 3 STRENGTH 12 DEXTERITY 8 RANGED 0 WISDOM 5 CONSTITUTION 9 HP 44 MAGIC 0 ARMOUR_CLASS 2 "
    "(+48: 0, +52: 7)",
    "  Inventar: 4 7 gewählte Waffe -1",
};

// Words that name no listing, including "Items" in another case and the empty word, give the
// summary and nothing else.
TEST(GameDataListing, SummaryOnlyForOtherWords) {
  for (const char* view : {"none", "troll", "Items", ""}) {
    EXPECT_EQ(loggedLines([&] { logGameData(catalogue(), view); }), kSummary) << view;
  }
}

// Each head starts a line of exactly one listing; such a line must appear just when the view is
// "all" or that listing's own name.
TEST(GameDataListing, ViewsPickTheirListings) {
  const std::vector<std::pair<std::string, std::string>> heads = {
      {"figur", "gen_anim Platz"}, {"figur", "Figur troll"}, {"items", "Gegenstand "}, {"items", "damage.sct"},
      {"items", "extra.sct"},      {"spells", "Zauber 1 "},   {"enemies", "Gegner "},   {"rules", "Regel: "},
  };
  for (const char* view : {"all", "figur", "items", "spells", "enemies", "rules"}) {
    const std::vector<std::string> lines = loggedLines([&] { logGameData(catalogue(), view); });
    ASSERT_GE(lines.size(), kSummary.size());
    // Four is kSummary's size, so the summary must come before any listing line.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), kSummary) << view;
    for (const auto& [listing, head] : heads) {
      const bool written = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(head); });
      EXPECT_EQ(written, std::string(view) == "all" || listing == view) << view << ": " << head;
    }
  }
}

// The "figur" view writes the general gen_anim slots before any folder, and writes only each
// folder's head with no detail lines.
TEST(GameDataListing, GeneralSlotsThenFolders) {
  std::vector<std::string> expected = kSummary;
  const std::vector<std::string> general = {
      "gen_anim Platz   0 Stand        stehen",
      "gen_anim Platz   1              -",
      "gen_anim Platz   2 Gehen        gehen",
      "gen_anim Angriff 0. 6 Drehhieb   hieb mit drehung   6 1234 2 3 31 15 6 7 8 9",
  };
  expected.insert(expected.end(), general.begin(), general.end());
  expected.insert(expected.end(), kFolderHead.begin(), kFolderHead.end());
  EXPECT_EQ(loggedLines([] { logGameData(catalogue(), "figur"); }), expected);
}

// The detail flag adds the named variables' field lines and the slot lines to the same head.
TEST(GameDataListing, FolderReport) {
  EXPECT_EQ(loggedLines([] { logCharacterFolder(troll(), false); }), kFolderHead);

  std::vector<std::string> full = kFolderHead;
  const std::vector<std::string> detail = {
      "  Feld LEVEL = 3",
      "  Feld HP = 44",
      // Named movement slots of a kind or not from gen_anim; every attack
      // and room-script slot.
      "  Bew.     0 stehen             Stand        chars/anims/stand.anm              gen_anim.sct Platz 0",
      "  Bew.     7 -                  Brüll       (keine Datei)                      troll.sct Überschreibung "
      "Platz 7 (Datenwort 12)",
      "  Angr.   16 schwung links      Schwung      chars/troll/schwung.anm            troll.sct Angriff 0 "
      "(Code 2:16) [1 2 3 4 5 6 7 8 9]",
      "  Skript  -1 geste              jubeln       chars/troll/jubeln.anm             Raumskripte "
      "(play_char_anim/load_anim, 2 Aufrufe)",
  };
  full.insert(full.end(), detail.begin(), detail.end());
  EXPECT_EQ(loggedLines([] { logCharacterFolder(troll(), true); }), full);

  // A bare folder: the first line only.
  CharacterFolder bare;
  // With nothing but a name, the model and script print as '-' and no other line is written.
  bare.name = "golem";
  EXPECT_EQ(loggedLines([&] { logCharacterFolder(bare, true); }),
            std::vector<std::string>{"Figur golem: Modell -, Skript -"});
  // With these four set, the charstat and Inventar lines appear, while Maße and Werte still do
  // not.
  bare.selectedWeapon = 3;
  bare.handleId = 0;
  bare.displayName = "Der Golem";
  bare.isHero = true;
  EXPECT_EQ(loggedLines([&] { logCharacterFolder(bare, false); }),
            (std::vector<std::string>{"Figur golem: Modell -, Skript -", "  charstat: , Kennung 0, Anzeigename Der Golem, Held ja",
                                      "  Inventar: gewählte Waffe 3"}));
}

TEST(GameDataListing, ItemsSpellsAndEnemies) {
  EXPECT_EQ(loggedLines([] { logItems(catalogue()); }),
            (std::vector<std::string>{
                "Gegenstand   0 Handwaffe      axt       ITEM_AXE  \"Große Axt\" Modell chars/items/axt.chr Symbol "
                "p_pack 3 (Wert 166) Kat 1.2 Art 1",
                "    Hände 2 Knoten 4/5 Reichweite 3 Wert20 0 Wert21 0 Schaden 6 9 -1 12 Geschosse ",
                "Gegenstand   1 Fernwaffe      bogen     ITEM_BOW  \"\" Modell - Symbol - -1 (Wert 113) Kat -1.3 Art 2",
                "    Hände 0 Knoten 0/0 Reichweite 0 Wert20 7 Wert21 -2 Schaden - Geschosse Pfeil Brandpfeil ",
                "damage.sct  0: 100 1 2 3 4 5 6 7 8 9 10 11",
                "damage.sct  1: -1 0 0 0 0 0 0 0 0 0 0 0",
                "extra.sct: 0=Pfeil 1=Brandpfeil ",
            }));
  EXPECT_EQ(loggedLines([] { logSpells(catalogue()); }),
            (std::vector<std::string>{
                "Zauber 1 eiskugel  ITEM_ICE  \"Eiskügelchen\" Element 2, Kosten fern 1/2/3, Fläche 4/5/6, Schaden "
                "fern 0/-1/2, Fläche 16/17/-1, Stufenwerte 10 11 12 | 20 21 22 | 0 0 0, Faktor 1.50/2.00/2.25",
                "    Kugel sprites/iceorb.spr, Symbol p_main 2, Geschosse Eissplitter , Töne ice2.wav icewall.wav ",
            }));
  EXPECT_EQ(loggedLines([] { logEnemyTypes(catalogue()); }),
            (std::vector<std::string>{
                "Gegner   0 Wtroll       Troll am Fluß           Ordner troll      Art 1 Effekt 40/41 Stufe-KI 4 "
                "Räume 3 Gegenstände 0a 2f 5af 9 | KI 5 2 -1 7 4",
                "Gegner   1 Mgoblin                               Ordner -          Art 2 Effekt -1/-1 Stufe-KI -1 "
                "Räume 0 Gegenstände | KI ",
            }));
}

// joinInts takes a pointer and a count; a count of 0 gives "" even for nullptr, and the int
// extremes print in full.
TEST(GameDataListing, JoinInts) {
  const int values[] = {7, -1, 0, INT_MAX, INT_MIN};
  EXPECT_EQ(joinInts(values, 0), "");
  EXPECT_EQ(joinInts(values, 1), "7");
  EXPECT_EQ(joinInts(values, 5), "7 -1 0 2147483647 -2147483648");
  EXPECT_EQ(joinInts(nullptr, 0), "");
}

}  // namespace
}  // namespace halvex
