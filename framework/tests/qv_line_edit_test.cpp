// The line edit with its copy and paste buttons: the layout of text and
// buttons, the buttons acting as copy and paste without taking the focus,
// and the buttons' pictures drawn.
#include <gtest/gtest.h>

#include <string>

#include "framework/controls/qv_line_edit.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/artwork/widget_artwork.h"
#include "testing/kit_fixture.h"
#include "testing/kit_input.h"
#include "testing/recording_thing.h"
#include "testing/synthetic_font.h"

namespace {

using qvtest::KitRun;

constexpr uint16_t kLineEditStyle = static_cast<uint16_t>(uint16_t{kStringEditable} | uint16_t{kFrameRecessed});

class LineEditTest : public ::testing::Test {
 protected:
  // The window goes to the manager last, so the edit already has its font and text when it is
  // shown and laid out. Only left, top and width are passed; the edit works out its own height, 26
  // pixels with this font.
  QVLineEdit* Edit(const char* text) {
    auto* window = qvtest::MakeWindow(0, 0, 319, 300, kFramePlain);
    auto* edit = new QVLineEdit(10, 20, 100, nullptr, 5, kLineEditStyle);
    edit->SetFont(qvtest::FixedWidthFont());
    edit->SetText(text);
    window->AddChild(edit, false);
    run_.manager().AddChild(window, false);
    return edit;
  }
  // Presses and releases at the centre of the thing, for the copy button at (60, 32). The messages
  // go through the run with a position instead of straight to the thing, so finding the target and
  // handling the focus are part of what is tested.
  void Click(const PegThing* thing) {
    const int x = (thing->outer.left + thing->outer.right) / 2, y = (thing->outer.top + thing->outer.bottom) / 2;
    qvtest::Route(run_, kMsgPointerDown, x, y);
    qvtest::Route(run_, kMsgPointerUp, x, y);
  }

  KitRun run_;
};

// The 100 pixels divide into 4 before the text, 29 of text, a gap of 1 and two buttons of 33 each:
// 4 + 29 + 1 + 66.
TEST_F(LineEditTest, AHundredPixelEditLeaves29PixelsForTextBesideTheButtons) {
  QVLineEdit* edit = Edit("ABC");
  const PegRect r = edit->outer;  // (10, 20, 109, 45)
  ASSERT_EQ(r.right, 109);
  EXPECT_TRUE(edit->client.Equals(PegRect::Make(14, 25, 42, 42)));
  EXPECT_EQ(edit->client.Width(), 29);
  EXPECT_TRUE(edit->CopyButton()->outer.Equals(PegRect::Make(44, 22, 76, 43)));
  EXPECT_TRUE(edit->PasteButton()->outer.Equals(PegRect::Make(77, 22, 109, 43)));
  for (const PegThing* button : {static_cast<const PegThing*>(edit->CopyButton()),
                                 static_cast<const PegThing*>(edit->PasteButton())}) {
    EXPECT_EQ(button->type_code, kTypeToolbarButton);
    // The edit has to keep the focus while a button is clicked; the copy and paste tests below
    // rely on this.
    EXPECT_EQ(button->status & kStatusAcceptsFocus, 0);
  }
}

TEST_F(LineEditTest, TheCopyButtonCopiesTheSelectionAndLeavesTheFocus) {
  QVLineEdit* edit = Edit("ABCD");
  run_.manager().SetFocus(edit);
  // The end is exclusive and counting starts at 0: 1 to 3 of "ABCD" is "BC".
  edit->SelectRange(1, 3);
  Click(edit->CopyButton());
  EXPECT_EQ(run_.manager().GetClipboardText(), "BC");
  EXPECT_EQ(run_.manager().GetFocus(), edit);
  EXPECT_TRUE(edit->Flags() & kStringSelection);
}

TEST_F(LineEditTest, ThePasteButtonPastesAndKeepsTheUndoText) {
  QVLineEdit* edit = Edit("AB");
  run_.manager().SetFocus(edit);
  PegMessage end(kMsgKey, edit);
  // The expected "ABXY" needs the caret behind the B when the paste arrives, so this key is sent
  // first.
  end.SetKey(0, 603);
  edit->HandleMessage(end);
  run_.manager().SetClipboardText("XY");
  Click(edit->PasteButton());
  EXPECT_STREQ(edit->DataGet(), "ABXY");
  // The undo text is what the field held before the paste, not the pasted text.
  EXPECT_STREQ(edit->UndoText().Text(), "AB");
  EXPECT_EQ(run_.manager().GetFocus(), edit);
}

TEST_F(LineEditTest, ThePasteButtonTakesTheDesktopsNewerTextFirst) {
  // A paste's clipboard as the framework gives it when the desktop copied
  // "NEW" since the last exchange: the newer text becomes the clipboard.
  KitClipboardServices saved = KitClipboardHooks();
  // Runs during the paste, after "XY" has been set, so "NEW" replaces it and "ABNEW" comes out.
  // The lambda captures nothing and therefore fetches the manager itself.
  KitClipboardHooks().ClipboardForPaste = []() -> PegClipboard* {
    PegPresentationManager* manager = PegGetPresentationManager();
    manager->SetClipboard(new PegTextClipboard("NEW"), false);
    return manager->GetClipboard();
  };
  QVLineEdit* edit = Edit("AB");
  run_.manager().SetFocus(edit);
  PegMessage end(kMsgKey, edit);
  end.SetKey(0, 603);
  edit->HandleMessage(end);
  run_.manager().SetClipboardText("XY");
  Click(edit->PasteButton());
  // The hooks are shared by the whole program. They are put back before the checks so that later
  // tests do not paste "NEW" as well.
  KitClipboardHooks() = saved;
  EXPECT_STREQ(edit->DataGet(), "ABNEW");
  EXPECT_STREQ(edit->UndoText().Text(), "AB");
}

TEST_F(LineEditTest, TheButtonsShowTheirPicturesAndThePressedOneWhilePressed) {
  QVLineEdit* edit = Edit("AB");
  run_.DrawAll();
  // Pixels are stored row by row, width entries to a row, so (3, 3) is entry 3 * width + 3.
  auto pixel_of = [](const PegBitmap* picture, int x, int y) { return picture->Pixels16()[y * picture->width + x]; };
  const PegRect copy = edit->CopyButton()->client;
  const PegRect paste = edit->PasteButton()->client;
  // The picture's (0, 0) lies on the client area's top left corner, so one offset serves both the
  // screen and the picture.
  for (auto [x, y] : {std::pair{14, 5}, std::pair{16, 10}, std::pair{3, 3}}) {
    EXPECT_EQ(run_.Pixel(copy.left + x, copy.top + y), pixel_of(CopyButtonImage(false), x, y));
    EXPECT_EQ(run_.Pixel(paste.left + x, paste.top + y), pixel_of(PasteButtonImage(false), x, y));
  }
  // Shows that the sample at (3, 3) can tell the two pictures apart; if they were equal there, the
  // match above would not prove that the released one was drawn.
  EXPECT_NE(pixel_of(CopyButtonImage(false), 3, 3), pixel_of(CopyButtonImage(true), 3, 3));
  // The field's frame: the outline and the shading row under it.
  EXPECT_EQ(run_.Pixel(edit->outer.left, edit->outer.top + 1), 0x8410);
  EXPECT_EQ(run_.Pixel(edit->outer.left + 5, edit->outer.top + 2), 0xEF3D);
  // The text in the client area: ink within the first two characters, white after the text.
  int ink = 0;
  // Adds one for each non-white pixel among nine columns of a single row. Only "more than none" is
  // required, so the exact glyph shape does not matter.
  for (int x = edit->client.left; x < edit->client.left + 9; ++x) ink += run_.Pixel(x, edit->client.top + 2) != 0xFFFF;
  EXPECT_GT(ink, 0);
  EXPECT_EQ(run_.Pixel(edit->client.left + 20, edit->client.top + 2), 0xFFFF);
}

}  // namespace

namespace {

// A resizable line edit places its buttons and text area again on every
// resize; the plain one only when shown.
TEST_F(LineEditTest, ResizableEditLaysOutAgainWhenResized) {
  auto* window = qvtest::MakeWindow(0, 0, 319, 300, kFramePlain);
  auto* edit = new QVResizableLineEdit(10, 20, 100, "abc", 5, kLineEditStyle);
  window->AddChild(edit, false);
  run_.manager().AddChild(window, false);
  // Comes after the window is shown, so the places from the first layout must be replaced. The
  // distances from the right edge are those of the 100-pixel edit: copy starts at 209 - 65 = 144
  // as it did at 109 - 65 = 44, and the text takes up all the added width.
  edit->Resize(PegRect::Make(10, 40, 209, 65));
  EXPECT_EQ(edit->outer.right, 209);
  EXPECT_EQ(edit->outer.top, 40);
  EXPECT_EQ(edit->CopyButton()->outer.left, 209 - 65);
  EXPECT_EQ(edit->CopyButton()->outer.top, 42);
  EXPECT_EQ(edit->PasteButton()->outer.left, 209 - 32);
  EXPECT_EQ(edit->PasteButton()->outer.right, 209);
  EXPECT_EQ(edit->client.left, 14);
  EXPECT_EQ(edit->client.right, 209 - 67);
  EXPECT_EQ(edit->client.bottom, 65 - 3);
}

}  // namespace
