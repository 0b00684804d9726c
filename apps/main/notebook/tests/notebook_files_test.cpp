// Named notebook files: Save as and Open through the storage memory, the
// questions and pop-ups of an open, Reload, the memory warnings, and a
// failed Save as over an existing notebook.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "apps/main/notebook/mcs_reference.h"
#include "apps/main/notebook/tests/notebook_window_fixture.h"
#include "apps/main/worksheaf_math_window.h"
#include "storage/files/flash_file_system.h"
#include "storage/files/flash_functions.h"

namespace {

using notebookwindow::NotebookWindowTest;

// Saves and opens notebooks through the window and then looks at the flash file system directly,
// without going through the window's own reading code. No box waits for a user: RecordBox is
// installed as the box runner, logs each box in Boxes() and returns the button held in answer. A
// test sets answer before the call that asks and reads the log after it. SetUp empties the storage
// and the log, since both outlive a single test.
struct Box {
  std::string title;
  std::string text;
};
std::vector<Box>& Boxes() {
  static std::vector<Box> boxes;
  return boxes;
}
// The button given to each box until a test changes it. SetUp puts it back to OK, so a Cancel or
// No does not leak into the next test.
uint32_t answer = kButtonOk;
uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  // A null title or text is logged as "", because a std::string must not be built from a null
  // pointer.
  Boxes().push_back({title != nullptr ? title : "", text != nullptr ? text : ""});
  return answer;
}

// The bytes of a storage-memory file ("" when there is none).
std::string FileBytes(const std::string& path) {
  FlashFileSystem& fs = FlashGetFileSystem();
  uint32_t size = 0;
  uint8_t type = 0, attributes = 0;
  // A missing file, an empty one and a failed read all come back as "", so an empty result alone
  // does not prove that the file is absent.
  if (fs.GetFileInfo(path, &size, &type, &attributes) < 0) return std::string();
  const int handle = fs.Open(path, 0);
  if (handle <= 0) return std::string();
  std::string bytes(size, '\0');
  // A short read clears the whole result instead of returning a part, so a comparison can never
  // pass on half a file.
  if (size > 0 && fs.Read(handle, bytes.data(), size) != static_cast<int>(size)) bytes.clear();
  fs.Close(handle);
  return bytes;
}

bool FolderExists(const std::string& name) { return FlashGetFileSystem().FindFolder(name) != nullptr; }

class NotebookFilesTest : public NotebookWindowTest {
 protected:
  void SetUp() override {
    NotebookWindowTest::SetUp();
    FlashGetFileSystem().ClearFolders();
    // SaveAs can create a folder by itself, but tests that write with the file system directly
    // need main.SHF to be there.
    FlashCreateFolder("main.SHF");
    answer = kButtonOk;
    Boxes().clear();
    shell::SetBoxRunner(RecordBox);
  }
  void TearDown() override {
    FlashGetFileSystem().ClearFolders();
    NotebookWindowTest::TearDown();
  }
  // A notebook of a math strip with its answer line and a text strip.
  void Fill(const char* input) {
    WorksheafMathWindowQV* math = window->NewMathStrip(input, false);
    // The math strip goes above the text strip the notebook starts with, because FirstInput reads
    // the first strip. A failed ASSERT here returns from Fill only, and the test goes on.
    ASSERT_TRUE(window->InsertStripBefore(window->FirstStrip(), math));
  }
  std::string FirstInput() const {
    MathWindowQV* inner = WorksheafDocument::StripWindow(window->FirstStrip());
    QVString text;
    if (inner != nullptr && inner->GetContent().IsSet()) inner->GetContent()->GetLinearText(text);
    return text.Text();
  }
  bool Shown(const std::string& text) const {
    // Searches the texts of the logged boxes, not their titles.
    for (const Box& box : Boxes())
      if (box.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(NotebookFilesTest, SaveAsIntoANewFolderCreatesItAndOpenReadsTheNotebookBack) {
  Fill("1+2");
  ASSERT_FALSE(FolderExists("new.SHF"));
  EXPECT_EQ(window->SaveAs("first.WSX", "new.SHF"), 0);
  EXPECT_TRUE(FolderExists("new.SHF"));
  EXPECT_FALSE(FileBytes("new.SHF\\first.WSX").empty());
  EXPECT_EQ(window->Notebook()->fileName, "first.WSX");
  EXPECT_EQ(window->Notebook()->folderName, "new.SHF");
  // No work file is left beside it.
  EXPECT_TRUE(FileBytes("new.SHF\\~qvimp0.tmp").empty());

  // The notebook is emptied so that "1+2" can only come from the file, and so that the open has no
  // content to ask about.
  window->ResetNotebook();
  ASSERT_TRUE(window->IsEmptyNotebook());
  EXPECT_EQ(window->OpenFile("new.SHF", "first.WSX", kFileActionOpen, false), 0);
  EXPECT_EQ(FirstInput(), "1+2");
  // The notebook was empty: nothing was asked.
  EXPECT_TRUE(Boxes().empty());
}

// A notebook file cut short at any length opens without a crash, and what
// a failed read made goes with it (the sanitizer build checks for leaks).
TEST_F(NotebookFilesTest, ANotebookCutShortAtAnyLengthOpensWithoutLeaks) {
  Fill("1+2");
  ASSERT_EQ(window->SaveAs("whole.WSX", "main.SHF"), 0);
  const std::string bytes = FileBytes("main.SHF\\whole.WSX");
  ASSERT_FALSE(bytes.empty());
  FlashFileSystem& fs = FlashGetFileSystem();
  // Lengths 1 to 16 are each tried; from there the step grows with the length: 16, 18, 20 up to
  // 32, then 35. This keeps the number of opens low for a long file. The full length is left out,
  // as it is not a cut.
  for (size_t cut = 1; cut < bytes.size(); cut += 1 + cut / 16) {
    // Clears the file of the round before, so no bytes of a longer or shorter cut remain. In the
    // first round there is nothing to delete, and the result is ignored.
    fs.Delete("main.SHF\\cut.WSX");
    ASSERT_GE(fs.CreateFile("main.SHF\\cut.WSX", false), 0);
    const int handle = fs.Open("main.SHF\\cut.WSX", 2);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(fs.Write(handle, bytes.data(), static_cast<uint32_t>(cut), 0), static_cast<int>(cut));
    fs.Close(handle);
    window->ResetNotebook();
    // The result is not checked, since a cut near the end may still give a usable notebook. The
    // last argument keeps the open from showing boxes.
    window->OpenFile("main.SHF", "cut.WSX", kFileActionOpen, true);
  }
  window->ResetNotebook();
  // Opening the whole file after all the cut ones shows that the failed reads left no state behind
  // that spoils a later load.
  EXPECT_EQ(window->OpenFile("main.SHF", "whole.WSX", kFileActionOpen, false), 0);
  EXPECT_EQ(FirstInput(), "1+2");
}

TEST_F(NotebookFilesTest, SaveAsWithAnEmptyNameWritesNothingAndKeepsTheNames) {
  window->Notebook()->fileName = "old.WSX";
  window->Notebook()->folderName = "main.SHF";
  // An empty name counts as success, 0, although nothing is written: neither the folder nor the
  // notebook's names may change.
  EXPECT_EQ(window->SaveAs("", "other.SHF"), 0);
  EXPECT_FALSE(FolderExists("other.SHF"));
  EXPECT_EQ(window->Notebook()->fileName, "old.WSX");
  EXPECT_EQ(window->Notebook()->folderName, "main.SHF");
}

TEST_F(NotebookFilesTest, OpeningOverANotebookWithContentAsksAndADeclineLoadsNothing) {
  Fill("7");
  ASSERT_EQ(window->SaveAs("seven.WSX", "main.SHF"), 0);
  window->ResetNotebook();
  Fill("8");
  answer = kButtonCancel;
  // The question comes before any loading, so after Cancel the strip with "8" is still there.
  EXPECT_EQ(window->OpenFile("main.SHF", "seven.WSX", kFileActionOpen, false), kOpenResultDeclined);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Are you sure?");
  EXPECT_EQ(FirstInput(), "8");
  answer = kButtonOk;
  EXPECT_EQ(window->OpenFile("main.SHF", "seven.WSX", kFileActionOpen, false), 0);
  EXPECT_EQ(FirstInput(), "7");
}

TEST_F(NotebookFilesTest, AMissingFileAndAReloadWithoutANameShowNotFound) {
  EXPECT_EQ(window->OpenFile("main.SHF", "none.WSX", kFileActionOpen, false), kOpenResultNotFound);
  EXPECT_TRUE(Shown("Not Found"));
  Boxes().clear();
  // With true as the last argument the result is the same, but no box appears.
  EXPECT_EQ(window->OpenFile("main.SHF", "none.WSX", kFileActionOpen, true), kOpenResultNotFound);
  EXPECT_TRUE(Boxes().empty());
  window->Notebook()->fileName.clear();
  window->ReloadFile();
  EXPECT_TRUE(Shown("Not Found"));
}

TEST_F(NotebookFilesTest, ReloadReadsTheFileAgain) {
  Fill("5");
  ASSERT_EQ(window->SaveAs("five.WSX", "main.SHF"), 0);
  MathWindowQV* inner = WorksheafDocument::StripWindow(window->FirstStrip());
  // The change is made in the window only and never saved, so reading the file again must bring
  // back 5.
  ASSERT_TRUE(window->SetStripText(window->FirstStrip(), "6"));
  ASSERT_NE(inner, nullptr);
  window->ReloadFile();
  EXPECT_EQ(FirstInput(), "5");
}

TEST_F(NotebookFilesTest, AnOldLayoutMetWhileReadingAsksTheConversionQuestionOnce) {
  Fill("1");
  ASSERT_EQ(window->SaveAs("old.WSX", "main.SHF"), 0);
  ASSERT_EQ(window->OpenFile("main.SHF", "old.WSX", kFileActionOpen, true), 0);
  // As a reader of an older settings image raises it during the load.
  NotebookOldFormatSeen() = true;
  answer = kButtonYes;
  Boxes().clear();
  window->HandleMessage(PegMessage(kMsgTimer, window, window));
  // The second tick finds the question already asked, so the log stays at one box.
  window->HandleMessage(PegMessage(kMsgTimer, window, window));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].title, "Old Beta File Format");
  // The first 36 characters are the first line with its line break; the rest of the text is left
  // open.
  EXPECT_EQ(Boxes()[0].text.substr(0, 36), "This file contains an older format.\n");
  // Yes queued the conversion, which runs once.
  EXPECT_TRUE(run.queue().PurgeType(kMsgConvertOldNotebook));
  window->HandleMessage(PegMessage(kMsgConvertOldNotebook, window, window));
  EXPECT_EQ(window->ConvertRuns(), 1);
  // A new load asks again, once.
  ASSERT_EQ(window->OpenFile("main.SHF", "old.WSX", kFileActionOpen, true), 0);
  NotebookOldFormatSeen() = true;
  answer = kButtonNo;
  window->HandleMessage(PegMessage(kMsgTimer, window, window));
  // The log was not cleared after the first question, so 2 means exactly one more box.
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_FALSE(run.queue().PurgeType(kMsgConvertOldNotebook));
}

TEST(NotebookMemoryWarningTest, FreeSpaceAndTheWorkFileAgainstTheFileSize) {
  // Each row holds the free bytes, the work file's size, the size of the file to write and the
  // expected code. The third row gives 1000 + 2048 - 1000 = 2048, just enough for no warning.
  const std::vector<std::tuple<uint32_t, uint32_t, uint32_t, int32_t>> cases = {
      {3048, 0, 1000, 0},                  // exactly 2048 above the size
      {3047, 0, 1000, kMessageLowMemory},  // one byte less
      {1000, 2048, 1000, 0},               // the work file counts as free
      {999, 0, 1000, kMessageNoSaveRoom},  // not even the file fits
      {2047, 0, 0, kMessageLowMemory},     // under the margin
  };
  for (const auto& [freeBytes, work, size, expected] : cases)
    EXPECT_EQ(NotebookMemoryWarning(freeBytes, work, size), expected) << freeBytes << " " << work << " " << size;
}

// The storage memory filled up to a few bytes: writing the notebook fails
// half way.
void FillStorage(uint32_t leave) {
  FlashFileSystem& fs = FlashGetFileSystem();
  ASSERT_EQ(fs.CreateFolder("fill.SHF"), 0);
  ASSERT_GE(fs.CreateFile("fill.SHF\\filler.bin", false), 0);
  const int handle = fs.Open("fill.SHF\\filler.bin", kFlashModeAppend);
  ASSERT_GT(handle, 0);
  const std::string piece(32768, 'x');
  while (fs.FreeBytes() > leave) {
    // The loop condition keeps left at 1 or more, so the unsigned subtraction cannot wrap. The
    // last piece is trimmed: with 7000 bytes to go, 7000 are written instead of 32768.
    const uint32_t left = fs.FreeBytes() - leave;
    const uint32_t n = left < piece.size() ? left : static_cast<uint32_t>(piece.size());
    // A short write ends the loop; without this it could go on forever once the storage takes no
    // more.
    if (fs.Write(handle, piece.data(), n, -1) != static_cast<int>(n)) break;
  }
  fs.Close(handle);
}

TEST_F(NotebookFilesTest, AFailedSaveAsOverANotebookLeavesTheOldFileByteIdentical) {
  Fill("1");
  ASSERT_EQ(window->SaveAs("kept.WSX", "main.SHF"), 0);
  const std::string before = FileBytes("main.SHF\\kept.WSX");
  ASSERT_FALSE(before.empty());
  // A notebook far larger than the room left.
  for (int i = 0; i < 300; ++i) {
    const std::string text = std::to_string(i * 7919) + "+" + std::to_string(i * 104729);
    ASSERT_TRUE(window->InsertStripAfter(nullptr, window->NewMathStrip(text.c_str(), false), false, false));
  }
  // A name other than the target's, so that a failed SaveAs which had already taken over the new
  // name would show up below.
  window->Notebook()->fileName = "elsewhere.WSX";
  FillStorage(256);
  EXPECT_NE(window->SaveAs("kept.WSX", "main.SHF"), 0);
  EXPECT_EQ(FileBytes("main.SHF\\kept.WSX"), before);
  EXPECT_TRUE(FileBytes("main.SHF\\~qvimp0.tmp").empty());
  EXPECT_EQ(window->Notebook()->fileName, "elsewhere.WSX");
}

}  // namespace
