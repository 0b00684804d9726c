/*
 * Builds the modal popups of the storage screens, namely a message with a choice of buttons, a
 * search prompt and a picture view, and runs them until a button's id comes back. The Run
 * functions share one order: a new dialog is attached to a ModalRunner, the answer is taken from
 * Run, and Dispose follows. Whatever must outlast the dialog is therefore stored outside it, as
 * the search text is in the caller's string. Children are placed by the dialog's rectangles, so a
 * dialog that is moved must be moved before they are added.
 */
#include "apps/storage/storage_popups.h"

#include <string>
#include <vector>

#include "apps/storage/storage_texts.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_peg_string.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/text_box.h"
#include "platform/host_display.h"
#include "storage/flash/formats/picture_file.h"

namespace {

constexpr uint16_t kSearchEditId = 3002;
constexpr int kButtonWidth = 97;

// Right and bottom edges are inclusive, hence the minus one: left 42 gives right 138, which is 97
// pixels.
PegTextButton* PopupButton(int left, int top, int32_t text, uint16_t id) {
  return new PegTextButton(PegRect::Make(left, top, left + kButtonWidth - 1, top + 33), StorageText(text), id, 0x8080,
                           0xFFFF);
}

// Buttons spread across the client width on the row 40 pixels above the bottom.
void AddButtonRow(PegThing* dialog, const int32_t* texts, const uint16_t* ids, int n) {
  // The free width is split into equal gaps, one more than there are buttons. For a client 320
  // wide and two buttons, 320 - 194 = 126 and 126 / 3 = 42, so they start 42 and 181 pixels from
  // the left. A remainder of the division stays at the right.
  const PegRect c = dialog->client;
  const int top = dialog->outer.bottom - 40;
  const int free = c.Width() - n * kButtonWidth;
  const int gap = n > 1 ? free / (n + 1) : free / 2;
  for (int i = 0; i < n; ++i) {
    const int left = n == 1 ? c.left + gap : c.left + gap + i * (kButtonWidth + gap);
    dialog->AddChild(PopupButton(left, top, texts[i], ids[i]), false);
  }
}

}  // namespace

StoragePopup::StoragePopup(const char* title, const char* name, const char* message, int32_t mode)
    : QVDialog(QVDialogSize{0, 1}, title, nullptr, kFrameThin, 2) {
  // On a portrait screen the popup moves down by a quarter of the height, for instance 100 of 400
  // pixels. This comes before client is read, since the children below are placed from it.
  if (!platform::IsLandscapeScreen()) {
    PegRect r = outer;
    r.Shift(0, static_cast<int16_t>(platform::LcdHeight() / 4));
    Resize(r);
  }
  const PegRect c = client;
  int top = c.top + 2;
  const int line = PegGetDefaultFont() != nullptr ? PegGetDefaultFont()->height + 4 : 20;
  // An empty name takes no line, so the message then starts at the top.
  if (name != nullptr && name[0] != 0) {
    AddChild(new PegPrompt(PegRect::Make(c.left + 2, top, c.right - 2, top + line - 1), name, 0, 0), false);
    top += line;
  }
  // Ends 46 pixels above the bottom, clear of the button row that starts at 40.
  AddChild(new PegTextBox(PegRect::Make(c.left + 2, top, c.right - 2, outer.bottom - 46), 0, 0x441,
                          message != nullptr ? message : "", 1000),
           false);
  // The mode picks the buttons, and the caller gets the pressed one's id, 1009 for Skip. An
  // unlisted mode, such as the 3 used for error reports, falls to the single OK.
  switch (mode) {
    case 0: {
      const int32_t texts[] = {kMsgOk, kMsgSkip};
      const uint16_t ids[] = {kButtonOk, 1009};
      AddButtonRow(this, texts, ids, 2);
      break;
    }
    case 1: {
      const int32_t texts[] = {kMsgOk, kMsgSkip, kMsgCancel};
      const uint16_t ids[] = {kButtonOk, 1009, kButtonCancel};
      AddButtonRow(this, texts, ids, 3);
      break;
    }
    case 2: {
      const int32_t texts[] = {kMsgOk, kMsgCancel};
      const uint16_t ids[] = {kButtonOk, kButtonCancel};
      AddButtonRow(this, texts, ids, 2);
      break;
    }
    default: {
      const int32_t texts[] = {kMsgOk};
      const uint16_t ids[] = {kButtonOk};
      AddButtonRow(this, texts, ids, 1);
      break;
    }
  }
}

uint16_t RunStoragePopup(const char* title, const char* name, const char* message, int32_t mode) {
  ModalRunner runner;
  runner.Attach(new StoragePopup(title, name, message, mode));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

int AskOverwriteWithPopup(const std::string& name) {
  return RunStoragePopup(StorageText(kMsgWarningTitle), name.c_str(), StorageText(kMsgOverwrite), 1);
}

// search_ refers to the caller's string, which must outlive the dialog; it supplies the first text
// and receives the new one.
SearchDialog::SearchDialog(const char* title, const char* prompt, QVString& search, int32_t keyboardMode)
    : QVDialog(QVDialogSize{0, 1}, title, nullptr, kFrameThin, keyboardMode), search_(search) {
  const PegRect c = client;
  AddChild(new PegPrompt(PegRect::Make(c.left + 5, c.top + 22, c.left + 80, c.top + 44), prompt, 0, 0), false);
  edit_ = new QVPegString(PegRect::Make(c.left + 85, c.top + 20, c.right - 5, c.top + 46), search.Text(),
                          kSearchEditId, 0x8108, 20, 1);
  AddChild(edit_, false);
  const int32_t texts[] = {kMsgSearch, kMsgNext, kMsgCancel};
  const uint16_t ids[] = {1006, 1007, kButtonCancel};
  AddButtonRow(this, texts, ids, 3);
  SetFocusTarget(edit_);
}

int32_t SearchDialog::HandleMessage(const PegMessage& message) {
  const bool search = message.type == PegSignalType(1006, kSignalClicked);
  const bool next = message.type == PegSignalType(1007, kSignalClicked);
  // An empty text swallows the click, so the dialog stays open. Otherwise the text is stored
  // before the base class handles the button, because the edit line goes away with the dialog.
  if (search || next) {
    const char* text = edit_ != nullptr && edit_->DataGet() != nullptr ? edit_->DataGet() : "";
    if (text[0] == 0) return 0;
    search_.Assign(text);
    return QVDialog::HandleMessage(message);
  }
  if (message.type == PegSignalType(kSearchEditId, 13)) {
    const char* text = edit_ != nullptr && edit_->DataGet() != nullptr ? edit_->DataGet() : "";
    if (text[0] != 0) FocusItself();
    return 0;
  }
  return QVDialog::HandleMessage(message);
}

uint16_t RunSearchDialog(const char* title, const char* prompt, QVString& search) {
  ModalRunner runner;
  runner.Attach(new SearchDialog(title, prompt, search, 8));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

namespace {

// The picture's window: the pixels drawn centred, or from its top left
// corner when larger (clipped to the window).
class PicturePane : public PegWindow {
 public:
  // The pixels are copied, so the caller's picture need not outlive the pane. bitmap_ points into
  // that copy, and kBitmapNotOwned marks the memory as belonging to the vector.
  PicturePane(const PegRect& rect, const PictureBitmap& picture) : PegWindow(rect, kFramePlain), pixels_(picture.pixels) {
    bitmap_.bits_per_pixel = 16;
    bitmap_.width = picture.width;
    bitmap_.height = picture.height;
    bitmap_.flags = kBitmapNotOwned;
    bitmap_.data = reinterpret_cast<uint8_t*>(pixels_.data());
    RemoveStatus(kStatusAcceptsFocus);
  }
  void Draw() override {
    PegScreen* screen = PegGetScreen();
    if (screen == nullptr) return;
    screen->BeginDraw(this);
    PegWindow::Draw();
    // A picture 100 wide in a client 300 wide starts 100 pixels in; one as wide as the client or
    // wider starts at its left edge. Height works the same way.
    const int left = bitmap_.width < client.Width() ? client.left + (client.Width() - bitmap_.width) / 2 : client.left;
    const int top = bitmap_.height < client.Height() ? client.top + (client.Height() - bitmap_.height) / 2 : client.top;
    screen->Bitmap(this, PegPoint{static_cast<int16_t>(left), static_cast<int16_t>(top)}, &bitmap_, false, kRopCopy);
    screen->EndDraw();
  }

 private:
  std::vector<uint16_t> pixels_;
  PegBitmap bitmap_;
};

}  // namespace

uint16_t RunViewBitmapPopup(const char* title, const PictureBitmap& picture) {
  auto* popup = new QVDialog(QVDialogSize{2, 1}, title, nullptr, kFrameThin, 2);
  const PegRect c = popup->client;
  // The pane stops 46 pixels above the client's bottom to leave room for the OK button, which is
  // centred on the outer width.
  popup->AddChild(new PicturePane(PegRect::Make(c.left + 4, c.top + 4, c.right - 4, c.bottom - 46), picture), false);
  const int top = popup->outer.bottom - 40;
  const int left = popup->outer.left + (popup->outer.Width() - 97) / 2;
  popup->AddChild(PopupButton(left, top, kMsgOk, kButtonOk), false);
  ModalRunner runner;
  runner.Attach(popup);
  const uint16_t answer = runner.Run();
  runner.Dispose();
  return answer;
}
