// The math editor window: one tree of 2D math objects shown in natural
// display, with a caret and a selection inside it. It turns key codes into
// edits of the tree, copies, cuts and pastes sub-expressions, undoes its
// last edit (the window is its own undo record), refuses edits that make the
// content too large and tells its parent what happened with kit messages.
// Pointer work (selecting with the pen, dragging, dropping, auto-scroll)
// lives in the interaction modes of math_modes.h; the window offers them the
// operations declared under "For the interaction modes".
#pragma once

#include <cstdint>

#include "framework/documents/qv_undo_thing.h"
#include "framework/canvas/tz_window_modes.h"
#include "matheditor/math_state.h"
#include "mathobjects/linear_math_object.h"
#include "storage/objects/qv_string.h"

class ChangeMathFunctionQV;
class MathObjectTemplate;
class QVClipboard;
struct PegFont;

// The kit type code of a math editor window ('X').
constexpr uint8_t kTypeMathWindow = 88;

// Notifications a math window sends its parent (message types).
enum : uint16_t {
  kMsgMathSizeChanged = 3848,
  kMsgMathContentChanged = 3849,
  kMsgMathCaretMoved = 3850,
  kMsgMathSelectionMoved = 3851,
  kMsgMathPointerLeftSelecting = 3853,
  kMsgMathDragQuery = 3854,
  kMsgMathFocusGained = 3855,
  kMsgMathFocusLost = 3856,
  kMsgMathAutoScrollStopped = 3915,
  kMsgMathAutoScrollLeft = 3916,
  kMsgMathAutoScrollRight = 3917,
};

// Other kit messages a math window answers.
enum : uint16_t {
  kMsgClearKey = 47,
  kMsgSaveInputState = 51,
  kMsgTemplateInserted = 59,
  kMsgCaretRectQuery = 61,
  kMsgCaptureCancelled = 65,
};

// Command ids (signal 8 of a sender with this id).
enum : uint16_t {
  kCmdCut = 1026,
  kCmdCopy = 1027,
  kCmdPaste = 1028,
  kCmdSelectAll = 1030,
  kCmdUndo = 3846,
  kCmdFirstTemplate = 3862,
  kCmdLastTemplate = 3918,
};

// Key codes of the editor.
enum : uint16_t {
  kMathKeyDelete = 8,
  kMathKeyExe = 13,
  kMathKeyEsc = 27,
  kMathKeyDeleteForward = 600,
  kMathKeyLineStart = 602,
  kMathKeyLineEnd = 603,
  kMathKeyUp = 606,
  kMathKeyDown = 607,
  kMathKeyLeft = 608,
  kMathKeyRight = 609,
};

// Flags bits.
enum : uint8_t {
  kMathAutoSize = 0x01,
  kMathReadOnly = 0x02,
  kMathEditBoxes = 0x04,
  kMathScrollingLeft = 0x08,
  kMathScrollingRight = 0x10,
  kMathScrollExtends = 0x20,
  kMathAllSelected = 0x80,
};

// Options bits.
enum : uint8_t {
  kMathMultiLine = 0x01,
  kMathKeepRunFonts = 0x02,
  kMathAutoAnswer = 0x04,
  kMathTextStyleMask = 0x18,
  kMathTextStyleShift = 3,
};

// The box a content may reach: an edit whose content box is this wide or
// high is rolled back, and SetMathObject refuses such an object too.
constexpr int32_t kMathBoxLimit = 32757;
// Edits that nest the content deeper than the kernel's tree bound are
// refused like those over the other limits.
constexpr int32_t kMathDepthLimit = 1500;

// The interaction mode kinds the window tests.
enum : int32_t {
  kMathModeSelect = 0,
  kMathModeExtend = 1,
  kMathModeDrag = 2,
  kMathModeWaitForDrop = 3,
};

class MathWindowQV : public TZWindowWithPMode, public QVUndoThing {
 public:
  MathWindowQV(const PegRect& rect, uint8_t autoSize, uint16_t id, uint32_t displayStyle, int32_t lineMode,
               int16_t objectLimit, int16_t characterLimit, uint32_t keepLeftAtEdge, uint32_t canvasStyle = 0,
               uint32_t canvasValue = 0);
  ~MathWindowQV() override;

  // Kit and canvas operations.
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // False when area (content coordinates), widened by a margin for pen
  // widths and glyph overhangs, lies wholly outside the rectangle that the
  // screen clips this window's drawing to.
  bool MayShow(const QVRect& area) const override;
  int32_t OnKey(const PegMessage& message) override;
  int32_t OnCommand(TZEvent* event) override;
  virtual void HideCaretAndSelection();
  virtual void ShowCaretOnFocus();
  // Ends a drag over this window (the interaction modes).
  virtual void Drop(const QVPoint& point);
  // What the window would take from the clipboard, in object.
  virtual bool AcceptClipboard(QVClipboard* clip, LMORef& object);
  // Posts 3849 to a visible parent.
  virtual void OnContentChanged();

  // Undo record.
  void Undo() override;
  bool IsOwnedElsewhere() const override { return true; }
  void OnDiscard() override { UndoState.Clear(); }

  // Content.
  bool SetMathObject(LMORef object, uint32_t grow = 0);
  bool SetText(const char* text, uint32_t grow = 0);
  void GetContent(LMORef& out) const { out = Content; }
  LMORef GetContent() const { return Content; }
  void GetLinearText(QVString& out, bool selectionOnly);
  void CopyLinearText(QVString* out, bool selectionOnly) { GetLinearText(*out, selectionOnly); }
  void CopyLinearText(QVString& out, bool selectionOnly) { GetLinearText(out, selectionOnly); }
  void GetNormalizedText(QVString& out, bool selectionOnly);
  void GetRootText(QVString& out);
  LMORef TakeContent(const LMORef& object);
  // The byte index of the linear text at which the caret stands (-1 when
  // no index maps to it).
  int32_t CaretTextIndex();
  bool IsContentEmpty() const { return Content->Length == 0; }

  // Caret and selection.
  void SetCursor(const MathPosition& position);
  void SetCursorAndNotify(const MathPosition& position);
  void SetCursorAt(int16_t textIndex, bool countBytes);
  void SetCursorAtPoint(const QVPoint& point);
  void PlaceCursorAtStart();
  void PlaceCursorAtEnd();
  void MoveCursorToEndAndNotify();
  void HideCursor();
  // Everything selected, caret at the start (also called MoveCursorToEnd).
  void SelectAll();
  void MoveCursorToEnd() { SelectAll(); }
  void CollapseSelection(uint16_t key);
  bool SplitAtSelection(LMORef& before, LMORef& middle, LMORef& after, bool byLine);
  bool IsEverythingSelected() const;
  void GetCaretRect(PegRect& out) const;
  void GetSelectionEndRect(PegRect& out) const;
  bool ExtendSelection(int direction);
  void ExtendSelectionTo(const MathPosition& end);
  void ExtendSelectionToPoint(const QVPoint& point);

  // Editing (the insertions are math_insertions.cpp).
  void InsertText(const QVString& text);
  void InsertChar(uint16_t code);
  void InsertMathObject(LMORef object, bool keepCaret = false);
  void InsertTextAround(const QVString& before, const QVString& after);
  void InsertTemplate(MathObjectTemplate& tmpl);
  bool PasteObject(LMORef object);
  bool ApplyChange(ChangeMathFunctionQV& function);
  void DeleteSelection();
  void DeleteRange(int mode);
  void DeleteBackward();
  void DeleteForward();
  void Cut();
  void Copy();
  bool Paste();
  // 0 refuse, 1 a grid block, 2 anything else (a drop goes ahead for 1 and 2).
  int CanDrop(const LMORef& object);
  void InsertObjectAtCaret(LMORef object);
  void PasteGrid(LinearMathObject* target, LinearMathObject* source, int32_t row, int32_t column);

  // Settings.
  void SetReadOnly(bool on);
  void SetEditBoxes(bool on);
  void SetWrapWidth(int16_t width);
  void SetSelectionFont(const PegFont* font);
  void ToggleFont();
  bool UpdateNumberFields(bool relayout);
  bool IsInsertionFont26();
  const PegFont* InsertionFont();
  void SetAutoAnswer(bool on) { SetOption(kMathAutoAnswer, on); }
  void SetLimits(int16_t objects, int16_t characters) {
    ObjectLimit = objects;
    CharacterLimit = characters;
  }
  bool IsReadOnly() const { return (Flags & kMathReadOnly) != 0; }
  bool IsMultiLine() const { return (Options & kMathMultiLine) != 0; }
  uint8_t TextStyle() const { return static_cast<uint8_t>((Options & kMathTextStyleMask) >> kMathTextStyleShift); }
  void SetTextStyle(uint8_t style) {
    Options = static_cast<uint8_t>((Options & ~kMathTextStyleMask) | ((style & 3) << kMathTextStyleShift));
  }

  // Limits and the change protocol's steps.
  bool CheckLimits(const LMORef& object, uint32_t grow);
  void SaveUndoState();
  void CaptureState(MathStateQV& s);
  void RestoreState(const MathStateQV& s, bool restoreMode, bool notify);
  bool RollBackIfOverLimit();
  bool RollBackIfTooLarge(bool relayout);
  void LayoutContent();
  void RelayoutContent();
  void AutoSize(bool repaint);
  void ApplyBoxMode();
  uint8_t BoxMode() const;
  void WrapLines();
  void RetargetPositions(LinearMathObject* oldObject, const LMORef& newObject);
  // Number fields to text unless read-only.
  void PrepareContent(LMORef& object);

  // Notifications.
  void NotifyCaretMoved(uint16_t scrollFlag);
  void NotifySelectionMoved(uint16_t scrollFlag);
  // A key the window does not use, handed at once to the parent with the
  // caret line as payload (nothing without a parent).
  void PassKeyUp(uint16_t key);

  // The select and extend modes' key tables (the modes call these).
  int32_t SelectModeChar(TZEvent* event);
  int32_t SelectModeKey(TZEvent* event, bool pressed);
  int32_t ExtendModeKey(TZEvent* event);

  // For the interaction modes (math_modes.h): drop feedback, auto-scroll
  // and the dragged object.
  void DragFeedback(const QVPoint& point);
  bool AutoScrollTest(const QVPoint& point, bool extend);
  void StartAutoScroll(int direction, bool extend);
  void StopAutoScroll();
  void AutoScrollStep();
  bool FetchDraggedObject(LMORef& out);
  void ReleaseAllCaptures();
  bool HasFocus() const { return (status & kStatusCurrent) != 0; }
  void ShowCaret();
  void HideCaret();
  void DrawSelection(bool mode, bool show);

  // Fields, in the order of the record.
  MathStateQV UndoState;
  uint8_t Flags = 0;
  uint8_t Options = 0;
  uint8_t CaretShown = 0;
  uint8_t SelectionShown = 0;
  int16_t ObjectLimit = -1;
  int16_t CharacterLimit = -1;
  int16_t WrapWidth = 0;
  LMORef Content;
  MathPosition Caret;
  MathPosition SelectionEnd;
  MathRange Selection;
  QVSegment CaretLine;
  uint32_t ClickState = 0;
  uint32_t OwnFrameForClipboard = 0;
  uint32_t KeepLeftAtEdge = 0;
  uint32_t SwallowPointerMove = 0;
  // AcceptClipboard refused the clipboard and told the user why: the paste
  // is done with.
  bool PasteRefusalShown = false;
  // The caret the window takes when it next gains the focus with no caret
  // shown: a byte index of its linear text, -1 for the end, -2 for none
  // kept (the place the focus falls on). Losing the focus keeps the caret
  // it had (the end when a selection was shown); a window built again over
  // the text the user left keeps it through KeepCaretForFocus.
  int32_t FocusCaret = -2;
  void KeepCaretForFocus(int32_t index) { FocusCaret = index; }
  // The caret the user left: the byte index of the caret shown, or of the
  // one kept for the next focus; -1 for the end (a selection shown too).
  int32_t LeftCaretIndex();

 protected:
  void SetOption(uint8_t bit, bool on) { Options = static_cast<uint8_t>(on ? (Options | bit) : (Options & ~bit)); }
  void SetFlag(uint8_t bit, bool on) { Flags = static_cast<uint8_t>(on ? (Flags | bit) : (Flags & ~bit)); }
  int32_t CurrentModeKind();
  void SetCurrentMode(TZWMode* mode);
  void SetPendingMode(TZWMode* mode);
  // The answer prefix: true when the key was consumed.
  bool TryAnswerPrefix(uint16_t key, uint32_t keyWord);
  void DeleteStep(MathPosition from, MathPosition to, int direction);
  void DeleteOneStep(int direction);
  void MoveCaretKey(int direction, bool enter, uint16_t key, bool passAtEdge);
  void SetCaretLine();
};

// A math window for text-only input: no templates, and only plain text from
// the clipboard.
class TextMathWindowQV : public MathWindowQV {
 public:
  using MathWindowQV::MathWindowQV;
  int32_t OnCommand(TZEvent* event) override;
  bool AcceptClipboard(QVClipboard* clip, LMORef& object) override;
};

// Reads "echoans" in "@REV3": the answer prefix is on unless the setting is 0
// (a missing or unreadable record counts as 1). Read at each use, so that a
// changed setting applies at once.
bool EchoAnswerSetting();
