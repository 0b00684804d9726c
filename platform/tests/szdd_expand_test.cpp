// SZDD expansion: a file made by the Debian mscompress tool, plain files
// passed through, and hostile inputs (cut matches, a lying size field,
// output past the limit) that end cleanly.
#include "platform/files/szdd_expand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// "hello hello hello hello world\n" as mscompress writes it (a literal run,
// one back-reference of 18 bytes, more literals).
const std::string kCompressed = FromHex("535a444488f0273341001e000000bf68656c6c6f20f0fd6f7f20776f726c640a");
const std::string kExpanded = "hello hello hello hello world\n";

TEST(SzddExpand, ExpandsCompressedAndPassesOtherFiles) {
  std::string out;
  EXPECT_TRUE(platform::IsSzddCompressed(kCompressed));
  ASSERT_TRUE(platform::ExpandSzdd(kCompressed, out, 1 << 20));
  EXPECT_EQ(out, kExpanded);
  ASSERT_TRUE(platform::ExpandSzdd(kExpanded, out, 1 << 20));
  EXPECT_EQ(out, kExpanded);
  // A header alone expands to nothing; mode other than 'A' is not the format.
  ASSERT_TRUE(platform::ExpandSzdd(kCompressed.substr(0, 14), out, 1 << 20));
  EXPECT_EQ(out, "");
  std::string modeB = kCompressed;
  modeB[8] = 'B';
  EXPECT_FALSE(platform::IsSzddCompressed(modeB));
}

TEST(SzddExpand, HostileInputsEndCleanly) {
  std::string out;
  // Cut in the middle of a back-reference: what came before stays.
  ASSERT_TRUE(platform::ExpandSzdd(kCompressed.substr(0, 21), out, 1 << 20));
  EXPECT_EQ(out, "hello ");
  // A size field of 4 GiB is never used for an allocation.
  std::string lying = kCompressed;
  lying[10] = lying[11] = lying[12] = lying[13] = '\xFF';
  ASSERT_TRUE(platform::ExpandSzdd(lying, out, 1 << 20));
  EXPECT_EQ(out, kExpanded);
  // Back-references only (each 18 blanks) stop at the limit with nothing kept.
  std::string flood = kCompressed.substr(0, 14);
  for (int i = 0; i < 1000; ++i) flood += std::string("\x00\xF0\xFF\xF0\xFF\xF0\xFF\xF0\xFF\xF0\xFF\xF0\xFF\xF0\xFF\xF0\xFF", 17);
  EXPECT_FALSE(platform::ExpandSzdd(flood, out, 4096));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(platform::ExpandSzdd(std::string(5000, 'x'), out, 4096));
}

}  // namespace
