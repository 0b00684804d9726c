// The notebook window's message handler: keys, the pen, the strips' EXE
// signals, menu, toolbar and status-bar commands, the start and exit of the
// application.
#include "apps/main/notebook/worksheaf_module_window.h"

#include "algebra/core/runtime/kernel_modes.h"
#include "apps/main/notebook/mcs_reference.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/draw_bracket.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/action_menu_commands.h"
#include "storage/hooks/heap_check.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

// The 8 is the notification part of the signal, which the code below tests with % 16 before it
// gets the command back with / 16.
constexpr uint16_t Clicked(uint16_t command) { return PegSignalType(command, 8); }

constexpr uint16_t kMsgCommandMessage = 3841;
constexpr uint16_t kCmdSetupReset = 1907;
constexpr uint16_t kCmdSetupChanged = 1911;
constexpr uint16_t kMsgHelpPairing = 3882;
constexpr uint16_t kMsgDocumentReport = 3914;

enum : uint16_t {
  kNotebookKeyBackspace = 8,
  kNotebookKeyExe = 13,
  kNotebookKeyDelete = 600,
  kNotebookKeyPageUp = 604,
  kNotebookKeyPageDown = 605,
  kNotebookKeyUp = 606,
  kNotebookKeyDown = 607,
  kNotebookKeyLeft = 608,
  kNotebookKeyRight = 609,
};

// The application strip type of an Insert command's clicked signal, 0 for
// any other message.
uint16_t InsertedApplication(uint16_t type) {
  // Undoes Clicked: an offset of 1608 from kMsgFirstSignal leaves 8 in % 16 and gives command 100
  // in / 16. Types below the signal range are turned away before the offset is used.
  if (type < kMsgFirstSignal || (type - kMsgFirstSignal) % 16 != 8) return 0;
  return WorksheafModuleWindow::ApplicationOfCommand(static_cast<uint16_t>((type - kMsgFirstSignal) / 16));
}

}  // namespace

// A shown band gets the key first, and a key it takes goes no further and opens no undo group.
// Keys not listed in the switch do nothing here.
void WorksheafModuleWindow::HandleKey(uint16_t key) {
  DrawBracket bracket(this);
  if (select_.HandleKey(key)) return;
  // Only the three keys that can change strips are grouped for undo; moving between strips leaves
  // the undo data alone. The cases must leave by break, not return, so that the group opened here
  // is closed again.
  const bool undo = key == kNotebookKeyBackspace || key == kNotebookKeyExe || key == kNotebookKeyDelete;
  if (undo) BeginUndoGroup();
  switch (key) {
    case kNotebookKeyPageUp: MoveByPage(-1); break;
    case kNotebookKeyPageDown: MoveByPage(1); break;
    case kNotebookKeyUp: MoveVertically(true); break;
    case kNotebookKeyDown: MoveVertically(false); break;
    case kNotebookKeyLeft: MoveToNeighbour(true); break;
    case kNotebookKeyRight: MoveToNeighbour(false); break;
    case kNotebookKeyBackspace: JoinWithPrevious(); break;
    case kNotebookKeyExe: ExecuteKey(); break;
    case kNotebookKeyDelete: JoinWithNext(); break;
    default: break;
  }
  if (undo) EndUndoGroup();
}

// Returns true when the message was a command and is dealt with, which includes a command the user
// cancelled. On false HandleMessage goes on to its own switch. Chain order matters where tests
// overlap: the first match takes the message.
bool WorksheafModuleWindow::HandleCommand(const PegMessage& message, int32_t& result) {
  result = 0;
  const uint16_t type = message.type;
  // While a band is shown its commands act on it.
  if (select_.IsActive() && type >= kMsgFirstSignal && (type - kMsgFirstSignal) % 16 == 8 &&
      select_.HandleCommand(static_cast<uint16_t>((type - kMsgFirstSignal) / 16)))
    return true;
  if (type == Clicked(kCmdWshfDelete)) {
    // An application strip deleted drops its document: the user is asked
    // first, and Cancel leaves it.
    if (PegThing* current = CurrentStrip();
        current != nullptr && current->type_code == kStripApplication && !ConfirmDroppingDocuments(kDropTitleDelete))
      return true;
    // The group is opened after the question, so that Cancel leaves no empty undo step.
    BeginUndoGroup();
    DeleteCurrent();
    EndUndoGroup();
    PostRedraw();
  } else if (type == Clicked(kCmdWshfFontFirst) || type == Clicked(kCmdWshfFontSecond) ||
             type == Clicked(kCmdWshfFontToggle)) {
    PegThing* strip = CurrentStrip();
    // The three font commands share one toggle, whichever was clicked. A math strip, or no strip
    // at all, is left unchanged.
    if (strip != nullptr && !IsMathStrip(strip)) {
      BeginUndoGroup();
      ToggleStripFont(strip);
      EndUndoGroup();
    }
    RefreshToolbar(WorksheafDocument::StripWindow(strip));
  } else if (type == Clicked(kCmdWshfFileDialog)) {
    FileDialog(2);
    RefreshStatus();
  } else if (type == Clicked(kCmdWshfOpen)) {
    FileDialog(0);
    RefreshStatus();
  } else if (type == Clicked(kCmdWshfSave)) {
    FileDialog(1);
  } else if (type == Clicked(kCmdWshfReload)) {
    ReloadFile();
  } else if (type == Clicked(kCmdWshfSelectAll)) {
    select_.SelectAll();
  } else if (type == Clicked(kCmdWshfClearAll)) {
    // An empty notebook is neither asked about nor reset.
    if (!IsEmptyNotebook() && shell::ConfirmClearAll() == kButtonOk) ResetNotebook();
  } else if (type == Clicked(kCmdWshfNew) || type == Clicked(kCmdWshfNewFromFrame)) {
    NewNotebook();
  } else if (type == Clicked(kStripMath) || type == Clicked(kStripText)) {
    BeginUndoGroup();
    // The strip kinds serve as command numbers too, so the clicked command itself tells the new
    // kind.
    ChangeStripKind(static_cast<uint8_t>(type == Clicked(kStripMath) ? kStripMath : kStripText));
    RefreshToolbar(WorksheafDocument::StripWindow(CurrentStrip()));
    RefreshStatus();
    EndUndoGroup();
    PostRedraw();
  } else if (type == Clicked(kCmdWshfExecuteMath) || type == Clicked(2303)) {
    BeginUndoGroup();
    ExecuteFrom(message.source, false, true);
    EndUndoGroup();
  } else if (type == Clicked(kCmdWshfExecuteText)) {
    BeginUndoGroup();
    ExecuteKey();
    EndUndoGroup();
  } else if (type == Clicked(kCmdWshfInsertMath)) {
    InsertStripOfKind(kStripMath, false);
    PostRedraw();
  } else if (type == Clicked(kCmdWshfInsertText)) {
    // With the focus in a text strip the command acts as the EXE key, including its undo group and
    // the band's first claim on the key. Otherwise a new text strip is inserted.
    if (IsTextStrip(FocusedStrip())) {
      HandleKey(kNotebookKeyExe);
    } else {
      InsertStripOfKind(kStripText, false);
      PostRedraw();
    }
  } else if (type == Clicked(kCmdWshfApplication)) {
    // An application strip of the chosen type, its application opened.
    const auto kind = static_cast<uint16_t>(message.iData);
    // The strip type travels in iData. Zero and the math, text and hot-link kinds are refused,
    // because the true argument asks for an application to be opened with the strip and those
    // kinds have commands of their own.
    if (kind != 0 && kind != kStripMath && kind != kStripText && kind != kStripHotLink) InsertStripOfKind(kind, true);
  } else if (InsertedApplication(type) != 0) {
    InsertStripOfKind(InsertedApplication(type), true);
    Invalidate();
    PostRedraw();
  } else if (type == Clicked(kCmdOpenStrip)) {
    OpenStrip(ApplicationStripOf(message.source));
  } else if (type == Clicked(kCmdOpenStripHelp)) {
    OpenStripHelp(ApplicationStripOf(message.source));
  } else if (type == Clicked(kCmdToggleStripHelp)) {
    PegThing* current = CurrentStrip();
    // The type code must be tested before the cast, since only an application strip is a
    // WorksheafContainer.
    if (current != nullptr && current->type_code == kStripApplication) {
      static_cast<WorksheafContainer*>(current)->ToggleNote();
      RefreshToolbar(WorksheafDocument::StripWindow(current));
    }
  } else if (type == Clicked(kCmdWshfInsertHotLink)) {
    InsertStripOfKind(kStripHotLink, false);
    PostRedraw();
  } else if (type == Clicked(kCmdWshfCloseOthers)) {
    CloseOtherWindows();
  } else if (type == Clicked(kCmdWshfClearVariables)) {
    shell::ConfirmClearAllVariables();
  } else if (type == Clicked(2405) || type == Clicked(2406)) {
    // The same value goes to the algebra kernel and to setup flag 4, so that the two agree:
    // command 2405 gives 1 and 2406 gives 0.
    const uint8_t decimal = type == Clicked(2405) ? 1 : 0;
    CasSetDecimalMode(decimal);
    shell::SetSetupFlag(4, decimal);
    RefreshStatus();
  } else if (type == Clicked(2407) || type == Clicked(2408)) {
    // Flag 3 takes 2 or 1, unlike flags 2 and 5 below, which take 1 or 0.
    shell::SetSetupFlag(3, type == Clicked(2407) ? 2 : 1);
    RefreshStatus();
  } else if (type == Clicked(2409) || type == Clicked(2410)) {
    shell::SetSetupFlag(2, type == Clicked(2409) ? 1 : 0);
    RefreshStatus();
  } else if (type == Clicked(2411) || type == Clicked(2412)) {
    shell::SetSetupFlag(5, type == Clicked(2411) ? 1 : 0);
    RefreshStatus();
  } else if (type == Clicked(kCmdWshfExecuteButton)) {
    BeginUndoGroup();
    // A hot-link strip is updated and a math strip executed; for any other strip the undo group
    // closes with nothing done in it.
    if (IsHotLinkStrip(CurrentStrip())) {
      UpdateHotLink(CurrentStrip(), true);
    } else if (WorksheafMathWindowQV* math = CurrentMathStrip()) {
      ExecuteFrom(math->GetInnerWindow(), true, true);
    }
    EndUndoGroup();
  } else if (type == Clicked(kCmdWshfStandard) || type == Clicked(kCmdWshfDecimal)) {
    // Both commands flip the same override, and the strip is then executed again so that its
    // answer follows the new setting. Without a current math strip only the toolbar is refreshed.
    if (WorksheafMathWindowQV* math = CurrentMathStrip()) {
      math->ToggleDecimalOverride();
      ExecuteFrom(math->GetInnerWindow(), true, false);
    } else {
      RefreshToolbar(WorksheafDocument::StripWindow(CurrentStrip()));
    }
  } else {
    return false;
  }
  return true;
}

void WorksheafModuleWindow::StartBandFromEditor(const PegMessage& message) {
  // The pen left a strip's editor while selecting: the editor's press ends
  // and a band starts at its caret, reaching to where the pen is now (the
  // message's point, in the editor's client coordinates).
  PegThing* strip = CurrentStrip();
  MathWindowQV* inner = WorksheafDocument::StripWindow(strip);
  // A message that names a source other than the current strip's editor is ignored, as its point
  // would be in the coordinates of another window.
  if (inner == nullptr || (message.source != nullptr && message.source != inner)) return;
  PegRect caret;
  inner->GetCaretRect(caret);
  // The band starts at the middle of the caret's height: a caret from 40 to 56 gives 48. The caret
  // rectangle is used as it is, while the pen's point below still needs the editor's origin added.
  const PegPoint start{caret.left, static_cast<int16_t>((caret.top + caret.bottom) / 2)};
  const PegPoint local = PegUnpackPoint(message.Point());
  // For an editor whose client area starts at 10, 30, a pen at 5, 7 becomes 15, 37.
  const PegPoint pen{static_cast<int16_t>(local.x + inner->client.left), static_cast<int16_t>(local.y + inner->client.top)};
  // The release is repeated until the editor's capture flag is clear, as captures can be nested.
  // While the editor held the pointer, further pen moves would go to it and not extend the band.
  PegPresentationManager* manager = PegGetPresentationManager();
  while (manager != nullptr && (inner->status & kStatusHasCapture) != 0) manager->ReleasePointer(inner);
  // The band has to begin at the caret before it can be extended to the pen.
  select_.BeginSelection(start);
  select_.ExtendSelection(pen);
}

void WorksheafModuleWindow::DropOnStrip(PegPoint point) {
  // A drag from the focused editor ended over another strip: that strip's
  // editor takes the dragged text or formula at the point.
  if (point.y < client.top || point.y > client.bottom) return;
  PegThing* strip = StripAt(point.y);
  MathWindowQV* target = WorksheafDocument::StripWindow(strip);
  PegThing* focus = FocusWindow();
  // Nothing is done when the pen ended over the focused editor itself, or when there is no editor
  // to drop on or no focus to drag from.
  if (target == nullptr || focus == nullptr || target == focus) return;
  // The focused editor fills this pointer through the query message, and it stays null when
  // nothing was dragged. The clipboard then belongs to this method, which deletes it whether or
  // not the target could take its format.
  QVClipboard* dragged = nullptr;
  PegMessage query(kMsgMathDragQuery, focus, this);
  query.SetPointer(&dragged);
  focus->HandleMessage(query);
  if (dragged != nullptr && (dragged->HasFormat(kClipMathInput) || dragged->HasFormat(kClipText)))
    target->Drop(QVPoint(static_cast<int16_t>(point.x - target->client.left), static_cast<int16_t>(point.y - target->client.top)));
  delete dragged;
  // The strip under the pen gets the focus even when nothing was dropped, unless the focus is
  // already inside it.
  if (!strip->IsAncestorOf(FocusWindow())) FocusStrip(strip, true);
}

// A message passes through fixed stages: the two messages the notebook posts to itself, the action
// menu, HandleCommand, then the switch. What none of them takes goes to the base class, and some
// cases do their own part first and pass the message on as well.
int32_t WorksheafModuleWindow::HandleMessage(const PegMessage& message) {
  // The first message after a load that met an older layout asks once.
  if (NotebookOldFormatSeen() && !NotebookOldFormatAsked()) AskConvertOldNotebook();
  // AskConvertOldNotebook posts this instead of converting at once, so the conversion starts from
  // a message of its own. It dispatches queued messages while it runs, so this handler is entered
  // again before ConvertOldNotebook returns.
  if (message.type == kMsgConvertOldNotebook) {
    ConvertOldNotebook();
    return 0;
  }
  if (message.type == kMsgLeaveClosedStrip) {
    LeaveClosedStrip();
    return 0;
  }
  PegThing* focus = FocusWindow();
  // The action menu sees the type before HandleCommand does, so a command it takes for the focused
  // window never reaches the chain there.
  if (InsertActionMenuCommand(focus, message.type)) return 0;
  if (int32_t result = 0; HandleCommand(message, result)) return result;
  switch (message.type) {
    case kMsgPointerDown: {
      // The old band goes first, since a press starts a new one. A press above or below the client
      // area only ends the old band.
      select_.EndSelection();
      const PegPoint p = PegUnpackPoint(message.Point());
      if (p.y >= client.top && p.y <= client.bottom) {
        PegThing* strip = StripAt(p.y);
        // A strip that already holds the focus is not focused again.
        if (strip != nullptr && !strip->IsAncestorOf(focus)) FocusStrip(strip, true);
        // The pen on the column outside the strips' editors starts a band.
        select_.BeginSelection(p);
      }
      return 0;
    }
    case kMsgPointerMove:
      if (select_.IsDragging()) select_.ExtendSelection(PegUnpackPoint(message.Point()));
      return 0;
    case kMsgPointerUp:
      // Without a band being dragged, the pen going up is treated as the end of a possible drag
      // out of the focused editor.
      if (select_.IsDragging()) {
        select_.FinishDrag(PegUnpackPoint(message.Point()));
      } else {
        DropOnStrip(PegUnpackPoint(message.Point()));
      }
      return 0;
    case kMsgTimer:
      // Timers other than the selection's belong to the base class.
      if (message.iData == kSelectTimerId) {
        select_.OnTimer();
        return 0;
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgMathPointerLeftSelecting:
      StartBandFromEditor(message);
      return 0;
    case kMsgSaveInputState:
      // While a band is shown, the state given to the modal owner is the band's; otherwise the
      // base class stores its own.
      if (select_.IsActive()) {
        WorksheafSelectState state(&select_);
        SetHeldInputState(message.Pointer<PegModalOwner*>(), state);
        return 0;
      }
      return QVModuleWindow::HandleMessage(message);
    case kMsgScrollV:
      // The band is shifted by the scroll distance before the base class handles the scroll. The
      // distance is iData less the low 16 bits of the first word, so 100 and 140 give -40.
      select_.MoveSelection(0, static_cast<int16_t>(message.iData - static_cast<uint16_t>(message.Word(0) & 0xFFFF)));
      return QVModuleWindow::HandleMessage(message);
    case kMsgGainFocus: {
      // The setup is captured before the base class sees the message; kMsgLoseFocus below likewise
      // applies the notebook's bytes before passing its message on.
      Notebook()->setupBlock.Capture();
      QVModuleWindow::HandleMessage(message);
      CloseHelpPairing();
      RefreshStatus();
      SelectLastApplicationType();
      if (Notebook()->strips.empty()) {
        // When the heap is short the undo data is given up first and the check repeated. If the
        // reserve is still not there, the notebook stays without strips.
        if (!CheckHeapAvailable(kStripHeapReserve, 0)) DropUndo();
        if (CheckHeapAvailable(kStripHeapReserve, 0)) InsertNewStrip(kStripText, false, nullptr);
      }
      return 0;
    }
    case kMsgLoseFocus:
      Notebook()->setupBlock.ApplyNotebookBytes();
      return QVModuleWindow::HandleMessage(message);
    case kMsgParentResized:
      LayoutStrips(false, false);
      return QVModuleWindow::HandleMessage(message);
    case kMsgKey:
      HandleKey(static_cast<uint16_t>(message.iData));
      return 0;
    case kMsgCut:
    case kMsgCopy:
      if (select_.IsActive()) {
        // A shown band takes the cut or copy, so the focused editor does not act on it as well.
        select_.HandleCommand(message.type == kMsgCut ? 1026 : 1027);
        return 0;
      }
      // The copy is sent on with this window as its source. If the editor hands it back up, the
      // source test stops it here and it is not forwarded in an endless circle.
      if (message.source != this && focus != nullptr && focus != this) {
        PegMessage copy = message;
        copy.source = this;
        copy.target = focus;
        return focus->HandleMessage(copy);
      }
      return 0;
    case kMsgPaste:
      // The band sees the paste command first, and Paste follows whatever it answers.
      select_.HandleCommand(kCmdWshfPaste);
      Paste();
      return 0;
    case kMsgCloseRequest:
      if (openStrip_ != nullptr) {
        // The strip's windows go first, so that nothing stores into its
        // items once the notebook has let them go.
        DrawBracket bracket(this);
        CloseOpenStrip();
        CloseOtherWindows();
      }
      // Saving comes after the open strip is closed and before the base class acts on the request,
      // while the notebook is still there to be written. It also runs when no strip was open.
      SaveOnExit();
      return QVModuleWindow::HandleMessage(message);
    case kMsgPause:
      SaveOnExit();
      return QVModuleWindow::HandleMessage(message);
    case kMsgHelpPairing:
      CloseHelpPairing();
      return QVModuleWindow::HandleMessage(message);
    case kMsgDocumentReport:
      // The window opened from the open strip hands over its document.
      if (openStrip_ != nullptr && Frame() != nullptr && message.source == Frame()->GetOtherWindow(this)) {
        // The cast relies on the test above, which accepts only the frame's other window as the
        // source. A window without a document leaves the strip's document as it was.
        if (QVDocument* document = static_cast<QVModuleWindow*>(message.source)->Document())
          openStrip_->SetDocument(document);
      }
      return 0;
    case kMsgStartRun:
      // Once the started flag is set, a further start message does not load the work copy over the
      // notebook in use.
      if ((windowFlags_ & kFlagStarted) == 0) RestoreWorkCopy();
      return 0;
    case kMsgCommandMessage:
      // The block is captured again after the change, so that the notebook holds the new settings
      // and not those from when it gained the focus.
      if (message.iData == kCmdSetupReset || message.iData == kCmdSetupChanged) {
        RefreshStatus();
        Notebook()->setupBlock.Capture();
        RefreshCurrentAnswer();
      }
      return 0;
    case kMsgAskOwnerDocument:
      // A hot-link strip asks for the document its link client belongs to.
      if (auto* owner = message.Pointer<QVDocumentRef>()) owner->Assign(Notebook());
      return 0;
    case kMsgMathSizeChanged:
      LayoutStrips(true, false);
      PostRedraw();
      return 0;
    case kMsgMathContentChanged:
      // Only a change of content marks the notebook as modified; the caret, selection and focus
      // messages below just refresh the toolbar.
      MarkModified();
      RefreshToolbar(message.source);
      // What is typed into a strip scrolled partly out of the work area
      // brings its caret into view (a band left shown does not change where
      // the keys go: to the focused editor).
      if (PegPresentationManager* manager = PegGetPresentationManager();
          manager != nullptr && message.source != nullptr && message.source == manager->PeekFocus())
        ScrollToStrip(StripOfWindow(message.source));
      return 0;
    case kMsgMathCaretMoved:
    case kMsgMathSelectionMoved:
    case kMsgMathFocusGained:
      RefreshToolbar(message.source);
      return 0;
    default:
      break;
  }
  // Paste from a menu or button arrives as a clicked signal that HandleCommand's own chain does
  // not list, so it is taken here in the same way as kMsgPaste.
  if (message.type == Clicked(kCmdWshfPaste)) {
    select_.HandleCommand(kCmdWshfPaste);
    Paste();
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}
