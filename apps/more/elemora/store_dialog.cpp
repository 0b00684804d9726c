/*
 * Takes a value text and a typed name and writes them to calculator memory as a number variable.
 * On OK, HandleMessage calls Store, which checks the name, converts the text with ReadStoreValue
 * and hands folder, name and number to McsCreateNumberVariable. Any code other than 0 is shown in
 * an error box and ends the handling there, while 0 lets the base dialog finish the OK.
 */
#include "apps/more/elemora/store_dialog.h"

#include <cstring>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/output/number_text.h"
#include "apps/more/elemora/element_data.h"
#include "apps/more/elemora/elemora_artwork.h"
#include "apps/more/elemora/elemora_ids.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "guikit/screen/peg_font.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "mathml/unicode_converter.h"
#include "storage/memory/element_variables.h"
#include "system/messages.h"
#include "system/qv_mcs_var_edit.h"

namespace elemora {

namespace {

constexpr size_t kValueBuffer = 64;
constexpr size_t kExponentScan = 50;

const char* StoreText(uint32_t id) {
  return id == kNoMessage ? "" : shell::MessageTextOr(static_cast<int32_t>(id));
}

}  // namespace

uint32_t StoreErrorFor(int32_t storeResult) {
  switch (storeResult) {
    case 0: return 0;
    case 50:
    case 53: return 47;  // "Locked or Protected"
    case 52: return 64;  // "Variable in Use"
    // Every result not listed ends here, so 1 and 97 both show error 4.
    default: return 4;   // "Insufficient Memory"
  }
}

bool ReadStoreValue(const char* text, OBCD* out) {
  char buffer[kValueBuffer] = {};
  // A null text counts as an empty one. The buffer starts zeroed, so the copied bytes are always
  // followed by a terminator.
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  // The value must fit the buffer with its terminator; a longer text is refused.
  if (length >= kValueBuffer) return false;
  if (length > 0) std::memcpy(buffer, text, length);
  // Both marks take two bytes, so the pair is replaced in place and the text keeps its length; the
  // extra step of i passes over the second byte just written.
  for (size_t i = 0; i + 1 < kExponentScan && buffer[i] != 0; ++i) {
    if (static_cast<uint8_t>(buffer[i]) == 0xEE && static_cast<uint8_t>(buffer[i + 1]) == 0x03) {
      buffer[i] = static_cast<char>(0xE4);
      buffer[i + 1] = 0x04;
      ++i;
    }
  }
  TextToObcd(buffer, out);
  return true;
}

ElemoraStoreDialog::ElemoraStoreDialog(uint32_t prompt, const std::string& value)
    : QVAutoFitDialog(QVDialogSize{0, 0}, StoreText(kMsgTextStore), 8) {
  const PegRect r = outer;
  value_ = new PegString(PegRect::Make(r.left + 20, r.top, r.left + 200, r.top + 22), value.c_str(), 0, 0x8101, 1365);
  value_->SetColor(2, kStatusText);
  value_->SetTextShadow(1);
  value_->SetFont(PegGetTitleFont());
  value_->RemoveStatus(0x44);
  Positioning()->AddRow(StoreText(prompt), value_, kRowFixedControl);
  name_ = new shell::QVMCSVarEdit(183, "", 0, 0x8108, 8, true);
  Positioning()->AddPromptRow(kMsgTextVariable, name_, kRowFixedControl);
  const PegRect c = client;
  auto* list = new PegBitmapButton(PegRect::Make(c.left + 266, c.top + 32, c.left + 295, c.top + 56),
                                   IconPicture(Icon::kVariableList), kCmdVariableList, 0x8000, kTypeBitmapButton, true);
  AddChild(list, false);
  PegRect line = name_->outer;
  line.left = 0;
  line.right = 140;
  name_->Resize(line);
  SetFocusTarget(name_);
  // The layout calls come last, once both rows are in and the name field has its new rectangle.
  Positioning()->ResetLayout();
  Positioning()->Fit();
}

uint32_t ElemoraStoreDialog::Store() {
  QVString folder, name;
  name_->GetFolder(folder);
  name_->GetName(name);
  uint8_t single = 0;
  const char* n = name.Text() != nullptr ? name.Text() : "";
  // Checked before the value is read, so a refused name leaves memory untouched. The byte in
  // single is filled by the call but not used here.
  if (CheckNewVarName(n, &single) == 35) return 35;
  OBCD number;
  // A text too long for the buffer is reported with the same code as a lack of memory, and nothing
  // is stored.
  if (!ReadStoreValue(value_->DataGet(), &number)) return 4;
  return StoreErrorFor(McsCreateNumberVariable(folder.Text() != nullptr ? folder.Text() : "", n, &number));
}

int32_t ElemoraStoreDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kCmdVariableList, kSignalClicked)) {
    // Kept as a separate string because the field is emptied before the Variable Manager runs.
    const std::string kept = name_->DataGet() != nullptr ? name_->DataGet() : "";
    name_->SetText("");
    const uint16_t result = FrameworkHooks().RunVariableManager();
    // Only this result brings the old name back. After any other, the field stays as the run left
    // it.
    if (result == kButtonClosed) {
      name_->SetText(kept.c_str());
      name_->Invalidate();
      name_->Draw();
    }
    return 0;
  }
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    if (const uint32_t error = Store(); error != 0) {
      shell::ShowErrorBox(static_cast<int32_t>(error), 0);
      // Returning without the base class is what keeps the dialog open, so the user can correct
      // the name and try again.
      return 0;
    }
  }
  return QVAutoFitDialog::HandleMessage(message);
}

void ElemoraStoreDialog::Dump(std::FILE* out) const {
  const char* value = value_->DataGet();
  const char* name = name_->DataGet();
  std::fprintf(out, "store value=%s name=%s\n", Utf8FromCalcTextEscaped(value != nullptr ? value : "").c_str(),
               Utf8FromCalcTextEscaped(name != nullptr ? name : "").c_str());
}

uint16_t RunStoreDialog(uint32_t prompt, const std::string& value) {
  auto* dialog = new ElemoraStoreDialog(prompt, value);
  ModalRunner runner;
  runner.Attach(dialog);
  // The result is copied out before Dispose, and the dialog is not touched after that.
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace elemora
