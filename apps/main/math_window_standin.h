// Stand-in for the math editor's editing windows and line containers, until
// the math editor (templates, editing window, undoable insertions, pen
// modes, line containers) is built: MathWindowQV is a one-line text field
// holding the linear text of its content, and TabArrowMathWindowQV the line
// container around it. EXE leaves the inner window as its signal 8, and the
// keys 606 and 607 (caret up and down) are passed up to the container's
// parent, as the real windows do when the caret cannot move further.
#pragma once

#include <cstdint>

#include "guikit/widgets/text/peg_string.h"
#include "mathobjects/linear_math_object.h"
#include "storage/objects/qv_string.h"

// Window types: the container of a line ('R'), its inner editing window ('X').
constexpr uint8_t kTypeLineWindow = 'R';
constexpr uint8_t kTypeInnerMathWindow = 'X';
// The signal an inner window sends for EXE.
constexpr uint8_t kSignalExecute = 8;

class MathWindowQV : public PegString {
 public:
  MathWindowQV(const PegRect& rect, uint16_t id, uint32_t inputSize);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // The answer flag: a result line shows its content right-aligned.
  void SetResultMode(bool on) { resultMode_ = on; }
  bool IsResultMode() const { return resultMode_; }
  // Makes object the content; false (content unchanged) when its linear text
  // does not fit the input size.
  bool SetMathObject(const LMORef& object);
  // The content: the object last set while the text is unchanged, else a
  // character run of the typed text.
  LMORef GetContent() const;
  // The linear text (the stand-in keeps no selection apart from the field's).
  void CopyLinearText(QVString& out, bool selectionOnly) const;
  bool IsContentEmpty() const;
  // Caret to a byte index (the flag of the real window is ignored).
  void SetCursorAt(int index, int flag);
  // Inserts the object's linear text at the caret.
  void InsertMathObject(const LMORef& object);

 private:
  uint32_t inputSize_;
  bool resultMode_ = false;
  LMORef content_;
  QVString contentText_;
};

class TabArrowMathWindowQV : public PegThing {
 public:
  TabArrowMathWindowQV(const PegRect& rect, uint8_t tabArrowMode, uint16_t id, uint32_t inputSize);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  int RedirectsFocus() override { return 1; }
  PegThing* GetFocusTarget() override { return inner_; }

  MathWindowQV* GetInnerWindow() const { return inner_; }
  uint8_t TabArrowMode() const { return tabArrowMode_; }
  // Fits the height to one text line.
  void Relayout();

 private:
  MathWindowQV* inner_;
  uint8_t tabArrowMode_;
};

// The height of one line of the stand-in.
constexpr int16_t kMathLineHeight = 20;
