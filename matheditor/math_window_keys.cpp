// The math editor window's messages and keys: the message table, the key
// step before the interaction mode, the select and extend modes' key
// tables, deleting by key, and cut, copy and paste.
#include <string>

#include "framework/draw_bracket.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "framework/dialogs/calc_error_message.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/input_cursor.h"
#include "matheditor/math_modes.h"
#include "matheditor/math_tree_walks.h"
#include "matheditor/math_window.h"
#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_dispatch.h"
#include "mathobjects/multi_line_math_input.h"
#include "mathobjects/string_math_object.h"
#include "system/messages.h"

namespace {

// Clipboard formats.
constexpr int kFormatText = 0;
constexpr int kFormatMath = 1;

// A temporary application frame around a clipboard operation, when the
// window asks for one.
class ClipboardFrameScope {
 public:
  explicit ClipboardFrameScope(bool own) {
    if (own && GetMainFrame() == nullptr) frame_ = new QVMainFrame(PegRect::Make(0, 0, 0, 0), 0);
  }
  ~ClipboardFrameScope() { delete frame_; }
  ClipboardFrameScope(const ClipboardFrameScope&) = delete;
  ClipboardFrameScope& operator=(const ClipboardFrameScope&) = delete;

 private:
  QVMainFrame* frame_ = nullptr;
};

bool IsSignal8Of(const PegMessage& message, uint16_t id) { return message.type == PegSignalType(id, 8); }

bool IsPrefixOperator(uint16_t key) {
  return key == '*' || key == '+' || key == '/' || key == '^' || key == '|' || key == 0xEE10 || key == 0xEE15 ||
         key == 0xEE92;
}

void EncodeKey(uint16_t code, char* out) {
  if (code >= 0xEC00 && code <= 0xEEFF) {
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    out[2] = 0;
  } else {
    out[0] = static_cast<char>(code);
    out[1] = 0;
  }
}

}  // namespace

// ---- messages ----------------------------------------------------------------------------------

int32_t MathWindowQV::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgPointerMove:
      if (SwallowPointerMove != 0) {
        SwallowPointerMove = 0;
        return 0;
      }
      break;
    case kMsgGainFocus: {
      // A selection still shown here was left when the window was hidden
      // without losing the focus: the parent hears it (iData 1), as with a
      // loss, since the caret now stands at the selection's first place.
      const bool selected = SelectionShown != 0;
      SetTextStyle(0);
      PegGetTextCursor();
      // A selection still shown lost the focus untold (a window put over
      // this one): the caret comes back after the text, not at the
      // selection's first place before the user's text.
      const uint8_t shown = SelectionShown != 0 ? 0 : CaretShown;
      if (SelectionShown != 0) FocusCaret = -1;
      HideCursor();
      CaretShown = shown;
      SetCurrentMode(new MathSelectModeQV(this, 0));
      ShowCaretOnFocus();
      if (parent != nullptr) {
        PegMessage m(kMsgMathFocusGained, parent, this);
        m.iData = selected ? 1 : 0;
        parent->HandleMessage(m);
      }
      break;
    }
    case kMsgLoseFocus: {
      // The parent hears whether a selection was shown (iData 1): the caret
      // then stands at the selection's first place, not where the user sees
      // the selection end.
      const bool selected = SelectionShown != 0;
      // The caret comes back where it stood when the focus returns.
      const int32_t index = LeftCaretIndex();
      FocusCaret = index;
      SetTextStyle(0);
      HideCursor();
      SetCurrentMode(new MathWaitForDropModeQV(this, 1));
      if (parent != nullptr) {
        PegMessage m(kMsgMathFocusLost, parent, this);
        m.iData = selected ? 1 : 0;
        parent->HandleMessage(m);
      }
      HideCaret();
      break;
    }
    case kMsgPointerEnter:
    case kMsgPointerLeave: {
      TZEvent event{message.type == kMsgPointerEnter ? kTZPointerEnter : kTZPointerLeave, 0,
                    QVPoint::FromPacked(message.Word(0))};
      event.point.SetX(event.point.x - client.left);
      event.point.SetY(event.point.y - client.top);
      if (message.type == kMsgPointerEnter)
        DispatchModeEvent4(&event);
      else
        DispatchModeEvent5(&event);
      return 0;
    }
    case kMsgTimer:
      AutoScrollStep();
      return 0;
    case kMsgCut:
      Cut();
      return 0;
    case kMsgCopy:
      Copy();
      return 0;
    case kMsgPaste:
      if (Paste()) return 0;
      break;
    case kMsgClearKey:
      if (!IsReadOnly()) {
        DrawBracket bracket(this);
        SaveUndoState();
        if (IsMultiLine()) {
          DeleteRange(1);
        } else {
          if (!SelectionShown) SelectAll();
          DeleteSelection();
        }
      }
      return 0;
    case kMsgSaveInputState:
      SaveMathInputState(this, message);
      return 0;
    case kMsgCaretRectQuery:
      if (message.target == this && CaretShown) {
        PegRect* out = message.Pointer<PegRect>();
        if (out != nullptr) {
          if (SelectionShown)
            GetSelectionEndRect(*out);
          else
            GetCaretRect(*out);
        }
        return 1;
      }
      return 0;
    case kMsgCaptureCancelled:
      if (status & kStatusHasCapture) {
        ReleaseAllCaptures();
        StopAutoScroll();
        if (CaretShown) {
          CaretShown = 0;
          HideCaret();
        }
      }
      return 0;
    case kMsgMathDragQuery:
      if (IsPointerOwner()) {
        TZWModeRef mode;
        TakePendingMode(mode);
        if (mode.Get() != nullptr) AnswerDragQuery(mode.Get(), message);
      }
      return 0;
    default:
      if (IsSignal8Of(message, kCmdCut)) {
        Cut();
        return 0;
      }
      if (IsSignal8Of(message, kCmdCopy)) {
        Copy();
        return 0;
      }
      if (IsSignal8Of(message, kCmdPaste)) {
        if (Paste()) return 0;
        break;
      }
      if (IsSignal8Of(message, kCmdSelectAll)) {
        SelectAll();
        return 0;
      }
      break;
  }
  return TZWindowWithPMode::HandleMessage(message);
}

// ---- keys --------------------------------------------------------------------------------------

int32_t MathWindowQV::OnKey(const PegMessage& message) {
  uint16_t key = message.iData;
  const uint32_t keyWord = message.Word(0);
  const bool shift = (keyWord & 3) != 0;
  if (shift) {
    if (key == kMathKeyUp) key = kMathKeyLineStart;
    if (key == kMathKeyDown) key = kMathKeyLineEnd;
    if (!SelectionShown && CaretShown && (key == kMathKeyLeft || key == kMathKeyRight)) {
      SetPendingMode(new MathExtendSelectionModeQV(this));
      Content->SelectRange(Caret, Caret, Selection);
      SelectionEnd = Caret;
      SetFlag(kMathAllSelected, false);
    }
  }
  // A read-only content selected whole (a result line) keeps its
  // selection: Left and Right go to the container, which scrolls it.
  if (IsReadOnly() && IsEverythingSelected() && !shift && (key == kMathKeyLeft || key == kMathKeyRight)) {
    PassKeyUp(key);
    return 1;
  }
  PegMessage delivered = message;
  delivered.iData = key;
  if (SelectionShown) {
    CaretShown = 1;
    const uint16_t fixed = SelectionEnd.index != Selection.from ? Selection.from : Selection.to;
    Caret = MathPosition(Selection.object, fixed);
    SetCaretLine();
    SetCurrentMode(new MathExtendSelectionModeQV(this));
    return TZWindowWithPMode::OnKey(delivered);
  }
  if (TryAnswerPrefix(key, keyWord)) return 1;
  return TZWindowWithPMode::OnKey(delivered);
}

bool MathWindowQV::TryAnswerPrefix(uint16_t key, uint32_t keyWord) {
  if ((Options & kMathAutoAnswer) == 0 || IsReadOnly() || !CaretShown || Content->Length != 0) return false;
  if (CurrentModeKind() != kMathModeSelect) return false;
  bool applies = IsPrefixOperator(key);
  if (key == '-') {
    const bool shift = (keyWord & 3) != 0;
    const uint16_t keyHalf = static_cast<uint16_t>(keyWord >> 16);
    applies = shift ? keyHalf != '-' : (keyWord == 0 || keyHalf == '-');
  }
  if (!applies || !EchoAnswerSetting()) return false;
  char text[8] = "ans";
  EncodeKey(key, text + 3);
  InsertText(QVString(text));
  return true;
}

void MathWindowQV::PassKeyUp(uint16_t key) {
  if (parent == nullptr) return;
  PegMessage m(kMsgKey, parent, this);
  m.iData = key;
  const QVPoint top = QVPoint::FromPacked(CaretLine.start);
  const QVPoint bottom = QVPoint::FromPacked(CaretLine.end);
  m.SetWord(0, PegPackPoint(QVClamp16(top.x + client.left), QVClamp16(top.y + client.top)));
  m.SetWord(1, PegPackPoint(QVClamp16(bottom.x + client.left), QVClamp16(bottom.y + client.top)));
  parent->HandleMessage(m);
}

void MathWindowQV::MoveCaretKey(int direction, bool enter, uint16_t key, bool passAtEdge) {
  if (!CaretShown) {
    PassKeyUp(key);
    return;
  }
  MathPosition moved = Caret;
  if (Content->MoveCursor(moved, direction, enter) == kMoved) {
    HideCaret();
    Caret = moved;
    SelectionEnd = Caret;
    SetCaretLine();
    ShowCaret();
    NotifyCaretMoved(0);
    return;
  }
  if (passAtEdge) PassKeyUp(key);
}

int32_t MathWindowQV::SelectModeChar(TZEvent* event) {
  const uint16_t code = static_cast<uint16_t>(event->data);
  if (code == kMathKeyExe) {
    if (IsMultiLine() && (signal_mask & (1u << 8)) == 0 && !IsReadOnly()) {
      InsertChar(13);
    } else if (CheckSendSignal(8) == 0) {
      // Nobody listens for this window's EXE (a view without an id or
      // signal, a read-only text): the key has no effect here, so it is
      // its holder's, as every key the window cannot use (a dialog's OK).
      PassKeyUp(code);
    }
    return 1;
  }
  if (code == kMathKeyEsc) {
    // Esc takes back a selection; with none it is the holder's key (a
    // dialog's Cancel, say), as every key the window does not use.
    if (!SelectionShown) {
      PassKeyUp(code);
      return 1;
    }
    SetCursor(SelectionEnd);
    NotifyCaretMoved(0);
    return 1;
  }
  if (code >= 32 && code <= 126) {
    InsertChar(code);
    return 1;
  }
  PassKeyUp(code);
  return 1;
}

int32_t MathWindowQV::SelectModeKey(TZEvent* event, bool pressed) {
  const uint16_t code = static_cast<uint16_t>(event->data);
  if (code >= 0xEC00 && code <= 0xEEFF) {
    InsertChar(code);
    return 1;
  }
  switch (code) {
    case kMathKeyDelete:
      DeleteBackward();
      return 1;
    case kMathKeyDeleteForward:
      DeleteForward();
      return 1;
    case kMathKeyEsc:
      if (!SelectionShown) {
        PassKeyUp(code);
      } else if (!pressed) {
        SetCursor(SelectionEnd);
        NotifyCaretMoved(0);
      }
      return 1;
    case kMathKeyLineStart:
    case kMathKeyLineEnd: {
      MathPosition at(Content, code == kMathKeyLineStart ? 0 : Content->Length);
      if (IsMultiLine() && CaretShown && Content->GetKind() == kLmoKindMultiLine) {
        MathRange line;
        static_cast<MultiLineMathInput*>(Content.Get())->LineRange(line, Caret);
        if (line.object.Raw() != nullptr) at = MathPosition(line.object, code == kMathKeyLineStart ? line.from : line.to);
      }
      SetCursorAndNotify(at);
      return 1;
    }
    case kMathKeyUp:
      MoveCaretKey(kMoveUp, false, code, true);
      return 1;
    case kMathKeyDown:
      MoveCaretKey(kMoveDown, false, code, true);
      return 1;
    case kMathKeyLeft:
      MoveCaretKey(kMoveLeft, true, code, KeepLeftAtEdge == 0);
      return 1;
    case kMathKeyRight:
      MoveCaretKey(kMoveRight, true, code, true);
      return 1;
    default:
      if (code < 256) {
        TZEvent asChar{kTZChar, code, event->point};
        return SelectModeChar(&asChar);
      }
      PassKeyUp(code);
      return 1;
  }
}

int32_t MathWindowQV::ExtendModeKey(TZEvent* event) {
  const uint16_t code = static_cast<uint16_t>(event->data);
  if (code == kMathKeyUp || code == kMathKeyDown) {
    if (!ExtendSelection(code == kMathKeyUp ? kMoveUp : kMoveDown)) PassKeyUp(code);
    return 1;
  }
  if (code == kMathKeyLeft || code == kMathKeyRight) {
    if (Flags & kMathAllSelected) {
      if (SelectionShown) DrawSelection(false, false);
      SelectionShown = 0;
      SetFlag(kMathAllSelected, false);
      SetCursor(MathPosition(Content, code == kMathKeyLeft ? 0 : Content->Length));
      NotifyCaretMoved(0);
      Invalidate();
      Draw();
      SetPendingMode(new MathSelectModeQV(this, 0));
      return 1;
    }
    ExtendSelection(code == kMathKeyLeft ? kMoveLeft : kMoveRight);
    return 1;
  }
  return SelectModeKey(event, false);
}

// ---- deleting ----------------------------------------------------------------------------------

void MathWindowQV::DeleteSelection() {
  if (!SelectionShown) return;
  {
    DrawBracket bracket(IsVisible() ? this : nullptr);
    InvalidateClientArea(Content->Box);
    MathPosition caret = Caret;
    Content = Content->DeleteSelection(Selection, caret);
    Caret = caret;
    SelectionEnd = Caret;
    Selection.Clear();
    SelectionShown = 0;
    if (!HasFocus()) {
      CaretShown = 0;
      SetCurrentMode(new MathWaitForDropModeQV(this, 1));
    } else {
      SetCurrentMode(new MathSelectModeQV(this, 0));
    }
    LayoutContent();
    RelayoutContent();
  }
  Invalidate();
  Draw();
}

void MathWindowQV::DeleteRange(int mode) {
  if (SelectionShown) {
    DeleteSelection();
    return;
  }
  if (mode != 1 || !CaretShown) return;
  DrawBracket bracket(this);
  InvalidateClientArea(Content->Box);
  MathPosition caret = Caret;
  Content = DeleteAll(Content, caret);
  Caret = caret;
  SelectionEnd = Caret;
  LayoutContent();
  RelayoutContent();
  Invalidate();
  Draw();
}

void MathWindowQV::DeleteBackward() { DeleteOneStep(kMoveLeft); }

void MathWindowQV::DeleteForward() { DeleteOneStep(kMoveRight); }

// DEL (left) and forward delete (right): a shown selection goes; else the
// character or object beside the caret, or the key goes up to the parent at
// the content's edge.
void MathWindowQV::DeleteOneStep(int direction) {
  if (IsReadOnly()) return;
  SaveUndoState();
  if (SelectionShown) {
    DeleteSelection();
    RollBackIfOverLimit() || RollBackIfTooLarge(false);
    return;
  }
  if (!CaretShown) return;
  const bool backward = direction == kMoveLeft;
  MathPosition moved = Caret;
  if (Content->MoveCursor(moved, direction, false) != kMoved) {
    PassKeyUp(backward ? kMathKeyDelete : kMathKeyDeleteForward);
    return;
  }
  HideCaret();
  const uint8_t style = TextStyle();
  if (backward) {
    DeleteStep(moved, Caret, direction);
  } else {
    DeleteStep(Caret, moved, direction);
  }
  SetTextStyle(style);
  if (backward) {
    NotifyCaretMoved(0);
    SetTextStyle(style);
  }
}

void MathWindowQV::DeleteStep(MathPosition from, MathPosition to, int direction) {
  Caret = direction == kMoveLeft ? from : to;
  SelectionEnd = Caret;
  if (Caret.object->Length == 0) {
    int status = 1;
    MathPosition caret = Caret;
    LMORef replaced = Content->ResolveSelectionTarget(Caret.object, static_cast<uint32_t>(direction), &caret, &status);
    if (replaced.Raw() != nullptr) Content = replaced;
    Caret = caret;
    SelectionEnd = Caret;
    if (status == 0) {
      DrawBracket bracket(this);
      LayoutContent();
      RelayoutContent();
      Invalidate();
      Draw();
      RollBackIfOverLimit() || RollBackIfTooLarge(false);
      return;
    }
  }
  if (from.object.Raw() != to.object.Raw()) {
    SetCaretLine();
    CaretShown = 1;
    ShowCaret();
    NotifyCaretMoved(0);
    Invalidate();
    Draw();
    return;
  }
  const uint16_t a = from.index < to.index ? from.index : to.index;
  const uint16_t b = from.index < to.index ? to.index : from.index;
  if (!from.object->IsTextSpan(a, b)) {
    MathPosition anchor(from.object, a);
    MathPosition active(from.object, b);
    Content->SelectRange(anchor, active, Selection);
    Caret = direction == kMoveLeft ? MathPosition(from.object, b) : MathPosition(from.object, a);
    SelectionEnd = direction == kMoveLeft ? MathPosition(from.object, a) : MathPosition(from.object, b);
    SelectionShown = Selection.IsCollapsed() ? 0 : 1;
    if (SelectionShown) DrawSelection(false, true);
    SetPendingMode(new MathExtendSelectionModeQV(this));
    NotifySelectionMoved(0);
    return;
  }
  {
    DrawBracket bracket(this);
    MathRange span(from.object, static_cast<int16_t>(a), static_cast<int16_t>(b));
    MathPosition caret(from.object, a);
    InvalidateClientArea(Content->Box);
    Content = Content->DeleteSelection(span, caret);
    Caret = caret;
    SelectionEnd = Caret;
    CaretShown = 1;
    LayoutContent();
    RelayoutContent();
    Invalidate();
    Draw();
  }
  RollBackIfOverLimit() || RollBackIfTooLarge(false);
}

// ---- clipboard ---------------------------------------------------------------------------------

void MathWindowQV::Copy() {
  if (!SelectionShown) return;
  ClipboardFrameScope scope(OwnFrameForClipboard != 0);
  LMORef copy = Selection.CopyContent();
  copy.Detach();
  auto* clip = new QVMathInputClipboard(copy);
  if (QVMainFrame* frame = GetMainFrame()) {
    frame->SetClipboardContents(clip);
  } else if (PegPresentationManager* manager = PegGetPresentationManager()) {
    manager->SetClipboard(clip, true);
  } else {
    delete clip;
  }
}

void MathWindowQV::Cut() {
  if (IsReadOnly() || !SelectionShown) return;
  ClipboardFrameScope scope(OwnFrameForClipboard != 0);
  SaveUndoState();
  Copy();
  DeleteSelection();
}

bool MathWindowQV::Paste() {
  if (IsReadOnly()) return false;
  ClipboardFrameScope scope(OwnFrameForClipboard != 0);
  // The frame's clipboard takes the host clipboard's text first when it
  // changed since this program last exchanged it, so that every paste reads
  // what the desktop holds now.
  QVClipboard* clip = nullptr;
  if (QVMainFrame* frame = GetMainFrame()) clip = dynamic_cast<QVClipboard*>(frame->GetClipboardContents());
  if (clip == nullptr) clip = CurrentClipboard();
  // The desktop holds what could not be taken, and the user was told why.
  if (clip != nullptr && clip == RefusedOfferClipboard()) return true;
  LMORef object;
  PasteRefusalShown = false;
  if (!AcceptClipboard(clip, object)) {
    if (PasteRefusalShown) return true;
    // A picture alone (copied on the desktop, say) is no formula or text:
    // the user is told, "Invalid Data Type", rather than shown nothing.
    constexpr int32_t kNotAFormula = 32;
    if (clip != nullptr && clip->HasFormat(kClipBitmap) && !clip->HasFormat(kFormatText) &&
        !clip->HasFormat(kFormatMath)) {
      GetCalcErrorMessage(kNotAFormula);
      return true;
    }
    return false;
  }
  return PasteObject(object);
}

bool MathWindowQV::AcceptClipboard(QVClipboard* clip, LMORef& object) {
  if (clip == nullptr) return false;
  if (IsMultiLine() && (signal_mask & (1u << 8)) != 0 && (clip->HasFormat(9) || clip->HasFormat(8))) return false;
  if (clip->HasFormat(kFormatMath)) {
    QVCountedRef held;
    clip->GetMathInput(held);
    if (held.Raw() == nullptr) return false;
    object = LMORef(static_cast<LinearMathObject*>(held.Raw()));
    return object->Length != 0;
  }
  if (clip->HasFormat(kFormatText)) {
    QVString text;
    clip->GetText(text);
    if (!IsMultiLine()) {
      // A line that holds one line takes a text of several lines as none
      // of them, and says so in words rather than joining them into a
      // different entry; the line ends closing a text are not a line of it.
      std::string line(text.Text(), ClipTextLengthBeforeFinalLineEnds(text.Text()));
      if (ClipTextHasLineEnd(line.c_str())) {
        constexpr int32_t kSeveralLinesText = 3191;
        shell::ShowErrorText(kSeveralLinesText, "A text of several lines cannot go into one line.");
        PasteRefusalShown = true;
        return false;
      }
      text = QVString(line.c_str());
    }
    auto* run = new StringMathObject(text, BoxMode());
    object = LMORef(run);
    MathRange whole(object, 0, static_cast<int16_t>(run->Length));
    object = SetFontInRange(object, &whole, InsertionFont());
    return true;
  }
  return false;
}

int32_t TextMathWindowQV::OnCommand(TZEvent*) { return 0; }

bool TextMathWindowQV::AcceptClipboard(QVClipboard* clip, LMORef& object) {
  if (clip == nullptr) return false;
  if (clip->HasFormat(kFormatMath)) {
    QVCountedRef held;
    clip->GetMathInput(held);
    if (held.Raw() == nullptr) return false;
    object = LMORef(static_cast<LinearMathObject*>(held.Raw()));
    return object->Length != 0 && !Contains2DElement(object.Get());
  }
  if (clip->HasFormat(kFormatText)) {
    QVString text;
    clip->GetTextConverted(text);
    auto* run = new StringMathObject(text, BoxMode());
    object = LMORef(run);
    MathRange whole(object, 0, static_cast<int16_t>(run->Length));
    object = SetFontInRange(object, &whole, InsertionFont());
    return true;
  }
  return false;
}
