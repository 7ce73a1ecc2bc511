/*
 * Maps animation slots to movement kinds, and kinds to names. kKindNames is indexed by kind.
 * makeMovementKinds turns a table of kinds, each with its slots, into an array indexed by slot;
 * this is done once, on the first call to movementSlotKind. attackSlotKind maps attack entry
 * indices to kinds with a switch. Any slot or index with no kind gives 0.
 */
#include "engine/gamedata/anim_kinds.h"

#include <array>
#include <initializer_list>

namespace halvex {
namespace {

// Indexed by kind, so the 65 names cover kinds 0 to 64; kind 0 is "-".
constexpr std::array<const char*, 65> kKindNames = {
    "-", "stehen", "gehen", "losgehen", "laufen", "loslaufen", "drehen links 90", "drehen rechts 90",
    "drehen links 180", "drehen rechts 180", "warten", "kampfstand", "rutschen", "schritt",
    "ausweichen zurück", "ausweichen rechts", "ausweichen links", "parieren", "treffer", "treffer hinten",
    "treffer links", "treffer rechts", "treffer oben", "niedergeschlagen", "benommen", "stromschlag",
    "bewusstlos", "aufstehen", "tod", "waffe ziehen", "waffe wegstecken", "trinken", "essen", "werfen",
    "schild nehmen", "schild ablegen", "schild hoch", "schild halten", "schild runter", "bogen nehmen",
    "bogen ablegen", "bogen zielen", "bogen schießen", "fernzauber", "flächenzauber", "magie zielen",
    "beschwören", "erscheinen", "reden", "ja", "nein", "geste", "springen", "fallen", "landen", "ducken",
    "schneller hieb", "hieb mit drehung", "ausfall", "hieb von oben", "rückhand", "schwung links",
    "schwung rechts", "hieb nach oben", "spezialangriff"};

// One row of the table: a kind and every movement slot that has it.
struct KindSlots {
  std::uint8_t kind;
  std::initializer_list<std::uint8_t> slots;
};

// A slot listed in two rows would take the later row's kind. Each slot must be below
// kMovementSlotCount, since kinds[slot] is written without a check.
std::array<std::uint8_t, kMovementSlotCount> makeMovementKinds() {
  const KindSlots table[] = {
      {1, {0}}, {2, {2}}, {3, {3}}, {4, {8}}, {5, {9}},
      {6, {53}}, {7, {54}}, {8, {55}}, {9, {56}},
      {10, {57, 58, 59}}, {11, {84}}, {12, {12}}, {13, {25, 26, 29, 30, 37}},
      {14, {13}}, {15, {14}}, {16, {15}}, {17, {16, 17, 18}}, {18, {21, 22, 64}},
      {19, {65}}, {20, {66}}, {21, {67}}, {22, {20}}, {23, {23}}, {24, {19}}, {25, {83}},
      {26, {72, 73}}, {27, {24, 74}}, {28, {38, 85}}, {29, {39, 86}}, {30, {40, 87}}, {31, {41}},
      {32, {120, 121, 122}}, {33, {127}}, {34, {42}}, {35, {43}},
      {36, {106}}, {37, {107}}, {38, {108}}, {39, {45}}, {40, {46}}, {41, {48}}, {42, {47}},
      {43, {96}}, {44, {131}}, {45, {77}}, {46, {111, 141, 142}}, {47, {140}},
      {48, {82, 101, 102, 103, 104, 159, 160, 161, 162, 163}}, {49, {99}}, {50, {100}},
      {kKindGesture, {68, 97, 98, 105, 114, 115, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 164}},
      {52, {34}}, {53, {35}}, {54, {36}}, {55, {33}},
  };
  // Zero-initialised, so every slot missing from the table keeps kind 0, for example slots 1 and
  // 4.
  std::array<std::uint8_t, kMovementSlotCount> kinds{};
  for (const KindSlots& row : table) {
    for (const std::uint8_t slot : row.slots) kinds[slot] = row.kind;
  }
  return kinds;
}

}  // namespace

std::string movementKindName(std::int64_t kind) {
  // The sign check comes first, so the unsigned compare only has to reject values from 65 up; -1
  // and 65 both give "?".
  if (kind < 0 || static_cast<std::uint64_t>(kind) >= kKindNames.size()) return "?";
  return kKindNames[static_cast<std::size_t>(kind)];
}

std::uint8_t movementSlotKind(std::int64_t slot) {
  // A function-local static, so the array is built on the first call and reused afterwards.
  static const std::array<std::uint8_t, kMovementSlotCount> kinds = makeMovementKinds();
  // Slot 165, or any negative slot, gives 0 and never reaches the array.
  if (slot < 0 || slot >= static_cast<std::int64_t>(kMovementSlotCount)) return 0;
  return kinds[static_cast<std::size_t>(slot)];
}

// Traced: index 8 gives 57, index 11 gives 0, index 25 gives 64.
std::uint8_t attackSlotKind(std::int64_t index) {
  switch (index) {
    case 0:
    case 1: return 56;
    case 6:
    case 7:
    case 8:
    case 9: return 57;
    case 10: return 58;
    case 12: return 59;
    case 14: return 60;
    case 16: return 61;
    case 17: return 62;
    case 18: return 63;
    default: return index >= 20 && index <= 27 ? 64 : 0;
  }
}

}  // namespace halvex
