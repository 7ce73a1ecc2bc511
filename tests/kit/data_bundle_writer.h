#pragma once
// Embedded data bundles as the build packs them (the layout in
// platform/embedded_data.h), whole or damaged in one of the ways the
// reader must refuse.

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

struct DataBundleEntry {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::uint32_t type = 10;        // raw data
  std::uint32_t language = 1033;  // English, United States
};

enum class BundleDamage {
  None,
  EntryPastEnd,  // the last entry's bytes run one past the bundle's end
  Overlap,       // the second entry starts on the first one's last byte
  WrongDigest,   // the first entry's digest has one bit turned over
  CountTooHigh,  // the header counts one record more than the index holds
  UnendedName,   // the first entry's name fills its field without an end
};

// The entries in order, their bytes after the index in the same order.
// Overlap needs two entries, the first not empty; the others one.
std::vector<std::uint8_t> writeDataBundle(const std::vector<DataBundleEntry>& entries,
                                          BundleDamage damage = BundleDamage::None);

}  // namespace kit
