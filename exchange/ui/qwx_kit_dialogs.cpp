// The exchange dialogs on the GUI kit, laid out from their templates: the
// error box, the conflict questions with "Apply to all", the name dialogs,
// the choosers (a path line; the kit has no file browser) and the progress
// dialog, whose modal loop runs the transfer from a message it posts itself
// once shown. Message lines draw through the current glyph cache, centred,
// cut with the ellipsis.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "exchange/clients/qwx_client.h"
#include "exchange/ui/qwx_dialog_templates.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_message_line.h"
#include "exchange/ui/qwx_progress.h"
#include "framework/framework_services.h"
#include "framework/dialogs/qv_dialog.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/widget_text.h"
#include "platform/host_display.h"
#include "system/messages.h"

namespace {

constexpr int16_t kWidth = 300;
constexpr uint16_t kLineId = 1089;
constexpr uint16_t kBrowseButton = 1109;
// The progress dialog's own messages: run the operation, end with iData.
constexpr uint16_t kMsgRunOperation = 0x7401;
constexpr uint16_t kMsgEndOperation = 0x7402;
constexpr uint16_t kButtonStyle = kButtonEnabled;
constexpr uint16_t kButtonColour = 0x633F;
// The message lines' inset from the dialog's sides (with its frame) and
// their pitch when a message takes several.
constexpr int kMessageInset = 10;
constexpr int16_t kMessageLineStep = 18;

PegRect CentredRect(int16_t height) {
  const int16_t left = static_cast<int16_t>((platform::LcdWidth() - kWidth) / 2);
  const int16_t top = static_cast<int16_t>((platform::LcdHeight() - height) / 2);
  return PegRect::Make(left, top, left + kWidth - 1, top + height - 1);
}

// The template's control ids as the kit's closing buttons.
uint16_t KitButtonId(int control) {
  switch (control) {
    case 1: return kButtonOk;
    case 2: return kButtonCancel;
    case 1053: return kButtonYes;  // Overwrite
    case 1055: return kButtonNo;   // Skip
    default: return static_cast<uint16_t>(control);
  }
}

// A dialog laid out from its template, top to bottom: the message line (or
// the labels), the check box, the edit line, the buttons in a row. The
// caption is the title given, else the template's.
class QWXTemplateDialog : public QVDialog {
 public:
  QWXTemplateDialog(int resource, const std::string& title, const std::string& message, const std::string& text = "",
                    int limit = 0)
      : QVDialog(CentredRect(Height(resource, message)),
                 (title.empty() ? QWXDialogCaption(resource) : title).c_str(), GetQWXDialogParent(), kFrameThin, 0) {
    int16_t y = static_cast<int16_t>(client.top + 6);
    int16_t x = 4;
    for (const QWXDialogControl& control : QWXDialogTemplate(resource)) {
      const std::string kind = control.kind;
      if (kind == "message") {
        // The error box shows its whole message, a line under another.
        const std::vector<std::string> lines = MessageLines(resource, message);
        for (size_t i = 0; i < lines.size(); ++i) {
          auto* line = new QWXMessageLine(PegRect::Make(client.left + 6, y, client.right - 6, y + 16), lines[i]);
          if (i == 0) line_ = line;
          AddChild(line, false);
          y = static_cast<int16_t>(y + (i + 1 < lines.size() ? kMessageLineStep : 22));
        }
      } else if (kind == "static" || kind == "group") {
        AddChild(new PegPrompt(static_cast<int16_t>(client.left + 8), y, control.text, 0, 0, PegGetDefaultFont()), false);
        y = static_cast<int16_t>(y + 20);
      } else if (kind == "check") {
        check_ = new PegCheckBox(static_cast<int16_t>(client.left + 8), y, control.text,
                                 static_cast<uint16_t>(control.control), kButtonStyle);
        AddChild(check_, false);
        y = static_cast<int16_t>(y + 22);
      } else if (kind == "edit") {
        edit_ = new PegString(PegRect::Make(client.left + 8, y, client.right - 8, y + 22), text.c_str(), kLineId,
                              static_cast<uint16_t>(uint16_t{kStringEditable} | uint16_t{kFrameRecessed}),
                              static_cast<uint16_t>(limit > 0 && limit < 1024 ? limit : 1023));
        AddChild(edit_, false);
        SetFocusTarget(edit_);
        y = static_cast<int16_t>(y + 28);
      } else if (kind == "button") {
        AddChild(new PegTextButton(static_cast<int16_t>(client.left + x), static_cast<int16_t>(client.bottom - 30), 86,
                                   control.text, KitButtonId(control.control), kButtonStyle, kButtonColour),
                 false);
        x = static_cast<int16_t>(x + 96);
      }
    }
  }
  int32_t HandleMessage(const PegMessage& message) override {
    // "Browse..." of the home-folder dialog: the folder chooser fills the path.
    if (message.type == PegSignalType(kBrowseButton, kSignalClicked) && edit_ != nullptr) {
      std::string path = Text();
      if (GetQWXDialogRunner().ChooseFolder("Browse for home folder", path)) {
        edit_->SetText(path.c_str());
        edit_->Draw();
      }
      return 0;
    }
    return QVDialog::HandleMessage(message);
  }
  QWXMessageLine* Line() const { return line_; }
  bool ApplyToAll() const { return check_ != nullptr && check_->IsChecked(); }
  std::string Text() const { return edit_ != nullptr && edit_->DataGet() != nullptr ? edit_->DataGet() : ""; }

 private:
  // The lines of the message: the error box's wrapped, the others' one.
  static std::vector<std::string> MessageLines(int resource, const std::string& message) {
    if (resource != kQWXErrorDialog) return {message};
    return WrapMessageText(message, kWidth - 2 * kMessageInset);
  }
  static int16_t Height(int resource, const std::string& message) {
    const size_t extra = MessageLines(resource, message).size() - 1;
    return static_cast<int16_t>(70 + 24 * (QWXDialogTemplate(resource).size() / 2) + kMessageLineStep * extra);
  }

  QWXMessageLine* line_ = nullptr;
  PegCheckBox* check_ = nullptr;
  PegString* edit_ = nullptr;
};

// The progress dialog runs its operation from a message it posts itself
// once shown; the operation's end arrives as a message of its own.
class QWXKitProgressDialog : public QWXTemplateDialog {
 public:
  explicit QWXKitProgressDialog(QWXProgressDialog& dialog)
      : QWXTemplateDialog(kQWXProgressDialog, dialog.Title(), dialog.Message()), dialog_(&dialog) {
    dialog_->SetChangeHandler(&QWXKitProgressDialog::Changed, this);
  }
  ~QWXKitProgressDialog() override { Detach(); }
  // Lets go of the operation's dialog once the loop has ended (the kit may
  // destroy this window later than that dialog goes).
  void Detach() {
    if (dialog_ != nullptr) dialog_->SetChangeHandler(nullptr, nullptr);
    dialog_ = nullptr;
  }

  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgShow) {
      const int32_t answer = QWXTemplateDialog::HandleMessage(message);
      if (!started_) {
        started_ = true;
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgRunOperation, this));
      }
      return answer;
    }
    if (message.type == kMsgRunOperation && dialog_ != nullptr) {
      dialog_->Run();
      PegMessage end(kMsgEndOperation, this);
      end.iData = static_cast<uint16_t>(dialog_->PostedEnd());
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(end);
      return 0;
    }
    // An operation that never opened a status scope posts nothing: it ends as left early.
    if (message.type == kMsgEndOperation) return message.iData != 0 ? message.iData : 2;
    if (message.type == PegSignalType(kButtonCancel, kSignalClicked)) {
      // Cancel never interrupts the transfer; it only says so.
      if (dialog_ != nullptr) dialog_->Cancel();
      return 0;
    }
    return QWXTemplateDialog::HandleMessage(message);
  }

 private:
  static void Changed(void* context) {
    auto* self = static_cast<QWXKitProgressDialog*>(context);
    if (self->Line() != nullptr && self->dialog_ != nullptr) self->Line()->SetText(self->dialog_->Message());
  }

  QWXProgressDialog* dialog_;
  bool started_ = false;
};

template <typename Dialog>
uint16_t RunModal(Dialog* dialog, const std::function<void(Dialog&, uint16_t)>& read = nullptr) {
  ModalRunner runner;
  runner.Attach(dialog);
  const uint16_t result = runner.Run();
  if (read) read(*dialog, result);
  runner.Dispose();
  return result;
}

class KitDialogs : public QWXDialogRunner {
 public:
  void ShowError(const std::string& title, const std::string& message) override {
    RunModal(new QWXTemplateDialog(kQWXErrorDialog, title, message));
  }
  void ShowMessage(const std::string& message) override {
    shell::ShowMessageBox("", message.c_str(), shell::kBoxStyleError);
  }
  bool AskYesNo(const std::string& message) override {
    // The question box has OK and Cancel: OK (or a Yes) confirms.
    return shell::AnswerConfirms(shell::ShowMessageBox("", message.c_str(), shell::kBoxStyleQuestion));
  }
  void ShowInformation(const std::string& message) override {
    shell::ShowMessageBox("", message.c_str(), shell::kBoxStyleError);
  }
  uint32_t AskConflict(int resource, const std::string& title, const std::string& message) override {
    bool all = false;
    const uint16_t result = RunModal<QWXTemplateDialog>(
        new QWXTemplateDialog(resource, title, message),
        [&all](QWXTemplateDialog& dialog, uint16_t) { all = dialog.ApplyToAll(); });
    const uint32_t extra = all ? uint32_t{QWXUserResponses::kApplyToAll} : 0u;
    if (result == kButtonYes) return QWXUserResponses::kOverwrite + extra;
    if (result == kButtonNo) return QWXUserResponses::kSkip + extra;
    if (result == kButtonCancel) return QWXUserResponses::kCancel;
    return QWXUserResponses::kNoAnswer;
  }
  int AskButtons(int resource) override {
    const uint16_t result =
        RunModal<QWXTemplateDialog>(new QWXTemplateDialog(resource, std::string(), std::string()), nullptr);
    for (const QWXDialogControl& control : QWXDialogTemplate(resource))
      if (std::string(control.kind) == "button" && KitButtonId(control.control) == result) return control.control;
    return 2;
  }
  bool EnterName(int resource, const std::string& title, std::string& text, int limit,
                 const std::function<bool(const std::string&)>& valid) override {
    for (;;) {
      std::string entered;
      auto* dialog = new QWXTemplateDialog(resource, title, std::string(), text, limit);
      open_ = dialog;
      const uint16_t result = RunModal<QWXTemplateDialog>(dialog, [&entered, this](QWXTemplateDialog& shown, uint16_t) {
        entered = shown.Text();
        open_ = nullptr;
      });
      if (result != kButtonOk) return false;
      text = entered;  // a refused name opens the dialog again with it
      if (!valid || valid(entered)) return true;
    }
  }
  void CancelNameDialog() override {
    PegMessageQueue* queue = PegGetMessageQueue();
    if (open_ == nullptr || queue == nullptr) return;
    PegMessage cancel(PegSignalType(kButtonCancel, kSignalClicked), open_);
    cancel.iData = kButtonCancel;
    queue->Push(cancel);
  }
  bool ChooseFolder(const std::string& title, std::string& path) override {
    QWXTemplateDialog* outer = open_;
    const bool chosen = EnterName(kQWXRenameDialog, title, path, 0, nullptr);
    open_ = outer;
    return chosen;
  }
  bool ChooseFile(const std::string& title, const std::string& folder, const std::string&,
                  std::string& path) override {
    std::string chosen = folder.empty() ? std::string() : folder + "/";
    if (!EnterName(kQWXRenameDialog, title, chosen, 0, nullptr)) return false;
    path = chosen;
    return true;
  }
  int RunProgress(QWXProgressDialog& dialog) override {
    return RunModal<QWXKitProgressDialog>(new QWXKitProgressDialog(dialog),
                                          [](QWXKitProgressDialog& shown, uint16_t) { shown.Detach(); });
  }

 private:
  QWXTemplateDialog* open_ = nullptr;  // the name dialog running now
};

}  // namespace

QWXDialogRunner& QWXKitDialogs() {
  static KitDialogs dialogs;
  return dialogs;
}
