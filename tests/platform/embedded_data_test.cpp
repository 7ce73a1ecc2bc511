// Embedded data bundles: entries found by type and name, and the damaged
// bundles the reader refuses.

#include "platform/embedded_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/kit/data_bundle_writer.h"

namespace krv::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the text's characters one byte each, with no terminator, so they compare directly with an
// entry's contents.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Turns find's answer into an owned byte vector, or nullopt when find answers nothing, so
// EXPECT_EQ can compare and print a hit, a miss and an empty entry alike.
std::optional<Bytes> found(EmbeddedData& data, std::uint32_t type, const std::string& name) {
  const auto bytes = data.find(type, name);
  if (!bytes) return std::nullopt;
  return Bytes(bytes->begin(), bytes->end());
}

TEST(EmbeddedData, EntriesByTypeAndNameInAnyCase) {
  // The name ROUTE_01_TESSIVAL appears twice, once with no type given and once with type 3; the
  // cases below find the first under kEmbeddedRawData and the second only under 3, so the type is
  // part of what an entry is looked up by.
  const Bytes bundle = kit::writeDataBundle({
      {"ROUTE_01_TESSIVAL", bytesOf("new\r\n")},
      {"#2000", bytesOf("Programm")},
      {"LEER", {}},
      {"ROUTE_01_TESSIVAL", bytesOf("anderer Typ"), 3},
      {"ZWEITER", bytesOf("z")},
  });
  EmbeddedData data(bundle);
  struct Case {
    std::uint32_t type;
    std::string name;
    std::optional<Bytes> bytes;
  };
  // A lookup ignores letter case but needs the whole name: a prefix, a trailing blank, a shorter
  // number and an empty name all find nothing, and so does a name asked for under a type it was
  // not written with.
  const std::vector<Case> cases = {
      {kEmbeddedRawData, "route_01_tessival", bytesOf("new\r\n")},
      {kEmbeddedRawData, "Route_01_Tessival", bytesOf("new\r\n")},
      {3, "route_01_tessival", bytesOf("anderer Typ")},
      {kEmbeddedRawData, "#2000", bytesOf("Programm")},
      {kEmbeddedRawData, "leer", Bytes{}},  // an empty entry is there, with no bytes
      {kEmbeddedRawData, "zweiter", bytesOf("z")},
      {kEmbeddedRawData, "route_01", std::nullopt},
      {kEmbeddedRawData, "route_01_tessival ", std::nullopt},
      {kEmbeddedRawData, "#200", std::nullopt},
      {kEmbeddedRawData, "", std::nullopt},
      {4, "leer", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(found(data, c.type, c.name), c.bytes) << c.type << " " << c.name;

  // Asked by number, 2000 finds the entry named "#2000"; 200 finds nothing, as "#200" does by
  // name.
  const auto program = data.find(kEmbeddedRawData, 2000u);
  ASSERT_TRUE(program);
  EXPECT_EQ(Bytes(program->begin(), program->end()), bytesOf("Programm"));
  EXPECT_FALSE(data.find(kEmbeddedRawData, 200u));
}

// A damaged index refuses every entry; a wrong digest only its own.
TEST(EmbeddedData, DamagedBundlesAnswerNothing) {
  const std::vector<kit::DataBundleEntry> entries = {{"ERSTER", bytesOf("eins")}, {"ZWEITER", bytesOf("zwei")}};
  struct Case {
    kit::BundleDamage damage;
    bool secondFound;
  };
  // Every damage but WrongDigest makes both entries unreachable, including the second one; a wrong
  // digest hides only the first entry and leaves the second readable.
  const std::vector<Case> cases = {
      {kit::BundleDamage::EntryPastEnd, false}, {kit::BundleDamage::Overlap, false},
      {kit::BundleDamage::CountTooHigh, false}, {kit::BundleDamage::UnendedName, false},
      {kit::BundleDamage::WrongDigest, true},
  };
  for (const Case& c : cases) {
    const Bytes bundle = kit::writeDataBundle(entries, c.damage);
    EmbeddedData data(bundle);
    EXPECT_EQ(found(data, kEmbeddedRawData, "erster"), std::nullopt) << static_cast<int>(c.damage);
    EXPECT_EQ(found(data, kEmbeddedRawData, "zweiter").has_value(), c.secondFound) << static_cast<int>(c.damage);
    // Asked again, the answer stays.
    EXPECT_EQ(found(data, kEmbeddedRawData, "erster"), std::nullopt) << static_cast<int>(c.damage);
  }

  // The intact bundle, then cut short, of another kind or version, or too
  // short for its header.
  const Bytes intact = kit::writeDataBundle(entries);
  EmbeddedData whole(intact);
  // The intact bundle still finds its entry, so each miss below comes from the one change made to
  // it.
  EXPECT_EQ(found(whole, kEmbeddedRawData, "zweiter"), bytesOf("zwei"));
  Bytes cut(intact.begin(), intact.end() - 1);
  Bytes otherKind = intact;
  otherKind[0] = 'X';
  Bytes otherVersion = intact;
  otherVersion[4] = 2;
  // The 11-byte prefix is too short for the header and the empty vector has no bytes at all; each
  // must be refused without finding anything.
  for (const Bytes& bundle : {cut, otherKind, otherVersion, Bytes(intact.begin(), intact.begin() + 11), Bytes{}}) {
    EmbeddedData data(bundle);
    EXPECT_EQ(found(data, kEmbeddedRawData, "erster"), std::nullopt) << bundle.size();
  }
}

TEST(EmbeddedData, AProgramWithoutABundleFindsNothing) {
  // The test binary carries no bundle, so the program's own data finds nothing even for a name the
  // bundles above held.
  EXPECT_FALSE(programData().find(kEmbeddedRawData, "route_01_tessival"));
}

}  // namespace
}  // namespace krv::platform
