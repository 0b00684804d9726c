// The progress dialog (164) inside which one transfer runs, and the runner.
// The dialog's modal loop runs the operation (the target's Paste with the
// package) once the dialog shows; the operation's outermost status scope
// posts the end code, 1 finished or 2 left early; Cancel only says
// "Cancelling operation" and does not interrupt it.
#pragma once

#include <string>

#include "exchange/objects/qwx_object.h"
#include "exchange/objects/qwx_status.h"

class PegThing;
class QWXPackage;

class QWXProgressDialog : public QWXStatus {
 public:
  QWXProgressDialog(QWXPackage* package, QWXObjectRef target, PegThing* parent);
  ~QWXProgressDialog() override;
  QWXProgressDialog(const QWXProgressDialog&) = delete;
  QWXProgressDialog& operator=(const QWXProgressDialog&) = delete;

  void SetTitle(const std::string& title) override;
  void SetMessage(const std::string& text, bool detokenise) override;
  void PostEnd(int code) override { endCode_ = code; }

  // The operation (the loop calls it once, after the dialog shows).
  void Run();
  // The Cancel button: a message only.
  void Cancel();

  const std::string& Title() const { return title_; }
  const std::string& Message() const { return message_; }
  // The code posted so far (0 none).
  int PostedEnd() const { return endCode_; }
  PegThing* Parent() const { return parent_; }
  // Called when the title or message changes (the shown dialog repaints).
  void SetChangeHandler(void (*changed)(void* context), void* context) {
    changed_ = changed;
    context_ = context;
  }

 private:
  void Changed() {
    if (changed_ != nullptr) changed_(context_);
  }

  QWXPackage* package_;
  QWXObjectRef target_;
  PegThing* parent_;
  std::string title_, message_;
  int endCode_ = 0;
  void (*changed_)(void*) = nullptr;
  void* context_ = nullptr;
};

// Runs the package's transfer into target under the progress dialog;
// commits the target's client in every case and raises update 11 on it
// when the run finished. True when it finished.
bool RunWithProgress(QWXPackage* package, QWXObjectRef target, PegThing* parent);

// Keeps a text's glyphs referenced in the current glyph cache while it is
// shown: the old text released, the new one acquired, then loaded and purged.
void ReplaceShownText(std::string& shown, const std::string& text);
