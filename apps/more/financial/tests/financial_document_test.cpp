// The Financial history: pushing, going back, the stored form and reading
// damaged items.
#include <gtest/gtest.h>

#include "apps/more/financial/tests/financial_test_support.h"

#include <string>
#include <vector>

#include "apps/more/financial/financial_document.h"
#include "numbers/obcd_text.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

using fintest::Num;


// The stored bytes of an item in the system folder as upper-case hex. A lookup that fails or gives
// no data returns "missing", which can't be mistaken for hex. Note the argument order: the lookup
// takes the folder first, while SaveToItem takes the name first.
std::string ItemHex(const char* name) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("system", name, &type, nullptr, &data, &size) != 0 || data == nullptr) return "missing";
  std::string hex;
  char byte[3];
  for (uint32_t i = 0; i < size; ++i) {
    std::snprintf(byte, sizeof byte, "%02X", data[i]);
    hex += byte;
  }
  return hex;
}

// Stores raw bytes as the item.
void PutItem(const char* name, const std::vector<uint8_t>& bytes) {
  // The bytes are passed twice, before Open and again after it, and both passes must be the same.
  // The probe item in the stored-bytes test is written in this way too.
  QVWriteMCSFile file(name, "system", kFinancialItemType);
  file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Open();
  if (file.IsWriterOpen()) {
    file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.CloseItem();
  }
}

// High byte first, so 15 gives 00 00 00 0F, whatever the byte order of the host.
std::vector<uint8_t> U32(uint32_t v) {
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
          static_cast<uint8_t>(v)};
}

// The lead bytes 12 and 8 match the sizes of the two text fields. "Financial" is filled up with
// zeros to 12 bytes, and "Calcula" with its ending zero makes exactly 8. With the two format bytes
// the signature is 26 bytes long.
std::vector<uint8_t> Signature() {
  std::vector<uint8_t> s = {12, 8, 1, 0};
  const char first[12] = "Financial";
  const char second[8] = "Calcula";
  s.insert(s.end(), first, first + 12);
  s.insert(s.end(), second, second + 8);
  // The format bytes of the signature as the stream writes it.
  s.push_back(1);
  s.push_back(0);
  return s;
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string hex;
  char byte[3];
  for (uint8_t b : bytes) {
    std::snprintf(byte, sizeof byte, "%02X", b);
    hex += byte;
  }
  return hex;
}

// An item holds whole 32-bit words: the bytes padded with zeros.
std::string Padded(std::string hex) {
  while (hex.size() % 8 != 0) hex += "00";
  return hex;
}

class FinancialDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { McsInitArena(); }
};

TEST_F(FinancialDocumentTest, ChoosingReplacesTheMenuNodeAndDropsLaterNodes) {
  FinancialDocument doc(nullptr);
  EXPECT_EQ(doc.Current()->page, kFinancialMenuPage);
  doc.PushPage(0);
  EXPECT_EQ(doc.NodeCount(), 1u);
  EXPECT_EQ(doc.First()->page, 0u);
  doc.PushPage(1);
  doc.PushPage(4);
  // The history is now pages 0, 1, 4, 5. Two steps back make page 1 current, and pushing page 2
  // from there drops 4 and 5, which leaves 0, 1, 2 with the third current and nothing to go
  // forward to.
  doc.PushPage(5);
  ASSERT_TRUE(doc.Back());
  ASSERT_TRUE(doc.Back());
  doc.PushPage(2);
  EXPECT_EQ(doc.NodeCount(), 3u);
  EXPECT_EQ(doc.CurrentPosition(), 3u);
  EXPECT_EQ(doc.Last()->page, 2u);
  EXPECT_FALSE(doc.Forward());
  doc.Reset();
  EXPECT_EQ(doc.NodeCount(), 1u);
  EXPECT_EQ(doc.Current()->page, kFinancialMenuPage);
}

TEST_F(FinancialDocumentTest, StoredBytesOfAMenuNodeAndOfThreeNodes) {
  {
    FinancialDocument doc(nullptr);
    ASSERT_EQ(doc.SaveToItem("finance", "system"), 0);
    // After the signature come the current index counted from 0, the node count, and for the one
    // node its page, 15 for the menu, and two empty tables. A table is written as its entry count
    // plus one, so an empty one is 1. That makes 26 + 20 = 46 bytes, padded to 48.
    EXPECT_EQ(ItemHex("finance"), Padded(Hex(Cat({Signature(), U32(0), U32(1), U32(15), U32(1), U32(1)}))));
  }
  FinancialDocument doc(nullptr);
  doc.PushPage(0);
  doc.PushPage(1);
  doc.PushPage(2);
  doc.Back();
  doc.Back();
  FinancialCalculation& c = *doc.First()->calculation;
  // The value table has to be set up from the page's fields before a value can be put in one.
  c.InitValueTable(FinancialFieldTable(0));
  const OBCD days = Num("365");
  c.SetValues(kFieldDays, &days, 1);
  ASSERT_EQ(doc.SaveToItem("finance", "system"), 0);
  // Page 0 has five fields, 0 to 4, so its count is written as 6; then come field 0 and its value
  // count of 1.
  std::vector<uint8_t> firstValues = Cat({U32(6), U32(0), U32(1)});
  // Stores the same number alone in an item to learn its byte form, so the expected text needs no
  // assumption about how the stream lays out a number.
  QVWriteMCSFile probe("probe", "system", kFinancialItemType);
  probe.WriteOBCD(days);
  probe.Open();
  ASSERT_TRUE(probe.IsWriterOpen());
  probe.WriteOBCD(days);
  probe.CloseItem();
  // The first 24 hex digits are the number's 12 bytes; what follows in the item is padding.
  const std::string daysHex = ItemHex("probe").substr(0, 24);
  std::string expected = Hex(Cat({Signature(), U32(0), U32(3), U32(0), firstValues}));
  expected += daysHex;
  for (uint32_t f = 1; f <= 4; ++f) expected += Hex(Cat({U32(f), U32(0)}));
  // The first 1 is page 0's empty format table. Then come pages 1 and 2, each with two empty
  // tables: 1 1 1 and 2 1 1.
  expected += Hex(Cat({U32(1), U32(1), U32(1), U32(1), U32(2), U32(1), U32(1)}));
  EXPECT_EQ(ItemHex("finance"), Padded(expected));
}

TEST_F(FinancialDocumentTest, WriteAndReadRestoreValuesAndSnapshots) {
  std::vector<OBCD> cash;
  // Exponents run from -40 to 39 and the digits are many, so a rounding or a swapped element would
  // show in the byte comparison.
  for (int i = 0; i < 80; ++i) cash.push_back(Num(("1.234567890123E" + std::to_string(i - 40)).c_str()));
  {
    FinancialDocument doc(nullptr);
    doc.PushPage(1);
    FinancialCalculation& c = *doc.Current()->calculation;
    c.InitValueTable(FinancialFieldTable(1));
    c.InitFormatSnapshot(FinancialFormatTable(1));
    const OBCD fv = Num("1628.8946267774");
    c.SetValues(kFieldFv, &fv, 1);
    c.SetSnapshotValue(0, 1);
    doc.PushPage(2);
    FinancialCalculation& d = *doc.Current()->calculation;
    // A hand-made table with Cash as its only field. The kFinancialTableEnd row closes it, as the
    // table is passed without a length.
    const FinancialFieldRow cashRow[] = {{kFieldCash, 0, 0, kFieldList, 0, 0, 0, 0},
                                         {kFinancialTableEnd, 0, 0, kFieldPlain, 0, 0, 0, 0}};
    d.InitValueTable(cashRow);
    d.SetValues(kFieldCash, cash.data(), 80);
    // Makes the first of the two nodes current, so the test can tell a restored position from one
    // that just falls on the last node.
    doc.Back();
    ASSERT_EQ(doc.SaveToItem("finance", "system"), 0);
  }
  FinancialDocument doc(nullptr);
  ASSERT_TRUE(doc.LoadFromItem("finance", "system", true));
  // With true as the last argument, loading also takes the item out of memory.
  EXPECT_EQ(ItemHex("finance"), "missing");
  ASSERT_EQ(doc.NodeCount(), 2u);
  EXPECT_EQ(doc.CurrentPosition(), 1u);
  const FinancialCalculation& c = *doc.Current()->calculation;
  const FinancialValueEntry* fv = c.Find(kFieldFv);
  ASSERT_NE(fv, nullptr);
  ASSERT_EQ(fv->values.size(), 1u);
  const OBCD expected = Num("1628.8946267774");
  // Compared byte by byte: the number must come back exactly, not merely close.
  EXPECT_EQ(std::memcmp(&fv->values[0], &expected, sizeof(OBCD)), 0);
  EXPECT_EQ(c.GetFormat(0), 1);
  EXPECT_EQ(c.GetFormat(2), 2);
  const FinancialValueEntry* stored = doc.Last()->calculation->Find(kFieldCash);
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->values.size(), 80u);
  EXPECT_EQ(std::memcmp(stored->values.data(), cash.data(), 80 * sizeof(OBCD)), 0);
}

TEST_F(FinancialDocumentTest, DamagedItemsGiveAFreshHistory) {
  // Each case follows the stored layout: current index, node count, then per node the page, the
  // fields with their values, and the formats. In the 2^31 cases the count must be rejected before
  // it is used as a size.
  const std::vector<std::vector<uint8_t>> cases = {
      // page index 16
      Cat({Signature(), U32(0), U32(1), U32(16), U32(1), U32(1)}),
      // a node count of 2^31
      Cat({Signature(), U32(0), U32(0x80000000u), U32(0), U32(1), U32(1)}),
      // a value count of 2^31 in one field
      Cat({Signature(), U32(0), U32(1), U32(0), U32(2), U32(0), U32(0x80000000u), U32(1)}),
      // two values in a one-value field
      Cat({Signature(), U32(0), U32(1), U32(0), U32(2), U32(0), U32(2), U32(1)}),
      // a menu node beside a calculation
      Cat({Signature(), U32(0), U32(2), U32(15), U32(1), U32(1), U32(0), U32(1), U32(1)}),
      // cut short inside the second node
      Cat({Signature(), U32(1), U32(2), U32(0), U32(1), U32(1), U32(1), U32(1)}),
      // a current index past the nodes
      Cat({Signature(), U32(3), U32(1), U32(0), U32(1), U32(1)}),
      // another signature
      Cat({{12, 8, 1, 0, 'X'}, std::vector<uint8_t>(19, 0), U32(0), U32(1), U32(15), U32(1), U32(1)}),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    PutItem("finance", cases[i]);
    FinancialDocument doc(nullptr);
    // Moves the document off its starting state. A new document already holds one menu node, so
    // without this push a load that did nothing would pass.
    doc.PushPage(3);
    doc.LoadFromItem("finance", "system", false);
    EXPECT_EQ(doc.NodeCount(), 1u);
    EXPECT_EQ(doc.Current()->page, kFinancialMenuPage);
  }
}

TEST_F(FinancialDocumentTest, RandomlyDamagedItemsReadAsAWholeHistory) {
  std::vector<uint8_t> good;
  {
    FinancialDocument doc(nullptr);
    for (uint32_t page : {0u, 1u, 2u}) {
      doc.PushPage(page);
      doc.Current()->calculation->InitValueTable(FinancialFieldTable(static_cast<int>(page)));
      doc.Current()->calculation->InitFormatSnapshot(FinancialFormatTable(static_cast<int>(page)));
    }
    const OBCD v = Num("12.5");
    doc.Current()->calculation->SetValues(kFieldRate, &v, 1);
    ASSERT_EQ(doc.SaveToItem("finance", "system"), 0);
    uint8_t* data = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(McsFindItem("system", "finance", nullptr, nullptr, &data, &size), 0);
    // A copy, because the rounds below store other bytes under the same item name.
    good.assign(data, data + size);
  }
  uint32_t seed = 170;
  // A fixed seed and wrapping 32-bit arithmetic give the same damage on each run, so a failing
  // round can be repeated.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int round = 0; round < 2000; ++round) {
    std::vector<uint8_t> bytes = good;
    const int flips = 1 + static_cast<int>(next() % 4);
    for (int k = 0; k < flips; ++k) bytes[next() % bytes.size()] = static_cast<uint8_t>(next() >> 16);
    // Some rounds also cut the item short, to anything from no bytes to one less than its full
    // size.
    if (next() % 4 == 0) bytes.resize(next() % bytes.size());
    PutItem("finance", bytes);
    FinancialDocument doc(nullptr);
    doc.LoadFromItem("finance", "system", false);
    // Damage may still leave a readable item, so no exact result is expected, only the rules of a
    // whole history: there is a current node, pages stay below 16, a menu node stands alone, and
    // no field holds more values than its capacity.
    ASSERT_NE(doc.Current(), nullptr);
    ASSERT_GE(doc.NodeCount(), 1u);
    for (FinancialCalculationNode* n = doc.First(); n != nullptr; n = n->next) {
      ASSERT_LT(n->page, 16u);
      if (n->page == kFinancialMenuPage) {
        ASSERT_EQ(doc.NodeCount(), 1u);
      }
      for (const FinancialValueEntry& e : n->calculation->Values())
        ASSERT_LE(e.values.size(), FinancialFieldCapacity(e.field));
    }
  }
}

}  // namespace
