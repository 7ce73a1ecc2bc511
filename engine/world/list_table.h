#pragma once
// Many short lists in one block: list i holds items[starts[i]] up to
// items[starts[i + 1]]. Built once from entries collected in any order of
// lists; each list keeps its entries in the order they were collected.

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace halvex::game {

template <typename T>
struct ListTable {
  std::vector<T> items;
  std::vector<std::uint32_t> starts{0};

  std::size_t size() const { return starts.size() - 1; }
  std::span<const T> operator[](std::size_t list) const {
    return {items.data() + starts[list], items.data() + starts[list + 1]};
  }

  // lists empty lists, then every entry (list, item) appended to its list in
  // the order given; every list number must be below lists.
  static ListTable gather(std::size_t lists, const std::vector<std::pair<std::uint32_t, T>>& entries) {
    ListTable table;
    table.starts.assign(lists + 1, 0);
    for (const auto& entry : entries) ++table.starts[entry.first + 1];
    for (std::size_t i = 0; i < lists; ++i) table.starts[i + 1] += table.starts[i];
    std::vector<std::uint32_t> next(table.starts.begin(), table.starts.end() - 1);
    table.items.resize(entries.size());
    for (const auto& entry : entries) table.items[next[entry.first]++] = entry.second;
    return table;
  }
};

}  // namespace halvex::game
