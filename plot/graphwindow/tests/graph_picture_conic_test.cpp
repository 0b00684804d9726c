// The graph window's conics (the records made from the kernel's conicsForm)
// and its background picture: StoPict, RclPict, ClrPict, the name items,
// the fall-back to the previous picture and the range helpers.
#include <cstring>
#include <string>

#include "algebra/core/runtime/kernel_modes.h"
#include "guikit/core/message_queue.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/conics/graph_conic_forms.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "storage/memory/main_memory.h"
#include "testing/flash_home.h"

namespace {

using namespace graphtest;

// Drives the conic and picture calls on the fixture's graph window and compares what they leave in
// separate places: the drawn-graph table, the window's picture, the files seen through home, and
// the items in "system" that hold the picture's name and the fade level. A picture is stored to a
// file first, then loaded by name, and that name is what a later reload or fall-back goes by. The
// tests therefore check file, window and name item together, after failures too. ItemText reads a
// name item back, and DrainQueue runs posted messages before the window is looked at.
class GraphPictureTest : public GraphRedrawTest {
 protected:
  qvtesting::FlashHome home;

  // False stands for both a failed lookup and an item with no data. The length is bounded by the
  // item's size, so a name stored without a terminating zero doesn't run past its data.
  static bool ItemText(const char* name, std::string* text) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("system", name, nullptr, nullptr, &data, &size) != 0 || data == nullptr) return false;
    text->assign(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    return true;
  }
  // Runs until the queue is empty, so messages posted by a handler along the way are handled too.
  // A message without a target is taken off and dropped.
  void DrainQueue() {
    PegMessageQueue* queue = PegGetMessageQueue();
    PegMessage message;
    while (queue != nullptr && queue->TakeHead(message))
      if (message.target != nullptr) message.target->HandleMessage(message);
  }
};

// The expected flags are the function flags with 0x1000 added: 0x108 becomes 0x1108 for y as a
// function of x, and 0x409 becomes 0x1409 for a pair. A degenerate conic can need several records:
// x^2-y^2=0 splits into y=x and y=-x, both carrying kind 17.
TEST_F(GraphPictureTest, ConicKindsMakeTheirRecords) {
  struct Case {
    const char* equation;
    int count;
    uint32_t flags;
    int32_t kind;
  };
  const Case cases[] = {
      {"y=x^2+1", 1, 0x1108, 4},           // a function of x
      {"x=y^2-2", 1, 0x1208, 2},           // a function of y
      {"x^2-y^2=0", 2, 0x1108, 17},        // two lines
      {"2x^2+3y^2=6", 1, 0x1409, 9},       // a parametric pair
      {"x^2+y^2=4", 1, 0x1409, 7},
  };
  GraphPlotEngine* engine = window->Engine();
  for (const Case& c : cases) {
    // Records are appended, so without this the count and the indices from 0 would include the
    // previous case.
    engine->ClearDrawnGraphs();
    ASSERT_EQ(AddConicGraph(c.equation, *engine), 0u) << c.equation;
    ASSERT_EQ(engine->GraphCount(), c.count) << c.equation;
    for (int i = 0; i < c.count; ++i) {
      const PlotGraphRecord* record = engine->Graph(i);
      EXPECT_EQ(record->typeFlags, c.flags) << c.equation;
      EXPECT_EQ(record->number, c.kind) << c.equation;
      EXPECT_EQ(record->typeByte, 13) << c.equation;
      EXPECT_EQ(record->colour, kConicColour);
      EXPECT_EQ(record->displayKind, (c.flags & kGraphParametric) != 0 ? 20 : 4) << c.equation;
      EXPECT_FALSE(record->text.empty());
    }
    // A parametric record needs both expressions, one for each coordinate, so the second text must
    // be filled as well.
    if ((c.flags & kGraphParametric) != 0) {
      EXPECT_FALSE(engine->Graph(0)->second.empty());
    }
  }
}

// x^2+y^2=-1 parses but has no real points, which gives code 2. The three calls leave by different
// ways out (no conic, parse error, success), and the decimal mode must be back after each.
TEST_F(GraphPictureTest, NoConicIsInvalidSyntaxAndDecimalModeComesBack) {
  GraphPlotEngine* engine = window->Engine();
  engine->ClearDrawnGraphs();
  // Both modes are tried because a call that merely set the mode to 0 at its end would pass with 0
  // alone.
  for (int decimal : {0, 1}) {
    CasSetDecimalMode(decimal);
    EXPECT_EQ(AddConicGraph("x^2+y^2=-1", *engine), 2u);
    EXPECT_EQ(engine->GraphCount(), 0);
    EXPECT_EQ(CasGetDecimalMode(), decimal);
    EXPECT_NE(AddConicGraph("x^2+y^2=(", *engine), 0u);  // a parse error
    EXPECT_EQ(CasGetDecimalMode(), decimal);
    EXPECT_EQ(AddConicGraph("y=x^2", *engine), 0u);
    EXPECT_EQ(CasGetDecimalMode(), decimal);
    // The successful call just above left a record, and the next pass expects a count of 0.
    engine->ClearDrawnGraphs();
  }
  CasSetDecimalMode(0);
  // A failed draw leaves no record at all.
  ASSERT_EQ(AddConicGraph("y=x^2", *engine), 0u);
  // The y=x^2 record was added beforehand, so a count of 0 shows that the failed draw also removes
  // what was there. The code here is 1, not the 2 that AddConicGraph gives for the same equation.
  EXPECT_EQ(window->DrawConicGraph("x^2+y^2=-1"), 1u);
  EXPECT_EQ(engine->GraphCount(), 0);
}

TEST_F(GraphPictureTest, ListElementsEndAtTopLevelCommas) {
  std::string out;
  // Elements count from 0. The comma in f(1,2) lies inside parentheses and doesn't split, so
  // element 1 is the whole of y=f(1,2).
  EXPECT_TRUE(ConicListElement("{x=2*cos(t),y=f(1,2)}", 1, &out));
  EXPECT_EQ(out, "y=f(1,2)");
  // Refused in turn: an index past the last element, a list without braces, and a list whose
  // closing brace is absent.
  EXPECT_FALSE(ConicListElement("{1,2}", 2, &out));
  EXPECT_FALSE(ConicListElement("1,2", 0, &out));
  EXPECT_FALSE(ConicListElement("{1,2", 1, &out));
}

TEST_F(GraphPictureTest, StoreRecallAndClearThePictureInTheRootFolder) {
  ASSERT_EQ(window->DrawConicGraph("x^2+y^2=4"), 0u);
  ASSERT_EQ(StorePictureForProgram("", "pic1", window), 0);
  EXPECT_TRUE(home.Exists("pic1.q2p"));
  // A name that ends in the extension in capitals gets no second one.
  ASSERT_EQ(StorePictureForProgram("", "PIC2.Q2P", window), 0);
  EXPECT_TRUE(home.Exists("PIC2.Q2P"));
  EXPECT_FALSE(home.Exists("PIC2.Q2P.q2p"));

  ASSERT_EQ(LoadGraphPictureForProgram("", "pic1", window), 0u);
  EXPECT_TRUE(window->HasPicture());
  ASSERT_NE(window->BitmapWindow()->Picture(), nullptr);
  EXPECT_EQ(window->BitmapWindow()->Picture()->width, 311);
  EXPECT_EQ(window->BitmapWindow()->Picture()->height, 401);
  EXPECT_TRUE(window->PicturePath() == u"\\\\fls0\\pic1.q2p");
  std::string text;
  // An empty folder name leaves no folder item at all, so a reader must take its absence as the
  // root folder.
  EXPECT_FALSE(ItemText("PICT_FLD", &text));
  ASSERT_TRUE(ItemText("PICT_FIL", &text));
  EXPECT_EQ(text, "pic1.q2p");

  // A missing file: 65 and nothing touched.
  EXPECT_EQ(LoadGraphPictureForProgram("", "nothere", window), kPictureUndefined);
  EXPECT_TRUE(window->HasPicture());
  ASSERT_TRUE(ItemText("PICT_FIL", &text));
  EXPECT_EQ(text, "pic1.q2p");

  ClearGraphPictureForProgram();
  // Messages still waiting after the clear are handled first, so the checks below see the window
  // in its settled state.
  DrainQueue();
  EXPECT_FALSE(window->HasPicture());
  EXPECT_EQ(window->BitmapWindow()->Picture(), nullptr);
  EXPECT_FALSE(ItemText("PICT_FIL", &text));
  // Reloading with no stored name does nothing.
  EXPECT_EQ(ReloadGraphPicture(*window), 0u);
  EXPECT_FALSE(window->HasPicture());
}

TEST_F(GraphPictureTest, ATurnReadsThePictureAgainAtTheNewSize) {
  ASSERT_EQ(window->DrawConicGraph("x^2+y^2=4"), 0u);
  ASSERT_EQ(StorePictureForProgram("", "pic1", window), 0);
  ASSERT_EQ(LoadGraphPictureForProgram("", "pic1", window), 0u);
  ASSERT_NE(window->BitmapWindow()->Picture(), nullptr);
  // The screen size is changed before the resize, so that code running inside Resize already finds
  // the turned dimensions.
  platform::LcdWidth() = 528;
  platform::LcdHeight() = 320;
  window->Resize(PegRect::Make(0, 170, 527, 319));
  // The layers were made anew and the picture is back, fitted to them.
  EXPECT_TRUE(window->HasPicture());
  const PegBitmap* picture = window->BitmapWindow()->Picture();
  ASSERT_NE(picture, nullptr);
  // Only upper bounds are checked, since fitting a 311 by 401 picture into 519 by 193 may leave a
  // side shorter than the layer.
  EXPECT_LE(picture->width, 519);
  EXPECT_LE(picture->height, 193);
  EXPECT_EQ(window->BitmapWindow()->LayerBitmap(GraphBitmapWindow::kLayer0)->width, 519);
}

// The stored name is the way back: when bad.q2p can't be read, the picture named by PICT_FIL,
// still good.q2p, stays in use. The second half breaks that file too, so the fall-back fails as
// well.
TEST_F(GraphPictureTest, ADamagedPictureKeepsThePreviousOne) {
  ASSERT_EQ(StorePictureForProgram("", "good", window), 0);
  ASSERT_EQ(LoadGraphPictureForProgram("", "good", window), 0u);
  home.Write("bad.q2p", std::string(400, '\x5A'));
  bool report = false;
  EXPECT_NE(LoadGraphPicture(*window, "bad.q2p", "", 0, true, &report, false), 0u);
  EXPECT_TRUE(window->HasPicture());
  EXPECT_NE(window->BitmapWindow()->Picture(), nullptr);
  std::string text;
  ASSERT_TRUE(ItemText("PICT_FIL", &text));
  EXPECT_EQ(text, "good.q2p");
  // Both bad: the picture is forgotten, nothing left behind.
  McsDeleteItem("system", "PICT_FIL");
  home.Write("good.q2p", "broken");
  // The size 9 is the eight characters of good.q2p and the terminating zero.
  McsStoreItem("system", "PICT_FIL", 5, 9, "good.q2p");
  EXPECT_NE(LoadGraphPicture(*window, "bad.q2p", "", 0, true, &report, false), 0u);
  EXPECT_EQ(window->BitmapWindow()->Picture(), nullptr);
}

TEST_F(GraphPictureTest, NameItemsAndFadeLevelAreReadSafely) {
  // A name item longer than its 264 bytes reads as absent.
  std::string longName(300, 'a');
  ASSERT_EQ(McsStoreItem("system", "PICT_FIL", 5, static_cast<uint32_t>(longName.size()), longName.c_str()), 0);
  std::string folder, file;
  ReadPictureSetting(&folder, &file);
  EXPECT_TRUE(file.empty());
  EXPECT_EQ(ReloadGraphPicture(*window), 0u);
  EXPECT_EQ(ReadPictureSetting(nullptr, &file), kPictureNoWindow);
  // The fade level is a percentage whatever the item holds.
  const uint8_t big[4] = {0xFF, 0xFF, 0xFF, 0x7F};
  ASSERT_EQ(McsStoreItem("system", "SLDR_VAR", 3, 4, big), 0);
  EXPECT_EQ(ReadFadeLevelSetting(), 100u);
  ASSERT_EQ(WriteFadeLevelSetting(40), 0);
  EXPECT_EQ(ReadFadeLevelSetting(), 40u);
  // The path: root folder, a folder, and one too long.
  EXPECT_TRUE(GraphPicturePath("", "p.q2p") == u"\\\\fls0\\p.q2p");
  EXPECT_TRUE(GraphPicturePath("F", "p.q2p") == u"\\\\fls0\\F\\p.q2p");
  // A path that would be too long comes back empty rather than cut short, so it can't name a
  // different file.
  EXPECT_TRUE(GraphPicturePath("", std::string(256, 'b')).empty());
  EXPECT_EQ(HalfHeightSaveRowOffset(), 107);
}

TEST_F(GraphPictureTest, FadeLevelIsStoredMostSignificantByteFirstAndReadInEitherOrder) {
  const auto stored = [](const char* name) {
    // The filler 0xEE differs from the expected bytes, so a byte that the read didn't write shows
    // up in the comparison.
    uint8_t bytes[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(McsReadItemData("system", name, 0, sizeof bytes, bytes), 0) << name;
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
  };
  ASSERT_EQ(WriteFadeLevelSetting(40), 0);
  // The explicit length 4 is needed because the text begins with zero bytes and would otherwise
  // end at once.
  EXPECT_EQ(stored("SLDR_VAR"), std::string("\x00\x00\x00\x28", 4));
  ASSERT_EQ(StoreFadeLevel(100), 0);
  EXPECT_EQ(stored("SLDR_VAR"), std::string("\x00\x00\x00\x64", 4));
  // Storing 100 moved the former level, 40 or 0x28, into the item for the previous level.
  EXPECT_EQ(stored("OLDS_VAR"), std::string("\x00\x00\x00\x28", 4));
  // Items of either byte order, as earlier versions wrote them least
  // significant byte first.
  struct Case {
    // The order that yields 100 or less decides: 28 00 00 00 is 40 with the least significant byte
    // first. Apart from zero, no four bytes fit both ways. If neither fits, the level is 100: 00
    // 01 00 00 is 65536 or 256.
    uint8_t bytes[4];
    uint32_t level;
  } cases[] = {
      {{0x00, 0x00, 0x00, 0x28}, 40},  {{0x28, 0x00, 0x00, 0x00}, 40}, {{0x00, 0x00, 0x00, 0x64}, 100},
      {{0x64, 0x00, 0x00, 0x00}, 100}, {{0x01, 0x00, 0x00, 0x00}, 1},  {{0x00, 0x00, 0x00, 0x00}, 0},
      {{0x00, 0x00, 0x00, 0x65}, 100}, {{0x00, 0x01, 0x00, 0x00}, 100},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(McsStoreItem("system", "SLDR_VAR", 3, 4, c.bytes), 0);
    EXPECT_EQ(ReadFadeLevelSetting(), c.level) << int{c.bytes[0]} << " " << int{c.bytes[3]};
    // An undo step keeps the old item as it was, and reads it the same.
    ASSERT_EQ(StoreFadeLevel(7), 0);
    EXPECT_EQ(ReadPreviousFadeLevel(), c.level) << int{c.bytes[0]} << " " << int{c.bytes[3]};
    EXPECT_EQ(ReadFadeLevelSetting(), 7u);
  }
}

// The range is changed in place, its half-width multiplied by the ratio of the two factors. With 3
// and 3 it stays as it is; with 2 and 1, -2 to 6 keeps centre 2 and its half-width grows from 4 to
// 8, giving -6 to 10.
TEST_F(GraphPictureTest, ZoomRangeAboutCentre) {
  OBCD a = ObcdFromInt(-2), b = ObcdFromInt(6);
  ZoomRangeAboutCentre(a, b, 3, 3, false);
  EXPECT_EQ(T(a), "-2E+0");
  EXPECT_EQ(T(b), "6E+0");
  ZoomRangeAboutCentre(a, b, 2, 1, false);
  EXPECT_EQ(T(a), "-6E+0");
  EXPECT_EQ(T(b), "1E+1");
  OBCD l = ObcdFromInt(1), h = ObcdFromInt(100);
  // On a logarithmic axis the exponents are zoomed: 1 to 100 is 0 to 2, centre 1, which doubles to
  // -1 to 3, so 0.1 to 1000.
  ZoomRangeAboutCentre(l, h, 2, 1, true);
  EXPECT_EQ(T(l), "1E-1");
  EXPECT_EQ(T(h), "1E+3");
}

}  // namespace
