/*
 * Builds the notebook's text strips by making an ordinary text strip and exchanging the math
 * window inside it. NewNotebookStripAround does the exchange for whatever window a factory
 * function makes, and the templates turn a window class into such a function. The plain strip and
 * the caption strip differ in that class and in the setup done afterwards; the strip with content
 * is the plain one, filled and then fitted. A null result passes up through the makers, so a
 * caller has to test for it.
 */
#include "apps/main/notebook/notebook_text_window.h"

#include "apps/main/notebook/worksheaf_document.h"
#include "apps/main/text_strip_window.h"
#include "framework/clipboard/qv_clipboard.h"

namespace {

// The text strip's buffers, as the Main text strip makes its own window.
constexpr int16_t kTextStripLimit = 30720;

}  // namespace

NotebookTextMathWindow::NotebookTextMathWindow(const PegRect& rect)
    : MathWindowQV(rect, 1, 0, 1, 0, kTextStripLimit, kTextStripLimit, 0) {}

// The two multi-line formats are turned down before the base class sees the clipboard; a null
// clipboard goes on to the base class.
bool NotebookTextMathWindow::AcceptClipboard(QVClipboard* clip, LMORef& object) {
  if (clip != nullptr && (clip->HasFormat(kClipMultiLineMath) || clip->HasFormat(kClipMultiLineText))) return false;
  return MathWindowQV::AcceptClipboard(clip, object);
}

WorksheafTextWindowQV* NewNotebookStripAround(const PegRect& rect, MathWindowQV* (*makeInner)(const PegRect&)) {
  auto* strip = new WorksheafTextWindowQV(rect, 0);
  MathWindowQV* made = strip->GetMathWindow();
  if (made == nullptr) {
    delete strip;
    return nullptr;
  }
  strip->Inner = nullptr;
  // Detached but not destroyed: the old window still supplies the rectangle and the state below,
  // and is deleted by hand once both are taken.
  strip->RemoveChild(made, false);
  MathWindowQV* inner = makeInner(made->outer);
  strip->SetMathWindow(inner);
  strip->CopyStateFrom(made);
  delete made;
  return strip;
}

namespace {

template <typename Inner>
MathWindowQV* MakeInner(const PegRect& rect) {
  return new Inner(rect);
}

template <typename Inner>
WorksheafTextWindowQV* NewStripWithInner(const PegRect& rect) {
  return NewNotebookStripAround(rect, &MakeInner<Inner>);
}

class CaptionMathWindow : public TextMathWindowQV {
 public:
  explicit CaptionMathWindow(const PegRect& rect)
      : TextMathWindowQV(rect, 1, 0, 1, 0, kTextStripLimit, kTextStripLimit, 0) {}
};

}  // namespace

WorksheafTextWindowQV* NewNotebookTextStrip(const PegRect& rect) {
  WorksheafTextWindowQV* strip = NewStripWithInner<NotebookTextMathWindow>(rect);
  if (strip != nullptr) PrepareTextStripWindow(strip->GetMathWindow());
  return strip;
}

WorksheafTextWindowQV* NewNotebookTextStripOf(const PegRect& rect, const LMORef& content) {
  WorksheafTextWindowQV* text = NewNotebookTextStrip(rect);
  if (text == nullptr) return nullptr;
  // Content that is not set skips SetMathObject, so asking for an empty strip does not count as a
  // refusal.
  if (content.IsSet() && !text->GetMathWindow()->SetMathObject(content)) {
    delete text;
    return nullptr;
  }
  text->FitToContent();
  return text;
}

WorksheafTextWindowQV* NewNotebookCaptionStrip(const PegRect& rect) {
  WorksheafTextWindowQV* strip = NewStripWithInner<CaptionMathWindow>(rect);
  if (strip != nullptr) strip->GetMathWindow()->SetReadOnly(false);
  return strip;
}
