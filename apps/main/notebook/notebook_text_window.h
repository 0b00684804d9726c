// The inner window of the notebook's text strips: a math window that, like
// the multi-line windows that signal EXE, leaves multi-line text and
// formulas (clipboard formats 8 and 9) to the notebook, which pastes them
// as strips; single-line content it pastes itself.
#pragma once

#include "matheditor/math_window.h"

class WorksheafTextWindowQV;

class NotebookTextMathWindow : public MathWindowQV {
 public:
  explicit NotebookTextMathWindow(const PegRect& rect);
  bool AcceptClipboard(QVClipboard* clip, LMORef& object) override;
};

// A text strip whose inner window is one makeInner makes: the new window
// takes the made one's place, then its state (content, caret, rectangle)
// and the text style.
WorksheafTextWindowQV* NewNotebookStripAround(const PegRect& rect, MathWindowQV* (*makeInner)(const PegRect&));
// A text strip of the notebook: the Main text strip with the notebook's
// inner window (id 2202, editable, EXE signalled, multi-line pastes left to
// the notebook). Null when the rectangle is no room for one.
WorksheafTextWindowQV* NewNotebookTextStrip(const PegRect& rect);
// A text strip holding a copy of content (empty for none), fitted to it;
// null when it cannot be made or refuses the content.
WorksheafTextWindowQV* NewNotebookTextStripOf(const PegRect& rect, const LMORef& content);
// The caption line of an application strip: a text strip whose inner window
// takes plain text only and signals no EXE.
WorksheafTextWindowQV* NewNotebookCaptionStrip(const PegRect& rect);
