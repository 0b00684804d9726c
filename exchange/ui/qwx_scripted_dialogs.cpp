/*
 * Stands in for the user: numeric answers and names are taken from the front of two queues, and
 * what was asked goes out as text through Say. An empty queue gives a fixed fallback instead of
 * waiting. QWXDialogRunnerScope installs such a runner for the length of a block.
 */
#include "exchange/ui/qwx_scripted_dialogs.h"

#include "exchange/ui/qwx_dialog_templates.h"
#include "exchange/ui/qwx_progress.h"

void QWXScriptedDialogs::Say(const std::string& line) {
  if (sink_) {
    sink_(line);
  } else {
    lines_.push_back(line);
  }
}

bool QWXScriptedDialogs::NextName(std::string& name) {
  if (names_.empty()) return false;
  name = names_.front();
  names_.pop_front();
  return true;
}

void QWXScriptedDialogs::ShowError(const std::string& title, const std::string& message) {
  Say("error " + title + ": " + message);
}

void QWXScriptedDialogs::ShowMessage(const std::string& message) { Say("message " + message); }

bool QWXScriptedDialogs::AskYesNo(const std::string& message) {
  uint32_t answer = 2;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  Say("ask " + message + " -> " + std::to_string(answer));
  // Any queued number but 1 means No, though the line reports the number as queued.
  return answer == 1;
}

void QWXScriptedDialogs::ShowInformation(const std::string& message) { Say("info " + message); }

// The queued number is returned unchecked. All three kinds of question draw on the same queue, so
// answers must be queued in the order the questions come.
uint32_t QWXScriptedDialogs::AskConflict(int, const std::string& title, const std::string& message) {
  uint32_t answer = 3;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  Say("ask " + title + ": " + message + " -> " + std::to_string(answer));
  return answer;
}

int QWXScriptedDialogs::AskButtons(int resource) {
  int answer = 2;
  if (!answers_.empty()) {
    answer = static_cast<int>(answers_.front());
    answers_.pop_front();
  }
  Say("ask " + QWXDialogCaption(resource) + " -> " + std::to_string(answer));
  return answer;
}

bool QWXScriptedDialogs::EnterName(int, const std::string& title, std::string& text, int limit,
                                   const std::function<bool(const std::string&)>& valid) {
  for (std::string name; NextName(name);) {
    // Cut before it is checked, as bytes: with limit 8, "New Folder" is offered to valid as "New
    // Fold". A limit of 0 or less cuts nothing.
    if (limit > 0 && name.size() > static_cast<size_t>(limit)) name.resize(static_cast<size_t>(limit));
    if (valid && !valid(name)) {
      Say("enter " + title + " -> " + name + " (refused)");
      continue;
    }
    Say("enter " + title + " -> " + name);
    text = name;
    return true;
  }
  // Refused names are used up too, so the queue is empty here; text keeps what the caller put in
  // it.
  Say("enter " + title + " -> Cancel");
  return false;
}

bool QWXScriptedDialogs::ChooseFolder(const std::string& title, std::string& path) {
  std::string name;
  if (!NextName(name)) {
    Say("choose " + title + " -> Cancel");
    return false;
  }
  Say("choose " + title + " -> " + name);
  path = name;
  return true;
}

bool QWXScriptedDialogs::ChooseFile(const std::string& title, const std::string&, const std::string&,
                                    std::string& path) {
  // Folder and filter are ignored, so a name the filter would hide still reaches the caller.
  return ChooseFolder(title, path);
}

int QWXScriptedDialogs::RunProgress(QWXProgressDialog& dialog) {
  if (cancelProgress_) dialog.Cancel();
  dialog.Run();
  progress_.push_back(dialog.Title() + ": " + dialog.Message());
  return dialog.PostedEnd();
}

// The previous runner is read before the body replaces it; scopes must therefore end in the
// reverse order of their start.
QWXDialogRunnerScope::QWXDialogRunnerScope(QWXDialogRunner* runner) : previous_(&GetQWXDialogRunner()) {
  SetQWXDialogRunner(runner);
}

QWXDialogRunnerScope::~QWXDialogRunnerScope() { SetQWXDialogRunner(previous_ == &QWXKitDialogs() ? nullptr : previous_); }
