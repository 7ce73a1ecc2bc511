/*
 * Lays an SctModule out as SCT bytes and answers its name lookups. writeSct first derives every
 * offset from the sizes of the parts. It then writes the eight header words, each replaced by its
 * override when one is set, followed by code, script table, data bytes and references. The
 * checksummed variant finally gets the body's byte sum put in front. The three label lookups share
 * one helper that throws std::out_of_range for an unknown name.
 */
#include "tests/kit/sct_module.h"

#include <stdexcept>
#include <string>

#include "tests/kit/byte_out.h"

namespace kit {

namespace {

// The eight header words take 8 × 4 = 32 bytes, so code always starts here, even when a codeOffset
// override writes another value.
constexpr std::uint32_t kCodeOffset = 0x20;

std::uint32_t entry(const std::map<std::string, std::uint32_t, std::less<>>& names, std::string_view name,
                    const char* what) {
  const auto found = names.find(name);
  if (found == names.end()) throw std::out_of_range(std::string("kit: no SCT ") + what + " " + std::string(name));
  return found->second;
}

// Refuses sizes that a 32-bit header word cannot hold; only endOffset is checked, because every
// other offset is no larger than it.
std::uint32_t word32(std::size_t value, const char* what) {
  if (value > 0xFFFFFFFFu) throw std::invalid_argument(std::string("kit: SCT ") + what + " of 4 GiB or more");
  return static_cast<std::uint32_t>(value);
}

}  // namespace

std::uint32_t SctModule::codeLabel(std::string_view name) const { return entry(codeLabels, name, "label"); }
std::uint32_t SctModule::dataLabel(std::string_view name) const { return entry(dataLabels, name, "data label"); }
std::uint32_t SctModule::scriptNumber(std::string_view name) const { return entry(scriptNumbers, name, "script"); }

std::uint32_t sctByteSum(const std::vector<std::uint8_t>& bytes, std::size_t from) {
  std::uint32_t sum = 0;
  for (std::size_t i = from; i < bytes.size(); ++i) sum += bytes[i];
  return sum;
}

std::vector<std::uint8_t> writeSct(const SctModule& module) {
  // Example: 3 code words, 1 script, 8 data bytes and 2 references give a tableOffset of 0x20 + 12
  // = 44, a dataOffset of 48, a referenceOffset of 56 and an endOffset of 64. Data counts in
  // bytes, so a data size that is not a multiple of 4 shifts the reference table by that
  // remainder.
  const std::size_t tableOffset = kCodeOffset + 4 * module.code.size();
  const std::size_t dataOffset = tableOffset + 4 * module.scripts.size();
  const std::size_t referenceOffset = dataOffset + module.data.size();
  const std::size_t endOffset = referenceOffset + 4 * module.references.size();
  word32(endOffset, "body");

  const SctHeaderOverrides& h = module.header;
  std::vector<std::uint8_t> body;
  body.reserve(endOffset);
  appendU32Le(body, h.scriptCount.value_or(static_cast<std::uint32_t>(module.scripts.size())));
  appendU32Le(body, h.codeOffset.value_or(kCodeOffset));
  appendU32Le(body, h.scriptTableOffset.value_or(static_cast<std::uint32_t>(tableOffset)));
  appendU32Le(body, h.dataSize.value_or(static_cast<std::uint32_t>(module.data.size())));
  appendU32Le(body, h.dataOffset.value_or(static_cast<std::uint32_t>(dataOffset)));
  appendU32Le(body, h.referenceCount.value_or(static_cast<std::uint32_t>(module.references.size())));
  appendU32Le(body, h.referenceOffset.value_or(static_cast<std::uint32_t>(referenceOffset)));
  appendU32Le(body, h.endOffset.value_or(static_cast<std::uint32_t>(endOffset)));
  for (const std::uint32_t word : module.code) appendU32Le(body, word);
  for (const std::uint32_t start : module.scripts) appendU32Le(body, start);
  body.insert(body.end(), module.data.begin(), module.data.end());
  for (const std::uint32_t reference : module.references) appendU32Le(body, reference);

  if (!module.checksummed) return body;
  std::vector<std::uint8_t> file;
  file.reserve(4 + body.size());
  // The checksum covers the body only, not its own word; a set checksum is written in place of the
  // computed sum.
  appendU32Le(file, module.checksum.value_or(sctByteSum(body)));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace kit
