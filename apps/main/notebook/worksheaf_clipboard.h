// The clipboard content of strips copied from a notebook: a document that
// owns copies of them. It offers the strips themselves (format 6), one math
// input when it holds one strip (format 1), and, for two strips or more,
// all their contents as one multi-line math object (format 9) and its
// picture (format 11); as text, the strips' linear texts one a line.
#pragma once

#include "apps/main/notebook/worksheaf_document.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"

constexpr int kClipNotebookStrips = 6;

class WorksheafClipboard : public QVClipboard {
 public:
  // Takes a counted reference to the document.
  explicit WorksheafClipboard(WorksheafDocument* document) { document_.Assign(document); }
  ~WorksheafClipboard() override { document_.Release(); }

  bool HasFormat(int format) const override;
  // Format 6: a QVDocumentRef to the document; 9: a QVCountedRef to the
  // joined contents; others as the base.
  void GetData(void* out, int format) const override;
  using QVClipboard::GetText;
  void GetText(QVString& out) const override;
  void GetMathInput(QVCountedRef& out) const override;

  WorksheafDocument* Strips() const { return static_cast<WorksheafDocument*>(document_.Get()); }

 private:
  QVDocumentRef document_;
};
