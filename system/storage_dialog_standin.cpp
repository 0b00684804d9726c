// Stand-in for the storage manager's dialog: see storage_dialog_standin.h.
#include "system/storage_dialog_standin.h"

#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "platform/host_display.h"
#include "storage/objects/qv_string.h"

namespace shell {

namespace {

constexpr int16_t kStorageWidth = 300;
constexpr int16_t kStorageHeight = 150;
constexpr uint16_t kFolderLineId = 101;
constexpr uint16_t kItemLineId = 102;
constexpr uint16_t kStorageSaveId = 1006;
// Main-memory folder and item names.
constexpr uint16_t kFolderLength = 8;
constexpr uint16_t kItemLength = 8;

// Centres the dialog. The right and bottom edges are inclusive, hence the -1: on a display 320
// wide, left is 10 and right is 309.
PegRect StorageRect() {
  const int16_t left = static_cast<int16_t>((platform::LcdWidth() - kStorageWidth) / 2);
  const int16_t top = static_cast<int16_t>((platform::LcdHeight() - kStorageHeight) / 2);
  return PegRect::Make(left, top, left + kStorageWidth - 1, top + kStorageHeight - 1);
}

PegString* NameLine(int16_t left, int16_t top, int16_t right, const QVString& text, uint16_t id, uint16_t length) {
  return new PegString(PegRect::Make(left, top, right, top + 24), text.Text(), id,
                       static_cast<uint16_t>(uint16_t{kStringEditable} | uint16_t{kFrameRecessed}), length);
}

}  // namespace

// The two output pointers are kept for TakeNames and also supply the starting text, so both must
// be valid here. Nothing is written through them during construction.
StorageDialogStandIn::StorageDialogStandIn(const char* title, QVString* folder, QVString* item, uint32_t mode)
    : QVDialog(StorageRect(), title != nullptr ? title : "", nullptr, kFrameThin, 0), folderOut_(folder), itemOut_(item) {
  const int16_t x = static_cast<int16_t>(client.left + 8);
  const int16_t y = static_cast<int16_t>(client.top + 6);
  const int16_t fieldLeft = static_cast<int16_t>(x + 70);
  AddChild(new PegPrompt(x, static_cast<int16_t>(y + 4), "Folder", 0, 0, PegGetDefaultFont()), false);
  // Without a folder the item goes to "main", the user's own folder.
  folder_ = NameLine(fieldLeft, y, static_cast<int16_t>(client.right - 8),
                     folder->ByteLength() != 0 ? *folder : QVString("main"), kFolderLineId, kFolderLength);
  AddChild(folder_, false);
  AddChild(new PegPrompt(x, static_cast<int16_t>(y + 34), "Name", 0, 0, PegGetDefaultFont()), false);
  item_ = NameLine(fieldLeft, static_cast<int16_t>(y + 30), static_cast<int16_t>(client.right - 8), *item, kItemLineId,
                   kItemLength);
  AddChild(item_, false);
  const int16_t row = static_cast<int16_t>(y + 66);
  int16_t left = x;
  // Each button shown moves the next one 94 to the right, its width of 80 plus a gap of 14. Mode 2
  // puts Open at x, Save at x + 94 and Cancel at x + 188; with one of them left out, Cancel moves
  // up to x + 94.
  if (mode != 1) {
    AddChild(new PegTextButton(left, row, 80, "Open", kButtonOk, kButtonEnabled, 0x633F), false);
    left = static_cast<int16_t>(left + 94);
  }
  if (mode != 0) {
    AddChild(new PegTextButton(left, row, 80, "Save", kStorageSaveId, kButtonEnabled, 0x633F), false);
    left = static_cast<int16_t>(left + 94);
  }
  AddChild(new PegTextButton(left, row, 80, "Cancel", kButtonCancel, kButtonEnabled, 0x633F), false);
  // Typing starts in the name line, since the folder line is already filled, with "main" if need
  // be.
  SetFocusTarget(item_);
}

// Copies the text of both lines out through the pointers; a line that gives no text yields an
// empty name.
void StorageDialogStandIn::TakeNames() {
  const char* folder = folder_->DataGet();
  const char* item = item_->DataGet();
  *folderOut_ = QVString(folder != nullptr ? folder : "");
  *itemOut_ = QVString(item != nullptr ? item : "");
}

int32_t StorageDialogStandIn::HandleMessage(const PegMessage& message) {
  // The names are taken before the base class handles the click, while the lines still exist. Open
  // then falls through to the last return, and Cancel gets there without taking names.
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) TakeNames();
  if (message.type == PegSignalType(kStorageSaveId, kSignalClicked)) {
    TakeNames();
    // Save closes the dialog as the kit's standard buttons do.
    PegMessage click(PegSignalType(kStorageSaveId, kSignalClicked), this);
    // The button's id goes into the message data of a fresh click, which the base class receives
    // in place of the original message.
    click.iData = kStorageSaveId;
    return QVDialog::HandleMessage(click);
  }
  return QVDialog::HandleMessage(message);
}

// The dialog works on local copies, so the caller's names stay untouched on Cancel. The copies are
// declared before the runner and outlive the dialog, which holds pointers to them.
uint16_t RunStorageDialogStandIn(QVString& item, QVString& folder, uint32_t mode, uint8_t, const char* prompt) {
  QVString typedFolder(folder), typedItem(item);
  ModalRunner runner;
  runner.Attach(new StorageDialogStandIn(prompt, &typedFolder, &typedItem, mode));
  const uint16_t result = runner.Run();
  runner.Dispose();
  if (result == kButtonOk || result == kStorageSaveId) {
    folder = typedFolder;
    item = typedItem;
  }
  return result;
}

}  // namespace shell
