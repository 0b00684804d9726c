#include "apps/main/notebook/notebook_text_window.h"

#include "apps/main/notebook/worksheaf_document.h"
#include "apps/main/text_strip_window.h"
#include "framework/qv_clipboard.h"

namespace {

// The text strip's buffers, as the Main text strip makes its own window.
constexpr int16_t kTextStripLimit = 30720;

}  // namespace

NotebookTextMathWindow::NotebookTextMathWindow(const PegRect& rect)
    : MathWindowQV(rect, 1, 0, 1, 0, kTextStripLimit, kTextStripLimit, 0) {}

bool NotebookTextMathWindow::AcceptClipboard(QVClipboard* clip, LMORef& object) {
  if (clip != nullptr && (clip->HasFormat(kClipMultiLineMath) || clip->HasFormat(kClipMultiLineText))) return false;
  return MathWindowQV::AcceptClipboard(clip, object);
}

WorksheafTextWindowQV* NewNotebookTextStrip(const PegRect& rect) {
  auto* strip = new WorksheafTextWindowQV(rect, 0);
  MathWindowQV* made = strip->GetMathWindow();
  if (made == nullptr) {
    delete strip;
    return nullptr;
  }
  // The new window takes the made one's place, then its state (content,
  // caret, rectangle) and the text style.
  strip->Inner = nullptr;
  strip->RemoveChild(made, false);
  auto* inner = new NotebookTextMathWindow(made->outer);
  strip->SetMathWindow(inner);
  strip->CopyStateFrom(made);
  delete made;
  PrepareTextStripWindow(inner);
  return strip;
}
