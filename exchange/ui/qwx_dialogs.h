// The exchange layer's dialogs as the operations call them: the error box
// (184), the three conflict questions (182 overwrite, 185 locked file, 267
// reserved name), the name dialogs (168 new folder, 219 rename, 262 home
// folder), the folder and file choosers, the message box, and the progress
// dialog's modal loop. They run through one process-wide runner: the
// default shows the GUI kit's dialogs; the probe and the tests install a
// scripted one (qwx_scripted_dialogs.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class PegThing;
class QWXProgressDialog;

// The templates by resource id.
enum QWXDialogResource : int {
  kQWXProgressDialog = 164,
  kQWXNewFolderDialog = 168,
  kQWXOverwriteDialog = 182,
  kQWXErrorDialog = 184,
  kQWXLockedDialog = 185,
  kQWXRenameDialog = 219,
  kQWXHandheldAssistantDialog = 245,
  kQWXHomeFolderDialog = 262,
  kQWXReservedDialog = 267,
};

class QWXDialogRunner {
 public:
  virtual ~QWXDialogRunner() = default;
  // The error box: title, message and OK.
  virtual void ShowError(const std::string& title, const std::string& message) = 0;
  // A standard message box with the error icon (no title of its own).
  virtual void ShowMessage(const std::string& message) = 0;
  // A message box with Yes and No and the question icon; true for Yes.
  virtual bool AskYesNo(const std::string& message) = 0;
  // A message box with OK and the information icon.
  virtual void ShowInformation(const std::string& message) = 0;
  // A conflict question: the answer code (1 overwrite, 2 skip, 3 cancel, 16
  // added for "Apply to all").
  virtual uint32_t AskConflict(int resource, const std::string& title, const std::string& message) = 0;
  // A dialog of buttons only, shown from its template: the id of the button
  // that closed it, 2 (Cancel) when it was closed another way.
  virtual int AskButtons(int resource) = 0;
  // A name dialog that starts with text; true with the entered text on OK.
  // valid keeps the dialog open on a refused name; limit is the longest
  // name in bytes.
  virtual bool EnterName(int resource, const std::string& title, std::string& text, int limit,
                         const std::function<bool(const std::string&)>& valid) = 0;
  // Ends an open name dialog as cancelled (its object went away).
  virtual void CancelNameDialog() {}
  // A folder chooser ("Browse for home folder"); true with the chosen path.
  virtual bool ChooseFolder(const std::string& title, std::string& path) = 0;
  // An open-file chooser in folder with the filter ("Text (*.x)|*.x||");
  // true with the chosen path.
  virtual bool ChooseFile(const std::string& title, const std::string& folder, const std::string& filter,
                          std::string& path) = 0;
  // The progress dialog's modal loop: it runs the dialog's operation once
  // shown and answers the end code posted to it.
  virtual int RunProgress(QWXProgressDialog& dialog) = 0;
};

// Installs the runner (null: the kit's dialogs).
void SetQWXDialogRunner(QWXDialogRunner* runner);
QWXDialogRunner& GetQWXDialogRunner();
// The kit's dialogs.
QWXDialogRunner& QWXKitDialogs();

// The owner of the exchange dialogs (null: the screen).
void SetQWXDialogParent(PegThing* parent);
PegThing* GetQWXDialogParent();

// Calculator text as display text (keyword tokens spelled out).
std::string DetokeniseForDisplay(const std::string& text);
// The format with its one "%s" replaced by text.
std::string FormatNamedMessage(const char* format, const std::string& text);

// The exchange error dialog (184); with detokenise the message is
// calculator text first shown as display text.
void ShowExchangeError(const std::string& title, const std::string& message, bool detokenise = true);
// A standard message box with the error icon.
void ShowExchangeMessage(const std::string& message);
