/*
 * Writes a KDAT bundle in three parts: a 12-byte header (magic, the word 1, record count), then a
 * 112-byte index record per entry (type, language, offset, size, SHA-256 digest, 64-byte name),
 * then all entry bytes in order. Offsets are computed first so that each record can hold its
 * entry's final position. The chosen damage alters one field of the result.
 */
#include "tests/kit/data_bundle_writer.h"

#include <stdexcept>

#include "platform/sha256.h"
#include "tests/kit/byte_writer.h"

namespace kit {

std::vector<std::uint8_t> writeDataBundle(const std::vector<DataBundleEntry>& entries, BundleDamage damage) {
  const bool needsTwo = damage == BundleDamage::Overlap;
  // None accepts no entries and Overlap needs two, the first non-empty so that moving back one
  // byte still lands inside it. Every other damage needs one entry.
  if (entries.size() < (needsTwo ? 2u : damage == BundleDamage::None ? 0u : 1u) ||
      (needsTwo && entries[0].bytes.empty())) {
    throw std::invalid_argument("writeDataBundle: zu wenige Einträge für diesen Schaden");
  }
  // Header 12 bytes, a record of 112 per entry, then the bytes.
  std::vector<std::uint32_t> offsets;
  std::uint32_t next = 12 + 112 * static_cast<std::uint32_t>(entries.size());
  for (const DataBundleEntry& entry : entries) {
    offsets.push_back(next);
    next += static_cast<std::uint32_t>(entry.bytes.size());
  }
  const std::uint32_t bundleSize = next;

  ByteWriter out;
  out.u8('K').u8('D').u8('A').u8('T').u32(1);
  out.u32(static_cast<std::uint32_t>(entries.size()) + (damage == BundleDamage::CountTooHigh ? 1 : 0));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DataBundleEntry& entry = entries[i];
    std::uint32_t offset = offsets[i];
    std::uint32_t size = static_cast<std::uint32_t>(entry.bytes.size());
    // The second offset moves back one byte while its size stays, so its range starts on the first
    // entry's last byte.
    if (damage == BundleDamage::Overlap && i == 1) offset = offsets[1] - 1;
    // Picks the size so that offset + size equals bundleSize + 1. For example, offset 140 in a
    // 150-byte bundle gets size 11.
    if (damage == BundleDamage::EntryPastEnd && i + 1 == entries.size()) size = bundleSize + 1 - offset;
    out.u32(entry.type).u32(entry.language).u32(offset).u32(size);

    std::vector<std::uint8_t> digest;
    for (std::uint8_t byte : krv::platform::sha256(entry.bytes)) digest.push_back(byte);
    if (damage == BundleDamage::WrongDigest && i == 0) digest[31] ^= 0x01;
    out.bytes(digest);

    std::string name = entry.name;
    if (damage == BundleDamage::UnendedName && i == 0) name.resize(64, 'X');
    // Only UnendedName may fill all 64 bytes with no terminator. Other names need room for at
    // least one zero byte.
    if (name.size() > 64 || (name.size() == 64 && damage != BundleDamage::UnendedName)) {
      throw std::invalid_argument("writeDataBundle: Name länger als 63 Zeichen");
    }
    for (std::size_t k = 0; k < 64; ++k) out.u8(k < name.size() ? static_cast<std::uint8_t>(name[k]) : 0);
  }
  for (const DataBundleEntry& entry : entries) out.bytes(entry.bytes);
  return out.take();
}

}  // namespace kit
