#pragma once
// What every reader of a saved part promises: reading it only to check
// changes nothing, a part that passes the check is applied without error,
// and what the state then writes reads back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/reader_guard.h"

namespace halvex {

// save(bytes) appends the state's part; load(data, size, apply) reads one.
// True when the part was applied; an error of the prefixes leaves false.
template <typename Save, typename Load>
bool checkThenApply(std::string_view what, std::initializer_list<std::string_view> prefixes,
                    const std::uint8_t* data, std::size_t size, Save save, Load load) {
  const auto saved = [&] {
    std::vector<std::uint8_t> bytes;
    save(bytes);
    return bytes;
  };
  const std::string name(what);
  const std::vector<std::uint8_t> before = saved();
  const bool readable = readerAccepts(prefixes, [&] { load(data, size, false); });
  expectResult(saved() == before, name + ": die Prüfung hat den Zustand geändert");
  if (!readable) return false;
  expectResult(readerAccepts(prefixes, [&] { load(data, size, true); }), name + ": geprüft, aber nicht übernommen");
  const std::vector<std::uint8_t> after = saved();
  expectResult(readerAccepts(prefixes, [&] { load(after.data(), after.size(), true); }) && saved() == after,
               name + ": das Geschriebene liest sich anders");
  return true;
}

}  // namespace halvex
