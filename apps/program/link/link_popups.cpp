/*
 * Builds the texts of the Communication pop-ups and sizes the status box to fit. LinkTxPopUp joins
 * its two texts around the name read from flash, then FitPopupToText measures the wrapped result
 * and stretches the frame. AskOsUpdate just shows a message box.
 */
#include "apps/program/link/link_popups.h"

#include <vector>

#include "apps/program/link/link_texts.h"
#include "guikit/widgets/text/text_box.h"
#include "storage/files/flash_functions.h"
#include "system/messages.h"

namespace {

constexpr const char* kNameFile = "resources\\qvname";
constexpr uint32_t kTextBoxLimit = 1000;
constexpr uint16_t kTextBoxStyle = 1089;
constexpr int16_t kLinePixels = 9;

}  // namespace

bool ReadNameFile(std::string* text) {
  text->clear();
  const int handle = FlashOpen(kNameFile, 0);
  if (handle < 0) return false;
  std::vector<char> bytes(kTextBoxLimit, 0);
  const int read = FlashRead(handle, bytes.data(), kTextBoxLimit);
  // Closing comes before the result is tested, so a failed read does not leave the file open.
  FlashClose(handle);
  if (read <= 0) return false;
  // The loop is bounded by the count read, so a file that fills the buffer needs no zero byte.
  for (int i = 0; i < read && bytes[static_cast<size_t>(i)] != 0; ++i) text->push_back(bytes[static_cast<size_t>(i)]);
  return !text->empty();
}

void AppendNameLine(std::string* text) {
  std::string name;
  if (ReadNameFile(&name)) *text += name + "\n\n";
}

LinkTxPopUp::LinkTxPopUp(const char* firstText, const char* title, const char* closingText)
    : QVDialog(QVDialogSize{0, 1}, title, nullptr, kFrameThin, 0) {
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.bottom + 30);
  Resize(r);
  // Saved after the 30 pixels are added, because FitPopupToText grows from this rectangle.
  remembered_ = outer;
  std::string shown = std::string(firstText != nullptr ? firstText : "") + "\n\n";
  AppendNameLine(&shown);
  shown += closingText != nullptr ? closingText : "";
  // The box gets its pointer from the member, since the local string ends with the constructor.
  text_.Assign(shown.c_str());
  textBox_ = new PegTextBox(PegRect::Make(outer.left + 10, outer.top + 36, outer.right - 10, outer.bottom - 10), 0,
                            kTextBoxStyle, text_.Text(), kTextBoxLimit);
  AddChild(textBox_, false);
  FitPopupToText();
}

void LinkTxPopUp::FitPopupToText() {
  if (textBox_ == nullptr || textBox_->parent != this || textBox_->TotalLines() <= 4) return;
  PegRect r = remembered_;
  // Seven lines add 9 * 3 = 27 pixels. Starting from remembered_ keeps repeated calls from adding
  // up.
  r.bottom = static_cast<int16_t>(r.bottom + kLinePixels * (textBox_->TotalLines() - 4));
  Resize(r);
  PegRect box = textBox_->outer;
  box.bottom = static_cast<int16_t>(outer.bottom - 7);
  textBox_->Resize(box);
}

const char* link_texts::Text(int32_t id) { return shell::MessageTextOr(id); }

void AskOsUpdate() {
  namespace lt = link_texts;
  const std::string text = std::string(lt::Text(lt::kOsUpdate)) + "\r" + lt::Text(lt::kOsUpdateText);
  shell::ShowMessageBox(lt::Text(lt::kWarning), text.c_str(), lt::kQuestionBoxStyle);
}
