#pragma once
// One fuzz target per reader. Each takes any bytes, feeds them to its reader
// and returns 0; a fault aborts (see reader_guard.h) or trips a sanitizer.
// The libFuzzer programs and the replay driver of the normal build call the
// same functions.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace halvex {

// rncUnpack on the bytes as given, and once more with the packed data's
// checksum put right, so that the decoder itself is reached.
int fuzzRnc(const std::uint8_t* data, std::size_t size);

// The unpacked bytes of a room file: the section split, then the room with
// its picture.
int fuzzPak(const std::uint8_t* data, std::size_t size);

// The unpacked bytes of a room file: the room sections, the floor data and
// the floor mesh, with the queries on them.
int fuzzRoom(const std::uint8_t* data, std::size_t size);

// A RAW file; the same bytes as head, palette and pixels given apart; a
// palette.
int fuzzRaw(const std::uint8_t* data, std::size_t size);

// An SPR index and the decode of every image.
int fuzzSpr(const std::uint8_t* data, std::size_t size);

// A scrambled ENG file.
int fuzzEng(const std::uint8_t* data, std::size_t size);

// Byte 0 picks the font's name (and so its mapping), the rest is its SPR
// set: metrics, a fixed text measured, wrapped and drawn.
int fuzzFont(const std::uint8_t* data, std::size_t size);

// A CHR model.
int fuzzChr(const std::uint8_t* data, std::size_t size);

// An ANM animation, sampled at a few times for every node.
int fuzzAnm(const std::uint8_t* data, std::size_t size);

// An SCT file: loadSct on the bytes as given and once more with its size
// words and checksum put right (sct_mend.h), then the string of every data
// word, the walk of its calls and the room animations findRoomAnimations
// finds. Every target below mends the SCT file it
// is given in the same way before loading it.
int fuzzSct(const std::uint8_t* data, std::size_t size);

// An SCT file that loads, run on a NullApi under the VM's step limit: the
// initial run, two ticks and script 2, then every data word as a trace
// shows it.
int fuzzVm(const std::uint8_t* data, std::size_t size);

// A script data image, and the word list at every engine global.
int fuzzImage(const std::uint8_t* data, std::size_t size);

// The game-data loaders, each with its data script taken from the bytes and
// every other file it reads from the kit game, in a scratch game folder
// (scratch_game.h) where it reads through a DataRoot.
int fuzzGenanim(const std::uint8_t* data, std::size_t size);     // gen_anim.sct
int fuzzCharfolder(const std::uint8_t* data, std::size_t size);  // a character script of a folder
int fuzzHerolist(const std::uint8_t* data, std::size_t size);    // charstat.sct
int fuzzTemplates(const std::uint8_t* data, std::size_t size);   // chartemp.sct
// Byte 0 picks the script (kFuzzItemFiles), the rest is the script.
int fuzzItems(const std::uint8_t* data, std::size_t size);
// Byte 0 picks the script (kFuzzDoorKeyFiles), the rest is the script.
int fuzzDoorkeys(const std::uint8_t* data, std::size_t size);
int fuzzFxscripts(const std::uint8_t* data, std::size_t size);  // fxscrdef.sct
int fuzzSounds(const std::uint8_t* data, std::size_t size);     // sfxdefs.sct
// levels.sct, with the exits of the kit's sample room looked up in it.
int fuzzAreas(const std::uint8_t* data, std::size_t size);
int fuzzAlphamap(const std::uint8_t* data, std::size_t size);  // alphamap.sct
// The census of the room scripts, with the bytes as the only room script.
int fuzzCensus(const std::uint8_t* data, std::size_t size);

// The World's targets run on the kit game (world_game.h): a fresh World in
// the kit market per input.
//
// The saved parts, each checked, then applied, written and read back, and
// the World ticked on: the story part, the generators' part, and the
// command lists' part of the session version that byte 0 picks
// (kFuzzFirstListVersion + value mod kFuzzListVersions) in the rest.
int fuzzStorypart(const std::uint8_t* data, std::size_t size);
int fuzzGeneratorpart(const std::uint8_t* data, std::size_t size);
int fuzzListpart(const std::uint8_t* data, std::size_t size);
// The saved parts of the game's rules, read into the kit market's World of
// the process (state_world.h): each checked, applied, written and read
// back, the World run on for kFuzzPartTicks ticks, and the market's state
// loaded again. The combat part, the item block through validateState and
// loadState, and the magic part.
int fuzzCombatstate(const std::uint8_t* data, std::size_t size);
int fuzzItemsstate(const std::uint8_t* data, std::size_t size);
int fuzzMagicstate(const std::uint8_t* data, std::size_t size);
// charstat.sct (mended as the script targets do): the three-letter codes
// read, then codeOf and nameOf of every entry and of a few fixed names.
int fuzzTricodes(const std::uint8_t* data, std::size_t size);
// An ENG file: parseEng, listDialogueEvents and the topic of every event at
// indexes 0, 1 and the last; then the file as the kit start room's in a
// fresh World with the game's rules, whose dialogue engine starts the
// first kFuzzDialogueEvents events and drives each (next, answer,
// chooseCompanions, leaveTrader, resume) for at most kFuzzDialogueTicks
// ticks.
int fuzzDialogue(const std::uint8_t* data, std::size_t size);
// A Smacker film: its head, then a SmackerDecoder with a sound sink stepping
// with nextFrame(true) through twice the frame table (at most
// kFuzzSmackerCalls calls), once on the bytes as given and once with the
// frame size words spread over the file behind the trees.
int fuzzSmacker(const std::uint8_t* data, std::size_t size);
// The data area of levels/map.sct (data_script.h): its map places, the
// world map screen's records of them, and the places read again by the
// World, which travels to the first of them.
int fuzzMapplaces(const std::uint8_t* data, std::size_t size);
// The game's program file halvex.exe: findCreditsTables, and tables that
// come out played by the credits (kit font, small pictures given in place
// of the named ones) to their end or kFuzzCreditsTicks ticks.
int fuzzCreditsexe(const std::uint8_t* data, std::size_t size);
// The interpreters of script data: kFuzzScriptControlWords little-endian
// words, then the data area of the market's room script (data_script.h).
// The control words are the list addresses of the first kFuzzScriptLists
// characters in id order (the hero, the trader and the maid), then the
// script address and delay of an enemy generator and of a wandering one.
// An address word n below the data's word count names data word n, any
// other is taken as it is. The lists and generators then run 200 ticks.
int fuzzScriptdata(const std::uint8_t* data, std::size_t size);

// A save file: parseSaveContainer with and without the header only, on the
// bytes as given and once more with the checksum trailer put right; a game
// read whole is written and read back to the same game.
int fuzzSavefile(const std::uint8_t* data, std::size_t size);
// A session state loaded into the kit market's World of the process, with
// the game's rules and an item system (state_world.h): a load that fails
// leaves the World's state bytes as they were, one that passes writes what
// reads back the same, and the market's state is loaded again.
int fuzzSession(const std::uint8_t* data, std::size_t size);
// The text of halvex.ini: the record read, written and read again gives
// the same record and no message.
int fuzzIni(const std::uint8_t* data, std::size_t size);
// An input sequence, as the value of -input and as the file it names: its
// events played tick by tick up to the last one (at most kFuzzInputTicks),
// the World events applied to a World in the kit game's start room.
int fuzzInput(const std::uint8_t* data, std::size_t size);

// The film and sound readers:
// A WAV file: parseWav, decodeWavClip, a WavDecoder decoding it all in odd
// pieces and then seeking twice, the file as a stream voice on a Mixer
// rendered until the voice ends (at most kFuzzMixerSeconds of output), and
// the speech length a conversation gives it as a line's speech file.
int fuzzWav(const std::uint8_t* data, std::size_t size);
// IMA ADPCM blocks through the WAV and the AVI decoder. Byte 0: bit 0
// stereo, bit 1 the WAV decoder asked for about half the frames, bits 2..7
// the block length in heads of 4 bytes a channel (0: the rest is one block).
int fuzzIma(const std::uint8_t* data, std::size_t size);
// An AVI file: parseAvi, every "auds" stream decoded chunk by chunk to its
// end, and as a converted film (MjpegFilm) frames 0, a middle one and the
// last.
int fuzzAvi(const std::uint8_t* data, std::size_t size);
// A JPEG picture decoded twice by one decoder (the tables carried over), its
// sides limited to kFuzzJpegMaxSide.
int fuzzJpeg(const std::uint8_t* data, std::size_t size);

// A FilmPlayer in a scratch folder of the kit's demo game. Byte 0: bit 0
// the rest is the market's room film (".smk", placed on its room) or the
// AVI film intro/info.avi (with the kit's converted version beside it),
// bit 1 the film loops, bits 2..7 half seconds to seek to. Then advance in
// 1/30 s steps over kFuzzFilmSteps steps, drawing each new frame.
int fuzzFilm(const std::uint8_t* data, std::size_t size);

// The developer tools' and the launcher's readers:
// A route's text: the line functions on every line (RouteLines,
// isRouteCommandLine, splitRouteStep, leadingInt, wordAsInt, wordAsFloat,
// countRouteCommands), then Autopilot::runRoute on the kit routes' game
// (kit_route_game.h) in a session of the process, put back before each
// input to the play-through save of the program's first route, which the
// text may load. Its tick hook ends the input after kFuzzRouteTicks ticks.
int fuzzRoute(const std::uint8_t* data, std::size_t size);
// launcher.ini in the launcher's folder: loaded, saved and loaded again to
// the same request; filterExtraSwitches of the extra text and of the whole
// text changes nothing the second time; every word split from them comes
// back through quoteArgument; and buildEngineCommandLine, split, gives the
// request's arguments, also with the transient switches the file names.
int fuzzLauncherini(const std::uint8_t* data, std::size_t size);
// An embedded-data bundle: every entry its index names looked up, as
// written and in upper case. A found entry lies inside the bundle at its
// record's place, in an index that is whole, and has its digest.
int fuzzPayload(const std::uint8_t* data, std::size_t size);
// A Wine prefix's system.reg: the values of the keys it names and the
// store's record looked up, and the store's install folder mapped through
// the prefix's drive links: an existing folder, on drive C: inside it.
int fuzzWinereg(const std::uint8_t* data, std::size_t size);
// The setup's log: the input appended as a message to a scratch log that
// holds one entry. The log stays UTF-8 and the kit's reader finds one entry
// more: the message itself when it is UTF-8 and no line of it begins like
// an entry, else one of as many lines.
int fuzzSetuplog(const std::uint8_t* data, std::size_t size);
// A user-dirs.dirs text after a first line with the home folder: the
// desktop and download folders read from it are absolute paths, and the
// Exec lines of the setup's entry for the desktop folder read back as
// their arguments.
int fuzzUserdirs(const std::uint8_t* data, std::size_t size);

// Picture work per input of the film targets: frames × width × height.
inline constexpr std::uint64_t kFuzzPictureBudget = std::uint64_t{64} << 20;
// The converted films' JPEG frames take about 250 ns a pixel under the
// sanitizers and the fuzzer's instrumentation: the avi target stops at half
// the budget (about 8 s) and runs with 10 s per input.
inline constexpr std::uint64_t kFuzzAviPictureBudget = kFuzzPictureBudget / 2;
inline constexpr std::uint64_t kFuzzSmackerCalls = 200;
inline constexpr std::uint32_t kFuzzMixerSeconds = 10;
inline constexpr std::uint32_t kFuzzJpegMaxSide = 1024;
inline constexpr int kFuzzFilmSteps = 600;  // 20 s

inline constexpr std::int32_t kFuzzFirstListVersion = 6;
inline constexpr std::int32_t kFuzzListVersions = 11;
inline constexpr std::size_t kFuzzScriptLists = 3;
inline constexpr std::size_t kFuzzScriptControlWords = kFuzzScriptLists + 4;
inline constexpr std::int64_t kFuzzInputTicks = 100000;
inline constexpr std::int32_t kFuzzCreditsTicks = 3000;
inline constexpr std::size_t kFuzzDialogueEvents = 32;
inline constexpr std::int32_t kFuzzRouteTicks = 2000;
inline constexpr std::int32_t kFuzzDialogueTicks = 200;

using FuzzFunction = int (*)(const std::uint8_t*, std::size_t);

struct FuzzTarget {
  std::string_view name;
  FuzzFunction function;
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"rnc", fuzzRnc},   {"pak", fuzzPak},   {"room", fuzzRoom}, {"raw", fuzzRaw}, {"spr", fuzzSpr},
    {"eng", fuzzEng},   {"font", fuzzFont}, {"chr", fuzzChr},   {"anm", fuzzAnm},
    {"sct", fuzzSct},   {"vm", fuzzVm},     {"image", fuzzImage},
    {"genanim", fuzzGenanim},       {"charfolder", fuzzCharfolder}, {"herolist", fuzzHerolist},
    {"templates", fuzzTemplates},   {"items", fuzzItems},           {"doorkeys", fuzzDoorkeys},
    {"fxscripts", fuzzFxscripts},   {"sounds", fuzzSounds},         {"areas", fuzzAreas},
    {"alphamap", fuzzAlphamap},     {"census", fuzzCensus},
    {"storypart", fuzzStorypart},   {"generatorpart", fuzzGeneratorpart}, {"listpart", fuzzListpart},
    {"smacker", fuzzSmacker},       {"mapplaces", fuzzMapplaces},         {"scriptdata", fuzzScriptdata},
    {"creditsexe", fuzzCreditsexe},
    {"savefile", fuzzSavefile},     {"session", fuzzSession},             {"ini", fuzzIni},
    {"input", fuzzInput},           {"combatstate", fuzzCombatstate},     {"itemsstate", fuzzItemsstate},
    {"magicstate", fuzzMagicstate}, {"tricodes", fuzzTricodes},           {"dialogue", fuzzDialogue},
    {"wav", fuzzWav},               {"ima", fuzzIma},                     {"avi", fuzzAvi},
    {"jpeg", fuzzJpeg},             {"film", fuzzFilm},
    {"route", fuzzRoute},           {"launcherini", fuzzLauncherini},     {"payload", fuzzPayload},
    {"winereg", fuzzWinereg},       {"setuplog", fuzzSetuplog},           {"userdirs", fuzzUserdirs},
};

// The target of that name, or nullptr.
const FuzzTarget* findFuzzTarget(std::string_view name);

// The font names byte 0 of a font input picks from (value mod count).
inline constexpr std::string_view kFuzzFontNames[] = {"font.spr",    "systfont.spr", "smalfont.spr",
                                                      "mapfont.spr", "medfont.spr",  "sysfont2.spr"};

// The data scripts byte 0 of an items input picks from (value mod count);
// the loader reads all three.
inline constexpr std::string_view kFuzzItemFiles[] = {"chars/extra.sct", "chars/damage.sct",
                                                      "chars/items/weapons.sct"};

// The same for a doorkeys input: the door keys, and the item table that
// holds the ammunition.
inline constexpr std::string_view kFuzzDoorKeyFiles[] = {"chars/door_key.sct", "chars/items/weapons.sct"};

}  // namespace halvex
