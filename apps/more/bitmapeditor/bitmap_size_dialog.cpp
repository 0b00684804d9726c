/*
 * Asks for a picture size in a modal dialog and hands it back only when it is confirmed. The
 * caller's size is copied into locals, the dialog writes accepted values into those through
 * references, and the copies go back to the caller after OK.
 */
#include "apps/more/bitmapeditor/bitmap_size_dialog.h"

#include "apps/more/bitmapeditor/bitmap_editor_module.h"
#include "framework/framework_services.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/clipboard/qv_bitmap.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "system/messages.h"

namespace {

enum : uint32_t {
  kMessageWidth = 1690,
  kMessageHeight = 1691,
};
constexpr int16_t kFieldWidth = 100;

// Replaces a null lookup result, so callers always get a pointer they can read.
const char* Text(uint32_t id) {
  const char* text = shell::GetMessageText(static_cast<int32_t>(id));
  return text != nullptr ? text : "";
}

class BitmapSizeDialog : public QVAutoFitDialog {
 public:
  BitmapSizeDialog(const char* title, int32_t& width, int32_t& height)
      : QVAutoFitDialog(QVDialogSize{0, 1}, title, 0), width_(width), height_(height) {
    widthField_ = new QVIntEdit(kFieldWidth, width, 1);
    heightField_ = new QVIntEdit(kFieldWidth, height, 2);
    widthField_->SetIntRange(1, kBitmapMaxSide);
    heightField_->SetIntRange(1, kBitmapMaxSide);
    Positioning()->AddRow(Text(kMessageWidth), widthField_, 0);
    Positioning()->AddRow(Text(kMessageHeight), heightField_, 0);
    Positioning()->Fit();
  }

  // The fields' own checks, then room for the picture: without it every
  // pointer capture is released and OK is refused (134).
  uint32_t ValidateAll() override {
    if (const uint32_t code = QVAutoFitDialog::ValidateAll()) return code;
    const int32_t w = widthField_->GetIntValue();
    const int32_t h = heightField_->GetIntValue();
    // Runs after the field checks, so a size they refuse never reaches the memory check.
    if (!CheckBitmapMemory(w, h)) return kValidateRefused;
    // Written only once both checks pass; a refused 900 x 900 leaves the earlier size in place.
    width_ = w;
    height_ = h;
    return 0;
  }

 private:
  // Bound to the caller's variables, which must outlive the dialog.
  int32_t& width_;
  int32_t& height_;
  QVIntEdit* widthField_ = nullptr;
  QVIntEdit* heightField_ = nullptr;
};

}  // namespace

bool RunBitmapSizeDialog(uint32_t titleMessage, int32_t& width, int32_t& height) {
  int32_t w = width, h = height;
  ModalRunner runner;
  runner.Attach(new BitmapSizeDialog(Text(titleMessage), w, h));
  const uint16_t result = runner.Run();
  runner.Dispose();
  // Any other result leaves the caller's width and height untouched.
  if (result != kButtonOk) return false;
  width = w;
  height = h;
  return true;
}
