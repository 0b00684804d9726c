// The Verify record: lines, kinds, mode and reference read back, its bytes,
// refused and empty records, a record damaged in a line, a failed save, a
// window without an item, and Open and Save through the Files screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/main/tests/main_script_fixture.h"
#include "apps/main/verify/verify_module_window.h"
#include "framework/framework_shell_hooks.h"
#include "mathobjects/string_math_object.h"
#include "matheditor/math_window.h"
#include "platform/tick_clock.h"
#include "storage/flash/screens/storage_manager_services.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/messages.h"

// Named, not anonymous: the test files of this folder are compiled as one unit.
namespace verify_record_tests {

std::vector<std::string>& g_boxes = mainscript::Boxes();

// The record's head: the signature ("Verify"/"Verify", format 1 0,
// version 1 0), then the record version and the mode.
std::vector<uint8_t> Head(uint8_t version, uint8_t mode) {
  std::vector<uint8_t> b = {12, 8, 1, 0};
  const char name[] = "Verify";
  for (size_t i = 0; i < 12; ++i) b.push_back(i < 6 ? static_cast<uint8_t>(name[i]) : 0);
  for (size_t i = 0; i < 8; ++i) b.push_back(i < 6 ? static_cast<uint8_t>(name[i]) : 0);
  b.push_back(1);
  b.push_back(0);
  b.push_back(version);
  b.push_back(mode);
  return b;
}

// A tagged line holding a stored string run: kind 2, body 1, font flag 0,
// text length, text.
void AddLine(std::vector<uint8_t>& b, uint8_t tag, const std::string& text) {
  b.push_back(tag);
  for (uint8_t x : {2, 1, 0, 0, 0, 0}) b.push_back(x);
  b.push_back(static_cast<uint8_t>(text.size()));
  for (char c : text) b.push_back(static_cast<uint8_t>(c));
}

// The item's bytes (type 78), empty when there is none.
std::vector<uint8_t> ItemBytes(const char* folder, const char* item) {
  uint8_t type = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem(folder, item, &type, nullptr, &data, &size) != 0 || data == nullptr || type != kVerifyItemType)
    return {};
  return std::vector<uint8_t>(data, data + size);
}

// The dialog's answer and the names it leaves.
struct FakeFiles {
  int32_t answer = kButtonCancel;
  std::string item, folder;
  int runs = 0;
};
FakeFiles g_files;
int32_t RunFakeFiles(QVString& item, QVString& folder, int32_t, uint8_t, FileValidater* validator, uint16_t) {
  delete validator;
  ++g_files.runs;
  item = QVString(g_files.item.c_str());
  folder = QVString(g_files.folder.c_str());
  return g_files.answer;
}

class VerifyRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The OK mark after a step that holds stays for its half second on this
    // clock's time, not the wall clock's.
    platform::SetTickClock(&clock_);
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("docs", &index);
    shell::InstallSystemShell();
    ASSERT_TRUE(StartMainKernel());
    g_boxes.clear();
    mainscript::BoxAnswer() = kButtonOk;
    shell::SetBoxRunner(mainscript::RecordBox);
    g_files = FakeFiles{};
    FrameworkHooks().RunStorageDialog = RunFakeFiles;
  }
  void TearDown() override {
    ResetFrameworkHooks();
    shell::SetBoxRunner(nullptr);
    mainscript::BoxAnswer() = kButtonOk;
    platform::SetTickClock(nullptr);
  }

  static std::unique_ptr<VERIFYModuleWindow> NewWindow(const char* folder = "", const char* item = "") {
    return std::make_unique<VERIFYModuleWindow>(PegRect::Make(3, 69, 316, 495), nullptr, folder, item);
  }
  static void SetLines(VERIFYModuleWindow& w, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      if (i >= w.Lines().size()) w.AddStepLine(LMORef(new StringMathObject(QVString(""))));
      VERIFYModuleWindow::InnerOf(w.Lines()[i])->SetMathObject(LMORef(new StringMathObject(QVString(texts[i].c_str()))));
    }
  }
  static std::string Lines(const VERIFYModuleWindow& w) {
    std::string out;
    for (PegThing* line : w.Lines())
      out += std::string(1, static_cast<char>(line->type_code)) + " " + VERIFYModuleWindow::LineText(line) + "\n";
    return out;
  }
  static void Store(std::vector<uint8_t> bytes, const char* item = "v1") {
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    McsDeleteItem("docs", item);
    ASSERT_EQ(McsStoreItem("docs", item, kVerifyItemType, static_cast<uint32_t>(bytes.size()), bytes.data()), 0);
  }

  platform::VirtualTickClock clock_;
};

TEST_F(VerifyRecordTest, LinesKindsModeAndReferenceReadBack) {
  auto w = NewWindow();
  SetLines(*w, {"x^2-1", "(x-1)*(x+1)", "x^2-1+0", "1*(x^2-1)"});
  w->SetMode(2);
  ASSERT_TRUE(w->Save("docs", "v1"));
  auto back = NewWindow("docs", "v1");
  EXPECT_EQ(Lines(*back), "R x^2-1\n] (x-1)*(x+1)\n] x^2-1+0\n] 1*(x^2-1)\n");
  EXPECT_EQ(back->Mode(), 2);
  EXPECT_EQ(back->ReferenceText(), "x^2-1");
  EXPECT_EQ(back->LineCount(), 4);
}

TEST_F(VerifyRecordTest, TheRecordBytesAreSignatureVersionModeTaggedLinesAndEnd) {
  auto w = NewWindow();
  SetLines(*w, {"x+x", "2x"});
  ASSERT_TRUE(w->Save("docs", "v1"));
  std::vector<uint8_t> expected = Head(3, 1);
  AddLine(expected, 'R', "x+x");
  AddLine(expected, ']', "2x");
  expected.push_back(0);
  std::vector<uint8_t> bytes = ItemBytes("docs", "v1");
  ASSERT_GE(bytes.size(), expected.size());
  bytes.resize(expected.size());
  EXPECT_EQ(bytes, expected);
}

TEST_F(VerifyRecordTest, NewerVersionsAndOtherSignaturesAreRefusedAndKeepTheLines) {
  std::vector<std::vector<uint8_t>> records = {Head(4, 1), Head(0x83, 1), Head(3, 1)};
  records[2][4] = 'X';  // another application's signature
  for (auto& record : records) {
    AddLine(record, 'R', "y");
    record.push_back(0);
    Store(record);
    auto w = NewWindow();
    SetLines(*w, {"x", "x+0"});
    EXPECT_EQ(w->Load("docs", "v1"), 366);
    EXPECT_EQ(Lines(*w), "R x\n] x+0\n");
  }
  auto w = NewWindow();
  EXPECT_EQ(w->Load("docs", "missing"), 370);
}

TEST_F(VerifyRecordTest, AnEndRightAfterTheModeGivesNoLinesAndAModeOutOfRangeReadsAsReal) {
  std::vector<uint8_t> record = Head(3, 7);
  record.push_back(0);
  Store(record);
  auto w = NewWindow();
  EXPECT_EQ(w->Load("docs", "v1"), 0);
  EXPECT_EQ(Lines(*w), "");
  EXPECT_EQ(w->Mode(), 1);
}

// A line whose object is cut short: the lines before it stay, an input line
// with the error text stands for it, and the load reports 366.
TEST_F(VerifyRecordTest, ALineThatCannotBeReadEndsTheRecordWithTheErrorLine) {
  std::vector<uint8_t> record = Head(3, 1);
  AddLine(record, 'R', "x");
  AddLine(record, ']', "x+0");
  record.push_back(']');
  for (uint8_t x : {2, 1, 0, 0, 0, 0, 200}) record.push_back(x);
  // Kept at a multiple of 4 without room for 200 bytes.
  Store(record);
  auto w = NewWindow();
  EXPECT_EQ(w->Load("docs", "v1"), 366);
  EXPECT_EQ(Lines(*w), "R x\n] x+0\nR ERROR:Invalid Data Type\n");
  EXPECT_EQ(w->ReferenceText(), "");
}

TEST_F(VerifyRecordTest, AWindowWithoutAnItemWritesNothingWhenClosed) {
  auto w = NewWindow();
  SetLines(*w, {"x+x", "2x"});
  w->CheckFrom(VERIFYModuleWindow::InnerOf(w->Lines()[0]));
  PegMessage close(kMsgCloseRequest);
  w->HandleMessage(close);
  // No item name: nothing to write to, and nothing tried.
  EXPECT_FALSE(w->Save("docs", ""));
  w.reset();
  EXPECT_TRUE(ItemBytes("docs", "").empty());
  EXPECT_TRUE(ItemBytes("main", "").empty());
}

TEST_F(VerifyRecordTest, OpenAsksClearAllFirstAndCancelKeepsTheWindow) {
  auto source = NewWindow();
  SetLines(*source, {"a", "a+0"});
  ASSERT_TRUE(source->Save("docs", "v1"));
  g_files = {kButtonOk, "v1", "docs", 0};
  auto w = NewWindow();
  SetLines(*w, {"x", "x+0"});
  mainscript::BoxAnswer() = kButtonCancel;
  PegMessage open(static_cast<uint16_t>(kMsgFirstSignal + 16 * 1040 + kSignalClicked));
  w->HandleMessage(open);
  EXPECT_EQ(g_boxes, std::vector<std::string>{"Clear All|Are you sure?"});
  EXPECT_EQ(Lines(*w), "R x\n] x+0\n");
  mainscript::BoxAnswer() = kButtonOk;
  w->HandleMessage(open);
  EXPECT_EQ(Lines(*w), "R a\n] a+0\n");
}

// The dialog's save reads the item back; a save that fails keeps the
// window's lines and reads nothing.
TEST_F(VerifyRecordTest, SaveFromTheDialogReadsBackAndAFailedSaveKeepsTheLines) {
  auto w = NewWindow();
  SetLines(*w, {"x", "x+0", "x*1"});
  g_files = {1006, "v2", "docs", 0};
  PegMessage save(static_cast<uint16_t>(kMsgFirstSignal + 16 * 1041 + kSignalClicked));
  w->HandleMessage(save);
  EXPECT_EQ(Lines(*NewWindow("docs", "v2")), "R x\n] x+0\n] x*1\n");
  EXPECT_EQ(w->ReferenceText(), "x");
  g_files = {1006, "v3", "nofolder", 0};
  w->HandleMessage(save);
  EXPECT_EQ(Lines(*w), "R x\n] x+0\n] x*1\n");
  EXPECT_TRUE(ItemBytes("nofolder", "v3").empty());
}

}  // namespace verify_record_tests
