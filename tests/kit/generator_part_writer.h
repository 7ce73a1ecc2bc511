#pragma once
// The enemy generators' part of a saved game, written from its word table:
// nextNumber, the generator count, then each generator's fields in the
// order below as little-endian 32-bit words; a list is its count followed
// by its items (a point is three float words, a condition its word count
// and words); the start tick is two words, low then high.
//
// generatorPartWords gives the words, so that a test can change a count or
// cut the part before wordBytes (byte_writer.h) makes bytes of it.

#include <cstdint>
#include <vector>

#include "tests/kit/byte_writer.h"
#include "tests/kit/point3.h"

namespace kit {

struct KitGenerator {
  std::int32_t kind = 0;
  std::int32_t number = 1;
  std::int32_t state = 0;
  std::int64_t startTick = 0;
  std::int32_t placement = -1;
  std::vector<std::int32_t> doors;
  std::vector<Point3> points;
  std::int32_t radiusMin = 0;
  std::int32_t radiusMax = 0;
  std::int32_t choice = 0;
  std::int32_t waves = 1;
  std::vector<std::int32_t> types;
  std::int32_t batch = 0;
  std::int32_t typeChoice = 0;
  std::int32_t behaviour = 0;
  std::vector<Point3> path;
  std::int32_t pathChoice = 0;
  std::int32_t delayMode = 0;
  std::int32_t delayMin = 0;
  std::int32_t delayMax = 0;
  std::int32_t trigger = 0;
  std::int32_t foeLimit = 0;
  std::int32_t triggerWord = 0;
  std::int32_t chance = 100;
  std::int32_t countMode = -1;
  std::int32_t countMin = 0;
  std::int32_t countMax = 0;
  std::vector<std::vector<std::int32_t>> conditions;
  std::int32_t wavesDone = 0;
  std::int32_t remaining = 0;
  std::int32_t typeCursor = 0;
  std::int32_t delayLeft = 0;
  std::int32_t choiceCounter = 0;
  std::int32_t pathCounter = 0;
  std::uint32_t rng = 1;
  std::vector<std::int32_t> spawned;
};

std::vector<std::uint32_t> generatorPartWords(std::int32_t nextNumber, const std::vector<KitGenerator>& generators);
Bytes generatorPart(std::int32_t nextNumber, const std::vector<KitGenerator>& generators);

}  // namespace kit
