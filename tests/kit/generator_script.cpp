/*
 * Builds an enemy generator's script as a word list. Each word is either a plain number or a
 * labelled table reference. The chained methods append an opcode with its arguments, closing
 * open-ended lists with −1. words resolves labels through a caller's lookup, while dataText prints
 * the same list as word and pointer lines. The wake and point-table helpers return word lists to
 * feed into wakeWhen or into table definitions.
 */
#include "tests/kit/generator_script.h"

#include <stdexcept>

namespace kit {
namespace {

// Closes every open-ended list (doors, types, wandering types, conditions) and the script itself.
constexpr std::int32_t kEnd = -1;

// {1, −2} gives "word 1 -2\n", and an empty list gives "word\n".
std::string wordItem(const std::vector<std::int32_t>& values) {
  std::string text = "word";
  for (const std::int32_t value : values) text += " " + std::to_string(value);
  return text + "\n";
}

}  // namespace

GeneratorScript& GeneratorScript::add(std::initializer_list<std::int32_t> values) {
  // An empty label marks each word as a plain number.
  for (const std::int32_t value : values) words_.push_back(Word{value, {}});
  return *this;
}

GeneratorScript& GeneratorScript::addTable(const TableRef& table) {
  // A non-empty label is resolved by words or printed by dataText in place of the address. With an
  // empty label, the address is a plain number.
  words_.push_back(Word{table.address, table.label});
  return *this;
}

GeneratorScript& GeneratorScript::throughDoors(const std::vector<std::int32_t>& doors) {
  // Group 0 with sub-mode 0 places foes at doors: the door numbers follow, then −1.
  add({0, 0});
  for (const std::int32_t door : doors) add({door});
  return add({kEnd});
}

GeneratorScript& GeneratorScript::atPoints(std::int32_t count, const TableRef& table) {
  // Sub-mode 1 takes a point count, then the table reference.
  return add({0, 1, count}).addTable(table);
}

GeneratorScript& GeneratorScript::aroundParty(std::int32_t radiusMin, std::int32_t radiusMax) {
  return add({0, 2, radiusMin, radiusMax});
}

GeneratorScript& GeneratorScript::placement(std::int32_t other) { return add({0, other}); }

GeneratorScript& GeneratorScript::waves(std::int32_t count, const std::vector<std::int32_t>& types) {
  add({1, count});
  for (const std::int32_t type : types) add({type});
  return add({kEnd});
}

GeneratorScript& GeneratorScript::batch(std::int32_t perWave) { return add({2, perWave}); }

GeneratorScript& GeneratorScript::typeChoice(std::int32_t mode) { return add({3, mode}); }

GeneratorScript& GeneratorScript::behaviour(std::int32_t other) { return add({4, other}); }

GeneratorScript& GeneratorScript::walkPath(std::int32_t count, const TableRef& table) {
  // Group 4 with sub-mode 2 takes a count and a table of path points, like atPoints.
  return add({4, 2, count}).addTable(table);
}

GeneratorScript& GeneratorScript::delay(std::int32_t mode, std::int32_t min, std::int32_t max) {
  add({5, mode});
  // Mode 0 takes one value, mode 1 takes min and max, and other modes take none. delay(1, 5, 9)
  // gives 5 1 5 9.
  if (mode == 0 || mode == 1) add({min});
  if (mode == 1) add({max});
  return *this;
}

GeneratorScript& GeneratorScript::trigger(std::int32_t mode, std::int32_t value) {
  add({7, mode});
  // Only modes 1 and 2 carry a value; trigger(3, 8) gives just 7 3.
  if (mode == 1 || mode == 2) add({value});
  return *this;
}

GeneratorScript& GeneratorScript::choice(std::int32_t mode) { return add({8, mode}); }

GeneratorScript& GeneratorScript::pathChoice(std::int32_t mode) { return add({9, mode}); }

GeneratorScript& GeneratorScript::wanderingTypes(const std::vector<std::int32_t>& types) {
  add({12});
  for (const std::int32_t type : types) add({type});
  return add({kEnd});
}

GeneratorScript& GeneratorScript::count(std::int32_t mode, std::int32_t min, std::int32_t max) {
  add({14, mode, min});
  // Mode 0 adds max after min, while other modes stop at min: count(1, 3, 7) gives 14 1 3.
  if (mode == 0) add({max});
  return *this;
}

GeneratorScript& GeneratorScript::wakeWhen(const std::vector<std::vector<std::int32_t>>& conditions) {
  add({17});
  for (const std::vector<std::int32_t>& condition : conditions) {
    // Conditions are written back to back with no counts or separators, each starting with its
    // kind (0 to 3 from the wake helpers). A single −1 closes them all.
    for (const std::int32_t word : condition) add({word});
  }
  return add({kEnd});
}

GeneratorScript& GeneratorScript::chance(std::int32_t percent) { return add({18, percent}); }

GeneratorScript& GeneratorScript::raw(const std::vector<std::int32_t>& words) {
  for (const std::int32_t word : words) add({word});
  return *this;
}

GeneratorScript& GeneratorScript::end() { return add({kEnd}); }

std::vector<std::int32_t> GeneratorScript::words(
    const std::function<std::int32_t(const std::string&)>& addressOf) const {
  std::vector<std::int32_t> out;
  for (const Word& word : words_) {
    // Plain words pass through unchanged. A labelled word needs addressOf, and without one the
    // whole call throws instead of writing the stored address.
    if (word.label.empty()) {
      out.push_back(word.value);
    } else if (addressOf) {
      out.push_back(addressOf(word.label));
    } else {
      throw std::invalid_argument("kit: generator script table " + word.label + " without address");
    }
  }
  return out;
}

std::string GeneratorScript::dataText() const {
  std::string text;
  std::vector<std::int32_t> run;
  for (const Word& word : words_) {
    // Consecutive plain words gather into one word line, broken at each table reference. add({1,
    // 2}).addTable(T).end() gives "word 1 2", "pointer T", "word -1".
    if (word.label.empty()) {
      run.push_back(word.value);
      continue;
    }
    if (!run.empty()) text += wordItem(run);
    run.clear();
    text += "pointer " + word.label + "\n";
  }
  // Flushes the words after the last table reference, or all of them if there is none.
  if (!run.empty()) text += wordItem(run);
  return text;
}

std::vector<std::int32_t> wakeNearSpawned(std::int32_t distance) { return {0, distance}; }

std::vector<std::int32_t> wakeNearPoint(std::int32_t x, std::int32_t z, std::int32_t radius) {
  // The centre is written as x, 0, z, with y fixed at 0, followed by the radius.
  return {1, x, 0, z, radius};
}

std::vector<std::int32_t> wakeInBox(std::int32_t x0, std::int32_t z0, std::int32_t x1, std::int32_t z1) {
  // Both corners are written as x, 0, z.
  return {2, x0, 0, z0, x1, 0, z1};
}

std::vector<std::int32_t> wakeAtOnce() { return {3}; }

std::vector<std::int32_t> pointTableWords(const std::vector<Point3>& points) {
  std::vector<std::int32_t> words;
  for (const Point3& p : points) {
    // Truncates toward zero: 2.7 gives 2 and −2.7 gives −2.
    words.push_back(static_cast<std::int32_t>(p.x));
    words.push_back(static_cast<std::int32_t>(p.y));
    words.push_back(static_cast<std::int32_t>(p.z));
  }
  return words;
}

std::string pointTableText(const std::string& label, const std::vector<Point3>& points) {
  // Label T with the point (1, 2, 3) gives "T: word 1 2 3\n".
  return label + ": " + wordItem(pointTableWords(points));
}

}  // namespace kit
