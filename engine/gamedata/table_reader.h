#pragma once
// Reading the tables a data script left in its image. Record addresses are
// a table's start plus a record offset; they are computed in 64 bits, and
// one that leaves the 32-bit range is no data address. The names read from
// one image share a budget of 16 MiB, so a small file whose records all
// point at one long text cannot make a loader allocate gigabytes; a table
// whose name would exceed it ends there, like at any other stop test.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/script/script_data_image.h"
#include "engine/script/table_budget.h"

namespace halvex {

class TableReader {
 public:
  explicit TableReader(ScriptDataImage& image) : image_(image) {}

  // The engine global of that name, 0 for a name no global has.
  std::int32_t global(std::string_view name) const { return image_.global(name); }

  bool isData(std::int64_t address) const;

  // Word i after the address; 0 outside the data memory.
  std::int32_t word(std::int64_t address, std::int64_t i = 0);

  // The zero-terminated string at a data address, empty for any other
  // value; nothing when its bytes exceed the budget.
  std::optional<std::string> string(std::int64_t address);

  ScriptDataImage& image() { return image_; }

 private:
  ScriptDataImage& image_;
  TableBudget budget_;
};

}  // namespace halvex
