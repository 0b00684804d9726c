// The Communication dialog's status pop-up, the name file the pop-up shows,
// and the operating-system update question of the shell's OS-mismatch
// window.
#pragma once

#include <string>

#include "framework/dialogs/qv_dialog.h"
#include "storage/objects/qv_string.h"

class PegTextBox;

// The text of the flash file "resources\qvname" up to its first zero byte
// (at most 1000 bytes, the pop-up box's limit); empty when the file is
// missing or unreadable. True when the text is not empty.
bool ReadNameFile(std::string* text);
// Appends the name and a blank line when there is a name.
void AppendNameLine(std::string* text);

// The status pop-up: the first text, a blank line, the name line and the
// closing text in a text box, the pop-up grown downwards by 9 pixels for
// every line beyond four.
class LinkTxPopUp : public QVDialog {
 public:
  LinkTxPopUp(const char* firstText, const char* title, const char* closingText);
  ~LinkTxPopUp() override = default;

  PegTextBox* TextBox() const { return textBox_; }
  const char* ShownText() const { return text_.Text(); }

 private:
  void FitPopupToText();

  PegTextBox* textBox_ = nullptr;
  QVString text_;
  PegRect remembered_;
};

// "WARNING!" / "OS Update": the operating system would be updated; the
// answer is not used.
void AskOsUpdate();
