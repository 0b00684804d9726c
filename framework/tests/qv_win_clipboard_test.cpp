// The bridge to the host clipboard (an in-memory one here): export of the
// calculator clipboards, the host clipboard read as a calculator clipboard,
// Paste Special, the capture of a focused widget's copy, and dropped text.
#include "framework/clipboard/qv_win_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/clipboard/clipboard_capture.h"
#include "framework/framework_services.h"
#include "framework/clipboard/peg_windows_drop_handler.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "framework/qv_main_frame.h"
#include "mathml/unicode_converter.h"
#include "platform/desktop/host_clipboard.h"
#include "storage/clipboard/clipboard_services.h"
#include "testing/kit_fixture.h"

namespace {

// A formula stand-in for the math-input clipboard: its linear text only.
class FakeFormula : public QVCountedObject {
 public:
  explicit FakeFormula(const char* text) : text(text) {}
  QVCountedObject* Clone() const override { return new FakeFormula(text.c_str()); }
  std::string text;
};

void FakeLinearText(QVCountedObject* object, QVString& out, bool* plainString) {
  out = QVString(static_cast<FakeFormula*>(object)->text.c_str());
  if (plainString != nullptr) *plainString = false;
}

// The normalising print turns "x+x" into "2*x" and leaves other lines.
bool FakeNormalize(std::string& line) {
  if (line != "x+x") return false;
  line = "2*x";
  return true;
}

// A formula is drawn as a 3 x 2 picture with its top left pixel black.
void FakeRender(QVCountedObject*, bool, QVBitmap& out) {
  out.Create(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) out.SetPixel(x, y, x == 0 && y == 0);
}

// Answers a copy by installing its own text, and records pastes with the
// clipboard's text as it was then.
class FocusProbe : public PegThing {
 public:
  FocusProbe() : PegThing(PegRect::Make(10, 10, 50, 30), 7, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    PegPresentationManager* manager = PegGetPresentationManager();
    if (message.type == kMsgCopy) {
      manager->SetClipboard(new QVTextClipboard("captured"), false);
      return 0;
    }
    if (message.type == kMsgKey) {
      keys.push_back(message.iData);
      return 0;
    }
    if (message.type == kMsgPaste) {
      ++pastes;
      PegClipboard* clipboard = manager->GetClipboard();
      offered = clipboard != nullptr && clipboard->HasFormat(kClipText);
      typed = clipboard != nullptr && clipboard->HasFormat(kClipKeyboardText);
      pasted = manager->GetClipboardText();
      return 0;
    }
    return PegThing::HandleMessage(message);
  }
  int pastes = 0;
  bool offered = false;
  bool typed = false;
  std::vector<uint16_t> keys;
  std::string pasted;
};

class WinClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMath_ = ClipboardMathHooks();
    savedServices_ = ClipboardHooks();
    savedKit_ = KitClipboardHooks();
    ClipboardMathHooks().linearText = FakeLinearText;
    ClipboardMathHooks().render = FakeRender;
    ClipboardHooks().normalizeLinearText = FakeNormalize;
    InstallClipboardBridge();
    platform::SetHostClipboard(&host_);
  }
  void TearDown() override {
    platform::SetHostClipboard(nullptr);
    ClipboardMathHooks() = savedMath_;
    ClipboardHooks() = savedServices_;
    KitClipboardHooks() = savedKit_;
  }
  std::string HostText() {
    std::string text;
    host_.Open();
    const bool has = host_.ReadText(&text);
    host_.Close();
    return has ? text : "<none>";
  }
  void PutHostText(const std::string& text) {
    host_.Open();
    host_.Empty();
    host_.WriteText(text);
    host_.Close();
  }

  qvtest::KitRun run_;
  platform::MemoryClipboard host_;

 private:
  ClipboardMathServices savedMath_{};
  ClipboardServices savedServices_{};
  KitClipboardServices savedKit_{};
};

TEST_F(WinClipboardTest, WritesTextAndPictureOfEachClipboard) {
  QVMathInputClipboard math(QVCountedRef(new FakeFormula("x+x")));
  QVTextClipboard text("a\rb");
  QVBitmap bitmap(9, 4);
  QVBitmapClipboard picture(bitmap);
  struct Case {
    const QVClipboard* clipboard;
    int mode;
    const char* hostText;  // "<none>": no text
    bool hasPicture;
    bool result;
  };
  const Case cases[] = {
      {&math, kExportText, "2*x", true, true},        // the whole text normalised, and a picture
      {&text, kExportText, "a\r\nb", false, false},   // CR as CR LF; a text has no picture
      {&text, kExportContent, "a\r\nb", false, false},  // no MathML: the text step runs
      {&picture, kExportText, "<none>", true, false},  // only the picture, after emptying
  };
  for (const Case& c : cases) {
    PutHostText("old");
    EXPECT_EQ(WriteClipboardToWindows(c.clipboard, c.mode), c.result);
    EXPECT_EQ(HostText(), c.hostText);
    EXPECT_EQ(host_.HasPicture(), c.hasPicture);
  }
  // The formula's picture: 3 x 2 with the top left pixel black.
  WriteClipboardToWindows(&math, kExportText);
  platform::HostPicture shown;
  host_.Open();
  ASSERT_TRUE(host_.ReadPicture(&shown));
  host_.Close();
  EXPECT_EQ(shown.width, 3u);
  EXPECT_EQ(shown.height, 2u);
  ASSERT_EQ(shown.rows.size(), 2u);
  EXPECT_EQ(shown.rows[0] & 0xE0, 0x80);  // the three pixels of each row
  EXPECT_EQ(shown.rows[1] & 0xE0, 0x00);
  // A clipboard that cannot be opened takes nothing.
  host_.SetOpenable(false);
  EXPECT_FALSE(WriteClipboardToWindows(&text, kExportText));
  host_.SetOpenable(true);
  EXPECT_FALSE(WriteClipboardToWindows(nullptr, kExportText));
}

TEST_F(WinClipboardTest, TextsInstalledWithExportReachTheHostAsUtf8) {
  run_.manager().SetClipboardText("AB");
  EXPECT_EQ(HostText(), "AB");
  EXPECT_NE(dynamic_cast<QVTextClipboard*>(run_.manager().GetClipboard()), nullptr);
  const std::string calc = CalcTextFromUtf8("\xC3\xA9\xCF\x80");  // e acute, pi
  run_.manager().SetClipboardText(calc.c_str());
  EXPECT_EQ(HostText(), "\xC3\xA9\xCF\x80");
  run_.manager().SetClipboard(new QVTextClipboard("quiet"), false);
  EXPECT_EQ(HostText(), "\xC3\xA9\xCF\x80");
  EXPECT_TRUE(CopyTextToWindowsClipboard(nullptr));
  EXPECT_EQ(HostText(), "");
}

TEST_F(WinClipboardTest, HostTextReadsAsCalculatorText) {
  struct Case {
    std::u16string unicode;
    const char* calc;
  };
  // CR LF, a lone LF and a lone CR each end a line; tabs stay; a character
  // the calculator lacks (the snowman, an emoji's pair of surrogates)
  // becomes the substitute character 0xEE98; a NUL ends the text.
  for (const Case& c : {Case{u"a\r\nb", "a\rb"}, Case{u"a\nb\rc", "a\rb\rc"}, Case{u"\n\n", "\r\r"},
                        Case{u"7\t8\r\n", "7\t8\r"}, Case{u"x\u2603y", "x\xEE\x98y"},
                        Case{u"1\U0001F600" "2", "1\xEE\x98" "2"}, Case{u"", ""}}) {
    QVString out("junk");
    EXPECT_FALSE(TextFromUnicode(out, c.unicode));
    EXPECT_STREQ(out.Text(), c.calc);
  }
  QVString out("junk");
  EXPECT_TRUE(TextFromUnicode(out, std::u16string(u"1+2\0" "3+4", 7)));
  EXPECT_STREQ(out.Text(), "1+2");
  QVWinClipboard win;
  PutHostText("x\r\ny");
  EXPECT_TRUE(win.HasFormat(kClipText));
  EXPECT_TRUE(win.HasFormat(kClipMultiLineText));
  EXPECT_FALSE(win.HasFormat(kClipMathInput));
  EXPECT_FALSE(win.HasFormat(kClipBitmap));
  QVString text;
  win.GetText(text);
  EXPECT_STREQ(text.Text(), "x\ry");
  EXPECT_TRUE(WindowsClipboardHasUsableData());

  host_.Open();
  host_.Empty();
  platform::HostPicture picture{10, 2, {0xFF, 0xC0, 0x00, 0x40}};
  host_.WritePicture(picture);
  host_.Close();
  EXPECT_FALSE(win.HasFormat(kClipText));
  EXPECT_TRUE(win.HasFormat(kClipBitmap));
  QVString kept("kept");
  win.GetText(kept);  // only a picture: the text stays
  EXPECT_STREQ(kept.Text(), "kept");
  QVBitmap read;
  win.GetData(&read, kClipBitmap);
  ASSERT_EQ(read.Width(), 10);
  ASSERT_EQ(read.Height(), 2);
  EXPECT_TRUE(read.GetPixel(9, 0));
  EXPECT_FALSE(read.GetPixel(0, 1));
  EXPECT_TRUE(read.GetPixel(9, 1));
  EXPECT_TRUE(WindowsClipboardHasUsableData());
  host_.Open();
  host_.Empty();
  host_.Close();
  EXPECT_FALSE(WindowsClipboardHasUsableData());
}

TEST_F(WinClipboardTest, PasteSpecialOffersTheHostClipboardAndRestoresTheUsers) {
  auto* focus = new FocusProbe;
  run_.manager().AddChild(focus, false);
  run_.manager().SetFocus(focus);
  run_.manager().SetClipboard(new QVTextClipboard("user"), false);
  PegClipboard* user = run_.manager().GetClipboard();

  host_.Open();
  host_.Empty();
  host_.Close();
  PasteSpecial();  // nothing on the host clipboard: the paste is still sent
  EXPECT_EQ(focus->pastes, 1);
  EXPECT_FALSE(focus->offered);
  EXPECT_EQ(run_.manager().GetClipboard(), user);

  PutHostText("from host\r\n");
  PasteSpecial();
  EXPECT_EQ(focus->pastes, 2);
  EXPECT_TRUE(focus->offered);
  EXPECT_EQ(focus->pasted, "from host\r");
  EXPECT_EQ(run_.manager().GetClipboard(), user);
  EXPECT_EQ(HostText(), "from host\r\n");  // pasting exports nothing
}

TEST_F(WinClipboardTest, CaptureTakesTheFocusCopyAndLeavesTheUsersClipboard) {
  run_.manager().SetClipboard(new QVTextClipboard("user"), false);
  {
    ClipboardCapture capture;  // no focus: the empty text clipboard
    ASSERT_NE(capture.Captured(), nullptr);
    EXPECT_EQ(capture.Captured()->GetText(), "");
  }
  EXPECT_EQ(run_.manager().GetClipboardText(), "user");
  EXPECT_FALSE(CopyFocusToWindows(kExportText));

  auto* focus = new FocusProbe;
  run_.manager().AddChild(focus, false);
  run_.manager().SetFocus(focus);
  {
    ClipboardCapture capture;
    ASSERT_NE(capture.Captured(), nullptr);
    EXPECT_EQ(capture.Captured()->GetText(), "captured");
    capture.Release();
    EXPECT_EQ(run_.manager().GetClipboardText(), "user");
    EXPECT_EQ(capture.Captured()->GetText(), "captured");
  }
  EXPECT_FALSE(CopyFocusToWindows(kExportText));  // written, but a text has no picture
  EXPECT_EQ(HostText(), "captured");
  EXPECT_EQ(run_.manager().GetClipboardText(), "user");
}

TEST_F(WinClipboardTest, SoftKeyTextIsTypedOrPastedAsKeyboardText) {
  SendKeyOutputToFocus(nullptr, "sin(");  // no focus: nothing
  auto* focus = new FocusProbe;
  run_.manager().AddChild(focus, false);
  run_.manager().SetFocus(focus);
  run_.manager().SetClipboard(new QVTextClipboard("user"), false);
  PegClipboard* user = run_.manager().GetClipboard();
  SendKeyOutputToFocus(nullptr, "sin(");
  EXPECT_EQ(focus->pastes, 1);
  EXPECT_TRUE(focus->typed);
  EXPECT_EQ(focus->pasted, "sin(");
  EXPECT_EQ(run_.manager().GetClipboard(), user);
  SendKeyOutputToFocus(nullptr, "7");
  SendKeyOutputToFocus(nullptr, "\xEE\x04");  // one two-byte character
  EXPECT_EQ(focus->pastes, 1);
  EXPECT_EQ(focus->keys, (std::vector<uint16_t>{'7', 0xEE04}));
}

TEST_F(WinClipboardTest, DroppedTextLosesItsTrailingLineEndsAndAnswersTheSelectionRequest) {
  struct Case {
    const char* dropped;
    const char* kept;
  };
  for (const Case& c : {Case{"abc\r\n\r\n", "abc"}, Case{"\r", "\r"}, Case{"", ""}}) {
    auto* handler = new PegWindowsDropHandler;
    run_.manager().AddChild(handler, false);
    EXPECT_EQ(handler->status & kStatusAcceptsFocus, 0);
    handler->SetText(c.dropped);
    EXPECT_NE(handler->status & kStatusAcceptsFocus, 0);
    EXPECT_EQ(run_.manager().GetFocus(), handler);
    EXPECT_EQ(AskFocusForClipboardObject(nullptr), 1);
    PegClipboard* answer = new QVTextClipboard("replaced");
    PegMessage ask(kMsgAskClipboardObject, handler);
    ask.SetPointer(&answer);
    EXPECT_EQ(handler->HandleMessage(ask), 0);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->GetText(), c.kept);
    delete answer;
    run_.manager().RemoveChild(handler, false);
    delete handler;
  }
  // A focus that offers nothing.
  auto* plain = new PegThing(PegRect::Make(0, 0, 9, 9), 3, 0);
  run_.manager().AddChild(plain, false);
  run_.manager().SetFocus(plain);
  EXPECT_EQ(AskFocusForClipboardObject(nullptr), 0);
}

TEST_F(WinClipboardTest, TheFrameExportsImportsAndTakesDroppedText) {
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run_.manager().AddChild(frame, false);
  run_.screen().EndDraw();
  frame->SetClipboardContents(new QVTextClipboard("out"));
  EXPECT_EQ(HostText(), "out");
  EXPECT_EQ(frame->GetClipboardContents()->GetText(), "out");  // the host holds our own text
  PutHostText("newer\r\n");
  EXPECT_EQ(frame->GetClipboardContents()->GetText(), "newer\r");
  EXPECT_EQ(HostText(), "newer\r\n");  // an import exports nothing

  frame->HandleDroppedFiles("abc\r\n\r\n");
  PegWindowsDropHandler* handler = frame->DropHandler();
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->parent, frame);
  EXPECT_EQ(run_.manager().GetFocus(), handler);
  EXPECT_STREQ(handler->Text(), "abc");
  frame->HandleDroppedFiles("second");
  EXPECT_EQ(frame->DropHandler(), handler);
  EXPECT_STREQ(handler->Text(), "second");
  frame->RemoveDropHandler();
  EXPECT_EQ(handler->parent, nullptr);
  DeleteKeyboardOwner();
  DeleteKeyboardFactory();
}

}  // namespace
