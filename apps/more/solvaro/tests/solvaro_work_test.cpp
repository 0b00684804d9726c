// The Solvaro work area without its window: rows and zones, the commands
// that need a focused line, the line content split at commas, and the
// stored work (round trip, the older form, damaged and foreign items).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/more/solvaro/solvaro_work_area.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"

namespace {

using solvaro::Row;
using solvaro::WorkArea;
using solvaro::Zone;

// Checks the work area through its public calls and reads the results back as row text, a
// row-shape string, zone records and stored bytes. The fixture fetches the shared instance once
// its base is set up, and destroys it before the base is torn down. The helpers build items byte
// by byte in folder main, so that Load also meets older, damaged and foreign data. A test that
// destroys the area itself must fetch the instance again before it uses the pointer.
class SolvaroWorkTest : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    area = WorkArea::Instance();
  }
  void TearDown() override {
    WorkArea::Destroy();
    qvtest::CasEntryTest::TearDown();
  }

  std::string Text(int row) { return area->RowAt(row)->LinearText().Text(); }
  // One character for each row, '|' for a separator and 'L' for any other type: a line, a
  // separator and a line read as "L|L".
  std::string Shape() {
    std::string s;
    for (int i = 0; i < area->RowCount(); ++i) s += area->RowAt(i)->Type() == solvaro::kRowSeparator ? '|' : 'L';
    return s;
  }

  qvtest::KitRun run;
  WorkArea* area = nullptr;
};

// Stores raw bytes as an item of type 78 in folder main. A writer that does not open is not
// reported here.
void PutItem(const char* name, const std::vector<uint8_t>& bytes) {
  QVWriteMCSFile file(name, "main", 78);
  file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
  file.Open();
  if (file.IsWriterOpen()) {
    file.WriteBytes(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.CloseItem();
  }
}

// Most significant byte first: 0x4479C goes in as 00 04 47 9C.
void Append(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Gives 26 bytes: four leading ones, a zero-padded 12-byte name, an 8-byte name and two closing
// ones. The second name is cut to seven characters and a zero unless it has exactly eight, so
// "SOLVSAVE" fills its field without a terminator.
std::vector<uint8_t> Signature(const char* second) {
  std::vector<uint8_t> s = {12, 8, 1, 0};
  char first[12] = "Solvaro";
  char name[8] = {};
  std::strncpy(name, second, 7);
  if (std::strlen(second) == 8) std::memcpy(name, second, 8);
  s.insert(s.end(), first, first + 12);
  s.insert(s.end(), name, name + 8);
  s.push_back(1);
  s.push_back(0);
  return s;
}

// The current form's head with the counts.
std::vector<uint8_t> Head(uint32_t rows, uint32_t zones) {
  std::vector<uint8_t> s = Signature("SOLVSAVE");
  Append(s, 0x4479C);
  Append(s, 1);
  Append(s, 0xC1CC9);
  Append(s, rows);
  Append(s, zones);
  return s;
}

TEST_F(SolvaroWorkTest, NewWorkAreaAndCommandsWithoutAFocusedLine) {
  ASSERT_TRUE(area->AddLine(-1));
  ASSERT_TRUE(area->AddLine(-1));
  EXPECT_EQ(Shape(), "LL");
  ASSERT_EQ(area->ZoneCount(), 1);
  const Zone* z = area->ZoneAt(0);
  EXPECT_EQ(std::vector<uint32_t>({z->check, z->number, z->complex, z->angle}), std::vector<uint32_t>({3, 1, 1, 2}));
  // Index 5 lies past the two rows, so the line is refused.
  EXPECT_FALSE(area->AddLine(5));
  EXPECT_EQ(area->FocusedIndex(), -1);
  // No line has the focus: the zone commands leave the work as it is.
  area->DeleteZone();
  area->ClearZone();
  area->InsertZoneCommand();
  area->DuplicateZone();
  area->DeleteLine();
  area->ToggleComplexMode();
  EXPECT_EQ(Shape(), "LL");
  EXPECT_EQ(area->ZoneAt(0)->complex, 1u);
  // NewZone needs three free rows.
  area->NewZone();
  // A new zone takes a separator and two lines, which brings the count from 2 to 5.
  EXPECT_EQ(Shape(), "LL|LL");
  EXPECT_EQ(area->ZoneCount(), 2);
  while (area->RowCount() < 98) area->AddLine(-1);
  // With 98 of 100 rows used only two are free, one short of a zone, so nothing may be added.
  area->NewZone();
  EXPECT_EQ(area->RowCount(), 98);
  area->AddLine(-1);
  area->AddLine(-1);
  EXPECT_FALSE(area->AddLine(-1));
  EXPECT_EQ(area->RowCount(), 100);
}

TEST_F(SolvaroWorkTest, ZoneLookups) {
  area->AddLine(-1);
  // Leaves row 0 as zone 0, row 1 as the separator, and rows 2 and 3 as zone 1.
  area->InsertRow(solvaro::kRowSeparator, -1);
  area->AddLine(-1);
  area->AddLine(-1);
  int zone = -1, first = -1, last = -1;
  EXPECT_TRUE(area->ZoneOfRow(3, zone));
  EXPECT_EQ(zone, 1);
  EXPECT_FALSE(area->ZoneOfRow(1, zone));  // a separator
  EXPECT_TRUE(area->ZoneRows(1, first, last));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(last, 3);
  EXPECT_FALSE(area->ZoneRows(2, first, last));
}

TEST_F(SolvaroWorkTest, ContentSplitsAtTopLevelCommas) {
  area->AddLine(-1);
  area->AddLine(-1);
  area->RowAt(0)->SetContent(QVString("x=1,x=2"));
  EXPECT_EQ(Text(0), "x=1 or x=2");
  // The expected swallow is 3 for content split at one comma and 1 for content kept whole, so it
  // shows a real split where the text alone could not.
  EXPECT_EQ(area->RowAt(0)->Container()->swallow, 3u);
  // A line stored with " or " comes back as the same pieces.
  area->AddLine(-1);
  area->RowAt(2)->SetContent(QVString("x=1 or x=2"));
  EXPECT_EQ(Text(2), "x=1 or x=2");
  EXPECT_EQ(area->RowAt(2)->Container()->swallow, 3u);
  area->RowAt(1)->SetContent(QVString("f(1,2)"));
  EXPECT_EQ(area->RowAt(1)->Container()->swallow, 1u);
  EXPECT_EQ(Text(1).find(" or "), std::string::npos);
}

TEST_F(SolvaroWorkTest, StoredWorkRoundTripKeepsZonesMarksAndTexts) {
  area->AddLine(-1);
  area->AddLine(-1);
  area->InsertRow(solvaro::kRowSeparator, -1);
  area->AddLine(-1);
  // These values all differ from the default 3, 1, 1, 2, so a zone reset while loading would show.
  area->InsertZone(-1, Zone{1, 2, 2, 3});
  area->RowAt(0)->SetContent(QVString("2+3"));
  area->RowAt(1)->SetContent(QVString("5"));
  area->RowAt(1)->SetMark(4);
  area->RowAt(3)->SetMark(2);
  // Taken from the rows, not from the strings above, because SetContent can change the text it is
  // given.
  const std::string t0 = Text(0), t1 = Text(1);
  ASSERT_FALSE(t0.empty());
  ASSERT_TRUE(area->Save("work"));
  // With the instance gone, what Load shows can only come from the stored item.
  WorkArea::Destroy();
  area = WorkArea::Instance();
  ASSERT_TRUE(area->Load("work"));
  EXPECT_EQ(Shape(), "LL|L");
  EXPECT_EQ(Text(0), t0);
  EXPECT_EQ(Text(1), t1);
  EXPECT_EQ(area->RowAt(1)->Mark(), 4u);
  EXPECT_EQ(area->RowAt(3)->Mark(), 2u);
  ASSERT_EQ(area->ZoneCount(), 2);
  const Zone* z = area->ZoneAt(1);
  EXPECT_EQ(std::vector<uint32_t>({z->check, z->number, z->complex, z->angle}), std::vector<uint32_t>({1, 2, 2, 3}));
  EXPECT_FALSE(area->Load("nothing"));
}

TEST_F(SolvaroWorkTest, OlderFormIsRead) {
  // The name is longer than eight characters, so its field holds "Solvaro" and a zero.
  std::vector<uint8_t> item = Signature("Solvaro save file");
  item.push_back(0);
  item.push_back(0);
  Append(item, 3);
  // Row types: a line, a separator, a line.
  item.insert(item.end(), {0, 1, 0});
  item.insert(item.end(), {1, 'q', 1, 'r'});  // the unused texts
  item.insert(item.end(), {1, '7', 1, '8'});
  PutItem("old", item);
  ASSERT_TRUE(area->Load("old"));
  EXPECT_EQ(Shape(), "L|L");
  EXPECT_EQ(Text(0), "7");
  EXPECT_EQ(Text(2), "8");
  // The item carries no zone records; the separator alone accounts for the second zone.
  EXPECT_EQ(area->ZoneCount(), 2);
}

TEST_F(SolvaroWorkTest, DamagedOrForeignItemsLeaveTheWork) {
  area->AddLine(-1);
  area->RowAt(0)->SetContent(QVString("1+1"));
  const std::string before = Text(0);
  ASSERT_FALSE(before.empty());
  // Claims 2147483648 zones but carries one record, so the count cannot be taken at its word.
  std::vector<uint8_t> hugeZones = Head(1, 0x80000000u);
  hugeZones.insert(hugeZones.end(), {3, 1, 1, 2, 0, 0, 0});
  std::vector<uint8_t> manyRows = Head(1000, 1);
  manyRows.insert(manyRows.end(), {3, 1, 1, 2, 0, 0});
  // As long as a real signature and with the same first four bytes, so neither of these can tell
  // it apart.
  std::vector<uint8_t> foreign = {12, 8, 1, 0};
  foreign.insert(foreign.end(), 22, 'Z');
  // Promises two rows and a zone, then ends after two of the zone record's four bytes.
  std::vector<uint8_t> truncated = Head(2, 1);
  truncated.insert(truncated.end(), {3, 1});
  for (const auto* item : {&hugeZones, &manyRows, &foreign, &truncated}) {
    PutItem("bad", *item);
    EXPECT_FALSE(area->Load("bad"));
    EXPECT_EQ(Shape(), "L");
    EXPECT_EQ(Text(0), before);
  }
}

TEST_F(SolvaroWorkTest, LongLineIsStoredCutAtACharacterBoundary) {
  area->AddLine(-1);
  // 254 ASCII bytes then a two-byte character: cut to 254, not 255.
  std::string text(254, '1');
  // The lead byte lands at index 254 and its second byte at 255, so a plain cut at 255 bytes would
  // keep half a character.
  text += "\xEE\x04";
  text += std::string(44, '2');
  area->RowAt(0)->Editor()->SetText(text.c_str());
  const std::string stored = Text(0);
  ASSERT_GT(stored.size(), 255u);
  ASSERT_TRUE(area->Save("long"));
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("main", "long", &type, nullptr, &data, &size), 0);
  // Head 44, one zone record, one row type, one mark, then the length.
  ASSERT_GT(size, 51u);
  const uint8_t length = data[51];
  EXPECT_LE(length, 255);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data) + 52, length), stored.substr(0, length));
  const auto last = static_cast<uint8_t>(data[52 + length - 1]);
  EXPECT_FALSE(last >= 0xEC && last <= 0xEE);
  ASSERT_TRUE(area->Load("long"));
  EXPECT_EQ(area->RowCount(), 1);
}

}  // namespace
