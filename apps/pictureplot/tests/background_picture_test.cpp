// Picture Plot's background picture and its two ways of clearing: frame
// counts and rows, an animated picture's times, the reference items, a
// vanished folder, damaged pictures, the embedded document's count and its
// round trip through Save and Open, and the questions of New and Clear All.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/input/text_variables.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/tests/picture_plot_app_fixture.h"
#include "framework/framework_shell_hooks.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_text.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/flash/flash_text.h"
#include "storage/flash/formats/picture_file.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"
#include "testing/cas_entry_fixture.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"
#include "testing/picture_files.h"

namespace {

// Both the script and the record of the file dialog: result, folder and file are what it answers,
// the shown pair is what it was opened with. The default 1003 is a cancel; the tests accept an
// open with 1002 and a save with 1006.
struct DialogAnswer {
  int32_t result = 1003;
  std::string folder, file;
  std::string shownFolder, shownFile;
  int calls = 0;
};
DialogAnswer g_dialog;
const uint8_t kNoAttributes[8] = {0, 1, 0, 0, 0, 0, 0, 0};

// Folder and item come in as the starting place and go out as the choice, through the same
// references. What was shown has to be copied before the two Assign calls overwrite it.
int32_t AnswerDialog(QVString& item, QVString& folder, int32_t, int32_t, uint16_t) {
  ++g_dialog.calls;
  g_dialog.shownFolder = folder.Text();
  g_dialog.shownFile = item.Text();
  folder.Assign(g_dialog.folder.c_str());
  item.Assign(g_dialog.file.c_str());
  return g_dialog.result;
}

int g_questions = 0;
// 1002 answers Yes and 1003 No, so a test that wants a refusal changes this before the command.
uint32_t g_boxAnswer = 1002;
uint32_t CountBox(const char*, const char*, uint16_t) {
  ++g_questions;
  return g_boxAnswer;
}

std::string Text(const OBCD& v) {
  char text[48] = {};
  BcdToText(&v, text, sizeof text);
  return text;
}

// Sends the expected decimal through the same conversion as the value under test, so a comparison
// with Text does not depend on how BcdToText writes numbers.
std::string Number(const char* decimal) {
  OBCD v{};
  BcdFromDecimalText(decimal, &v);
  return Text(v);
}

// A picture of W x H raw pixels with a frame count (0xFF none) and, for 2
// to 30 frames, the time start and step.
void WritePicture(const std::string& relative, int width, int height, uint8_t frames, const char* start = "0",
                  const char* step = "1", uint8_t fade = 0, int claimedWidth = -1, int claimedHeight = -1) {
  std::vector<uint8_t> info = qvtesting::RawPictureInfo(width, height, false, frames);
  info[26] = fade;
  // Sides the image information claims beside the pixels stored.
  if (claimedWidth >= 0) {
    // Overwrites just the two 16-bit sides at offset 10. The pixels written further down still
    // have the real width and height, so the file contradicts itself on purpose.
    const uint16_t sides[2] = {static_cast<uint16_t>(claimedWidth), static_cast<uint16_t>(claimedHeight)};
    std::memcpy(info.data() + 10, sides, sizeof sides);
  }
  std::vector<uint8_t> pixels = qvtesting::FilledPixels(width, height, 0x1234);
  std::vector<uint8_t> record(kPictureCallerRecordBytes, 0);
  std::vector<uint8_t> bitmapInfo(kPictureBitmapInfoBytes, 0);
  const uint32_t timeBytes = 24;
  std::memcpy(bitmapInfo.data() + 4, &timeBytes, 4);
  OBCD times[2] = {};
  BcdFromText(start, &times[0]);
  BcdFromText(step, &times[1]);
  // Counts 2 to 30 are animated. For 1, 31 or 0xFF both the bitmap information and the times are
  // passed as null, so start and step are ignored.
  const bool animated = frames >= 2 && frames <= 30;
  FlashPathSet writer;
  std::string path = "\\\\fls0\\" + relative;
  // Callers write "pics/p.q2p"; the flash path needs backslashes, giving \\fls0\pics\p.q2p.
  for (char& c : path)
    if (c == '/') c = '\\';
  ASSERT_EQ(writer.SavePicture(WidenText(path).c_str(), 0x9, info.data(), pixels.data(),
                               record.data(), animated ? bitmapInfo.data() : nullptr, animated ? times : nullptr,
                               static_cast<uint32_t>(pixels.size()), nullptr),
            0);
}

class BackgroundPictureTest : public pptest::PicturePlotKitTest {
 protected:
  // Calls the base set-up two levels up instead of the parent's, because the flash home must exist
  // before StartKit makes the work folders and the kit. The dialog and box hooks go in last, over
  // whatever the kit start installed.
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    home = std::make_unique<qvtesting::FlashHome>();
    StartKit();
    g_dialog = DialogAnswer{};
    g_questions = 0;
    g_boxAnswer = 1002;
    FrameworkHooks().RunFlashFileDialog = AnswerDialog;
    shell::SetBoxRunner(CountBox);
  }
  // Undoes SetUp backwards: the hooks first, so nothing closing down can reach the test's
  // functions, then the kit, then the flash home it ran on.
  void TearDown() override {
    shell::SetBoxRunner(nullptr);
    ResetFrameworkHooks();
    run.reset();
    home.reset();
    qvtest::CasEntryTest::TearDown();
  }
  // The last argument is false for a window that starts empty. Tests that want the stored document
  // read at the start build the window themselves with true.
  static PicturePlotModuleWindow* Open() {
    return new PicturePlotModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, nullptr, false);
  }
  // Scripts an accepted dialog and gives back OpenPicture's own result: 0 for a picture opened, 32
  // for one refused. A cancelled dialog, which gives 1, has to be scripted by the test.
  static int32_t OpenFile(PicturePlotModuleWindow* w, const std::string& folder, const std::string& file) {
    g_dialog.result = 1002;
    g_dialog.folder = folder;
    g_dialog.file = file;
    return w->OpenPicture();
  }
  // An absent cell reads as "-", which keeps it apart from a cell whose text is empty.
  static std::string Cell(PicturePlotModuleWindow* w, int32_t row, int32_t column) {
    const SheetDataCell* cell = w->Sheet()->DataCellAt(row, column);
    return cell != nullptr ? cell->EditText() : std::string("-");
  }

  std::unique_ptr<qvtesting::FlashHome> home;
};

TEST_F(BackgroundPictureTest, FrameCountsGiveTheRowsAndAnAnimatedPictureItsTimes) {
  struct Case {
    uint8_t frames;
    int32_t rows;
    int32_t frameCount;
  };
  // Rows follow the frames just for animated pictures: 12 frames give 12 rows, 30 give 30. A count
  // of 1, 31 or 0xFF is a still picture, with the default 50 rows and a frame count of 0.
  const Case cases[] = {{1, 50, 0}, {31, 50, 0}, {0xFF, 50, 0}, {12, 12, 12}, {30, 30, 30}};
  for (const Case& c : cases) {
    WritePicture("pics/p.q2p", 16, 8, c.frames, "2.5", "0.5");
    PicturePlotModuleWindow* w = Open();
    ASSERT_EQ(OpenFile(w, "pics", "p.q2p"), 0) << int{c.frames};
    EXPECT_EQ(w->RowCount(), c.rows) << int{c.frames};
    EXPECT_EQ(w->FrameCount(), c.frameCount);
    EXPECT_EQ(w->BuffersAllocated(), 1);
    EXPECT_EQ(w->PicturePathText(), "\\\\fls0\\pics\\p.q2p");
    if (c.frameCount == 12) {
      EXPECT_EQ(Text(w->TimeStart()), Number("2.5"));
      EXPECT_EQ(Text(w->TimeStep()), Number("0.5"));
      w->FillTimeColumn();
      // t in halves: 5, 6, 7, ... halves.
      for (int32_t row = 1; row <= 12; ++row) {
        // Counting in halves keeps the expected text exact: row 1 has 5 halves, "2.5"; row 2 has
        // 6, "3"; row 12 has 16, "8".
        const int32_t halves = 5 + (row - 1);
        EXPECT_EQ(Cell(w, row, 3), std::to_string(halves / 2) + (halves % 2 != 0 ? ".5" : "")) << row;
      }
    } else if (c.frameCount == 0) {
      // The file was written with 2.5 and 0.5, but a still picture stores no times, so the window
      // keeps its defaults 0 and 1.
      EXPECT_EQ(Text(w->TimeStart()), Number("0"));
      EXPECT_EQ(Text(w->TimeStep()), Number("1"));
    }
    delete w;
    g_dialog.calls = 0;
  }
}

TEST_F(BackgroundPictureTest, OnlyAPictureFileSetsTheReferenceItemsAndAVanishedFolderIsNotOffered) {
  WritePicture("pics/p.q2p", 8, 8, 0xFF);
  WritePicture("pics/p.bmp", 8, 8, 0xFF);
  PicturePlotModuleWindow* w = Open();
  // A known setting is written first, so that opening the .bmp can be seen to leave it alone
  // although the open itself succeeds.
  ASSERT_EQ(WritePictureSetting("old", "keep.q2p"), 0);
  EXPECT_EQ(OpenFile(w, "pics", "p.bmp"), 0);
  std::string folder, file;
  ASSERT_EQ(ReadPictureSetting(&folder, &file), 0u);
  EXPECT_EQ(folder + "/" + file, "old/keep.q2p");
  EXPECT_EQ(OpenFile(w, "pics", "p.q2p"), 0);
  ASSERT_EQ(ReadPictureSetting(&folder, &file), 0u);
  EXPECT_EQ(folder + "/" + file, "pics/p.q2p");
  // The dialog starts on the picture's folder, or on the root once the
  // folder is gone.
  g_dialog.result = 1003;
  EXPECT_EQ(w->OpenPicture(), 1);
  EXPECT_EQ(g_dialog.shownFolder + "/" + g_dialog.shownFile, "pics/p.q2p");
  // The file name is still offered when its folder is missing; the folder alone falls back to
  // empty, the root.
  w->SetPicturePathText("\\\\fls0\\gone\\p.q2p");
  EXPECT_EQ(w->OpenPicture(), 1);
  EXPECT_EQ(g_dialog.shownFolder + "/" + g_dialog.shownFile, "/p.q2p");
  delete w;
}

TEST_F(BackgroundPictureTest, AStoredPictureGoneAtStartKeepsItsFlagAndACancelledOpenThenClearsAll) {
  PicturePlotModuleWindow* first = Open();
  first->SetPicturePathText("\\\\fls0\\gone.q2p");
  // The flag is set by hand while the path names no file, so the saved document claims a picture
  // that cannot be loaded.
  first->SetPicturePresent(1);
  first->Sheet()->SetTextAt("1", 1, 1, 2);
  first->SetDocumentNames("system", "PictSave");
  ASSERT_EQ(first->SaveDocument(), 0);
  delete first;
  auto* w = new PicturePlotModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, nullptr, true);
  // The failed load leaves the flag standing with no buffers and the default rows; the flag alone
  // does not prove that there is an image.
  EXPECT_EQ(w->PicturePresent(), 1);
  EXPECT_EQ(w->BuffersAllocated(), 0);
  EXPECT_EQ(w->RowCount(), 50);
  g_dialog.result = 1003;
  w->OpenPictureCommand();
  EXPECT_EQ(w->PicturePresent(), 0);
  EXPECT_EQ(w->PicturePathText(), "");
  // The cancel took the sheet's cell away together with the picture flag and path.
  EXPECT_EQ(Cell(w, 1, 1), "-");
  delete w;
}

TEST_F(BackgroundPictureTest, DamagedPicturesGiveError32AndLeaveThePictureReset) {
  WritePicture("good.q2p", 8, 8, 0xFF);
  const std::string good = home->Read("good.q2p");
  // Four ways to be damaged: cut after 20 bytes, cut after 200, ten bytes short at the end, and
  // empty. Each has to fail on its own, with no buffers left from a part that could be read.
  const std::vector<std::string> damaged = {good.substr(0, 20), good.substr(0, 200), good.substr(0, good.size() - 10),
                                            std::string()};
  PicturePlotModuleWindow* w = Open();
  for (size_t i = 0; i < damaged.size(); ++i) {
    home->Write("bad.q2p", damaged[i]);
    EXPECT_EQ(OpenFile(w, "", "bad.q2p"), 32) << i;
    EXPECT_EQ(w->BuffersAllocated(), 0) << i;
    EXPECT_EQ(w->PictureImage(), nullptr);
  }
  // A path the document cannot hold is refused before anything is reset.
  ASSERT_EQ(OpenFile(w, "", "good.q2p"), 0);
  // The good picture opened just before serves as the witness: its path and its buffer must
  // outlive the refusal.
  EXPECT_EQ(OpenFile(w, std::string(240, 'f'), "good.q2p"), 32);
  EXPECT_EQ(w->PicturePathText(), "\\\\fls0\\good.q2p");
  EXPECT_EQ(w->BuffersAllocated(), 1);
  delete w;
}

// A picture whose sides no picture window can draw (none, or past 528)
// gives error 32, as a damaged one does, and leaves the picture reset.
TEST_F(BackgroundPictureTest, APictureOfNoSizeOrTooLargeGivesError32) {
  // One zero side, the other, both, both far too large, and 529, the first width past the limit.
  const struct {
    int width, height;
  } sides[] = {{0, 8}, {8, 0}, {0, 0}, {10000, 10000}, {529, 8}};
  PicturePlotModuleWindow* w = Open();
  for (const auto& c : sides) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    WritePicture("odd.q2p", 8, 8, 0xFF, "0", "1", 0, c.width, c.height);
    EXPECT_EQ(OpenFile(w, "", "odd.q2p"), 32);
    EXPECT_EQ(w->BuffersAllocated(), 0);
    EXPECT_EQ(w->PictureImage(), nullptr);
  }
  // 528 is the largest side accepted. The same call with 529 fails above, which pins the limit
  // from both sides.
  WritePicture("odd.q2p", 8, 8, 0xFF, "0", "1", 0, 528, 1);
  EXPECT_EQ(OpenFile(w, "", "odd.q2p"), 0);
  delete w;
}

// The process's peak resident size in KB.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A picture whose image information declares more bytes than its file
// holds (2 GB for an 8 x 8 picture) is refused before any room is made for
// it: Open Picture gives error 32 without the process growing by what was
// declared, and a stored reference to it at the start of Picture Plot
// leaves no buffers.
TEST_F(BackgroundPictureTest, DeclaredSizesPastTheFileAreRefusedBeforeAllocating) {
  WritePicture("huge.q2p", 8, 8, 0xFF);
  std::string bytes = home->Read("huge.q2p");
  // The image size follows "0100", most significant byte first.
  const std::string size("0100\0\0\0\x80", 8);
  const size_t at = bytes.find(size);
  ASSERT_NE(at, std::string::npos);
  // Skips the four characters of "0100" and puts 0x7f000000, 2130706432 bytes, where 128 stood.
  // The file keeps its length, so nothing but the declared size is wrong.
  bytes.replace(at + 4, 4, std::string("\x7f\0\0\0", 4));
  home->Write("huge.q2p", bytes);
  PicturePlotModuleWindow* first = Open();
  first->SetPicturePathText("\\\\fls0\\huge.q2p");
  first->SetPicturePresent(1);
  first->SetDocumentNames("system", "PictSave");
  ASSERT_EQ(first->SaveDocument(), 0);
  delete first;
  auto* w = new PicturePlotModuleWindow(PegRect::Make(0, 0, 319, 400), nullptr, nullptr, true);
  EXPECT_EQ(w->BuffersAllocated(), 0);
  EXPECT_EQ(w->PictureImage(), nullptr);
  // The peak never falls, so the difference shows just the growth during this open. The bound is
  // 256 MB in KB, far under the 2 GB declared, which leaves room for ordinary use.
  const long before = PeakKilobytes();
  EXPECT_EQ(OpenFile(w, "", "huge.q2p"), 32);
  EXPECT_EQ(w->BuffersAllocated(), 0);
  EXPECT_LT(PeakKilobytes() - before, 256 * 1024);
  delete w;
}

TEST_F(BackgroundPictureTest, TheEmbeddedCountIsTakenBigEndianThenInMemoryOrderElseNotAtAll) {
  struct Case {
    std::vector<uint8_t> head;
    uint32_t blockSize;
    uint32_t count;
  };
  // The count must fit behind the 8 bytes of mark and count. With 28 bytes, 20 fits and 21 does
  // not. The bytes 20, 0, 0, 0 are far too large read big-endian, so memory order is tried and
  // gives 20. For 0x80, 0, 0, 0 in 100 bytes the readings are 2147483648 and 128, both past 92, so
  // the answer is 0. A zero count and a wrong mark give 0 too.
  const Case cases[] = {
      {{'0', '1', '0', '0', 0, 0, 0, 20}, 28, 20},
      {{'0', '1', '0', '0', 20, 0, 0, 0}, 28, 20},
      {{'0', '1', '0', '0', 0x80, 0, 0, 0}, 100, 0},
      {{'0', '1', '0', '0', 0, 0, 0, 21}, 28, 0},
      {{'0', '1', '0', '0', 0, 0, 0, 0}, 8, 0},
      {{'9', '1', '0', '0', 0, 0, 0, 4}, 28, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block(c.head);
    block.resize(c.blockSize < 8 ? 8 : c.blockSize, 0);
    EXPECT_EQ(EmbeddedSheetCount(block.data(), c.blockSize), c.count);
  }
  EXPECT_EQ(EmbeddedSheetCount(nullptr, 100), 0u);
}

TEST_F(BackgroundPictureTest, APlotSavedAsAPictureBringsItsSheetFormulasAndFadeBack) {
  PicturePlotModuleWindow* w = Open();
  const char* cells[3][2] = {{"1", "2"}, {"3", "4.5"}, {"-6", "7"}};
  for (int32_t row = 0; row < 3; ++row)
    for (int16_t column = 0; column < 2; ++column) w->Sheet()->SetTextAt(cells[row][column], row + 1, column + 1, 2);
  uint32_t errorPos = 0;
  ASSERT_EQ(StoreTokenisedText("system", "py1", "2x+1", "", kNoAttributes, &errorPos), 0);
  ASSERT_EQ(StoreTokenisedText("system", "py2", "x^2", "", kNoAttributes, &errorPos), 0);
  // The texts are read back before saving, since the detokenised form is what the reopened
  // formulas are compared with, not the text typed here.
  StoredFunction before[2];
  ASSERT_EQ(ReadStoredFunction(1, &before[0]), 1);
  ASSERT_EQ(ReadStoredFunction(2, &before[1]), 1);
  w->SetFadeLevel(30);
  g_dialog.result = 1006;
  g_dialog.folder = "saved";
  g_dialog.file = "plot.q2p";
  w->SavePicture();
  ASSERT_TRUE(home->Exists("saved/plot.q2p"));
  // Saving passes through a work item in "main", which has to be gone afterwards.
  EXPECT_FALSE(McsItemExists("main", kPictLoadName));
  // The data block: "0100", the count big-endian, the document.
  FlashPathSet reader;
  PictureContents contents;
  ASSERT_EQ(reader.LoadPictureAll(WidenText("\\\\fls0\\saved\\plot.q2p").c_str(), contents, -1), 0);
  ASSERT_GT(contents.trailing.size(), 16u);
  EXPECT_EQ(std::string(contents.trailing.begin(), contents.trailing.begin() + 4), "0100");
  // The count covers the document alone, so it is the block less the 4 bytes of mark and 4 of
  // count.
  EXPECT_EQ(EmbeddedSheetCount(contents.trailing.data(), static_cast<uint32_t>(contents.trailing.size())),
            contents.trailing.size() - 8);

  g_questions = 0;
  w->ClearAll(0);
  EXPECT_EQ(g_questions, 1);
  EXPECT_EQ(Cell(w, 1, 1), "-");
  // With cells and formulas gone, whatever the open brings back can have come just from the
  // picture file.
  McsDeleteItem("system", "py1");
  McsDeleteItem("system", "py2");
  g_questions = 0;
  ASSERT_EQ(OpenFile(w, "saved", "plot.q2p"), 0);
  // The sheet was emptied first, so loading the embedded one replaces nothing and asks nothing.
  EXPECT_EQ(g_questions, 0);
  for (int32_t row = 0; row < 3; ++row)
    for (int16_t column = 0; column < 2; ++column) EXPECT_EQ(Cell(w, row + 1, column + 1), cells[row][column]);
  StoredFunction f;
  ASSERT_EQ(ReadStoredFunction(1, &f), 1);
  EXPECT_EQ(f.text, before[0].text);
  EXPECT_EQ(ReadStoredFunction(2, &f), 1);
  EXPECT_EQ(f.text, before[1].text);
  EXPECT_EQ(w->FadeLevel(), 30u);
  EXPECT_EQ(w->PicturePathText(), "\\\\fls0\\saved\\plot.q2p");
  // The document unpacked from the picture leaves no item behind under the picture's name.
  EXPECT_FALSE(McsItemExists("main", "plot"));
  delete w;
}

TEST_F(BackgroundPictureTest, NewAsksOnlyWhenSomethingIsLostAndClearAllKeepsThePicture) {
  PicturePlotModuleWindow* w = Open();
  // A fresh window has nothing to lose, so New runs without a question.
  w->ClearAll(0);
  EXPECT_EQ(g_questions, 0);
  // Times 3 and 2 are chosen to differ from the defaults, so the check after Clear All can tell
  // the two apart.
  WritePicture("p.q2p", 8, 8, 5, "3", "2");
  ASSERT_EQ(OpenFile(w, "", "p.q2p"), 0);
  w->SetPicturePresent(1);
  w->Sheet()->SetTextAt("1", 1, 1, 2);
  // Clear All: asked (there are cells), the picture, rows and view kept.
  const std::string xmax = Text(w->ViewWindow().xmax);
  ASSERT_TRUE(w->ClearSheet());
  EXPECT_EQ(g_questions, 1);
  EXPECT_EQ(w->RowCount(), 5);
  EXPECT_EQ(w->PicturePresent(), 1);
  EXPECT_EQ(Text(w->ViewWindow().xmax), xmax);
  // Clear All keeps the picture and its five rows but puts the times back to 0 and 1.
  EXPECT_EQ(Text(w->TimeStart()) + " " + Text(w->TimeStep()), Number("0") + " " + Number("1"));
  EXPECT_EQ(Cell(w, 1, 1), "-");
  // The t column is filled again from those times: row 5 holds 0 + 4 x 1 = 4. The picture's own
  // times would have given 11.
  EXPECT_EQ(Cell(w, 5, 3), "4");
  // New asks for the picture, and a No keeps everything.
  g_boxAnswer = 1003;
  w->ClearAll(0);
  EXPECT_EQ(g_questions, 2);
  EXPECT_EQ(w->PicturePresent(), 1);
  g_boxAnswer = 1002;
  w->ClearAll(0);
  EXPECT_EQ(w->PicturePresent(), 0);
  EXPECT_EQ(w->RowCount(), 50);
  EXPECT_EQ(w->BuffersAllocated(), 0);
  // While the t-x/t-y view is the axes kind, New goes to the graph side.
  w->Sheet()->SetTextAt("1", 1, 1, 2);
  w->StoreAxesKind(1);
  w->ClearAll(0);
  // The cell survives because this New was not the sheet's to carry out.
  EXPECT_EQ(Cell(w, 1, 1), "1");
  delete w;
}

}  // namespace

namespace {

TEST_F(BackgroundPictureTest, EditingHoldsTheSheetCommandsAndARegressionFirstMakesTheXYPlot) {
  PicturePlotModuleWindow* w = Open();
  w->Sheet()->SetTextAt("1", 1, 1, 2);
  w->Sheet()->SetTextAt("2", 1, 2, 2);
  ASSERT_EQ(w->WorkDocument(), nullptr);
  w->EnterEntry();
  ASSERT_EQ(w->Editing(), 1);
  // While a cell entry is open the command is dropped, not put off: leaving the entry builds
  // nothing until the command is sent again.
  w->HandleMessage(PegMessage(PegSignalType(kCmdPictTakeRangeAndPlot, kSignalClicked), w));
  EXPECT_EQ(w->WorkDocument(), nullptr);
  w->LeaveEntry();
  w->HandleMessage(PegMessage(PegSignalType(kCmdPictTakeRangeAndPlot, kSignalClicked), w));
  EXPECT_NE(w->WorkDocument(), nullptr);
  // With no graph window open, Linear Reg first makes the x-y plot data.
  w->StoreAxesKind(2);
  // Builds the plot data for the t-y kind first, so the regression finds a work document of the
  // wrong shape and has to replace it.
  w->RebuildPlotData(2);
  w->HandleMessage(PegMessage(PegSignalType(1314, kSignalClicked), w));
  EXPECT_EQ(w->AxesKind(), 0);
  ASSERT_NE(w->WorkDocument(), nullptr);
  // x in column A again (the t-y data had t in column B).
  const SheetDataCell* x = w->WorkDocument()->DataCellAt(1, 1);
  const SheetDataCell* y = w->WorkDocument()->DataCellAt(1, 2);
  ASSERT_TRUE(x != nullptr && y != nullptr);
  EXPECT_EQ(x->EditText() + " " + y->EditText(), "1 2");
  // DispStat: 10 off, 9 on, the menu's click toggles.
  w->HandleMessage(PegMessage(PegSignalType(kCmdPictDispStat, 10), w));
  EXPECT_EQ(w->DispStat(), 0);
  w->HandleMessage(PegMessage(PegSignalType(kCmdPictDispStat, kSignalClicked), w));
  EXPECT_EQ(w->DispStat(), 1);
  delete w;
}

}  // namespace

namespace {

TEST_F(BackgroundPictureTest, TheReplotLeavesTheDrawingBracketsAsItFoundThem) {
  PicturePlotModuleWindow* w = Open();
  PegScreen* screen = PegGetScreen();
  ASSERT_NE(screen, nullptr);
  const uint16_t before = screen->DrawNesting();
  // The first replot runs inside a bracket that the caller holds open, and must leave exactly that
  // one level. The second, after EndDraw, must leave none of its own.
  screen->BeginDraw(w);
  PegMessage replot(PegSignalType(kCmdPictReplot, kSignalClicked), w);
  replot.iData = 0;
  w->HandleMessage(replot);
  EXPECT_EQ(screen->DrawNesting(), before + 1);
  EXPECT_NE(w->WorkDocument(), nullptr);
  screen->EndDraw();
  w->HandleMessage(replot);
  EXPECT_EQ(screen->DrawNesting(), before);
  delete w;
}

}  // namespace
