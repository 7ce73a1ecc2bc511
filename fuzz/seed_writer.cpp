// Writes the seed corpus of every fuzz target from the test-data kit:
//
//   korvel_fuzz_seeds FOLDER
//
// puts FOLDER/<target>/<seed> files; fuzz/corpus/ holds what it wrote. The
// seeds are small, valid files of each format plus a few with the odd parts
// the readers must also take (timelines, kept bytes, unsupported loops). The
// film and sound targets also get the committed fixtures of tests/fixtures
// (made by cjpeg, ffmpeg and sox), the route target the committed routes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/files.h"
#include "engine/core/byte_view.h"
#include "engine/script/script_vm.h"
#include "engine/game/session_state.h"
#include "engine/world/command_list_part.h"
#include "engine/world/enemy_generators.h"
#include "engine/world/world.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tool_seeds.h"
#include "tests/kit/anm_writer.h"
#include "tests/kit/avi_writer.h"
#include "tests/kit/byte_writer.h"
#include "tests/kit/chr_writer.h"
#include "tests/kit/combat_part_writer.h"
#include "tests/kit/command_list_assembler.h"
#include "tests/kit/command_list_part_writer.h"
#include "tests/kit/demo_census_scripts.h"
#include "tests/kit/demo_characters.h"
#include "tests/kit/demo_data_scripts.h"
#include "tests/kit/demo_films.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/demo_room_script.h"
#include "tests/kit/demo_sounds.h"
#include "tests/kit/demo_tables.h"
#include "tests/kit/eng_file.h"
#include "tests/kit/game_folder.h"
#include "tests/kit/generator_part_writer.h"
#include "tests/kit/generator_script.h"
#include "tests/kit/ima_writer.h"
#include "engine/ui/credits/credits_tables.h"
#include "tests/kit/ini_file.h"
#include "tests/kit/credits_exe.h"
#include "tests/kit/kit_credits.h"
#include "tests/kit/pe_writer.h"
#include "tests/kit/item_block_writer.h"
#include "tests/kit/input_sequences.h"
#include "tests/kit/jpeg_writer.h"
#include "tests/kit/kit_arena.h"
#include "tests/kit/kit_dialogues.h"
#include "tests/kit/kit_effects.h"
#include "tests/kit/kit_game.h"
#include "tests/kit/kit_market_lists.h"
#include "tests/kit/kit_market_script.h"
#include "tests/kit/kit_room_films.h"
#include "tests/kit/kit_rooms.h"
#include "tests/kit/kit_sounds.h"
#include "tests/kit/kit_sprites.h"
#include "tests/kit/magic_block_writer.h"
#include "tests/kit/nav_rooms.h"
#include "tests/kit/pak_writer.h"
#include "tests/kit/pseudo_random.h"
#include "tests/kit/raw_writer.h"
#include "tests/kit/rnc_golden.h"
#include "tests/kit/rnc_packer.h"
#include "tests/kit/room_writer.h"
#include "tests/kit/save_file_writer.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_golden.h"
#include "tests/kit/sct_module.h"
#include "tests/kit/sct_names.h"
#include "tests/kit/session_state_writer.h"
#include "tests/kit/smacker_films.h"
#include "tests/kit/spr_file.h"
#include "tests/kit/story_part_writer.h"
#include "tests/kit/temp_folder.h"
#include "tests/kit/wav_writer.h"

namespace {

using kit::Bytes;

class SeedFolder {
 public:
  SeedFolder(std::string root, std::string target) : folder_(std::move(root) + "/" + std::move(target)) {}

  void add(const std::string& name, const Bytes& bytes) const { kit::writeFileAt(folder_ + "/" + name, bytes); }

 private:
  std::string folder_;
};

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// ---- RNC ----

void writeRncSeeds(const SeedFolder& out) {
  for (const kit::RncGolden& golden : kit::rncGoldens()) out.add("golden-" + golden.name, golden.file);
  out.add("empty", kit::rncPack({}));
  out.add("text", kit::rncPack(textBytes("Der Fluss, der Fluss, der Fluss fliesst ins Meer.")));
  out.add("room-pixels", kit::rncPack(kit::roomLikePixels(48, 16, 7)));
  out.add("noise", kit::rncPack(kit::randomBytes(160, 3)));
  out.add("zeros", kit::rncPack(Bytes(3000, 0)));
  kit::RncPackOptions literalsOnly;
  literalsOnly.maxPairsPerBlock = 1;
  out.add("literal-blocks", kit::rncPack(kit::patternPixels(16, 4), literalsOnly));
  kit::RncPackOptions smallBlocks;
  smallBlocks.maxPairsPerBlock = 3;
  smallBlocks.maxDistance = 40;
  smallBlocks.maxMatchLength = 9;
  out.add("many-blocks", kit::rncPack(kit::roomLikePixels(24, 8, 11), smallBlocks));
  // A long overlapping copy and an empty literal run in the middle.
  std::vector<kit::RncBlock> blocks(1);
  blocks[0].steps = {{{1, 2, 3}, 3, 300}, {{}, 1, 17}, {{9}, 0, 0}};
  out.add("overlap", kit::rncPackBlocks(blocks));
}

// ---- PAK (unpacked) ----

void writePakSeeds(const SeedFolder& out) {
  out.add("room-4x3", kit::pakUnpacked(kit::samplePakRoom(4, 3, 1)));
  out.add("room-16x8", kit::pakUnpacked(kit::samplePakRoom(16, 8, 2)));
  out.add("room-1x1", kit::pakUnpacked(kit::samplePakRoom(1, 1, 3)));
  kit::PakRoomParts emptyRoom = kit::samplePakRoom(2, 2, 4);
  emptyRoom.occlusion.clear();
  emptyRoom.geometry.clear();
  emptyRoom.camera.clear();
  emptyRoom.colourCube.clear();
  out.add("room-empty-sections", kit::pakUnpacked(emptyRoom));
  out.add("three-sections", kit::pakSections(kit::sectionsOfSizes({0, 5, 1})));
  out.add("no-section", Bytes{});
  // A room of real size: the demo room whole (960 × 480 picture, full
  // colour cube); fuzz/run.sh lets inputs grow this large.
  out.add("demo-room", kit::pakUnpacked(kit::demoRoomParts()));
}

// ---- Room sections (unpacked PAK) ----

// The unpacked room with a 4 × 3 picture and the colour cube cut to a few
// bytes: the cube alone is 256 KiB, and the target reads every other section
// on its own as well. (One seed keeps a whole cube, see writeRoomSeeds.)
Bytes smallRoom(kit::RoomSections sections) {
  sections.picture = kit::rawPicture(4, 3, kit::patternPixels(4, 3), kit::grayPalette());
  sections.colourCube.resize(16);
  return kit::pakUnpacked(kit::roomParts(sections));
}

void writeRoomSeeds(const SeedFolder& out) {
  const kit::RoomSpec sample = kit::sampleRoomSpec();
  out.add("sample", smallRoom(kit::roomSections(sample)));

  // The demo room of real size with a whole colour cube, so that the whole
  // room reads; only its picture is small (the target does not read it).
  kit::PakRoomParts demo = kit::demoRoomParts();
  demo.picture = kit::rawPicture(4, 3, kit::patternPixels(4, 3), demo.picture.palette);
  out.add("demo-whole-cube", kit::pakUnpacked(demo));

  kit::RoomSpec small = sample;
  small.width = 96;
  small.height = 64;
  small.occluders = {{10, 10, 40, 50, 200.0f}, {20, 30, 90, 60, 450.0f}, {0, 0, 8, 8, 90.0f}};
  small.occlusionExtras.clear();
  out.add("small-occlusion", smallRoom(kit::roomSections(small)));

  kit::RoomSpec oneFloor;
  oneFloor.width = 64;
  oneFloor.height = 32;
  oneFloor.faces = {kit::floorRect(-10, -10, 10, 10, 0)};
  out.add("one-floor", smallRoom(kit::roomSections(oneFloor)));

  kit::RoomSpec noFloor = oneFloor;
  noFloor.faces = {kit::exitFace({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, kit::ExitTarget{1, 2, 3, 4, 5}),
                   kit::clickZoneFace({{0, 0, 0}, {5, 0, 5}, {0, 0, 5}}, 9)};
  noFloor.doorSets.resize(8);
  out.add("no-floor", smallRoom(kit::roomSections(noFloor)));

  // A grid block and the records around the faces that the reader keeps.
  kit::RoomSections grid = kit::roomSections(oneFloor);
  grid.geometry.gridRecordCount = 3;
  grid.geometry.gridCount = 5;
  grid.geometry.cellsX = 2;
  grid.geometry.cellsY = 1;
  grid.geometry.cellsZ = 3;
  grid.geometry.afterFaceRecords = 2;
  grid.geometry.floorData.eRecordCount = 1;
  out.add("grid", smallRoom(grid));

  // Rooms for the floor mesh and its ways: the kit market (floors, a
  // step, exits with door sets, zones), floors around a hole, a notched
  // floor.
  out.add("market", smallRoom(kit::roomSections(kit::kitRoomSpec(kit::kKitMarket))));
  out.add("ring", smallRoom(kit::roomSections(kit::ringRoomSpec(false))));
  out.add("u-floor", smallRoom(kit::roomSections(kit::uFloorSpec())));
}

// ---- RAW ----

void writeRawSeeds(const SeedFolder& out) {
  out.add("gray-1x1", kit::rawFile(kit::rawPicture(1, 1, {7}, kit::grayPalette())));
  out.add("pattern-3x2", kit::rawFile(kit::rawPicture(3, 2, kit::patternPixels(3, 2), kit::distinctPalette())));
  out.add("room-16x4", kit::rawFile(kit::rawPicture(16, 4, kit::roomLikePixels(16, 4, 5), kit::distinctPalette())));
  out.add("pattern-8x8", kit::rawFile(kit::rawPicture(8, 8, kit::patternPixels(8, 8), kit::paletteOf({{255, 0, 0}}))));
  out.add("palette", kit::distinctPalette());
}

// ---- SPR ----

kit::SprPicture picture(int width, int height, int offsetX, int offsetY, int seed) {
  kit::SprPicture p{width, height, offsetX, offsetY, {}};
  for (int i = 0; i < width * height; ++i) p.pixels.push_back((i + seed) % 5 == 0 ? -1 : (i * 7 + seed) % 256);
  return p;
}

std::vector<kit::SprPicture> somePictures() {
  return {picture(3, 2, 0, 0, 1), picture(5, 4, -2, -3, 2), picture(1, 1, 4, 1, 3), picture(12, 3, 0, -1, 4)};
}

void writeSprSeeds(const SeedFolder& out) {
  for (std::uint32_t kind = 0; kind <= 2; ++kind) {
    out.add("kind" + std::to_string(kind), kit::writeSpr(kit::sprFileOf(kind, somePictures())));
  }
  out.add("mouse", kit::kitMouseSet().bytes());
  out.add("no-image", kit::writeSpr(kit::sprFileOf(0, {})));

  kit::SprFile extra = kit::sprFileOf(1, {picture(4, 3, 0, 0, 5)});
  extra.images[0] = kit::sprImage(1, picture(4, 3, 0, 0, 5));
  extra.images[0].block = kit::sprMaskBlock(picture(4, 3, 0, 0, 5), 9, {1, 2, 3, 4});
  out.add("kind1-extra-bytes", kit::writeSpr(extra));

  kit::SprFile timelines = kit::sprFileOf(2, {picture(2, 2, 0, 0, 6), picture(2, 3, 1, 1, 7)});
  timelines.timelineWords = {1, 2};
  kit::SprTimelineEntry loop;
  loop.stepLength = 2;
  loop.program = {0, -7, 1, -1, 5};
  kit::SprTimelineEntry stop;
  stop.stepLength = 0;
  stop.program = {1, 5, -4, 0};
  timelines.timelines = {loop, stop};
  out.add("timelines", kit::writeSpr(timelines));

  kit::SprFile wide = kit::sprFileOf(0, {picture(40, 2, -20, -2, 8)});
  out.add("kind0-wide", kit::writeSpr(wide));
}

// ---- Fonts: byte 0 picks the name, the rest is the set ----

std::size_t fontNameIndex(const std::string& name) {
  for (std::size_t i = 0; i < std::size(halvex::kFuzzFontNames); ++i) {
    if (halvex::kFuzzFontNames[i] == name + ".spr") return i;
  }
  throw std::logic_error("kein Schriftname " + name);
}

// Byte `choice` before the file: the inputs of the targets whose byte 0
// picks a name.
Bytes chosen(std::size_t choice, const Bytes& file) {
  Bytes bytes(file.size() + 1);
  bytes[0] = static_cast<std::uint8_t>(choice);
  std::copy(file.begin(), file.end(), bytes.begin() + 1);
  return bytes;
}

Bytes fontInput(const std::string& name, const kit::KitSpriteSet& set) {
  return chosen(fontNameIndex(name), set.bytes());
}

// The kit's font with only the glyphs of a few codes kept (the others 1 × 1
// blanks), so that a seed stays small.
kit::KitSpriteSet trimmedCodeFont(const std::string& name, const std::string& keep) {
  kit::KitSpriteSet set = kit::kitFontSet(name);
  const kit::SprPicture blank{1, 1, 0, 0, {-1}};
  for (std::size_t c = 0; c < set.images.size(); ++c) {
    if (keep.find(static_cast<char>(c)) == std::string::npos) set.images[c] = blank;
  }
  return set;
}

void writeFontSeeds(const SeedFolder& out) {
  const std::string keep = "GWadegnorst!,.0+\xfc\xdf";
  for (const std::string name : {"font", "systfont", "smalfont", "mapfont"}) {
    out.add(name, fontInput(name, trimmedCodeFont(name, keep)));
  }
  out.add("medfont", fontInput("medfont", kit::kitFontSet("medfont")));
  out.add("sysfont2", fontInput("sysfont2", kit::kitFontSet("sysfont2")));
  // A code font cut short: most codes have no image at all.
  kit::KitSpriteSet shortSet = kit::kitFontSet("font");
  shortSet.images.resize(80);
  out.add("font-short", fontInput("font", shortSet));
}

// ---- ENG ----

void writeEngSeeds(const SeedFolder& out) {
  out.add("global", kit::writeEng(kit::kitGlobalEng()));
  out.add("empty", kit::writeEng(kit::EngFile{}));

  kit::EngFile room;
  room.headWords = {1, 2, 3, 4};
  kit::EngEventEntry event;
  event.words = {10, 11, 12, 13, 14};
  event.name = "Wache";
  event.qualifier = "Tor";
  event.topics = {"Gruss", "Weg"};
  room.events = {event, kit::EngEventEntry{}};
  kit::EngTopicEntry topic;
  topic.name = "Gruss";
  topic.entries = {"Halt! Wer da?", "", "Geh weiter."};
  room.topics = {topic};
  room.records = {{"k1", "Wache", "rot", "", "Sch\xf6n hier."}};
  out.add("room", kit::writeEng(room));
  out.add("room-other-key", kit::writeEng(room, kit::EngKey{{0x01, 0xFE, 0x80}, 0xFF}));

  kit::EngFile unterminated = room;
  unterminated.dropLastTerminator = true;
  out.add("last-string-open", kit::writeEng(unterminated));
}

// ---- CHR ----

kit::ChrMesh triangle(std::uint32_t firstWord) {
  kit::ChrMesh mesh;
  mesh.wordA = firstWord;
  mesh.matrix = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  mesh.vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  kit::ChrFace face;
  face.corners = {{0, 0, 0, 0}, {1, 0, 0x10000, 0}, {2, 0, 0, 0x10000}};
  mesh.faces = {face};
  return mesh;
}

void writeChrSeeds(const SeedFolder& out) {
  out.add("bare", kit::writeChr(kit::ChrModel{}));

  kit::ChrModel one;
  one.materials = {5};
  one.meshIdBase = 100;
  one.meshes = {triangle(1)};
  one.nodes = {{-1, 1, 0, 0}};
  one.groups = {{1, {100}}};
  out.add("triangle", kit::writeChr(one));

  kit::ChrModel two = one;
  two.materials = {0, 9, 17};
  kit::ChrMesh second = triangle(2);
  second.vectors = {0, 0, 1};
  second.faces[0].flags = 0x08;  // colour ramp
  second.faces[0].material = 2;
  second.tail = {0xAA, 0xBB, 0xCC};
  two.meshes.push_back(second);
  two.texture.width = 8;
  two.texture.height = 3;
  two.texture.rowOffsets = {0, 8, 16};
  two.texture.pixels = Bytes(24, 3);
  two.nodes = {{-1, 0, 0, 0}, {0, 0, 2, 0}, {1, 1, 1, 1}};
  two.groups = {{0, {}}, {1, {100}}, {2, {100, 101}}};
  out.add("two-meshes", kit::writeChr(two));

  // A node section whose size does not match its count: kept raw, and so is
  // the rest of the group section.
  kit::ChrParts parts = kit::chrParts(one);
  parts.nodes.push_back(0);
  parts.groups.insert(parts.groups.end(), {7, 7, 7, 7});
  out.add("raw-nodes", kit::chrFile(parts));
}

// ---- ANM ----

kit::AnmAnimation quadAnimation() {
  kit::AnmAnimation a;
  a.lastFrame = 10;
  a.loop = 1;
  a.translation = {{1, 0, {{0, 5, 5, 5}, {10, 5, 7, 5}}}};
  const float s = std::sqrt(0.5f);
  a.rotation = {{0, 0, {{0, 0, 0, 0, 0, {0, 0, 0, 1}}, {10, 0, 0, 0, 0, {0, 0, s, s}}}}};
  a.scale = {{1, 0, {{0, 1, 1, 1}, {10, 3, 1, 1}}}};
  return a;
}

void writeAnmSeeds(const SeedFolder& out) {
  out.add("quad", kit::writeAnm(quadAnimation()));
  out.add("no-track", kit::writeAnm(kit::AnmAnimation{}));

  kit::AnmAnimation unsupported = quadAnimation();
  unsupported.loop = 2;
  out.add("unsupported", kit::writeAnm(unsupported));

  // Keys the reader drops, a track header with its extra byte set, and two
  // tracks of one node.
  kit::AnmAnimation odd = quadAnimation();
  odd.lastFrame = 30;
  odd.translation.push_back({1, 4, {{0, 1, 2, 3}, {5, std::numeric_limits<float>::quiet_NaN(), 0, 0}, {30, 0, 0, 0}}});
  odd.rotation.push_back({7, 0, {{3, 0, 0, 0, 0, {0, 0, 0, 2}}, {20, 0, 0, 0, 0, {1, 0, 0, 0}}}});
  odd.scale.push_back({255, 0, {{12, 2, 2, 2}}});
  out.add("odd-keys", kit::writeAnm(odd));

  // Two offsets naming the same track.
  kit::AnmHead head;
  head.lastFrame = 4;
  head.translationCount = 2;
  const Bytes track = kit::anmTrack(kit::kAnmKindTranslation, {2, 0, {{0, 0, 0, 0}, {4, 1, 1, 1}}});
  out.add("shared-track", kit::anmFile(head, {0, 0}, track));
}

// ---- SCT scripts and the data scripts of the game-data loaders ----

// The kit game's scripts, written by the kit into a folder of their own and
// read back.
class KitScripts {
 public:
  KitScripts() {
    game_.folder = folder_.path();
    kit::addCatalogueTables(game_);
    kit::addDemoCharacters(game_);
    kit::addDemoDoorKeys(game_);
    kit::addDemoFxScripts(game_);
    kit::addDemoLevels(game_);
    kit::addDemoSoundDefs(game_);
    kit::addDemoRoomScript(game_);
    kit::addDemoCensusScripts(game_);
    kit::addDemoMap(game_);
    kit::addEffectSprites(game_);
  }

  Bytes file(std::string_view relative) const {
    return halvex::readFile(folder_.file("halvex/" + std::string(relative)));
  }

 private:
  kit::TempFolder folder_;
  kit::MinimalGameFolder game_;
};

// The name of a seed: the script's file name without its extension.
std::string seedName(std::string_view relative) {
  const std::size_t slash = relative.rfind('/');
  const std::string_view name = relative.substr(slash + 1);
  return std::string(name.substr(0, name.find('.')));
}

// Every construct of the code: loops left by break and by their condition,
// a switch with cases and a default, logical terms, not, indexed data
// words, a function reference, nested and called scripts, and a return.
constexpr const char* kConstructsText = R"(
  script init {
    word(n) = 0
    while (word(n) < 5) {
      word(n) += 1
      if (word(n) == 3) { break }
    }
    switch (word(n)) {
      case 1: word(k) = 1
      case 3: word(k) = call randomize_int(1, 9)
              break
      default: word(k) = 2
    }
    if (not word(k) and (word(n) > 1) or (1)) { run helper } else { return }
    word(table)[word(n) - 2] = fnref(log_string) - 7 * 3 / 2 % 5 | 64 & 255
    word(k) -= word(table)[1]
    word(k) |= var(script_time)
    word(k) &= 0xFF
    word(k) --
    call log_string(addr(text))
  }
  script tick {
    var(4, 9, 8) = var(script_time) >= 40
    if (var(4, 9, 8) != 0) { run 2 }
  }
  script {
    script helper { word(k) ++ }
    return
    word(k) = 1
  }
  data {
    n: word 0
    k: word 0
    table: word 1 2 3 4
    text: string "Gr\xFC\xDF dich"
    list: pointer table
  }
)";

// A million steps: the step limit ends the initial run.
std::string busyText() {
  std::string text = "script {\n";
  for (int i = 0; i < 999; ++i) text += "while (1) {}\n";
  return text + "word(x) = 1\n}\ndata { x: word 0 }\n";
}

// Code of every kind, and the kit game's room and data scripts.
void writeScriptSeeds(const SeedFolder& out, const KitScripts& kitScripts, bool withBusy) {
  for (const kit::SctGolden& golden : kit::sctGoldens()) out.add("golden-" + golden.name, golden.file);
  out.add("constructs", kit::sctBytes(kConstructsText, kit::scriptNames()));
  if (withBusy) out.add("busy", kit::sctBytes(busyText(), kit::scriptNames()));
  for (const char* file : {kit::kDemoRoomScript, kit::kDemoGangScript, kit::kDemoGruftScript, kit::kDemoMapScript,
                           kit::kDemoLevels, kit::kDemoSoundDefs, kit::kDemoGenAnim, kit::kDemoWeapons}) {
    out.add(seedName(file), kitScripts.file(file));
  }
}

// Data scripts for the loaders that run them.
void writeImageSeeds(const SeedFolder& out, const KitScripts& kitScripts) {
  for (const char* file : {kit::kDemoGenAnim, kit::kDemoHeroList, kit::kDemoTemplates, kit::kDemoExtras,
                           kit::kDemoDamage, kit::kDemoWeapons, kit::kDemoDoorKeys, kit::kDemoFxScripts,
                           "chars/held/held.sct", "sprites/alphamap.sct"}) {
    out.add(seedName(file), kitScripts.file(file));
  }
}

void writeLoaderSeeds(const std::string& root, const KitScripts& kitScripts) {
  const auto one = [&](const char* target, std::string_view file) {
    SeedFolder(root, target).add(seedName(file), kitScripts.file(file));
  };
  one("genanim", kit::kDemoGenAnim);
  one("charfolder", "chars/held/held.sct");
  one("charfolder", "chars/wache/wache.sct");
  one("herolist", kit::kDemoHeroList);
  one("templates", kit::kDemoTemplates);
  one("fxscripts", kit::kDemoFxScripts);
  one("sounds", kit::kDemoSoundDefs);
  one("areas", kit::kDemoLevels);
  one("alphamap", "sprites/alphamap.sct");
  for (const char* file : {kit::kDemoRoomScript, kit::kDemoGangScript, kit::kDemoGruftScript}) one("census", file);
  for (std::size_t i = 0; i < std::size(halvex::kFuzzItemFiles); ++i) {
    const std::string_view file = halvex::kFuzzItemFiles[i];
    SeedFolder(root, "items").add(seedName(file), chosen(i, kitScripts.file(file)));
  }
  for (std::size_t i = 0; i < std::size(halvex::kFuzzDoorKeyFiles); ++i) {
    const std::string_view file = halvex::kFuzzDoorKeyFiles[i];
    SeedFolder(root, "doorkeys").add(seedName(file), chosen(i, kitScripts.file(file)));
  }
}

// The kit's charstat.sct with the codes of its conversations.
void writeTricodeSeeds(const SeedFolder& out, const KitScripts& kitScripts) {
  out.add("charstat", kitScripts.file(kit::kDemoHeroList));
}

// The kit's conversations (the dockside's with every kind of step, the
// global file with its event) and the probe file of the dialogue tests
// with its odd steps.
void writeDialogueSeeds(const SeedFolder& out) {
  out.add("dockside", kit::writeEng(kit::kitDocksideEng()));
  kit::EngFile global = kit::kitGlobalEng();
  kit::addKitGlobalDialogue(global);
  out.add("global", kit::writeEng(global));
  out.add("probe", kit::writeEng(kit::kitProbeEng()));
}

// ---- The World's saved parts ----

// The ids the World gives the first characters it creates: the kit hero,
// then the market's trader and maid.
std::int32_t characterId(std::int32_t n) {
  return static_cast<std::int32_t>((halvex::game::kCharacterIdBase + static_cast<std::uint32_t>(n)) * 16);
}

std::int32_t marketAddress(const std::string& label) {
  return static_cast<std::int32_t>(halvex::kScriptDataBase + 4 * kit::kitMarketScript().dataLabel(label));
}

// A story that has gone through a few rooms, with a request prepared.
kit::StoryPart travelledStory() {
  const kit::KitGame& game = kit::kitGame();
  kit::StoryPart travelled;
  travelled.arrivalDoor = 1;
  travelled.visited = {game.dockside.name, game.markt.name, "demo/halle"};
  travelled.mapUnlocked = 1;
  travelled.oldRecords = {{"alt", 1, 2}};
  travelled.sentCharacter = characterId(2);
  travelled.prepared = {game.camp.name, 1, {10, 0, 20}, 2, 2, 1, 3, "Szene"};
  travelled.history = {{game.companion.name, game.companion.handleBase}, {"HWARTET", 0}};
  return travelled;
}

void writeStoryPartSeeds(const SeedFolder& out) {
  out.add("new-game", kit::storyPartBytes(kit::StoryPart{}));
  const kit::StoryPart travelled = travelledStory();
  out.add("travelled", kit::storyPartBytes(travelled));
  kit::StoryPart older = travelled;
  older.end = kit::StoryPartEnd::AfterRequest;
  out.add("after-request", kit::storyPartBytes(older));
  older.end = kit::StoryPartEnd::AfterNames;
  out.add("after-names", kit::storyPartBytes(older));
}

// The magic part: a fresh one, one with something in every list (bound
// to the hero, the World's first id), its version 1, and one as the
// World's earlier small magic wrote it.
void writeMagicStateSeeds(const SeedFolder& out) {
  out.add("fresh", kit::writeMagicBlock(kit::MagicBlock{}));
  kit::MagicBlock full = kit::fullMagicBlock();
  out.add("full", kit::writeMagicBlock(full));
  full.version = 1;
  out.add("version-1", kit::writeMagicBlock(full));
  out.add("small-magic", kit::writeMagicBlock(kit::smallMagicBlock()));
}

// A fighter's record with its fields away from their defaults: the hero
// and the trader at each other, the maid shooting at the hero.
kit::KitCombatant marketFighter(std::int32_t n, std::int32_t opponent) {
  kit::KitCombatant c;
  c.id = characterId(n);
  c.kindLetter = n == 1 ? 'h' : 'n';
  c.style = n;
  c.engaged = 1;
  c.target = c.opponent = c.attackTarget = c.pendingTarget = characterId(opponent);
  c.handWeapon = kit::kKitSword;
  c.shield = n == 1 ? kit::kKitShield : -1;
  c.rangedWeapon = n == 3 ? kit::kKitBow : -1;
  c.hitPointMirror = 40;
  c.state = static_cast<std::uint8_t>(n);
  c.stateStart = 30;
  c.stateLength = 15;
  c.attackCode = 0x10000C;
  c.damageKind = 1;
  c.hitDelay = 6;
  c.reach = 120.0f;
  c.blockUntil = 45;
  c.nextEvaluation = 41;
  c.nextAttack = 50;
  c.nextRepath = 44;
  c.pendingAction = 1;
  c.pendingDeadline = 60;
  c.hitsTaken = n;
  c.hitsDealt = 3 - n;
  c.revived = n == 2;
  c.held = n == 3;
  c.specialFlag = n == 2;
  c.frozen = n == 2;
  c.role = n;
  return c;
}

// The combat part of that version in the market: the three fighters, the
// trader as the special fighter, the maid aiming and her arrow in flight,
// and the maid's teleport waypoints.
kit::KitCombatPart marketCombatPart(std::uint32_t version) {
  kit::KitCombatPart part;
  part.version = version;
  part.combatants = {marketFighter(1, 2), marketFighter(2, 1), marketFighter(3, 1)};
  part.special = {characterId(2), 2, 15, 3, 2, 1, 4, 30, 90, {10.0f, 0.0f, 20.0f}, 1, 0, 60, 70};
  part.aims = kit::restingAims(part.combatants);
  part.aims[2] = {characterId(3), 1, {0.0f, 0.0f, 0.0f}};
  part.nextMissileId = 2;
  part.missiles = {{1, characterId(3), characterId(1), kit::kKitBow, 0, 2, 30, 10, 5, 38, {100.0f, 50.0f, 100.0f},
                    {-5.0f, 0.0f, -5.0f}}};
  part.waypoints = {{characterId(3), 0, 7, 20, 35, {200.0f, 0.0f, 100.0f}, {{200.0f, 0.0f, 100.0f}, {0, 0, 50}}, {}}};
  return part;
}

void writeCombatStateSeeds(const SeedFolder& out) {
  for (std::uint32_t version = 1; version <= 9; ++version) {
    out.add("market-v" + std::to_string(version), kit::combatPartBytes(marketCombatPart(version)));
  }
  out.add("fresh", kit::combatPartBytes(kit::KitCombatPart{}));
}

// An item block of that version in the market: the hero's sword held and
// equipped, a bow lying in the room, money, counters, an unlocked exit, a
// timed effect, a notice and (version 2) the hero's saved equipment.
kit::Bytes marketItemBlock(std::uint32_t version) {
  const kit::KitGame& game = kit::kitGame();
  kit::ItemBlock block;
  block.version = version;
  kit::ItemBlockRecord sword;
  sword.id = 0x00B00001;
  sword.type = kit::kKitSword;
  sword.place = 1;
  sword.ownerKey = "vemur";
  sword.ownerId = characterId(1);
  sword.equipped = 1;
  sword.shieldHits = 4;
  kit::ItemBlockRecord bow;
  bow.id = 0x00B00002;
  bow.type = kit::kKitBow;
  bow.place = 2;
  bow.room = game.markt.name;
  bow.position = {50.0f, 0.0f, 80.0f};
  bow.charge = 40;
  bow.level = 2;
  block.records = {sword, bow};
  block.nextSerial = 3;
  block.money = 250;
  block.counters = {{"Arrows", 12}};
  block.unlockedExits = {game.markt.name + "#1"};
  block.takenRoomItems = {game.markt.name + "#16#1,0,2"};
  block.activeClass = {{"vemur", 0}};
  block.timedEffects = {{"vemur", kit::kKitSword, 100}};
  block.noticeType = kit::kKitSword;
  block.noticeUntil = 70;
  if (version >= 2) block.savedEquipment = {{characterId(1), {0x00B00001}}};
  return kit::writeItemBlock(block);
}

void writeItemsStateSeeds(const SeedFolder& out) {
  out.add("empty", kit::writeItemBlock(kit::ItemBlock{}));
  for (const std::uint32_t version : {1u, 2u}) out.add("market-v" + std::to_string(version), marketItemBlock(version));
}

// The market's wave and wandering generators under way, and a wave
// generator around the party.
std::vector<kit::KitGenerator> marketGenerators() {
  const kit::KitMarketGenerators& market = kit::kitMarketGenerators();
  const std::int32_t type = kit::kitGame().enemyType;
  kit::KitGenerator wave;
  wave.number = 1;
  wave.state = halvex::game::kGeneratorPausing;
  wave.startTick = market.waveDelay;
  wave.placement = 0;
  wave.doors = {market.door};
  wave.waves = market.waves;
  wave.types = {type, type};
  wave.batch = 1;
  wave.typeChoice = 2;
  wave.delayMin = market.pause;
  wave.trigger = 1;
  wave.foeLimit = 3;
  wave.wavesDone = 1;
  wave.remaining = 1;
  wave.delayLeft = 2;
  wave.spawned = {characterId(4)};
  kit::KitGenerator wandering;
  wandering.kind = halvex::game::kWanderingGenerator;
  wandering.number = 2;
  wandering.state = halvex::game::kWanderingAsleep;
  wandering.startTick = market.wanderDelay;
  wandering.placement = 1;
  wandering.points = market.wanderPoints;
  wandering.types = {type};
  wandering.countMode = 1;
  wandering.countMin = 2;
  wandering.conditions = {kit::wakeNearSpawned(market.wakeDistance), kit::wakeNearPoint(0, 0, 50),
                          kit::wakeInBox(-100, -100, 100, 100)};
  wandering.rng = 12345;
  wandering.spawned = {characterId(5), characterId(6)};
  kit::KitGenerator around = wave;
  around.number = 3;
  around.state = halvex::game::kGeneratorBeforeWave;
  around.placement = 2;
  around.radiusMin = 40;
  around.radiusMax = 80;
  around.behaviour = 2;
  around.path = {{0, 0, 0}, {100, 0, -50}};
  around.pathChoice = 2;
  around.trigger = 2;
  around.triggerWord = marketAddress("waveFinished");
  return {wave, wandering, around};
}

void writeGeneratorPartSeeds(const SeedFolder& out) {
  out.add("market", kit::generatorPart(4, marketGenerators()));
  out.add("none", kit::generatorPart(1, {}));
}

// Byte 0 picks the session version.
kit::Bytes listPartInput(std::int32_t version, const kit::Bytes& part) {
  return chosen(static_cast<std::size_t>(version - halvex::kFuzzFirstListVersion), part);
}

// The command lists of the hero, the trader and the maid in the market.
std::vector<kit::CommandListRecord> marketListRecords() {
  const kit::KitMarketLists& lists = kit::kitMarketLists();
  kit::CommandListRecord trader;
  trader.characterId = characterId(2);
  trader.startAddress = trader.listAddress = marketAddress(lists.trader.listLabel);
  trader.programCounter = 4;
  trader.phase = halvex::game::kListComplete;
  trader.counter = 3;
  trader.targetX = lists.trader.walkTargets[0].x;
  trader.targetZ = lists.trader.walkTargets[0].z;
  kit::CommandListRecord maid;
  maid.characterId = characterId(3);
  maid.startAddress = maid.listAddress = marketAddress(lists.maid.listLabel);
  maid.phase = halvex::game::kTalkApproach;
  maid.rounds = 2;
  maid.partner = trader.characterId;
  kit::CommandListRecord hero;
  hero.characterId = characterId(1);
  hero.startAddress = hero.listAddress = maid.listAddress;
  hero.phase = halvex::game::kListRestart;
  return {hero, trader, maid};
}

// The trader's and the maid's lists as records of the short kind.
std::vector<kit::ShortCommandListRecord> shortMarketListRecords() {
  const std::vector<kit::CommandListRecord> full = marketListRecords();
  const kit::CommandListRecord& trader = full[1];
  const kit::CommandListRecord& maid = full[2];
  return {{trader.characterId, trader.startAddress, 2, 0, 1, 0, 0}, {maid.characterId, maid.startAddress, 0, 5, 0, 0, 0}};
}

void writeListPartSeeds(const SeedFolder& out) {
  const std::int32_t full = halvex::game::kFirstFullCommandListVersion;
  out.add("market", listPartInput(full, kit::commandListPart(marketListRecords())));
  out.add("empty", listPartInput(full, kit::commandListPart({})));
  out.add("short", listPartInput(halvex::game::kFirstCommandListVersion,
                                 kit::shortCommandListPart(shortMarketListRecords())));
}

// ---- Films and sound ----

Bytes fixture(const std::string& relative) {
  return halvex::readFile(std::string(KORVEL_FUZZ_FIXTURES) + "/" + relative);
}

// A ramp of frames × channels samples with jumps, so that an encoder uses
// every code.
std::vector<std::int16_t> soundSignal(std::size_t frames, int channels, int seed) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames * std::size_t(channels); ++i) {
    samples.push_back(
        static_cast<std::int16_t>((int(i) * (700 + 300 * seed) + (i % 7 == 0 ? 20000 : 0)) % 30000 - 15000));
  }
  return samples;
}

void writeWavSeeds(const SeedFolder& out) {
  for (const char* name : {"ima_mono_ffmpeg", "ima_mono_sox", "ima_stereo_ffmpeg", "ima_stereo_sox",
                           "pcm16_stereo_ffmpeg", "pcm8_mono_sox"}) {
    out.add(std::string("fixture-") + name, fixture(std::string("audio/") + name + ".wav"));
  }
  out.add("pcm16-mono", kit::pcmWav(soundSignal(300, 1, 0), 1, 22050));
  out.add("pcm16-stereo", kit::pcmWav(soundSignal(200, 2, 1), 2, 44100));
  out.add("ima-mono", kit::imaWav(soundSignal(1200, 1, 2), 1, 22050, 256).file);
  out.add("ima-stereo-partial-block", kit::imaWav(soundSignal(1100, 2, 3), 2, 11025, 512).file);
  out.add("ima-damaged-block", kit::imaWav(soundSignal(1200, 1, 4), 1, 22050, 256, 2).file);
  // A byte after the last chunk, as effects of odd size have.
  out.add("effect-odd-size", kit::demoEffectOfSize(1001));
  Bytes pcm8(400);
  for (std::size_t i = 0; i < pcm8.size(); ++i) pcm8[i] = static_cast<std::uint8_t>(i * 7);
  out.add("pcm8-with-fact", kit::writeWav({kit::fmtChunk(kit::pcmFormat(1, 8000, 8)), kit::factChunk(400),
                                           kit::dataChunk(pcm8)}));
  // The data chunk claims more bytes than the file holds.
  kit::WavChunk claimed = kit::dataChunk(kit::sampleBytes(soundSignal(50, 1, 5)));
  claimed.sizeWord = 4000;
  out.add("data-beyond-the-end", kit::writeWav({kit::fmtChunk(kit::pcmFormat(1, 22050, 16)), claimed}));
  kit::WavFormat noExtension = kit::imaFormat(1, 22050, 256);
  noExtension.extensionSize.reset();
  out.add("ima-without-extension",
          kit::writeWav({kit::fmtChunk(noExtension), kit::dataChunk(kit::imaBlock(soundSignal(505, 1, 6), 1).block)}));
}

// Byte 0 as fuzzIma reads it, then the blocks.
Bytes imaSeed(int channels, bool cut, std::size_t heads, const std::vector<Bytes>& blocks) {
  Bytes seed{static_cast<std::uint8_t>((channels == 2 ? 1 : 0) | (cut ? 2 : 0) | (heads << 2))};
  for (const Bytes& block : blocks) seed.insert(seed.end(), block.begin(), block.end());
  return seed;
}

void writeImaSeeds(const SeedFolder& out) {
  const Bytes mono = kit::imaBlock(soundSignal(249, 1, 0), 1).block;      // 4 + 124 bytes
  const Bytes stereo = kit::imaBlock(soundSignal(121, 2, 1), 2, 20).block;  // 8 + 2 × 60 bytes
  out.add("mono-block", imaSeed(1, false, 0, {mono}));
  out.add("stereo-block-cut", imaSeed(2, true, 0, {stereo}));
  out.add("mono-blocks", imaSeed(1, false, 32, {mono, mono, kit::imaBlock(soundSignal(249, 1, 2), 1, 60).block}));
  out.add("stereo-blocks", imaSeed(2, false, 16, {stereo, kit::imaBlock(soundSignal(121, 2, 3), 2, 88).block}));
  Bytes damaged = mono;
  damaged[2] = 89;
  out.add("step-index-89", imaSeed(1, false, 0, {damaged}));
}

void writeAviSeeds(const SeedFolder& out) {
  out.add("fixture-mjpeg_pcm", fixture("avi/mjpeg_pcm.avi"));
  out.add("fixture-mjpeg_ima", fixture("avi/mjpeg_ima.avi"));
  const kit::TempFolder folder;
  kit::MinimalGameFolder game;
  game.folder = folder.path();
  kit::addDemoFilms(game);
  out.add("demo-film", halvex::readFile(folder.file(std::string("halvex/") + kit::kDemoFilm)));
  out.add("demo-converted", halvex::readFile(folder.file(std::string("halvex/") + kit::kDemoConvertedFilm)));
  out.add("demo-unconverted", halvex::readFile(folder.file(std::string("halvex/") + kit::kDemoUnconvertedFilm)));

  // Two small frames, stereo IMA sound, a rec list, an empty chunk and an
  // AVIX continuation with a chunk of each stream.
  kit::JpegPicture picture;
  picture.width = 16;
  picture.height = 8;
  picture.components = {{1, 2, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}};
  picture.quantTables = {{}, {}};
  picture.quantTables[0].fill(4);
  picture.quantTables[1].fill(9);
  kit::JpegBlock block{};
  block[0] = 12;
  block[1] = -5;
  block[9] = 3;
  picture.blocks = {{block, block}, {block}, {block}};
  picture.restartInterval = 1;
  kit::AviWriter avi;
  avi.header.width = 16;
  avi.header.height = 8;
  avi.streams.push_back(kit::aviVideoStream(16, 8, "MJPG", "MJPG"));
  avi.streams.push_back(kit::aviSoundStream(kit::imaFormat(2, 11025, 72)));
  avi.chunk(0, "dc", kit::jpegFile(picture));
  avi.chunk(1, "wb", kit::imaBlock(soundSignal(65, 2, 0), 2).block);
  avi.movi.push_back(kit::riffList("rec ", {kit::riffChunk(kit::aviChunkCode(0, "dc"), {}),
                                            kit::riffChunk(kit::aviChunkCode(1, "wb"),
                                                           kit::imaBlock(soundSignal(65, 2, 1), 2).block)}));
  avi.continuations.emplace_back();
  picture.restartInterval = 0;
  avi.continuationChunk(0, 0, "dc", kit::jpegFile(picture));
  avi.continuationChunk(0, 1, "wb", kit::imaBlock(soundSignal(33, 2, 2), 2).block);
  out.add("mjpeg-ima-continued", avi.bytes());

  // Mono 16-bit PCM whose last chunk ends inside a sample.
  kit::AviWriter pcm;
  pcm.header.width = 8;
  pcm.header.height = 8;
  pcm.streams.push_back(kit::aviVideoStream(8, 8, "MJPG", "MJPG"));
  pcm.streams.push_back(kit::aviSoundStream(kit::pcmFormat(1, 8000, 16)));
  kit::JpegPicture grey;
  grey.quantTables = {{}};
  grey.quantTables[0].fill(2);
  grey.blocks = {{block}};
  pcm.chunk(0, "dc", kit::jpegFile(grey));
  pcm.chunk(1, "wb", kit::sampleBytes(soundSignal(40, 1, 3)));
  Bytes odd = kit::sampleBytes(soundSignal(9, 1, 4));
  odd.pop_back();
  pcm.chunk(1, "wb", odd);
  out.add("mjpeg-pcm-odd-chunk", pcm.bytes());
}

void writeSmackerSeeds(const SeedFolder& out) {
  for (const kit::SmkFixture& fixture : kit::smackerFixtureFilms()) out.add(fixture.name, fixture.film.bytes());
  out.add("demo", kit::demoSmackerFilm().bytes());
  for (const kit::KitRoomFilm& film : kit::kitRoomFilms(kit::kKitMarket)) {
    if (film.written) out.add("room-" + film.name, film.film.bytes());
  }
}

// Byte 0 as fuzzFilm reads it, then the film.
Bytes filmSeed(bool avi, bool loop, int halfSeconds, const Bytes& film) {
  Bytes seed{static_cast<std::uint8_t>((avi ? 1 : 0) | (loop ? 2 : 0) | (halfSeconds << 2))};
  seed.insert(seed.end(), film.begin(), film.end());
  return seed;
}

void writeFilmSeeds(const SeedFolder& out) {
  for (const kit::KitRoomFilm& film : kit::kitRoomFilms(kit::kKitMarket)) {
    if (film.written) out.add("room-" + film.name, filmSeed(false, true, 0, film.film.bytes()));
  }
  for (const kit::SmkFixture& fixture : kit::smackerFixtureFilms()) {
    out.add(fixture.name, filmSeed(false, fixture.name == "smk2_ring", 1, fixture.film.bytes()));
  }
  out.add("demo-smacker", filmSeed(false, false, 0, kit::demoSmackerFilm().bytes()));
  const kit::TempFolder folder;
  kit::MinimalGameFolder game;
  game.folder = folder.path();
  kit::addDemoFilms(game);
  const Bytes film = halvex::readFile(folder.file(std::string("halvex/") + kit::kDemoFilm));
  out.add("demo-avi", filmSeed(true, false, 0, film));
  out.add("demo-avi-looping-from-0.5-s", filmSeed(true, true, 1, film));
  out.add("unconverted-avi", filmSeed(true, false, 0,
                                      halvex::readFile(folder.file(std::string("halvex/") + kit::kDemoUnconvertedFilm))));
}

void writeJpegSeeds(const SeedFolder& out) {
  for (const char* name : {"arithmetic_17x9", "c420_17x9", "c420_64x48", "c422_17x9", "c444_17x9", "grey_17x9",
                           "progressive_17x9", "q1_64x48", "restart_64x48", "scans_64x48"}) {
    out.add(std::string("fixture-") + name, fixture(std::string("jpeg/") + name + ".jpg"));
  }
  // Every DC category and AC size, in 16-bit tables; one with 4 × 1
  // sampling and a restart after each MCU.
  kit::JpegPicture wide;
  wide.width = 24;
  wide.height = 16;
  wide.quantTables = {{}};
  wide.quantTables[0].fill(300);
  wide.dc = kit::jpegEveryValue();
  wide.ac = kit::jpegEveryValue();
  kit::JpegBlock strong{};
  strong[0] = 2000;
  strong[1] = -1023;
  strong[63] = 511;
  kit::JpegBlock weak{};
  weak[0] = -7;
  wide.blocks = {{strong, weak, strong, weak, strong, weak}};
  out.add("every-value-16-bit", kit::jpegFile(wide));
  kit::JpegPicture four;
  four.width = 32;
  four.height = 8;
  four.components = {{1, 4, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}};
  four.quantTables = {{}};
  four.quantTables[0].fill(6);
  four.restartInterval = 1;
  four.blocks = {{strong, weak, weak, strong}, {weak}, {strong}};
  out.add("sampling-4x1-restarts", kit::jpegFile(four));
}

// ---- The end credits' tables in the game's program file ----

void writeCreditsExeSeeds(const SeedFolder& out) {
  const kit::ExeCreditsTables kitTables = kit::kitCreditsTables();
  out.add("kit", kit::creditsExe({kitTables}));
  // An empty table before the good one, a picture step naming no picture.
  kit::ExeCreditsTables empty;
  empty.program = {{kit::kExeRawWord, 0, ""}};
  out.add("empty-then-kit", kit::creditsExe({empty, kitTables}));
  kit::ExeCreditsTables wrongPicture = kitTables;
  wrongPicture.program.insert(wrongPicture.program.begin(), {halvex::kCreditsPicture, 2, ""});
  out.add("picture-out-of-range", kit::creditsExe({wrongPicture}));
  kit::PeImage wide = kit::creditsPeImage({kitTables});
  wide.magic = 0x20B;
  out.add("pe32plus", kit::writePe(wide));
  // The mingw-w64 programs, their VAs set by the linker.
  out.add("mingw32", fixture("credits/credits32.exe"));
  out.add("mingw64", fixture("credits/credits64.exe"));
}

// ---- Script data: the map places and the room script's interpreters ----

void writeMapPlacesSeeds(const SeedFolder& out) {
  const kit::Bytes data = kit::demoMapScript().module().data;
  out.add("map", data);
  // Cut inside the third record, before the end record.
  out.add("map-cut", kit::Bytes(data.begin(), data.begin() + 4 * (2 * 9 + 4)));
}

// The data words of a module as the script machine holds them: each word
// of a data reference holds its target's address.
kit::Bytes machineData(const kit::SctModule& module) {
  kit::Bytes data = module.data;
  for (const std::uint32_t reference : module.references) {
    if ((reference & 0xFF000000u) != kit::kSctDataReference) continue;
    const std::size_t at = 4 * static_cast<std::size_t>(reference & 0xFFFFFFu);
    kit::putU32(data, at, halvex::kScriptDataBase + 4 * halvex::viewOf(data).readU32(at));
  }
  return data;
}

void setWord(kit::SctModule& module, std::string_view label, std::int32_t value) {
  kit::putU32(module.data, 4 * static_cast<std::size_t>(module.dataLabel(label)), static_cast<std::uint32_t>(value));
}

// The control words, then the data.
kit::Bytes scriptDataInput(const std::vector<std::int32_t>& control, const kit::SctModule& module) {
  if (control.size() != halvex::kFuzzScriptControlWords) throw std::logic_error("Steuerwörter");
  std::vector<std::uint32_t> words(control.begin(), control.end());
  kit::Bytes bytes = kit::wordBytes(words);
  const kit::Bytes data = machineData(module);
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// A list of every opcode, and generators of every placement and kind of
// condition.
constexpr const char* kEveryOpcodeList = R"(
  SetRunning; WalkTo 40 0 -40; FaceCharacter @partner; FacePoint 0 0 100
  PlayAnimation @gesture 0; WaitForFlag @flag; Wait 3; MoveTo 60 0 -60; WaitRandom 2 6
  Call226 1; MoveToTablePoint 3 @spots 1; SetWalking; Store @flag 1; WalkToTablePoint 3 @spots 2
  CastAt @partner; SetInvisible; SetVisible; UseItem @item; Call253 @item; CastAtTarget
  Call80 1; Call71 2; Call260 1 2; Call41; PlayAnimationTimes @gesture 2 0; WalkToCharacter @partner
  SetTemplate 2; ShootAtTablePoint 3 @spots 0; StartDialog @gesture @gesture; Call236 1 2 3 4
  Call149 1 2; ShootAtTarget; Call202 @item; Call20 1; Converse @partner; Goto 2 0; Restart; Halt; Remove
)";

kit::SctModule everyOpcodeModule() {
  const std::int32_t type = kit::kitGame().enemyType;
  kit::GeneratorScript around;
  around.aroundParty(30, 90).waves(3, {type, 1}).batch(2).typeChoice(1).walkPath(3, {"spots", 0}).pathChoice(1)
      .delay(1, 2, 6).trigger(2, 0).choice(2).end();
  kit::GeneratorScript points;
  points.atPoints(3, {"spots", 0}).wanderingTypes({type, type}).count(0, 1, 3).chance(80)
      .wakeWhen({kit::wakeNearPoint(0, 0, 80), kit::wakeInBox(-50, -50, 50, 50), kit::wakeAtOnce()}).end();
  const std::string data = "partner: word 0\n  flag: word 1\n  item: word 1\n  gesture: string \"ahem\"\n  " +
                           kit::pointTableText("spots", {{-60, 0, -60}, {60, 0, -60}, {0, 0, 40}}) +
                           "  around: " + around.dataText() + "  points: " + points.dataText() +
                           kit::commandListData("list", kEveryOpcodeList);
  kit::SctModule module = kit::assembleSct("script init { }\ndata {\n  " + data + "}\n", kit::scriptNames());
  setWord(module, "partner", characterId(3));
  return module;
}

void writeScriptDataSeeds(const SeedFolder& out) {
  const kit::KitMarketLists& lists = kit::kitMarketLists();
  // The words of the trader's and the maid's ids as the market's initial
  // script leaves them.
  kit::SctModule market = kit::kitMarketScript();
  setWord(market, lists.trader.idLabel, characterId(2));
  setWord(market, lists.maid.idLabel, characterId(3));
  const auto label = [](const kit::SctModule& module, std::string_view name) {
    return static_cast<std::int32_t>(module.dataLabel(name));
  };
  out.add("market", scriptDataInput({-1, label(market, lists.trader.listLabel), label(market, lists.maid.listLabel),
                                     label(market, "wave"), 5, label(market, "wanderers"), 3},
                                    market));
  const kit::SctModule every = everyOpcodeModule();
  const std::int32_t list = label(every, "list");
  out.add("every-opcode", scriptDataInput({list, list, list, label(every, "around"), 0, label(every, "points"), 10},
                                          every));
}

// ---- Saved games: the session state and its file ----

kit::KitSavedCharacter savedCharacter(std::int32_t n, std::int32_t handle, const std::string& name,
                                      const kit::Point3& position) {
  kit::KitSavedCharacter c;
  c.id = characterId(n);
  c.handle = handle;
  c.name = name;
  c.position = position;
  c.hitPoints = c.maxHitPoints = 40;
  c.magic = c.maxMagic = 10;
  return c;
}

// A session state of the kit market in that version: the hero, the trader
// and the maid, the room script's data words, and (where the version holds
// them) the market's item block, magic with an owned element and an orb the
// hero holds (from version 22 a part with something in every list), the
// market's fight, the travelled story, the three command lists and the
// market's generators.
kit::KitSessionState marketSessionState(std::uint32_t version) {
  const kit::KitGame& game = kit::kitGame();
  const kit::KitMarketLists& lists = kit::kitMarketLists();
  kit::KitSessionState state = kit::kitSessionState(kit::kKitMarket);
  state.version = version;
  state.tick = 400;
  state.characterCounter = 7;
  state.heroId = characterId(1);
  state.party = {{static_cast<std::uint32_t>(characterId(1)), 1}};
  kit::KitSavedCharacter hero = savedCharacter(1, 0x10000, game.hero.name, {0, 0, 0});
  hero.party = 1;
  state.characters = {hero, savedCharacter(2, 0x10010, lists.trader.name, lists.trader.start),
                      savedCharacter(3, 0x10020, lists.maid.name, lists.maid.start)};
  kit::SctModule market = kit::kitMarketScript();
  setWord(market, lists.trader.idLabel, characterId(2));
  setWord(market, lists.maid.idLabel, characterId(3));
  const kit::Bytes data = machineData(market);
  state.scriptPresent = 1;
  for (std::size_t at = 0; at + 4 <= data.size(); at += 4) {
    state.dataWords.push_back(halvex::viewOf(data).readI32(at));
  }
  // The machine keeps the area's and the room's names after the data, each
  // in whole words with at least one zero byte.
  const std::string room = kit::kKitMarket;
  const std::size_t slash = room.find('/');
  for (const std::string& name : {room.substr(0, slash), room.substr(slash + 1)}) {
    kit::Bytes words(4 * (name.size() / 4 + 1), 0);
    std::copy(name.begin(), name.end(), words.begin());
    for (std::size_t at = 0; at < words.size(); at += 4) state.dataWords.push_back(halvex::viewOf(words).readI32(at));
  }
  state.roomWords = {{game.markt.name, {1, 5}}};
  state.resultHandles = {{1, 2}};
  state.itemsPresent = 1;
  state.items = marketItemBlock(2);
  state.magic = version >= halvex::game::kSessionStateVersion ? kit::writeMagicBlock(kit::fullMagicBlock())
                                                              : kit::freshMagicPart({2}, {{characterId(1), 3}});
  state.combat = kit::combatPartBytes(marketCombatPart(9));
  state.story = kit::storyPartBytes(travelledStory());
  state.commandLists = version >= halvex::game::kFirstFullCommandListVersion
                           ? kit::commandListPart(marketListRecords())
                           : kit::shortCommandListPart(shortMarketListRecords());
  state.generators = kit::generatorPart(4, marketGenerators());
  state.roomMemory = {{game.dockside.name, {{characterId(4), 0x10040, "HWARTET", {10, 0, 10}, 0.5f, 1}}}};
  state.partyMemory = {{0x10000, 40, 40, 10, 10, 0}};
  return state;
}

void writeSessionSeeds(const SeedFolder& out) {
  for (const std::uint32_t version : {1u, 6u, 14u, 22u}) {
    out.add("market-v" + std::to_string(version), kit::sessionStateBytes(marketSessionState(version)));
  }
  out.add("camp", kit::sessionStateBytes(kit::kitSessionState(kit::kKitCampRoom)));
}

void writeSaveFileSeeds(const SeedFolder& out) {
  kit::KitSave save;
  save.name = "Am Markt";
  save.savedAt = 1700000000;
  save.room = kit::kKitMarket;
  save.tick = 400;
  save.width = 4;
  save.height = 3;
  for (std::uint32_t i = 0; i < 12; ++i) save.pixels.push_back(0x102030u * i);
  save.session = kit::sessionStateBytes(marketSessionState(halvex::game::kSessionStateVersion));
  save.items = {{1, 2, 3, 4, 5}, {0xFFFFFFFFu, 0, 7, 0, 1}};
  out.add("market", kit::saveFileBytes(kit::kitSaveFile(save)));
  out.add("bare", kit::saveFileBytes(kit::kitSaveFile(kit::KitSave{})));
  // Chunks in another order, one of an unknown tag, and an INFO twice.
  kit::KitSaveFile shuffled = kit::kitSaveFile(save);
  std::reverse(shuffled.chunks.begin(), shuffled.chunks.end());
  shuffled.chunks.push_back({"XTRA", {1, 2, 3}, std::nullopt});
  shuffled.chunks.push_back({"INFO", kit::saveInfoPayload("Zweiter Name", 5, "ovlen/h_camptp", 9), std::nullopt});
  out.add("shuffled", kit::saveFileBytes(shuffled));
  const std::pair<const char*, kit::SaveDamage> damages[] = {
      {"cut", kit::SaveDamage::Cut},
      {"byte-flipped", kit::SaveDamage::ByteFlipped},
      {"wrong-trailer", kit::SaveDamage::WrongTrailer},
      {"version-2", kit::SaveDamage::Version2},
      {"chunk-count-too-high", kit::SaveDamage::ChunkCountTooHigh},
      {"preview-too-large", kit::SaveDamage::PreviewTooLarge},
      {"item-count-impossible", kit::SaveDamage::ItemCountImpossible},
      {"bytes-after-last-chunk", kit::SaveDamage::BytesAfterLastChunk},
      {"no-info", kit::SaveDamage::NoInfo},
      {"no-session", kit::SaveDamage::NoSession},
  };
  for (const auto& [name, damage] : damages) out.add(name, kit::damagedSaveFile(save, damage));
}

// ---- halvex.ini ----

// Every key with its default, in the sections the engine writes.
std::vector<kit::IniLine> defaultIniLines() {
  using kit::iniEntry;
  return {iniEntry("optionen", "helligkeit", "50"),
          iniEntry("optionen", "menue_auto_schliessen", "nein"),
          iniEntry("optionen", "energieanzeige_immer", "ja"),
          iniEntry("optionen", "waffenwechsel_automatisch", "ja"),
          iniEntry("optionen", "dialog", "beides"),
          iniEntry("optionen", "linkshaender_maus", "nein"),
          iniEntry("ton", "lautstaerke_effekte", "100"),
          iniEntry("ton", "lautstaerke_musik", "100"),
          iniEntry("ton", "lautstaerke_sprache", "100"),
          iniEntry("ablauf", "skipintro", "ja"),
          iniEntry("ablauf", "originalmodus", "nein"),
          iniEntry("ablauf", "speichern_ueberall", "ja"),
          iniEntry("steuerung", "steuerung", "klassisch"),
          iniEntry("anzeige", "fenster_faktor", "0"),
          iniEntry("anzeige", "vollbild", "nein"),
          iniEntry("anzeige", "vollbild_exklusiv", "nein"),
          iniEntry("anzeige", "skalierung", "ganzzahlig"),
          iniEntry("anzeige", "raender", "unscharf"),
          iniEntry("anzeige", "aufloesung", "640x480"),
          iniEntry("anzeige", "seitenverhaeltnis", "4:3"),
          iniEntry("anzeige", "filter", "pixel")};
}

void writeIniSeeds(const SeedFolder& out) {
  using kit::iniEntry;
  using kit::iniRaw;
  using namespace std::string_literals;
  const auto add = [&](const std::string& name, const std::vector<kit::IniLine>& lines, const kit::IniLayout& layout) {
    const std::string text = kit::writeIniFile(lines, layout);
    out.add(name, Bytes(text.begin(), text.end()));
  };
  std::vector<kit::IniLine> golden = defaultIniLines();
  golden.insert(golden.begin(), iniRaw("; halvex.ini"));
  add("defaults", golden, {});
  add("lf-last-line-open", defaultIniLines(), {"\n", false, false});
  add("byte-order-mark", golden, {"\r\n", true, true});
  add("other-values",
      {iniEntry("", "lautstaerke_sprache", "12"), iniEntry("optionen", "helligkeit", "250"),
       iniEntry("optionen", "dialog", "Sprache"), iniEntry("steuerung", "steuerung", "Modern"),
       iniEntry("anzeige", "vollbild", "ON"), iniEntry("anzeige", "skalierung", "EINPASSEN"),
       iniEntry("anzeige", "aufloesung", "7680x4320"), iniEntry("anzeige", "seitenverhaeltnis", "16:10"),
       iniEntry("anzeige", "filter", "kanten"), iniEntry("anzeige", "fenster_faktor", "-3")},
      {});
  // Damaged lines amid good ones.
  add("damaged",
      {iniEntry("optionen", "helligkeit", "30%"), iniRaw("fenster_faktor=4\0"s "2"), iniRaw("vollbild\0=ja"s),
       iniRaw("\0"s), iniRaw("dialog=spr\xE4" "che"), iniRaw("\xFF\xFE"), iniRaw("foo=1"),
       iniRaw("helligkeit 30"), iniEntry("anzeige", "aufloesung", "1920X1080"), iniRaw("helligkeit=3\r0"),
       iniEntry("ton", "lautstaerke_musik", "-99999999999999999999")},
      {});
}

// ---- Input sequences ----

void writeInputSeeds(const SeedFolder& out) {
  for (const kit::KitInputSequence& sequence : kit::kitInputSequences()) {
    out.add(sequence.name, textBytes(sequence.fileText()));
  }
  out.add("odd", textBytes(kit::kitInputOddFileText()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: %s ORDNER\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  writeRncSeeds(SeedFolder(root, "rnc"));
  writePakSeeds(SeedFolder(root, "pak"));
  writeRoomSeeds(SeedFolder(root, "room"));
  writeRawSeeds(SeedFolder(root, "raw"));
  writeSprSeeds(SeedFolder(root, "spr"));
  writeFontSeeds(SeedFolder(root, "font"));
  writeEngSeeds(SeedFolder(root, "eng"));
  writeChrSeeds(SeedFolder(root, "chr"));
  writeAnmSeeds(SeedFolder(root, "anm"));
  const KitScripts kitScripts;
  writeScriptSeeds(SeedFolder(root, "sct"), kitScripts, false);
  writeScriptSeeds(SeedFolder(root, "vm"), kitScripts, true);
  writeImageSeeds(SeedFolder(root, "image"), kitScripts);
  writeLoaderSeeds(root, kitScripts);
  writeStoryPartSeeds(SeedFolder(root, "storypart"));
  writeGeneratorPartSeeds(SeedFolder(root, "generatorpart"));
  writeListPartSeeds(SeedFolder(root, "listpart"));
  writeCombatStateSeeds(SeedFolder(root, "combatstate"));
  writeItemsStateSeeds(SeedFolder(root, "itemsstate"));
  writeMagicStateSeeds(SeedFolder(root, "magicstate"));
  writeTricodeSeeds(SeedFolder(root, "tricodes"), kitScripts);
  writeDialogueSeeds(SeedFolder(root, "dialogue"));
  writeSmackerSeeds(SeedFolder(root, "smacker"));
  writeMapPlacesSeeds(SeedFolder(root, "mapplaces"));
  writeCreditsExeSeeds(SeedFolder(root, "creditsexe"));
  writeScriptDataSeeds(SeedFolder(root, "scriptdata"));
  writeSaveFileSeeds(SeedFolder(root, "savefile"));
  writeSessionSeeds(SeedFolder(root, "session"));
  writeIniSeeds(SeedFolder(root, "ini"));
  writeInputSeeds(SeedFolder(root, "input"));
  writeWavSeeds(SeedFolder(root, "wav"));
  writeImaSeeds(SeedFolder(root, "ima"));
  writeAviSeeds(SeedFolder(root, "avi"));
  writeJpegSeeds(SeedFolder(root, "jpeg"));
  writeFilmSeeds(SeedFolder(root, "film"));
  halvex::writeRouteSeeds(root + "/route", KORVEL_FUZZ_ROUTES, KORVEL_FUZZ_KIT_ROUTES);
  halvex::writeLauncherIniSeeds(root + "/launcherini");
  halvex::writePayloadSeeds(root + "/payload");
  halvex::writeWineregSeeds(root + "/winereg");
  halvex::writeSetupLogSeeds(root + "/setuplog");
  halvex::writeUserDirsSeeds(root + "/userdirs");
  return 0;
}
