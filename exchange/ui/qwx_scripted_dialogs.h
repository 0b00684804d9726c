// A dialog runner that shows nothing: answers and names come from queues
// filled beforehand, and every dialog is reported as one line:
//   ask TITLE: MESSAGE -> N       a conflict question (N queued, else 3)
//   error TITLE: MESSAGE          the error box
//   message TEXT                  the message box
//   ask MESSAGE -> 1|2            a Yes/No question (1 Yes; N queued, else 2)
//   info TEXT                     the information box
//   enter TITLE -> TEXT|Cancel    a name dialog (TEXT queued, else Cancel;
//                                 a refused name is reported and the next
//                                 queued one tried)
//   choose TITLE -> PATH|Cancel   a folder or file chooser (from the names)
// The progress dialog runs its operation at once and ends with the code it
// was posted. The probe and the tests install it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "exchange/ui/qwx_dialogs.h"

class QWXScriptedDialogs : public QWXDialogRunner {
 public:
  // Lines go to sink; without one they are kept (Lines()).
  explicit QWXScriptedDialogs(std::function<void(const std::string&)> sink = nullptr) : sink_(std::move(sink)) {}

  void QueueAnswer(uint32_t answer) { answers_.push_back(answer); }
  void QueueName(const std::string& name) { names_.push_back(name); }
  // Presses Cancel in every progress dialog before its operation runs.
  void SetCancelProgress(bool cancel) { cancelProgress_ = cancel; }
  const std::vector<std::string>& Lines() const { return lines_; }
  void ClearLines() { lines_.clear(); }
  // The progress dialogs' last title and message ("TITLE: MESSAGE").
  const std::vector<std::string>& ProgressTexts() const { return progress_; }

  void ShowError(const std::string& title, const std::string& message) override;
  void ShowMessage(const std::string& message) override;
  // "ask MESSAGE -> N" with the next queued answer (1 Yes), else 2 (No).
  bool AskYesNo(const std::string& message) override;
  // "info MESSAGE".
  void ShowInformation(const std::string& message) override;
  uint32_t AskConflict(int resource, const std::string& title, const std::string& message) override;
  // "ask CAPTION -> N" with the next queued answer, else 2.
  int AskButtons(int resource) override;
  bool EnterName(int resource, const std::string& title, std::string& text, int limit,
                 const std::function<bool(const std::string&)>& valid) override;
  bool ChooseFolder(const std::string& title, std::string& path) override;
  bool ChooseFile(const std::string& title, const std::string& folder, const std::string& filter,
                  std::string& path) override;
  int RunProgress(QWXProgressDialog& dialog) override;

 private:
  void Say(const std::string& line);
  bool NextName(std::string& name);

  std::function<void(const std::string&)> sink_;
  std::deque<uint32_t> answers_;
  std::deque<std::string> names_;
  bool cancelProgress_ = false;
  std::vector<std::string> lines_;
  std::vector<std::string> progress_;
};

// Installs a runner for a scope and puts the previous one back.
class QWXDialogRunnerScope {
 public:
  explicit QWXDialogRunnerScope(QWXDialogRunner* runner);
  ~QWXDialogRunnerScope();
  QWXDialogRunnerScope(const QWXDialogRunnerScope&) = delete;
  QWXDialogRunnerScope& operator=(const QWXDialogRunnerScope&) = delete;

 private:
  QWXDialogRunner* previous_;
};
