// The main-memory references behind application strips and their documents:
// stored forms, names, versions, and the containers made from strip codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "algebra/numbers/random/random_commands.h"
#include "apps/main/notebook/mcs_data_documents.h"
#include "apps/main/notebook/mcs_reference.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "host/calculator_run.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "testing/memory_file_system.h"
#include "apps/main/text_strip_window.h"

namespace {

using qvtesting::MemoryReadFile;
using qvtesting::MemoryWriteFile;

// The factory of a Verify strip's document: its record without settings.
class VerifyRecordFactory : public QVObjectFactory {
 public:
  QVSequenceableObject* CreateObject(uint32_t code) override {
    return code == 230 ? new MCSRefAndSysDocument(78, 230, false) : nullptr;
  }
  uint32_t FactoryTypeCode() const override { return 230; }
};

class StripReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    shell::StartAlgebraKernel();
    CreateDefaultSettings();
    if (McsFindFolder(kReferenceFolder, nullptr, nullptr) != kMcsOk) McsCreateFolder(kReferenceFolder, nullptr);
    CasSetRandom15State(4660);
  }

  static uint32_t ItemCount(const char* folder) {
    static char names[300][9];
    return McsListAllItems(folder, names, 300);
  }

  // The stored form of a reference, written as a notebook writes it.
  static std::string Stored(QVMCSReference& reference) {
    MemoryWriteFile writer;
    writer.Open();
    reference.Write(writer);
    return writer.Bytes();
  }

  static std::string U32(uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  }
};

TEST_F(StripReferenceTest, NamesAreSixCapitalsOfTheGeneratorAndNeverShared) {
  // From the start state 4660, two draws a name: the values of a Python
  // model of state = state * 15987 mod 32768.
  QVMCSReference first(6, 203), second(6, 203);
  ASSERT_EQ(first.ReserveUniqueName(), 0);
  EXPECT_EQ(first.itemName, "YGAAOQ");
  ASSERT_EQ(McsStoreItem(kReferenceFolder, "KLDUSR", 6, 4, nullptr), kMcsOk);
  ASSERT_EQ(second.ReserveUniqueName(), 0);
  // "KLDUSR" is taken: the next draw.
  EXPECT_EQ(second.itemName, "CJSMSL");

  // Two references read from the same state into one folder.
  const std::string stored = U32(4) + std::string("\x06\x00", 2) + std::string("\x01\x02\x03\x04", 4);
  QVMCSReference a(6, 203), b(6, 203);
  for (QVMCSReference* r : {&a, &b}) {
    CasSetRandom15State(1);
    MemoryReadFile reader(stored);
    reader.SetVersion(20);
    r->Read(reader);
    ASSERT_TRUE(reader.IsOk());
  }
  EXPECT_EQ(a.itemName, "XQXRGN");
  EXPECT_NE(a.itemName, b.itemName);
  EXPECT_TRUE(a.IsPresent());
  EXPECT_TRUE(b.IsPresent());
}

TEST_F(StripReferenceTest, AStuckGeneratorStillFindsAFreeName) {
  // State 0 draws "AAAAAA" for ever; with that name taken the scan goes on.
  ASSERT_EQ(McsStoreItem(kReferenceFolder, "AAAAAA", 6, 4, nullptr), kMcsOk);
  CasSetRandom15State(0);
  QVMCSReference reference(6, 203);
  ASSERT_EQ(reference.ReserveUniqueName(), 0);
  EXPECT_EQ(reference.itemName, "AAAAAB");
}

TEST_F(StripReferenceTest, AReferenceWhoseItemWentWritesNothingAndReadsBackEmpty) {
  QVMCSReference reference(6, 203);
  ASSERT_EQ(reference.Open(), 0);
  ASSERT_EQ(McsStoreItem(kReferenceFolder, reference.itemName.c_str(), 6, 8, "ABCDEFGH"), kMcsOk);
  reference.Update();
  EXPECT_EQ(Stored(reference), U32(8) + std::string("\x06\x00", 2) + "ABCDEFGH");
  McsDeleteItem(kReferenceFolder, reference.itemName.c_str());
  const std::string none = Stored(reference);
  EXPECT_EQ(none, U32(0));
  QVMCSReference back(6, 203);
  MemoryReadFile reader(none);
  reader.SetVersion(20);
  back.Read(reader);
  EXPECT_TRUE(reader.IsOk());
  EXPECT_EQ(back.size, 0u);
  EXPECT_FALSE(back.IsPresent());
}

TEST_F(StripReferenceTest, OlderVersionsStoreLessOfTheImage) {
  // Version 3: the type byte alone, 78 standing for the image flag.
  {
    QVMCSSystemReference reference;
    MemoryReadFile reader(U32(8) + std::string("\x4E", 1) + "12345678");
    reader.SetVersion(3);
    NotebookOldFormatSeen() = false;
    reference.Read(reader);
    ASSERT_TRUE(reader.IsOk());
    EXPECT_EQ(reference.itemType, kSystemImageType);
    EXPECT_EQ(reference.imageFlag, 1);
    EXPECT_TRUE(NotebookOldFormatSeen());
  }
  // Version 2: neither type nor flag; a settings reference keeps 83.
  {
    QVMCSSystemReference reference;
    MemoryReadFile reader(U32(8) + "12345678");
    reader.SetVersion(2);
    reference.Read(reader);
    ASSERT_TRUE(reader.IsOk());
    EXPECT_EQ(reference.itemType, kRawSystemImageType);
    EXPECT_EQ(reference.imageFlag, 0);
    EXPECT_EQ(reference.size, 8u);
  }
}

TEST_F(StripReferenceTest, AHugeSizeIsRefusedBeforeAnyItemIsMade) {
  const uint32_t before = ItemCount(kReferenceFolder);
  QVMCSReference reference(6, 203);
  MemoryReadFile reader(U32(0x80000000u) + std::string("\x06\x00", 2) + "1234");
  reader.SetVersion(20);
  reference.Read(reader);
  EXPECT_EQ(reader.GetError(), 95);
  EXPECT_EQ(ItemCount(kReferenceFolder), before);
}

TEST_F(StripReferenceTest, ARecordWithoutSettingsDropsAStoredSettingsPart) {
  // A Verify document (no settings part) reads one stored with a part: only
  // its record stays in main memory.
  MCSRefAndSysDocument source(78, 230, true);
  QVMCSReference* plain = source.Reference();
  ASSERT_EQ(plain->Open(), 0);
  ASSERT_EQ(McsStoreItem(kReferenceFolder, plain->itemName.c_str(), 78, 4, "REC1"), kMcsOk);
  ASSERT_EQ(source.Reference()->Update(), 0);
  MemoryWriteFile writer;
  writer.Open();
  writer.WriteObject(&source);
  ASSERT_TRUE(writer.IsOk());
  const uint32_t before = ItemCount(kReferenceFolder);

  MemoryReadFile reader(writer.Bytes());
  reader.AddFactory(new VerifyRecordFactory);
  std::unique_ptr<QVSequenceableObject> read(reader.ReadObject());
  ASSERT_TRUE(reader.IsOk());
  auto* document = dynamic_cast<MCSRefAndSysDocument*>(read.get());
  ASSERT_NE(document, nullptr);
  uint32_t size = 0;
  ASSERT_NE(document->Reference()->GetData(&size), nullptr);
  EXPECT_EQ(size, 4u);
  // One more item: the record; the settings image read with it is gone.
  EXPECT_EQ(ItemCount(kReferenceFolder), before + 1);
}

TEST_F(StripReferenceTest, TheLastHolderDeletesTheItem) {
  const uint32_t before = ItemCount(kReferenceFolder);
  {
    MCSNotesDocument note(kNoteItemType, 237);
    ASSERT_EQ(SetNoteText(note.Reference(), "hello"), 0);
    EXPECT_EQ(NoteText(kReferenceFolder, note.Reference()->itemName.c_str()), "hello");
    EXPECT_EQ(ItemCount(kReferenceFolder), before + 1);
  }
  EXPECT_EQ(ItemCount(kReferenceFolder), before);
}

TEST_F(StripReferenceTest, RestoredSettingsAreCompletedWithoutLosingTheirRecords) {
  // The shell's defaults, as the program has them.
  InstallCalculatorServices();
  CreateDefaultSettings();
  static char names[300][9];
  const uint32_t n = McsListAllItems("system", names, 300);
  std::vector<std::string> defaults(names, names + n);
  // A restored image that lacks a record: the defaults are made again under
  // the restored records, which keep their bytes.
  ASSERT_EQ(McsStoreItem("system", "Mine", 5, 4, "keep"), kMcsOk);
  ASSERT_EQ(McsDeleteItem("system", "ViewWindow"), kMcsOk);
  EXPECT_TRUE(CompleteSystemFolder());
  uint8_t* data = nullptr;
  ASSERT_EQ(McsFindItem("system", "Mine", nullptr, nullptr, &data, nullptr), kMcsOk);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 4), "keep");
  EXPECT_EQ(McsFindItem("system", "ViewWindow", nullptr, nullptr, nullptr, nullptr), kMcsOk);
  EXPECT_EQ(ItemCount("@LOCAL1"), 0u);
  for (const std::string& name : defaults)
    EXPECT_EQ(McsFindItem("system", name.c_str(), nullptr, nullptr, nullptr, nullptr), kMcsOk) << name;
}

// ---- Containers -------------------------------------------------------------------------------

TEST_F(StripReferenceTest, StripCodesMakeTheirContainers) {
  const struct {
    uint16_t code;
    uint16_t reported;
    uint16_t stored;
    const char* className;
  } kCases[] = {
      {203, 203, 203, "RunCasContainer"},       {214, 237, 237, "Note2DEditorContainer"},
      {225, 237, 237, "Note2DEditorContainer"}, {237, 237, 237, "Note2DEditorContainer"},
      {228, 229, 229, "SpreadSheetContainer"},  {230, 230, 230, "VerifyContainer"},
      {205, 233, 205, "UnknownContainer"},      {300, 233, 300, "UnknownContainer"},
  };
  for (const auto& c : kCases) {
    std::unique_ptr<WorksheafContainer> strip(CreateWorksheafContainer(c.code));
    ASSERT_NE(strip, nullptr) << c.code;
    EXPECT_EQ(strip->GetStripType(), c.reported) << c.code;
    EXPECT_EQ(strip->StoredCode(), c.stored) << c.code;
    EXPECT_STREQ(strip->ClassName(), c.className) << c.code;
    EXPECT_EQ(strip->type_code, 92);
  }
  // Their documents: Main's history with settings, Verify's record, a note;
  // none for an unknown code.
  const struct {
    uint16_t code;
    uint32_t document;
  } kDocuments[] = {{203, 223}, {230, 230}, {237, 237}, {204, 202}, {300, 0}};
  for (const auto& d : kDocuments) {
    std::unique_ptr<WorksheafContainer> strip(CreateWorksheafContainer(d.code));
    QVDocument* document = strip->GetDocument();
    EXPECT_EQ(document != nullptr ? document->TypeId() : 0u, d.document) << d.code;
  }
}

TEST_F(StripReferenceTest, TheIconKeepsTheRightmost41Pixels) {
  std::unique_ptr<WorksheafContainer> strip(CreateWorksheafContainer(203));
  strip->Resize(PegRect::Make(3, 40, 300, 73));
  for (bool note : {false, true, false}) {
    strip->SetNoteButton(note);
    const PegRect icon = strip->IconButton()->outer;
    EXPECT_EQ(icon.left, 260);
    EXPECT_EQ(icon.right, 300);
    const int16_t captionRight = note ? 300 - kStripNoteWidth - 42 : 300 - 42;
    EXPECT_EQ(strip->Title()->outer.right, captionRight);
    EXPECT_EQ(strip->Title()->outer.left, 5);
    EXPECT_EQ(strip->HasNoteButton(), note);
    if (note) {
      EXPECT_EQ(strip->NoteButton()->outer.right, 260);
      EXPECT_EQ(strip->NoteButton()->outer.left, 260 - kStripNoteWidth);
    }
  }
}

}  // namespace
