#pragma once
// Generator scripts for room-script data, written from their opcode table:
// each call appends one opcode with its operands, end() the end word -1.
//
//   kit::GeneratorScript wave;
//   wave.throughDoors({4}).waves(2, {7}).end();   // 0 0 4 -1 1 2 7 -1 -1
//
// An operand naming a point table (three integer words x, y, z per point)
// is a TableRef: a data label of the SCT text form, or a data address as a
// number for scripts written straight into a machine's data words. words()
// gives the script as numbers, dataText() as data items of the SCT
// assembler (a "pointer" item for a labelled table).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/kit/point3.h"

namespace kit {

struct TableRef {
  std::string label;         // a data label; empty: the address
  std::int32_t address = 0;  // a script data address
};

class GeneratorScript {
 public:
  // Opcode 0: where enemies appear.
  GeneratorScript& throughDoors(const std::vector<std::int32_t>& doors);  // 0 0 doors… -1
  GeneratorScript& atPoints(std::int32_t count, const TableRef& table);   // 0 1 n p
  GeneratorScript& aroundParty(std::int32_t radiusMin, std::int32_t radiusMax);  // 0 2 min max
  GeneratorScript& placement(std::int32_t other);  // 0 m, for an m without operands
  // Opcode 1 (enemy generators): the number of waves and the types.
  GeneratorScript& waves(std::int32_t count, const std::vector<std::int32_t>& types);
  GeneratorScript& batch(std::int32_t perWave);         // 2 b
  GeneratorScript& typeChoice(std::int32_t mode);       // 3 t
  GeneratorScript& behaviour(std::int32_t other);       // 4 m, for an m other than 2
  GeneratorScript& walkPath(std::int32_t count, const TableRef& table);  // 4 2 n p
  // Opcode 5: mode 0 takes min, mode 1 min and max, others nothing.
  GeneratorScript& delay(std::int32_t mode, std::int32_t min = 0, std::int32_t max = 0);
  // Opcode 7: mode 1 takes the foe limit, mode 2 the data word's address.
  GeneratorScript& trigger(std::int32_t mode, std::int32_t value = 0);
  GeneratorScript& choice(std::int32_t mode);      // 8 c
  GeneratorScript& pathChoice(std::int32_t mode);  // 9 c
  GeneratorScript& wanderingTypes(const std::vector<std::int32_t>& types);  // 12 types… -1
  // Opcode 14: mode 0 takes min and max, others min only.
  GeneratorScript& count(std::int32_t mode, std::int32_t min, std::int32_t max = 0);
  // Opcode 17: wake-up conditions, each a tag and its operands.
  GeneratorScript& wakeWhen(const std::vector<std::vector<std::int32_t>>& conditions);
  GeneratorScript& chance(std::int32_t percent);  // 18 c
  GeneratorScript& raw(const std::vector<std::int32_t>& words);  // as they are
  GeneratorScript& end();                                        // -1

  // The words; a labelled table is resolved by addressOf.
  std::vector<std::int32_t> words(const std::function<std::int32_t(const std::string&)>& addressOf = {}) const;
  // Data items: "word …" lines, a "pointer label" item for a labelled table.
  std::string dataText() const;

 private:
  struct Word {
    std::int32_t value = 0;
    std::string label;  // not empty: a pointer to this data label
  };
  GeneratorScript& add(std::initializer_list<std::int32_t> values);
  GeneratorScript& addTable(const TableRef& table);

  std::vector<Word> words_;
};

// Wake-up conditions of opcode 17: near a spawned enemy (tag 0), near a
// point in x and z (tag 1), inside a box in x and z (tag 2), at once (tag 3).
std::vector<std::int32_t> wakeNearSpawned(std::int32_t distance);
std::vector<std::int32_t> wakeNearPoint(std::int32_t x, std::int32_t z, std::int32_t radius);
std::vector<std::int32_t> wakeInBox(std::int32_t x0, std::int32_t z0, std::int32_t x1, std::int32_t z1);
std::vector<std::int32_t> wakeAtOnce();

// A point table: x, y, z of each point as integer words.
std::vector<std::int32_t> pointTableWords(const std::vector<Point3>& points);
// The same as a labelled data item of the SCT text form.
std::string pointTableText(const std::string& label, const std::vector<Point3>& points);

}  // namespace kit
