// The bitmap editor's File Open and Save through the storage dialog: a
// picture read from any item of type 77 (after the Clear All question), or
// written to one and handed to the exchange layer's export.
#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "framework/dialogs/files_screen.h"
#include "framework/qv_main_frame.h"
#include "storage/hooks/exchange_export.h"
#include "storage/messages/message_box.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace {

enum : uint32_t {
  kMessageErrorBoxTitle = 340,
  kMessageNotFound = 370,
};
constexpr uint16_t kStorageSave = 1006;
// The exchange layer's kind of exported pictures.
constexpr uint32_t kPictureExportKind = 0x5F4D4353;

const char* Text(uint32_t id) {
  const char* text = shell::GetMessageText(static_cast<int32_t>(id));
  return text != nullptr ? text : "";
}

}  // namespace

void BitmapEditorModule::FileDialog(int32_t mode) {
  QVString item(itemName_.Text());
  QVString folder(folderName_.Text());
  const int32_t result = RunFilesScreen(item, folder, mode, kBitmapItemType);
  if (result != kButtonOk && result != kStorageSave) return;
  // The names become the dialog's only when the picture was read or written.
  bool done = false;
  if (result == kButtonOk) {
    if (item.ByteLength() == 0) return;
    QVReadMCSFile reader(item.Text(), folder.Text(), kBitmapItemType);
    if (reader.ItemExists() == 0) {
      RunMessageBox(Text(kMessageErrorBoxTitle), Text(kMessageNotFound), 0);
      return;
    }
    if (shell::ConfirmClearAll() == kButtonOk) {
      if (!reader.IsOk()) {
        reader.ReportError();
      } else {
        if (QVMainFrame* frame = GetMainFrame()) frame->SetUndoRecord(nullptr);
        view_->EndModeEdit();
        view_->FreePreview();
        reader.OpenItem(0, 0);
        ReadPicture(reader);
        done = reader.IsOk() != 0;
      }
    }
  } else {
    QVWriteMCSFile writer(item.Text(), folder.Text(), kBitmapItemType);
    WritePicture(writer);
    if (writer.HasError() == 0) {
      writer.CloseItem();
      ExportToExchangeFile(item.Text(), folder.Text(), kPictureExportKind);
      done = true;
    } else {
      writer.ReportError();
    }
  }
  Invalidate();
  PostRedraw();
  if (done && direct_ == 0) {
    folderName_ = folder;
    itemName_ = item;
  }
  UpdateTitle();
}
