// The sound definitions of sfxdefs.sct, read without running the script:
// the kit game's table, every refusal, and the limit on what one file may
// ask for.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/script/sound_defs.h"
#include "tests/kit/demo_game.h"
#include "tests/kit/messages.h"
#include "tests/kit/temp_folder.h"
#include "tests/script/script_vm_rig.h"

namespace halvex {
namespace {

// Script 0 assigns the event list, the count and the replacement list in this order. The refusal
// cases "two assignments" and "the count first" show that exactly these three assignments, in this
// order, are what buildSoundDefs accepts. Cases add their own data block after this text.
constexpr const char* kScript = R"(
  script init {
    var(SOUND_EVENT_LIST) = addr(events)
    var(max_general_char_sound_events) = 2
    var(override_sound_event_list) = addr(replacements)
  }
)";

// Joins the names with commas so a whole set is compared as one string. Whether a comma is added
// depends only on whether the text so far is empty.
std::string variantNames(const SoundSet& set) {
  std::string text;
  for (const SoundVariant& variant : set.variants) text += (text.empty() ? "" : ",") + variant.name;
  return text;
}

// Goes through the full path from disk: the kit writes its demo game into a temporary folder, and
// loadSoundDefs reads it. The test first checks the table's shape (three events, the third with no
// sets) and then single fields.
TEST(SoundDefs, TheKitGameTable) {
  kit::TempFolder folder;
  kit::writeDemoGame(folder.path());
  const SoundDefs defs = loadSoundDefs(DataRoot(folder.path()));

  // eventCount is checked apart from events.size(). It is the number the script assigns, not a
  // count of the list; SetEndsAndPointerLists shows -4 next to one event.
  EXPECT_EQ(defs.eventCount, 3);
  ASSERT_EQ(defs.events.size(), 3u);
  ASSERT_EQ(defs.events[0].size(), 1u);
  ASSERT_EQ(defs.events[1].size(), 4u);
  EXPECT_TRUE(defs.events[2].empty());

  const SoundSet& steps = defs.events[0][0];
  EXPECT_FALSE(steps.random);
  EXPECT_EQ(steps.negativeCount, 0);
  ASSERT_EQ(steps.variants.size(), 1u);
  const SoundVariant& step = steps.variants[0];
  EXPECT_EQ(step.name, "Schritt");
  EXPECT_EQ(step.lead, 1);
  EXPECT_EQ(step.word3, 80);

  // The only random set here; its variants differ in word3 (5 for the first, 150 for the third).
  const SoundSet& hits = defs.events[1][0];
  EXPECT_TRUE(hits.random);
  EXPECT_EQ(variantNames(hits), "Treffer1,Treffer2,Treffer3");
  EXPECT_EQ(hits.variants[0].word3, 5);
  EXPECT_EQ(hits.variants[2].word3, 150);

  const SoundSet& thud = defs.events[1][1];
  EXPECT_FALSE(thud.random);
  // negativeCount comes from the set's end marker, as traced in SetEndsAndPointerLists, where "-7
  // -2" gives 2.
  EXPECT_EQ(thud.negativeCount, 3);
  ASSERT_EQ(thud.variants.size(), 1u);
  const SoundVariant& dumpf = thud.variants[0];
  // All five numbers are compared as one vector, so a failure shows every field at once.
  EXPECT_EQ((std::vector<std::int32_t>{dumpf.lead, dumpf.word2, dumpf.word3, dumpf.word4, dumpf.word5}),
            (std::vector<std::int32_t>{2, 5, 70, 1, 2}));

  // A variant whose name is empty is kept as it is.
  ASSERT_EQ(defs.events[1][2].variants.size(), 1u);
  EXPECT_EQ(defs.events[1][2].variants[0].name, "");
  EXPECT_EQ(variantNames(defs.events[1][3]), "Brunnen");

  // One replacement list with one entry: key 0x4B and a set holding the single variant "Klirren".
  ASSERT_EQ(defs.replacementLists.size(), 1u);
  ASSERT_EQ(defs.replacementLists[0].size(), 1u);
  EXPECT_EQ(defs.replacementLists[0][0].key, 0x4B);
  EXPECT_EQ(variantNames(defs.replacementLists[0][0].set), "Klirren");

  // entry counts events from 0 and sets from 1.
  EXPECT_EQ(defs.entry(0, 1), &steps);
  // Set 2 of event 1 is the second set of the second event, so the pointer must be the very object
  // thud refers to.
  EXPECT_EQ(defs.entry(1, 2), &thud);
  // Set numbers start at 1, so set 0 is below the range.
  EXPECT_EQ(defs.entry(0, 0), nullptr);
  // Event 0 has a single set, so set 2 is past its end.
  EXPECT_EQ(defs.entry(0, 2), nullptr);
  // Event 1 has four sets, so set 5 is out of range.
  EXPECT_EQ(defs.entry(1, 5), nullptr);
  // Event 2 exists but has no sets.
  EXPECT_EQ(defs.entry(2, 1), nullptr);
  // Event index 3 equals events.size() and is refused.
  EXPECT_EQ(defs.entry(3, 1), nullptr);
  // A negative event index also gives nullptr.
  EXPECT_EQ(defs.entry(-1, 1), nullptr);
  // A default table has no events at all.
  EXPECT_EQ(SoundDefs{}.entry(0, 1), nullptr);
}

// The text with "{label}" replaced by the label's data word index and
// "{end}" by the data word count.
std::string withIndexes(std::string text, const kit::SctModule& module) {
  // Every occurrence of each label is replaced. The search restarts from the beginning each time,
  // which ends because the inserted digits never contain a brace.
  for (const auto& [label, index] : module.dataLabels) {
    const std::string key = "{" + label + "}";
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), std::to_string(index));
  }
  const std::string end = "{end}";
  // Only the first "{end}" is replaced. The data is counted in 4-byte words, so 40 bytes give 10,
  // one past the last word's index.
  if (const std::size_t at = text.find(end); at != std::string::npos) {
    text.replace(at, end.size(), std::to_string(module.data.size() / 4));
  }
  return text;
}

// The optional change runs on the loaded file before the build, and the result is the message that
// kit::messageOf captures while buildSoundDefs runs.
std::string failureOf(const std::string& text, const std::function<void(SctFile&)>& change = {}) {
  kit::SctModule module;
  SctFile file = vmtest::loadText(text, &module);
  if (change) change(file);
  return kit::messageOf([&] { buildSoundDefs(file); });
}

// n variants of the sound "name", as data text.
std::string variants(int n) {
  std::string text;
  // Each variant is six data words: a lead of 1, the pointer to "name", then 0 100 0 0. So n
  // variants take 6n words, and the case "a variant cut by the data end" gives only four of them.
  for (int i = 0; i < n; ++i) text += " word 1 pointer name word 0 100 0 0\n";
  return text;
}

struct MessageCase {
  const char* what;
  std::string text;
  const char* message;  // with {label} and {end}
  // A change lets a case alter the loaded file in ways the data text cannot express, such as a
  // pointer word with a raw value.
  std::function<void(SctFile&)> change = {};
};

TEST(SoundDefs, EveryRefusal) {
  // One event with the set s, no replacement lists; the set is filled in.
  const auto oneSet = [](const std::string& set) {
    // The events list holds one pointer to the sets list and a 0. The sets list holds one pointer
    // to s and a 0. The replacement list is empty, so every refusal comes from the set written at
    // s.
    return std::string(kScript) + "data { events: pointer sets word 0  sets: pointer s word 0  replacements: word 0\n" +
           "name: string \"Ton\"\n s: " + set + " }";
  };
  // Data word 0 of a file made by oneSet holds the events list's first word.
  const auto pointWordZeroOutside = [](SctFile& file) { file.data[0] = 0xFF; };
  // Each expected message may hold "{events}", "{bad}" or "{last}", which withIndexes turns into
  // word indexes, and "{end}" for the word count. Among them: a set of 257 variants counts as
  // having no end, and a random count of 3 over 2 variants is refused.
  const MessageCase cases[] = {
      {"no end of the event list", std::string(kScript) + "data { replacements: word 0  events: pointer events }",
       "sfxdefs: Datenwort {end} außerhalb"},
      {"a plain word in a pointer list", std::string(kScript) + "data { replacements: word 0  events: word 5 0 }",
       "sfxdefs: Wort {events} (Wert 5) ist kein Zeiger"},
      {"a variant name that is no pointer", oneSet("word 1  bad: word 7 0 100 0 0 -1"),
       "sfxdefs: Wort {bad} (Wert 7) ist kein Zeiger"},
      {"a pointer outside the data", oneSet(variants(1) + "word -1"), "sfxdefs: Zeiger außerhalb", pointWordZeroOutside},
      {"-7 followed by 0", oneSet(variants(1) + "word -7 0"), "sfxdefs: -7 ohne negative Zahl"},
      {"257 variants", oneSet(variants(257) + "word -1"), "sfxdefs: Eintrag ohne Ende"},
      {"a set without variants", oneSet("word -1"), "sfxdefs: leerer Eintrag"},
      {"a random set of 3 with 2 variants", oneSet("word -3 3 0 0 0 0" + variants(2) + "word -1"),
       "sfxdefs: Zufallszahl passt nicht"},
      {"a set running off the data", oneSet(variants(1)), "sfxdefs: Datenwort {end} außerhalb"},
      {"a variant cut by the data end", oneSet("word 1 pointer name word 0 100"), "sfxdefs: Datenwort {end} außerhalb"},
      {"no script", oneSet(variants(1) + "word -1"), "sfxdefs: kein Skript", [](SctFile& f) { f.scripts.clear(); }},
      {"two assignments",
       "script { var(SOUND_EVENT_LIST) = addr(e)\n var(max_general_char_sound_events) = 2 }  data { e: word 0 }",
       "sfxdefs: Skript 0 setzt nicht Satzliste, Zahl und zweite Liste"},
      {"the count first",
       "script { var(max_general_char_sound_events) = 2\n var(SOUND_EVENT_LIST) = addr(e)\n var(PRE_CACHE) = addr(e) }"
       "  data { e: word 0 }",
       "sfxdefs: Skript 0 setzt nicht Satzliste, Zahl und zweite Liste"},
      {"a compound assignment is no assignment",
       "script { var(SOUND_EVENT_LIST) = addr(e)\n var(max_general_char_sound_events) += 2\n"
       " var(PRE_CACHE) = addr(e) }  data { e: word 0 }",
       "sfxdefs: Skript 0 setzt nicht Satzliste, Zahl und zweite Liste"},
      {"a fourth assignment in a nested block",
       "script { var(SOUND_EVENT_LIST) = addr(e)\n var(max_general_char_sound_events) = 2\n"
       " var(PRE_CACHE) = addr(e)\n if (1) { var(time) = 1 } }  data { e: word 0 }",
       "sfxdefs: Skript 0 setzt nicht Satzliste, Zahl und zweite Liste"},
      {"a replacement list without its 0",
       std::string(kScript) + "data { events: word 0  replacements: pointer list word 0\n"
                              "list: word 7 pointer s word 5\n name: string \"Ton\"\n s: " + variants(1) + " word -1 }",
       "sfxdefs: Ersetzungsliste ohne Ende"},
      {"a name without its NUL", oneSet("word 1 pointer last word 0 100 0 0 -1  last: chars \"Tonx\""),
       "SCT: Zeichenkette ab Datenwort {last} ohne Nullbyte"},
  };
  // SCOPED_TRACE labels each failure with the case's description.
  for (const MessageCase& test : cases) {
    SCOPED_TRACE(test.what);
    kit::SctModule module;
    // This second load of the same text only provides label indexes and the data size. The change
    // is applied inside failureOf and does not alter the size.
    vmtest::loadText(test.text, &module);
    EXPECT_EQ(failureOf(test.text, test.change), withIndexes(test.message, module));
  }
}

TEST(SoundDefs, SetEndsAndPointerLists) {
  // Script 0 may set its three values from nested blocks; a -7 end counts
  // the number after it; a zero word that is a listed reference (to data
  // word 0) does not end a pointer list.
  const std::string text = R"(
    script init {
      if (1) { var(SOUND_EVENT_LIST) = addr(events) }
      { var(max_general_char_sound_events) = -4 }
      while (0) { var(override_sound_event_list) = addr(replacements) }
    }
    data {
      first:        word 3  pointer name  word 0 50 0 0  word -7 -2
      events:       pointer sets  word 0
      sets:         pointer first  pointer first  word 0
      replacements: pointer empty  word 0
      empty:        word 0
      name:         string "Ton"
    }
  )";
  // buildSoundDefs works on the loaded file directly, without a data folder.
  const SoundDefs defs = buildSoundDefs(vmtest::loadText(text));
  // The count is kept as written, even negative.
  EXPECT_EQ(defs.eventCount, -4);
  ASSERT_EQ(defs.events.size(), 1u);
  // Both entries of the sets list point at the same data, yet two sets are built.
  ASSERT_EQ(defs.events[0].size(), 2u);
  // "-7 -2" ends the set, and the number after -7 gives negativeCount 2.
  EXPECT_EQ(defs.events[0][1].negativeCount, 2);
  EXPECT_EQ(defs.events[0][1].variants[0].lead, 3);
  ASSERT_EQ(defs.replacementLists.size(), 1u);
  // The replacement list's pointer leads to a word holding only 0, which makes an empty list.
  EXPECT_TRUE(defs.replacementLists[0].empty());
}

// Events that each hold `sets` times the one set of `perSet` variants named
// with nameLength letters; with `replacement`, one replacement list holds
// that set once more.
std::string repeatedSets(int events, int sets, int perSet, int nameLength, bool replacement) {
  // Every event points at the one sets list, and every set at the one s. The file stays small
  // while the table holds events × sets × perSet variants, for example 256 × 128 × 2 = 65,536.
  std::string text = std::string(kScript) + "data {\n events:";
  for (int i = 0; i < events; ++i) text += " pointer sets";
  text += " word 0\n sets:";
  for (int i = 0; i < sets; ++i) text += " pointer s";
  text += " word 0\n replacements:";
  // The replacement entry reads key 1, the pointer to s, and the list's closing 0.
  text += replacement ? " pointer list word 0\n list: word 1 pointer s word 0\n" : " word 0\n";
  text += " s:" + variants(perSet) + " word -1\n";
  // All variants share one name made of nameLength letters 'n'.
  text += " name: string \"" + std::string(static_cast<std::size_t>(nameLength), 'n') + "\"\n}\n";
  return text;
}

TEST(SoundDefs, TheWholeTableHoldsAtMost65536VariantsAnd16MiBOfNames) {
  struct LimitCase {
    const char* what;
    std::string text;
    bool fits;
  };
  // 65,536 variants is exactly the limit. One replacement set of 2 more makes 65,538 and is
  // refused. 32,768 variants × 600 name bytes = 19,660,800 bytes, above the 16,777,216 bytes of 16
  // MiB, even though every variant names the same string.
  const LimitCase cases[] = {
      {"65,536 variants", repeatedSets(256, 128, 2, 1, false), true},
      {"65,536 variants and a replacement list", repeatedSets(256, 128, 2, 1, true), false},
      {"32,768 variants with 600-byte names", repeatedSets(128, 256, 1, 600, false), false},
  };
  for (const LimitCase& test : cases) {
    SCOPED_TRACE(test.what);
    const SctFile file = vmtest::loadText(test.text);
    if (test.fits) {
      // A fitting table keeps all 256 events.
      EXPECT_EQ(buildSoundDefs(file).events.size(), 256u);
    } else {
      EXPECT_EQ(kit::messageOf([&] { buildSoundDefs(file); }), "sfxdefs: Tabelle zu groß");
    }
  }
}

}  // namespace
}  // namespace halvex
