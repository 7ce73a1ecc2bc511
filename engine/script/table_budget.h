#pragma once
// A limit on what a reader builds from the lists of a data script. A file
// may name the same list again and again, and every reference is read
// anew, so a file of a few kilobytes could ask for millions of rows and
// gigabytes of names. The limits lie far above any real table.

#include <cstddef>
#include <cstdint>

namespace halvex {

inline constexpr std::uint32_t kTableRowLimit = 65536;
inline constexpr std::uint64_t kTableNameByteLimit = 16u << 20;  // 16 MiB

class TableBudget {
 public:
  // Takes one row; false when the rows are spent.
  bool takeRow() {
    if (rows_ == 0) return refuse();
    --rows_;
    return true;
  }
  // Takes the bytes of a name read; false when they exceed what is left.
  bool takeName(std::size_t length) {
    if (length > nameBytes_) return refuse();
    nameBytes_ -= length;
    return true;
  }
  // Whether a take was refused.
  bool spent() const { return spent_; }

 private:
  bool refuse() {
    spent_ = true;
    return false;
  }

  bool spent_ = false;
  std::uint32_t rows_ = kTableRowLimit;
  std::uint64_t nameBytes_ = kTableNameByteLimit;
};

}  // namespace halvex
