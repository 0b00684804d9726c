// The clipboard bridge over the in-memory host clipboard: text conversions,
// format tests, pictures, and a clipboard that cannot be opened.
#include "storage/clipboard/host_clipboard_bridge.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/host_clipboard.h"
#include "storage/clipboard/clipboard_services.h"

namespace {

// The bridge reaches the clipboard through a global pointer. It is set to this fixture's member
// for each test and reset afterwards, so that it does not point to a destroyed object.
class HostClipboardBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetHostClipboard(&clipboard_); }
  void TearDown() override { platform::SetHostClipboard(nullptr); }
  void PutText(const std::string& text) {
    ASSERT_TRUE(clipboard_.Open());
    clipboard_.WriteText(text);
    clipboard_.Close();
  }
  platform::MemoryClipboard clipboard_;
};

TEST_F(HostClipboardBridgeTest, HostTextToCalculatorText) {
  // CR LF becomes a single CR and a tab a space, while a lone CR or LF stays. The text ends at the
  // first zero byte.
  struct Case {
    std::string host;
    std::string calc;
  } cases[] = {
      {"a\tb\r\nc", "a b\rc"},
      {"x\ry\nz", "x\ry\nz"},
      {std::string("\xEE\x0D\r\n", 4), std::string("\xEE\x0D\r", 3)},  // a trail byte that looks like CR
      {"ab\xEE", "ab"},                                                  // a final lone lead byte
      {std::string("a\0b", 3), "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowsTextToCalcText(c.host), c.calc);
  PutText("a\tb\r\nc");
  std::string text;
  ASSERT_TRUE(ReadWindowsText(&text));
  EXPECT_EQ(text, "a b\rc");
  // Reading opens the clipboard itself and has to close it again.
  EXPECT_FALSE(clipboard_.IsOpen());
}

TEST_F(HostClipboardBridgeTest, LineEnds) {
  QVString text("one\rtwo\r");
  ASSERT_TRUE(CalcTextToWindowsLines(text));
  EXPECT_STREQ(text.Text(), "one\r\ntwo\r\n");
  WindowsLinesToCalcText(text);
  EXPECT_STREQ(text.Text(), "one\rtwo\r");
  QVString two("\xEE\r\r");
  // The first CR is the trail byte of the character begun by 0xEE, so only the second one is a
  // line end and gets an LF.
  ASSERT_TRUE(CalcTextToWindowsLines(two));
  EXPECT_STREQ(two.Text(), "\xEE\r\r\n");
  QVString empty;
  ASSERT_TRUE(CalcTextToWindowsLines(empty));
  EXPECT_STREQ(empty.Text(), "");
  // Each CR would need an LF, doubling the text to 40,000 bytes. The conversion is refused and the
  // text must keep its full length.
  QVString full(std::string(20000, '\r').c_str());
  EXPECT_FALSE(CalcTextToWindowsLines(full));
  EXPECT_EQ(full.ByteLength(), 20000);
}

TEST_F(HostClipboardBridgeTest, FormatTests) {
  EXPECT_FALSE(WinClipboardHasFormat(kClipFormatText, true));
  // For format 5 the second argument decides the answer, even before any text has been put on the
  // clipboard.
  EXPECT_TRUE(WinClipboardHasFormat(5, true));
  EXPECT_FALSE(WinClipboardHasFormat(5, false));
  PutText("one line");
  EXPECT_TRUE(WinClipboardHasFormat(kClipFormatText, false));
  EXPECT_FALSE(WinClipboardHasFormat(kClipFormatMultiLineText, false));
  EXPECT_FALSE(WinClipboardHasFormat(kClipFormatFormula, false));  // the parsers' stand-ins
  // Here too 0x0D is a trail byte, so the text counts as one line.
  PutText(std::string("\xEE\x0D", 2));
  EXPECT_FALSE(WinClipboardHasFormat(kClipFormatMultiLineText, false));
  PutText("two\nlines");
  EXPECT_TRUE(WinClipboardHasFormat(kClipFormatMultiLineText, false));
  EXPECT_FALSE(WinClipboardHasFormat(kClipFormatPicture, false));
  // A clipboard that cannot be opened answers nothing.
  clipboard_.SetOpenable(false);
  EXPECT_FALSE(WinClipboardHasFormat(kClipFormatText, true));
  std::string text = "kept";
  EXPECT_FALSE(ReadWindowsText(&text));
  // A failed read leaves the caller's string alone.
  EXPECT_EQ(text, "kept");
}

TEST_F(HostClipboardBridgeTest, WhitePictureReadsBackAllZero) {
  QVBitmapRecord white;
  white.bitsPerPixel = 1;
  white.width = 13;
  white.height = 3;
  white.pixels.assign(white.PlaneSize(), 0);
  // Writing takes place between the caller's own Open and Close; the reads below are called with
  // the clipboard closed.
  ASSERT_TRUE(clipboard_.Open());
  EXPECT_FALSE(WriteWindowsBitmap(nullptr, true));
  EXPECT_TRUE(WriteWindowsBitmap(&white, true));
  clipboard_.Close();
  EXPECT_TRUE(WinClipboardHasFormat(kClipFormatPicture, false));
  QVBitmapRecord back;
  ASSERT_TRUE(ReadWindowsBitmap(&back));
  EXPECT_EQ(back.width, 13);
  EXPECT_EQ(back.height, 3);
  // 13 pixels at one bit each take 2 bytes a row, so three rows make 6.
  EXPECT_EQ(back.pixels, std::vector<uint8_t>(6, 0));
  EXPECT_FALSE(ReadWindowsMetafile(&back));
}

TEST_F(HostClipboardBridgeTest, NormalisedLinesUseTheHook) {
  // The hooks are global, so the saved set is put back below; otherwise the replacement would stay
  // in force for later tests.
  ClipboardServices saved = ClipboardHooks();
  ClipboardHooks().normalizeLinearText = [](std::string& line) {
    // The brackets show what the hook receives: each line on its own, without the CR, which is
    // kept between the results.
    line = "[" + line + "]";
    return true;
  };
  QVString text("a\rb");
  NormaliseTextLines(text);
  EXPECT_STREQ(text.Text(), "[a]\r[b]");
  ClipboardHooks() = saved;
  // With the saved hooks back, the same call leaves the text as it is and adds no second pair of
  // brackets.
  NormaliseTextLines(text);
  EXPECT_STREQ(text.Text(), "[a]\r[b]");
}

}  // namespace
