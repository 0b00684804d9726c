// The automatic names of a drawing: the letter and number sequences, names
// given back, the stored form and the reader's guards against damaged files.
#include "apps/geometry/view/geometry_name_generator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/memory_file_system.h"

namespace {

using geomapp::AlphabetNameGenerator;
using geomapp::GeometryNameGenerator;

// Drawing names moves the counter of the kind on, so each call changes what the generator gives
// next.
std::string Names(GeometryNameGenerator& g, int32_t kind, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string(i != 0 ? " " : "") + g.NextName(kind).Text();
  return out;
}

// Write runs twice on the same writer, before and after Open. It must therefore leave the
// generator as it was, or the second pass would store other counters than the first.
std::string Written(NameGenerator& g) {
  qvtesting::MemoryWriteFile writer;
  g.Write(writer);
  writer.Open();
  g.Write(writer);
  return writer.Bytes();
}

// The most significant byte comes first: 3 becomes 00 00 00 03.
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// The name is k written in base length, with the leading digit lowered by one when there is more
// than one digit. 52 is 2 × 26 + 0, giving B and A; 675 is 25 × 26 + 25, giving Y and Z; 676 is
// 26², has three digits and gives AAA. The base 6 rows grow at 6 and 36 in the same way.
TEST(AutomaticNames, LettersLengthenPastTheAlphabet) {
  const struct {
    uint8_t first;
    int32_t length;
    int32_t k;
    const char* name;
  } cases[] = {
      {'A', 26, 0, "A"},   {'A', 26, 25, "Z"},  {'A', 26, 26, "AA"}, {'A', 26, 51, "AZ"},  {'A', 26, 52, "BA"},
      {'A', 26, 675, "YZ"}, {'A', 26, 676, "AAA"}, {'A', 26, 677, "AAB"}, {'r', 6, 0, "r"}, {'r', 6, 5, "w"},
      {'r', 6, 6, "rr"},   {'r', 6, 35, "vw"},  {'r', 6, 36, "rrr"},
  };
  for (const auto& c : cases) EXPECT_STREQ(AlphabetNameGenerator(c.first, c.length).NameAt(c.k).Text(), c.name) << c.k;
}

// Kind 42 has no sequence of its own and takes the v names. NextName without a kind draws on that
// same counter, hence v1 after v0.
TEST(AutomaticNames, EachKindHasItsSequence) {
  GeometryNameGenerator g;
  EXPECT_EQ(Names(g, 2, 3), "A B C");
  EXPECT_EQ(Names(g, 1, 8), "r s t u v w rr rs");
  EXPECT_EQ(Names(g, 8, 2), "1 2");
  EXPECT_EQ(Names(g, 3, 2), "L0 L1");
  EXPECT_EQ(Names(g, 42, 1), "v0");
  EXPECT_STREQ(g.NextName().Text(), "v1");
}

TEST(AutomaticNames, OnlyTheMostRecentNameComesBack) {
  GeometryNameGenerator g;
  Names(g, 2, 3);
  // C is the latest name here, so giving back B changes nothing and D follows.
  g.ReleaseName(QVString("B"));
  EXPECT_EQ(Names(g, 2, 1), "D");
  // Names given back in reverse order step the counter back one at a time: after D the latest is
  // C, and after C the next name is C again.
  g.ReleaseName(QVString("D"));
  g.ReleaseName(QVString("C"));
  EXPECT_EQ(Names(g, 2, 2), "C D");
  // The measurement counter never goes below 1.
  g.ReleaseName(QVString("0"));
  EXPECT_EQ(Names(g, 8, 1), "1");
  g.ReleaseName(QVString("1"));
  EXPECT_EQ(Names(g, 8, 1), "1");
  // x and y names are never given back, nor reset.
  EXPECT_EQ(Names(g, 6, 1), "x0");
  g.ReleaseName(QVString("x0"));
  EXPECT_EQ(Names(g, 6, 1), "x1");
  // Reset restarts the letters and the measurements but lets the x counter go on to x2. Each call
  // below uses a different kind, so the order in which the operands are evaluated does not matter.
  g.Reset();
  EXPECT_EQ(Names(g, 7, 1) + " " + Names(g, 6, 1) + " " + Names(g, 2, 1) + " " + Names(g, 8, 1), "y0 x2 A 1");
}

TEST(AutomaticNames, StoredFormRoundTrips) {
  GeometryNameGenerator g;
  // After 30 names the next k is 30 = 1 × 26 + 4, which is AE, the name expected after reading
  // back.
  Names(g, 2, 30);
  Names(g, 8, 4);
  Names(g, 4, 2);
  const std::string bytes = Written(g);
  // The tag, then kind 0 as a simple generator: its prefix and counter.
  EXPECT_EQ(bytes.substr(0, 17), U32(3) + U32(1) + U32(1) + "v" + U32(0));
  qvtesting::MemoryReadFile reader(bytes);
  reader.SetDocumentVersion(12);
  GeometryNameGenerator back;
  back.Read(reader);
  EXPECT_EQ(reader.GetError(), 0);
  EXPECT_EQ(Written(back), bytes);
  EXPECT_EQ(Names(back, 2, 1) + " " + Names(back, 8, 1) + " " + Names(back, 4, 1), "AE 5 C2");

  // Documents up to version 2 stored eight generators: measurements restart.
  std::string old = bytes;
  // The last 8 bytes belong to the ninth generator, the measurements. A version 2 reader stops
  // after eight, so that generator keeps its fresh start at 1 while the letters go on at AE.
  old.erase(old.size() - 8);
  qvtesting::MemoryReadFile oldReader(old);
  oldReader.SetDocumentVersion(2);
  GeometryNameGenerator fromOld;
  fromOld.Read(oldReader);
  EXPECT_EQ(oldReader.GetError(), 0);
  EXPECT_EQ(Names(fromOld, 2, 1) + " " + Names(fromOld, 8, 1), "AE 1");
}

TEST(AutomaticNames, DamagedGeneratorsKeepTheStandardOnes) {
  // Kind 0 as given, then kind 1 replaced by the case.
  const std::string head = U32(3) + U32(1) + U32(1) + "v" + U32(5);
  // The bounds cover the whole alphabet and not just its first letter: six letters from z would
  // end at 0x7F, one past '~'. 0x80000000 and 0xFFFFFFFF are negative once read as signed
  // counters.
  const struct {
    const char* what;
    std::string kind1;
  } cases[] = {
      {"a nested document generator", U32(3)},
      {"an unknown tag", U32(9)},
      {"an alphabet of one letter", U32(2) + U32(0) + "A" + U32(1)},
      {"an alphabet of no letters", U32(2) + U32(0) + "A" + U32(0)},
      {"a first letter below '!'", U32(2) + U32(0) + " " + U32(6)},
      {"a first letter above '~'", U32(2) + U32(0) + "\x7F" + U32(6)},
      {"letters past '~'", U32(2) + U32(0) + "z" + U32(6)},
      {"a negative counter", U32(2) + U32(0xFFFFFFFF) + "r" + U32(6)},
      {"a negative simple counter", U32(1) + U32(1) + "q" + U32(0x80000000)},
  };
  for (const auto& c : cases) {
    // The 64 zero bytes give the reader something to read after the damaged part, so that the
    // error comes from the values and not from the end of the data.
    qvtesting::MemoryReadFile reader(head + c.kind1 + std::string(64, '\0'));
    reader.SetDocumentVersion(12);
    GeometryNameGenerator g;
    g.Read(reader);
    EXPECT_EQ(reader.GetError(), 1509) << c.what;
    // What was read before the damage stays, so kind 0 goes on at v5. The damaged kind and those
    // after it keep their standard start.
    EXPECT_EQ(Names(g, 0, 1) + " " + Names(g, 1, 1) + " " + Names(g, 2, 1), "v5 r A") << c.what;
  }
}

TEST(AutomaticNames, ReadNameGeneratorByTag) {
  // Stored are the tag, the counter 3, the first letter and the alphabet's length 3. In base 3 the
  // counter 3 has two digits, 1 and 0, and gives aa.
  qvtesting::MemoryReadFile alphabet(U32(2) + U32(3) + "a" + U32(3));
  std::unique_ptr<NameGenerator> made(geomapp::ReadNameGenerator(alphabet));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->NextName().Text(), "aa");
  qvtesting::MemoryReadFile unknown(U32(7));
  EXPECT_EQ(geomapp::ReadNameGenerator(unknown), nullptr);
}

}  // namespace
