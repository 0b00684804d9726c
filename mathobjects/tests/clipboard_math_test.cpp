// Math input on the calculator clipboards: texts, the multi-line formats and
// the stored form of kinds 1 and 9.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/clipboard/qv_clipboard.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/tests/math_test_helpers.h"
#include "storage/clipboard/clipboard_services.h"
#include "testing/memory_file_system.h"

namespace {

using mathtest::MakeRun;

// Replaces a clipboard service with a visible marker, so a test can tell from the text whether the
// normaliser ran.
class ClipboardMathTest : public mathtest::MathObjectTest {
 protected:
  void SetUp() override {
    mathtest::MathObjectTest::SetUp();
    InstallMathObjectServices();
    // The hooks are shared by the whole process. They are saved after the install call, so
    // TearDown restores them with whatever that call set, and the marker does not leak into other
    // tests.
    saved = ClipboardHooks();
    // A normaliser that marks what it touched.
    ClipboardHooks().normalizeLinearText = [](std::string& line) {
      line = "<" + line + ">";
      return true;
    };
  }
  void TearDown() override {
    ClipboardHooks() = saved;
    mathtest::MathObjectTest::TearDown();
  }

  // Writes the clipboard twice to one writer, before and after Open, and returns the bytes held
  // after the second pass.
  static std::string Stored(const QVClipboard& clipboard) {
    qvtesting::MemoryWriteFile writer;
    clipboard.Write(writer);
    writer.Open();
    clipboard.Write(writer);
    EXPECT_TRUE(writer.IsOk());
    return writer.Bytes();
  }
  ClipboardServices saved{};
};

TEST_F(ClipboardMathTest, PlainStringsAreNotNormalisedRowsAre) {
  QVMathInputClipboard run(MakeRun("x+1"));
  EXPECT_EQ(run.GetText(), "x+1");
  for (int format : {kClipText, kClipMathInput, kClipBitmap}) EXPECT_TRUE(run.HasFormat(format)) << format;
  EXPECT_FALSE(run.HasFormat(kClipMultiLineMath));
  LMORef row(new VectoredCompoundLinearMathObject(std::vector<LMORef>{MakeRun("x"), MakeRun("+2")}));
  QVMathInputClipboard joined(row);
  // The parts "x" and "+2" are joined before the normaliser sees them, hence one pair of marks
  // around the whole line.
  EXPECT_EQ(joined.GetText(), "<x+2>");
  QVCountedRef shared;
  joined.GetData(&shared, kClipMathInput);
  // The math format hands out the very object that was put in, not a copy.
  EXPECT_EQ(shared.Raw(), row.Raw());
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one and be empty. The fourth byte is the kind.
  EXPECT_EQ(Stored(run).substr(0, 4), std::string("\0\1\0\1", 4));
}

TEST_F(ClipboardMathTest, MultiLineInputIsStoredAsKindNineAndReadBackAsSuch) {
  // The first line carries its own "\r"; the last line has none.
  LMORef input(new MultiLineMathInput(std::vector<LMORef>{MakeRun("aa\r"), MakeRun("bb")}));
  QVMathInputClipboard clipboard(input);
  ASSERT_TRUE(clipboard.HasFormat(kClipMultiLineMath));
  EXPECT_TRUE(clipboard.HasFormat(kClipMultiLineText));
  const std::string bytes = Stored(clipboard);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\0\1\0\x09", 4));
  qvtesting::MemoryReadFile reader(bytes);
  std::unique_ptr<QVClipboard> back(QVClipboard::Read(reader));
  ASSERT_TRUE(reader.IsOk());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->HasFormat(kClipMultiLineMath));
  QVCountedRef math;
  back->GetData(&math, kClipMultiLineMath);
  ASSERT_NE(math.Raw(), nullptr);
  // The object read back is a new one, so it is compared by its linear text and not by pointer.
  EXPECT_EQ(mathtest::Linear(LMORef(static_cast<LinearMathObject*>(math.Raw()))), mathtest::Linear(input));
}

// The formula's picture: the size of its layout, ink only where the canvas
// draws it.
TEST_F(ClipboardMathTest, AFormulaPictureHasInkOnlyWhereItsGlyphsAre) {
  QVMathInputClipboard clipboard(MakeRun("x"));
  QVBitmap picture;
  clipboard.GetData(&picture, kClipBitmap);
  ASSERT_FALSE(picture.IsEmpty());
  LMORef placed = MakeRun("x");
  // Placing the run at 0,0 makes canvas and picture coordinates agree, so pixels can be compared
  // without an offset.
  Place(placed, 0, 0);
  QVRectWithBaseline bounds;
  placed->GetRectWithBaseline(bounds);
  // Right and bottom belong to the box, hence the + 1.
  ASSERT_EQ(picture.Width(), bounds.right - bounds.left + 1);
  ASSERT_EQ(picture.Height(), bounds.bottom - bounds.top + 1);
  placed->Draw(canvas_, 0);
  int ink = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      EXPECT_EQ(picture.GetPixel(x, y), InkAt(x, y)) << x << "," << y;
      ink += picture.GetPixel(x, y) ? 1 : 0;
    }
  }
  // Two blank images would also agree at every pixel; this makes sure something was drawn.
  EXPECT_GT(ink, 0);
}

}  // namespace
