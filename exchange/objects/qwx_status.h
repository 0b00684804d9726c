// QWXStatus: the window that shows a running exchange operation (the
// progress dialog) as the operation sees it, and QWXStatusScope, the
// bracket every operation body that reports to it opens. Scopes nest; only
// the outermost one ends the window, with 1 when it was marked done and 2
// when it was left early. Everything runs on the UI thread.
#pragma once

#include <string>

// Empty mixin that marks the status side of the progress dialog.
struct QWExchangeStatus {};

class QWXStatus : public QWExchangeStatus {
 public:
  virtual ~QWXStatus() = default;
  virtual void SetTitle(const std::string& title) = 0;
  // With detokenise, the text is calculator text shown as display text.
  virtual void SetMessage(const std::string& text, bool detokenise) = 0;
  // Posts the end of the window's modal loop with the code; the loop ends
  // once the running handler has returned.
  virtual void PostEnd(int code) = 0;
};

class QWXStatusScope {
 public:
  explicit QWXStatusScope(QWXStatus* status);
  ~QWXStatusScope();
  QWXStatusScope(const QWXStatusScope&) = delete;
  QWXStatusScope& operator=(const QWXStatusScope&) = delete;

  void MarkDone() { done_ = true; }
  // The scopes open now (process-wide).
  static int Depth();

 private:
  bool done_ = false;
  QWXStatus* status_;
};
