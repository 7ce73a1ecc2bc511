/*
 * Builds the SoundDefs table by reading the data words of a parsed SCT file directly. build takes
 * the three values script 0 assigns, follows the event list through pointerList to each event's
 * sets, and follows the replacement lists to their pairs; readSoundSet and readVariant decode each
 * set. Every read is range- and pointer-checked and throws with the "sfxdefs: " prefix, and one
 * TableBudget for the whole build counts every variant read, however often its set is referenced.
 */
#include "engine/script/sound_defs.h"

#include <stdexcept>

#include "common/files.h"
#include "engine/script/area_table.h"
#include "engine/script/table_budget.h"

namespace halvex {
namespace {

constexpr std::int32_t kRandomSetWord = -3;
constexpr std::int32_t kSetEndWord = -1;
constexpr std::int32_t kNegativeEndWord = -7;
constexpr std::uint64_t kRandomHeaderWords = 6;
constexpr std::uint64_t kVariantWords = 6;
constexpr std::uint8_t kAssign = 2;

[[noreturn]] void fail(const std::string& text) { throw std::runtime_error("sfxdefs: " + text); }

// A plain assignment of one constant or one data address to a game variable.
struct ScriptAssignment {
  bool pointer = false;
  std::int32_t value = 0;  // the constant, or the data word index
};

// Appends, in statement order, each plain assignment (code kAssign) of a variable from one
// constant or one data-address term. A statement's own assignment comes before those in its body,
// and every body is searched, whether its statement matched or not; other assignments are skipped,
// not refused.
void collectScriptAssignments(const SctFile& file, SctRange statements, std::vector<ScriptAssignment>& out) {
  for (const SctStatement& statement : file.statementsIn(statements)) {
    const std::span<const SctTerm> terms = file.termsOf(statement.expression);
    if (statement.kind == SctStatementKind::Assignment && statement.assignment == kAssign &&
        file.operands[statement.operand].kind == SctOperandKind::Variable && terms.size() == 1) {
      const SctTerm& term = terms.front();
      if (term.kind == SctTermKind::Constant) {
        out.push_back({false, term.value});
      } else if (term.kind == SctTermKind::Operand &&
                 file.operands[term.operand].kind == SctOperandKind::DataAddress) {
        out.push_back({true, static_cast<std::int32_t>(file.operands[term.operand].first)});
      }
    }
    collectScriptAssignments(file, statement.body, out);
  }
}

class SoundDefsReader {
 public:
  explicit SoundDefsReader(const SctFile& file) : file_(file), count_(file.dataWordCount()) {}

  SoundDefs build() {
    if (file_.scripts.empty()) fail("kein Skript");
    std::vector<ScriptAssignment> assignments;
    collectScriptAssignments(file_, file_.scripts[0].statements, assignments);
    // The whole of script 0, bodies included, must yield exactly these three in this order, so one
    // extra matching assignment anywhere also fails.
    if (assignments.size() != 3 || !assignments[0].pointer || assignments[1].pointer || !assignments[2].pointer) {
      fail("Skript 0 setzt nicht Satzliste, Zahl und zweite Liste");
    }
    SoundDefs defs;
    defs.eventCount = assignments[1].value;
    for (const std::uint32_t event : pointerList(static_cast<std::uint32_t>(assignments[0].value))) {
      std::vector<SoundSet>& sets = defs.events.emplace_back();
      for (const std::uint32_t set : pointerList(event)) sets.push_back(readSoundSet(set));
    }
    for (const std::uint32_t list : pointerList(static_cast<std::uint32_t>(assignments[2].value))) {
      defs.replacementLists.push_back(readReplacements(list));
    }
    return defs;
  }

 private:
  std::int32_t dataWordChecked(std::uint64_t a) const {
    if (a >= count_) fail("Datenwort " + std::to_string(a) + " außerhalb");
    return file_.dataWord(static_cast<std::uint32_t>(a));
  }

  // False past the data area instead of throwing; callers that need the word itself read it
  // through dataWordChecked.
  bool isPointerWord(std::uint64_t a) const { return a < count_ && isDataRefWord(file_, static_cast<std::uint32_t>(a)); }

  [[noreturn]] void notAPointer(std::uint64_t a, std::int32_t v) const {
    fail("Wort " + std::to_string(a) + " (Wert " + std::to_string(v) + ") ist kein Zeiger");
  }

  std::uint32_t checkedTarget(std::int32_t v) const {
    if (v < 0 || static_cast<std::uint32_t>(v) >= count_) fail("Zeiger außerhalb");
    return static_cast<std::uint32_t>(v);
  }

  // The range is checked first, so a word past the data area fails as out of range before the
  // pointer test; the target must then lie inside the data area too.
  std::uint32_t pointerAt(std::uint64_t a) const {
    const std::int32_t v = dataWordChecked(a);
    if (!isPointerWord(a)) notAPointer(a, v);
    return checkedTarget(v);
  }

  // Collects targets up to the first 0 that is no pointer word: [→12, →40, 0] gives {12, 40}, and
  // a leading 0 gives an empty list. A pointer word holding 0 is a pointer to word 0, not the end,
  // and a list with no end fails once it runs past the data area.
  std::vector<std::uint32_t> pointerList(std::uint64_t a) const {
    std::vector<std::uint32_t> list;
    for (;; ++a) {
      const std::int32_t v = dataWordChecked(a);
      const bool pointer = isPointerWord(a);
      if (v == 0 && !pointer) return list;
      if (!pointer) notAPointer(a, v);
      list.push_back(checkedTarget(v));
    }
  }

  // Example: -3, 2, four words, two six-word variants, then -1 gives a random set of two variants
  // over 19 words.
  SoundSet readSoundSet(std::uint64_t a) {
    SoundSet set;
    std::int32_t expected = 0;
    if (dataWordChecked(a) == kRandomSetWord) {
      set.random = true;
      expected = dataWordChecked(a + 1);
      a += kRandomHeaderWords;
    }
    for (;;) {
      const std::int32_t b = dataWordChecked(a);
      if (b == kSetEndWord) break;
      if (b == kNegativeEndWord) {
        const std::int32_t r = dataWordChecked(a + 1);
        if (r >= 0) fail("-7 ohne negative Zahl");
        set.negativeCount = -static_cast<std::int64_t>(r);
        break;
      }
      set.variants.push_back(readVariant(a));
      // Checked after the push, so the 257th variant fails.
      if (set.variants.size() > kSoundSetVariantLimit) fail("Eintrag ohne Ende");
      a += kVariantWords;
      if (a >= count_) fail("Datenwort " + std::to_string(a) + " außerhalb");
    }
    if (set.variants.empty()) fail("leerer Eintrag");
    if (set.random && static_cast<std::int64_t>(set.variants.size()) != expected) {
      fail("Zufallszahl passt nicht");
    }
    return set;
  }

  // The name word must be a pointer word. Each variant takes one row and its name's bytes from the
  // shared budget, so a set referenced again costs again.
  SoundVariant readVariant(std::uint64_t a) {
    SoundVariant variant;
    variant.lead = dataWordChecked(a);
    const std::uint32_t name = pointerAt(a + 1);
    variant.word2 = dataWordChecked(a + 2);
    variant.word3 = dataWordChecked(a + 3);
    variant.word4 = dataWordChecked(a + 4);
    variant.word5 = dataWordChecked(a + 5);
    variant.name = file_.dataString(name);
    if (!budget_.takeRow() || !budget_.takeName(variant.name.size())) fail("Tabelle zu groß");
    return variant;
  }

  std::vector<SoundReplacement> readReplacements(std::uint64_t j) {
    std::vector<SoundReplacement> list;
    // Pairs run while a pair's second word is a pointer, and the word where this stops must be 0:
    // k, →p, 0 gives one pair.
    for (; isPointerWord(j + 1); j += 2) {
      SoundReplacement& replacement = list.emplace_back();
      replacement.key = dataWordChecked(j);
      replacement.set = readSoundSet(pointerAt(j + 1));
    }
    if (dataWordChecked(j) != 0) fail("Ersetzungsliste ohne Ende");
    return list;
  }

  const SctFile& file_;
  const std::uint32_t count_;
  TableBudget budget_;
};

}  // namespace

const SoundSet* SoundDefs::entry(std::int32_t i, std::int32_t n) const {
  // n counts from 1, so n=1 is sets[0].
  if (i < 0 || static_cast<std::size_t>(i) >= events.size() || n <= 0) return nullptr;
  const std::vector<SoundSet>& sets = events[static_cast<std::size_t>(i)];
  return static_cast<std::size_t>(n) <= sets.size() ? &sets[static_cast<std::size_t>(n) - 1] : nullptr;
}

SoundDefs buildSoundDefs(const SctFile& file) { return SoundDefsReader(file).build(); }

SoundDefs loadSoundDefs(const DataRoot& dataRoot) {
  const ByteBuffer bytes = readFile(dataRoot.path(kSoundDefsFile));
  return buildSoundDefs(loadSct(viewOf(bytes)));
}

}  // namespace halvex
