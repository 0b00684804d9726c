/*
 * Runs one transfer as the body of a modal progress dialog. RunWithProgress hands the dialog to
 * the installed runner, whose call to Run pastes the package with the dialog as its status, so
 * titles, messages and the end code come back into the dialog.
 */
#include "exchange/ui/qwx_progress.h"

#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_glyph_cache.h"

void ReplaceShownText(std::string& shown, const std::string& text) {
  QWXGlyphCache* cache = QWXGlyphCache::Current();
  if (cache == nullptr) {
    shown = text;
    return;
  }
  // The old text is released before shown is overwritten, and Purge waits until the new text is
  // acquired, so glyphs common to both are referenced again by then.
  cache->Release(shown);
  shown = text;
  cache->Acquire(shown);
  cache->LoadPending();
  cache->Purge();
}

QWXProgressDialog::QWXProgressDialog(QWXPackage* package, QWXObjectRef target, PegThing* parent)
    : package_(package), target_(std::move(target)), parent_(parent) {}

QWXProgressDialog::~QWXProgressDialog() {
  if (QWXGlyphCache* cache = QWXGlyphCache::Current()) {
    cache->Release(title_);
    cache->Release(message_);
  }
}

void QWXProgressDialog::SetTitle(const std::string& title) {
  ReplaceShownText(title_, title);
  Changed();
}

void QWXProgressDialog::SetMessage(const std::string& text, bool detokenise) {
  ReplaceShownText(message_, detokenise ? DetokeniseForDisplay(text) : text);
  Changed();
}

void QWXProgressDialog::Run() {
  if (target_) target_->Paste(this, package_);
}

void QWXProgressDialog::Cancel() { SetMessage("Cancelling operation", true); }

bool RunWithProgress(QWXPackage* package, QWXObjectRef target, PegThing* parent) {
  if (!target) return false;
  int end;
  {
    QWXProgressDialog dialog(package, target, parent != nullptr ? parent : GetQWXDialogParent());
    end = GetQWXDialogRunner().RunProgress(dialog);
  }
  // The inner block has already destroyed the dialog here. An end code of 0, nothing posted,
  // counts as unfinished like 2.
  target->Commit();
  if (end != 1) return false;
  target->RaiseUpdate(QWXUpdates::kTransferFinished);
  return true;
}
