/*
 * Builds a PE image that carries end-credits tables. First every picture name and text line across
 * all table sets goes into one ".rdata" string pool. Then ".data" gets four filler words, followed
 * by each set's tables, whose string fields hold the pool's virtual addresses. The pool must be
 * complete before writeTables runs, because it looks names up with at(), which throws for a string
 * that was never added.
 */
#include "tests/kit/credits_exe.h"

#include <map>
#include <stdexcept>

#include "tests/kit/byte_writer.h"

namespace kit {
namespace {

constexpr std::uint32_t kTextVa = 0x1000;
constexpr std::uint32_t kStringsVa = 0x2000;
constexpr std::size_t kProgramAt = 312;

std::uint32_t sectionSpan(std::size_t size) {
  // Rounds past the next multiple of the alignment, always adding at least one step: for an
  // alignment A, size 0 gives A and size A gives 2A. ".data" therefore never starts on ".rdata"'s
  // address.
  return static_cast<std::uint32_t>((size + kPeSectionAlignment) / kPeSectionAlignment * kPeSectionAlignment);
}

// Every name and text once, zero-terminated, with its VA.
struct Strings {
  std::vector<std::uint8_t> bytes;
  std::map<std::string, std::uint32_t> va;

  void add(const std::string& text) {
    // A duplicate keeps its first address, so a name shared by several pictures or table sets is
    // stored once.
    if (va.count(text) != 0) return;
    va[text] = kCreditsExeImageBase + kStringsVa + static_cast<std::uint32_t>(bytes.size());
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
  }
};

void writeTables(ByteWriter& out, const ExeCreditsTables& tables, const Strings& strings) {
  if (tables.pictures.size() > 10) throw std::invalid_argument("credits exe: at most 10 pictures");
  const std::size_t start = out.size();
  for (const std::uint32_t word : {1, 1, 2, 2, 2, 0}) out.u32(word);
  for (const ExePicture& picture : tables.pictures) {
    out.u32(strings.va.at(picture.name)).i32(picture.x).i32(picture.y).u32(0).u32(0).u32(0).u32(0);
  }
  while (out.size() < start + kProgramAt) out.u32(0);
  for (const ExeStep& step : tables.program) {
    if (step.op == 6) {
      out.u32(strings.va.at(step.text));
    } else {
      // A raw-word step writes its operand in place of the op. It never gets a second operand
      // word, since -1 lies outside 2 to 4.
      out.i32(step.op == kExeRawWord ? step.operand : step.op);
      if (step.op >= 2 && step.op <= 4) out.i32(step.operand);
    }
  }
}

}  // namespace

PeImage creditsPeImage(const std::vector<ExeCreditsTables>& tables) {
  Strings strings;
  for (const ExeCreditsTables& t : tables) {
    for (const ExePicture& picture : t.pictures) strings.add(picture.name);
    for (const ExeStep& step : t.program) {
      if (step.op == 6) strings.add(step.text);
    }
  }
  ByteWriter data;
  for (std::uint32_t i = 0; i < kCreditsExeTablesStart / 4; ++i) data.u32(0xC0DE0000u + i);
  for (const ExeCreditsTables& t : tables) writeTables(data, t, strings);

  PeImage image;
  image.imageBase = kCreditsExeImageBase;
  image.sections.push_back({".text", kTextVa, std::vector<std::uint8_t>(64, 0xCC), {}, {}});
  image.sections.push_back({".rdata", kStringsVa, strings.bytes, {}, {}});
  image.sections.push_back({".data", kStringsVa + sectionSpan(strings.bytes.size()), data.take(), {}, {}});
  return image;
}

std::vector<std::uint8_t> creditsExe(const std::vector<ExeCreditsTables>& tables) {
  return writePe(creditsPeImage(tables));
}

}  // namespace kit
