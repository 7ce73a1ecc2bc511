/*
 * Builds the market's trader and maid data, turns each into a command list of text rows, and
 * assembles the room script from three parts. The initial block creates both characters and starts
 * their lists with fn_277, then appends the scene's statements. The data block holds the id words,
 * the flag word, the start points, the names, the "ahem" string and both lists, then the scene's
 * data. The tick block is the scene's alone. kitMarketLists and kitMarketScript keep their results
 * in function statics, so the script is assembled once, on first use.
 */
#include "tests/kit/kit_market_lists.h"

#include <initializer_list>

#include "tests/kit/anm_writer.h"
#include "tests/kit/command_list_assembler.h"
#include "tests/kit/kit_market_scene.h"
#include "tests/kit/kit_market_script.h"
#include "tests/kit/sct_assembler.h"
#include "tests/kit/sct_names.h"

namespace kit {
namespace {

// The int cast truncates toward zero, so -150.7 would be written as "-150"; every point in the
// lists is a whole number.
std::string numberKitMarketLists(float value) { return std::to_string(static_cast<std::int32_t>(value)); }
// Writes three numbers separated by spaces, e.g. (-150, 0, -100) gives "-150 0 -100", the form
// that both WalkTo rows and "word" data rows take.
std::string words(Point3 p) { return numberKitMarketLists(p.x) + " " + numberKitMarketLists(p.y) + " " + numberKitMarketLists(p.z); }

KitMarketLists makeLists() {
  KitMarketLists lists;
  // traderList reads walkTargets[0] and [1], so the trader needs at least two targets, used in
  // this order.
  lists.trader = {"nHaendler", {-240, 0, -160}, "trader", "trader_list", {{-150, 0, -100}, {-240, 0, 40}}};
  // maidList reads indexes 0, 1 and 2, so the maid needs three targets.
  lists.maid = {"nMagd", {220, 0, -160}, "maid", "maid_list", {{120, 0, -120}, {220, 0, -60}, {150, 0, 60}}};
  lists.flagLabel = "talked";
  // addKitGestures writes one chars/anims file under each of these names; "ahem" is also what the
  // trader's PlayAnimation row plays, through the script's ahem string.
  lists.gestures = {"gstqustn", "bravado",  "fistshak", "angry", "talk15",   "talk15b",  "talk15c",
                    "talk15d",  "talk15e",  "ahem",     "no",    "yes",      "confused", "madlaugh",
                    "emph_no",  "head_nod", "bigsigh",  "what",  "calmdown", "head_sad"};
  // addKitGestures passes 12 - 1 = 11 as the last frame, so nod's middle key falls on frame 11 / 2
  // = 5.
  lists.gestureFrames = 12;
  return lists;
}

// The rows, one a line.
std::string lines(std::initializer_list<std::string> rows) {
  std::string text;
  // Every row ends in a newline, the last one included, so blocks joined with + still start on
  // lines of their own.
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Store comes after Converse, so the flag the maid's WaitForFlag watches is set only once the
// trader's list has passed the conversation.
std::string traderList(const KitMarketLists& lists) {
  const KitLister& trader = lists.trader;
  return lines({"SetWalking", "WalkTo " + words(trader.walkTargets[0]), "FacePoint -150 0 100", "PlayAnimation @ahem 0",
                "Wait 10", "Converse @" + lists.maid.idLabel, "Store @" + lists.flagLabel + " 1",
                "WalkTo " + words(trader.walkTargets[1]), "Halt"});
}

std::string maidList(const KitMarketLists& lists) {
  const KitLister& maid = lists.maid;
  return lines({"WalkTo " + words(maid.walkTargets[0]), "Wait 15", "WalkTo " + words(maid.walkTargets[1]),
                "FaceCharacter @" + lists.trader.idLabel, "WaitForFlag @" + lists.flagLabel, "WaitRandom 5 10",
                "WalkTo " + words(maid.walkTargets[2]), "Halt"});
}

// Both create_char calls run before either fn_277, so each id word already holds its character's
// id when either list starts. Every "@" name in the lists (maid, trader, talked, ahem) must be
// defined in the data block below.
std::string marketScriptText() {
  const KitMarketLists& lists = kitMarketLists();
  const KitLister& trader = lists.trader;
  const KitLister& maid = lists.maid;
  const std::string init = lines({
      "word(" + trader.idLabel + ") = call create_char(addr(trader_at), addr(trader_name), 0, 0)",
      "word(" + maid.idLabel + ") = call create_char(addr(maid_at), addr(maid_name), 0, 0)",
      "call fn_277(word(" + trader.idLabel + "), addr(" + trader.listLabel + "))",
      "call fn_277(word(" + maid.idLabel + "), addr(" + maid.listLabel + "))",
  });
  // The trader, maid and talked words start at 0; create_char's results and the trader's Store
  // fill them.
  const std::string data = lines({
                               trader.idLabel + ": word 0",
                               maid.idLabel + ": word 0",
                               lists.flagLabel + ": word 0",
                               "trader_at: word " + words(trader.start),
                               "maid_at: word " + words(maid.start),
                               "trader_name: string \"" + trader.name + "\"",
                               "maid_name: string \"" + maid.name + "\"",
                               "ahem: string \"ahem\"",
                           }) +
                           commandListData(trader.listLabel, traderList(lists)) +
                           commandListData(maid.listLabel, maidList(lists));
  // The market's own statements and data come first; the scene's are appended after them.
  return kitMarketScriptText(init + kitMarketSceneInit(), data + kitMarketSceneData(), kitMarketSceneTick());
}

// The root nodding down once and back: a one-shot animation.
AnmAnimation nod(std::uint32_t lastFrame) {
  AnmAnimation animation;
  animation.lastFrame = lastFrame;
  animation.loop = 0;
  AnmVectorTrack root;
  root.keys = {{0, 0.0f, 0.0f, 0.0f}, {lastFrame / 2, 0.0f, -4.0f, 0.0f}, {lastFrame, 0.0f, 0.0f, 0.0f}};
  animation.translation.push_back(root);
  return animation;
}

}  // namespace

const KitMarketLists& kitMarketLists() {
  // The function-local static is built on the first call only, and later calls return the same
  // object.
  static const KitMarketLists lists = makeLists();
  return lists;
}

const SctModule& kitMarketScript() {
  // Assembled with scriptNames() on the first call, so later callers share this module.
  static const SctModule module = assembleSct(marketScriptText(), scriptNames());
  return module;
}

void addKitGestures(MinimalGameFolder& game) {
  const KitMarketLists& lists = kitMarketLists();
  // Frames count from 0, hence gestureFrames - 1. Every gesture name gets these same animation
  // bytes.
  const Bytes animation = writeAnm(nod(static_cast<std::uint32_t>(lists.gestureFrames - 1)));
  std::vector<DataFile> files;
  for (const std::string& gesture : lists.gestures) files.push_back({"chars/anims/" + gesture + ".anm", animation});
  addDataFiles(game, files);
}

}  // namespace kit
