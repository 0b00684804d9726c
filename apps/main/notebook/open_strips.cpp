// The application strips' windows: opening a strip's application beside the
// notebook, keeping the strip's data in step with it, closing it again, the
// strip's help text in its own window beside the application, and the rich
// copy of the whole notebook.
#include "apps/main/notebook/worksheaf_module_window.h"

#include "apps/main/notebook/mcs_data_documents.h"
#include "apps/main/notebook/note_windows.h"
#include "apps/main/notebook/notebook_text_window.h"
#include "apps/main/notebook/worksheaf_container.h"
#include "apps/main/text_strip_window.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "framework/clipboard/rich_copy_hook.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint16_t kSplitView = 3;
// Bounds the loop in CloseOtherWindows, which so comes to an end even when a window stays open
// after being told to close.
constexpr int kMaxPartnerCloses = 4;
// The frame's command that closes the windows beside the notebook.
constexpr uint16_t kSignalCloseOthers = PegSignalType(kCmdWshfCloseOthers, 8);

bool IsHelpWindow(const QVModuleWindow* window) { return window != nullptr && window->type_code == kHelpTextWindowKind; }

// The frame's window beside the notebook: the active one, or the other one
// when the notebook is active.
QVModuleWindow* ApplicationWindowBeside(QVMainFrame* frame, const QVModuleWindow* notebook) {
  QVModuleWindow* window = frame->ActiveWindow();
  if (window == notebook) window = frame->GetOtherWindow(window);
  return window;
}

// The command is queued, not carried out here, so the windows are closed after the current
// handling has returned and not under a caller still using them.
void QueueCloseOthers(WorksheafModuleWindow* window) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kSignalCloseOthers, window, window));
}

}  // namespace

// Gives the strip type for an application command, or 0 for a command that opens none. The numbers
// follow no rule that could replace the table: 1948 gives 239 and 1949 gives 236, while 1943 and
// 1951 both give 237.
uint16_t WorksheafModuleWindow::ApplicationOfCommand(uint16_t command) {
  static constexpr struct {
    uint16_t command;
    uint16_t type;
  } kCommands[] = {{1916, 203}, {1921, 211}, {1922, 217}, {1924, 206}, {1929, 204}, {1930, 207}, {1932, 208},
                   {1933, 209}, {1934, 210}, {1936, 212}, {1941, 221}, {1942, 222}, {1943, 237}, {1951, 237},
                   {1944, 229}, {1945, 230}, {1946, 231}, {1947, 232}, {1948, 239}, {1949, 236}, {1954, 235},
                   {1956, 244}};
  for (const auto& entry : kCommands)
    if (entry.command == command) return entry.type;
  return 0;
}

// Climbs from the source through its parents, stopping at the notebook window. A match must have
// the application type and also be in the document's list, so a window that merely shares the type
// number is passed over. Without a match the current strip is taken if it is an application,
// otherwise the result is null.
WorksheafContainer* WorksheafModuleWindow::ApplicationStripOf(PegThing* source) const {
  for (PegThing* t = source; t != nullptr && t != this; t = t->parent) {
    if (t->type_code == kStripApplication && Notebook()->IndexOf(t) >= 0) return static_cast<WorksheafContainer*>(t);
  }
  PegThing* current = CurrentStrip();
  return current != nullptr && current->type_code == kStripApplication ? static_cast<WorksheafContainer*>(current)
                                                                         : nullptr;
}

void WorksheafModuleWindow::CloseOtherWindows() {
  // Closing a window can lead back into this method; the flag turns such a nested call away until
  // the loop has finished.
  if ((windowFlags_ & kFlagClosingWindows) != 0) return;
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  SetFlag(kFlagClosingWindows, true);
  frame->ActivateWindow(this, true);
  for (int i = 0; i < kMaxPartnerCloses; ++i) {
    QVModuleWindow* partner = frame->GetOtherWindow(this);
    if (partner == nullptr) break;
    frame->CloseModuleWindow(partner);
    // Done after each closing as well as before the loop, so the notebook stays the active window
    // while its partners go.
    frame->ActivateWindow(this, true);
  }
  QVMainFrame::HideSoftKeyboard();
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    // Redraws already waiting are replaced by a single one for the notebook.
    queue->PurgeType(kMsgRedraw);
    queue->Push(PegMessage(kMsgRedraw, this));
  }
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->Invalidate();
  SetFlag(kFlagClosingWindows, false);
}

// A nonzero result is an error code. Zero does not prove that the strip is open, since an
// application that would not start also returns it; OpenStripHelp therefore compares openStrip_
// afterwards.
int32_t WorksheafModuleWindow::OpenStrip(WorksheafContainer* strip) {
  QVMainFrame* frame = Frame();
  if (frame == nullptr || strip == nullptr) return 0;
  if (strip == openStrip_) {
    // The strip is already open. If its help stands beside the application, the call closes the
    // help; otherwise it brings the application to the front.
    if (frame->LayoutState() == kSplitView && IsHelpWindow(frame->GetOtherWindow(frame->ActiveWindow()))) {
      CloseStripHelp();
    } else {
      strip->ShowApplication();
    }
  } else {
    if (openStrip_ != nullptr) {
      // The strip open so far has to store its data before another takes its place; an error there
      // ends the call with the new strip unopened.
      if (int32_t code = CloseOpenStrip()) return code;
      CloseOtherWindows();
    }
    if (strip->NeedsSystemDocument()) {
      QVDocument* document = strip->GetDocument();
      // Held in openStripDocument_ while the strip is open, because SyncOpenStrip writes the data
      // back through it. A document already held is not opened a second time.
      if (document != openStripDocument_.Get()) {
        openStripDocument_.Assign(document);
        if (auto* data = dynamic_cast<MCSDataDocument*>(document); data != nullptr && data->Reference() != nullptr) {
          if (int32_t code = data->Reference()->Open()) return code;
        }
      }
    } else {
      openStripDocument_.Release();
    }
    // Any result but 1 counts as not opened, and the document taken above is let go again.
    if (strip->OpenApplication() != 1) {
      openStripDocument_.Release();
      return 0;
    }
  }
  ScrollIntoView(strip->outer);
  // Set last, so none of the failed paths above leaves openStrip_ pointing to the new strip.
  openStrip_ = strip;
  return 0;
}

// Brings the notebook's data up to date with the open application. With exiting set the windows
// are asked to close, otherwise to pause; SaveToStream uses the second form, so the application
// stays open while the notebook is saved.
int32_t WorksheafModuleWindow::SyncOpenStrip(bool exiting) {
  McsDeleteItem("@REV1", "@RUNCAS");
  QVMainFrame* frame = Frame();
  if (frame != nullptr) {
    if (QVModuleWindow* window = ApplicationWindowBeside(frame, this)) {
      const uint16_t type = exiting ? kMsgCloseRequest : kMsgPause;
      // The windows get their message before the references are updated below, as the update can
      // take over just what they have stored by then.
      window->HandleMessage(PegMessage(type, window, this));
      QVModuleWindow* other = frame->GetOtherWindow(window);
      if (IsHelpWindow(other)) other->HandleMessage(PegMessage(type, other, this));
    }
  }
  if (auto* data = dynamic_cast<MCSDataDocument*>(openStripDocument_.Get())) {
    int32_t code = data->Reference() != nullptr ? data->Reference()->Update() : 0;
    // The setup is captured even when the update has failed; the update's code then wins over the
    // capture's.
    const int32_t captured = Notebook()->setupBlock.Capture();
    return code != 0 ? code : captured;
  }
  if (openStrip_ != nullptr && openStrip_->HelpText() != nullptr && openStrip_->HelpText()->Reference() != nullptr)
    openStrip_->HelpText()->Reference()->Update();
  return 0;
}

// Closes the strip even when storing its data fails; the error is handed back for the caller to
// act on. With no strip open it returns 0.
int32_t WorksheafModuleWindow::CloseOpenStrip() {
  if (openStrip_ == nullptr) return 0;
  // Needs both the document and the strip, so it comes before either is let go.
  const int32_t code = SyncOpenStrip(true);
  openStripDocument_.Release();
  QVMainFrame* frame = Frame();
  if (openStrip_->HasNoteButton() && frame != nullptr &&
      (IsHelpWindow(frame->ActiveWindow()) || IsHelpWindow(frame->GetOtherWindow(frame->ActiveWindow()))))
    QueueCloseOthers(this);
  openStrip_->SetOpenState(false);
  openStrip_ = nullptr;
  return code;
}

int32_t WorksheafModuleWindow::CloseStripHelp() {
  QueueCloseOthers(this);
  return CloseOpenStrip();
}

// Answers a change in the window layout in three ways: the notebook paired with a help window
// closes that help; with no pair left the strip itself is closed; and a pair in which the notebook
// has replaced one of the strip's windows just moves the focus off the strip. The last two leave
// the focus change to a queued message.
void WorksheafModuleWindow::CloseHelpPairing() {
  QVMainFrame* frame = Frame();
  if (openStrip_ == nullptr || frame == nullptr) return;
  QVModuleWindow* active = frame->ActiveWindow();
  QVModuleWindow* other = frame->GetOtherWindow(active);
  const bool paired = frame->LayoutState() == kSplitView && other != nullptr;
  if (paired && ((active == this && IsHelpWindow(other)) || (other == this && IsHelpWindow(active)))) {
    CloseStripHelp();
  } else if (!paired) {
    // Kept in a local, because CloseOpenStrip sets openStrip_ to null before closedStrip_ can take
    // it.
    WorksheafContainer* closed = openStrip_;
    CloseOpenStrip();
    closedStrip_ = closed;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgLeaveClosedStrip, this, this));
  } else if (active == this && frame->ClosingWindow() != nullptr && FocusWindow() == nullptr &&
             RememberedFocus() != nullptr &&
             (RememberedFocus() == openStrip_ || openStrip_->IsAncestorOf(RememberedFocus()))) {
    // The frame closed a window of the open strip and put the notebook in
    // its place beside the strip's other window: the notebook would give
    // the keys back to the strip's caption.
    closedStrip_ = openStrip_;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgLeaveClosedStrip, this, this));
  }
}

void WorksheafModuleWindow::LeaveClosedStrip() {
  WorksheafContainer* strip = closedStrip_;
  // Cleared before any return, so one request is answered once.
  closedStrip_ = nullptr;
  // When the closed window stood beside the notebook, the frame has not yet
  // handed the focus back: nothing holds it, and the notebook would give it
  // to the strip's caption again.
  PegThing* focus = FocusWindow();
  // A strip still open counts only while its other window stands beside.
  const bool beside = Frame() != nullptr && Frame()->LayoutState() == kSplitView;
  // The message may arrive late: the strip can have left the document, or the focus can have gone
  // elsewhere meanwhile. In these cases the focus stays where it is.
  if (strip == nullptr || (strip == openStrip_ && !beside) || Notebook()->IndexOf(strip) < 0 ||
      (focus != nullptr && !strip->IsAncestorOf(focus)))
    return;
  PegThing* next = NextStrip(strip);
  MathWindowQV* inner = IsTextStrip(next) ? WorksheafDocument::StripWindow(next) : nullptr;
  // An empty text strip right after the application is used as it is; otherwise a new one is
  // inserted there, inside an undo group. So leaving the same strip repeatedly does not pile up
  // blank strips.
  if (inner == nullptr || !inner->IsContentEmpty()) {
    if (!CanAddStrip(true)) return;
    BeginUndoGroup();
    InsertStripAfter(strip, NewTextStrip(""), false, false);
    EndUndoGroup();
    next = NextStrip(strip);
  }
  FocusStrip(next, true);
  PostRedraw();
}

// Drops the window's pointers to a strip that is going away. closedStrip_ has to be cleared as
// well, since a LeaveClosedStrip still in the queue would otherwise use it.
void WorksheafModuleWindow::StripRemoved(PegThing* strip) {
  if (IsHotLinkStrip(strip)) Notebook()->ProcessLinks();
  if (strip != nullptr && strip == closedStrip_) closedStrip_ = nullptr;
  if (strip == nullptr || strip != openStrip_) return;
  CloseOpenStrip();
  CloseOtherWindows();
  openStripDocument_.Release();
}

int32_t WorksheafModuleWindow::OpenStripHelp(WorksheafContainer* strip) {
  QVMainFrame* frame = Frame();
  if (frame == nullptr || strip == nullptr) return 0;
  const bool editable = (windowFlags_ & kFlagFileLocked) == 0;
  QVMainFrame::HideSoftKeyboard();
  const bool helpShown = IsHelpWindow(frame->ActiveWindow()) || IsHelpWindow(frame->GetOtherWindow(frame->ActiveWindow()));
  // Another strip, or this strip with its help already shown, is closed first. In the second case
  // openStrip_ becomes null, so the test below opens the strip afresh.
  if (openStrip_ != nullptr && (openStrip_ != strip || helpShown)) {
    if (int32_t code = CloseOpenStrip()) return code;
    CloseOtherWindows();
  }
  if (strip != openStrip_) {
    if (int32_t code = OpenStrip(strip)) return code;
    // OpenStrip also returns 0 when the application did not start, and there is then nothing to
    // show help beside.
    if (openStrip_ != strip) return 0;
  }
  if (frame->LayoutState() != kSplitView) return 0;
  QVModuleWindow* application = ApplicationWindowBeside(frame, this);
  if (application == nullptr) return 0;
  const PegRect rect = frame->GetSplitRect(application);
  // Only a strip with a help text shows one.
  MCSHelpTextDocument* help = strip->HelpText();
  if (help == nullptr || help->Reference() == nullptr) return 0;
  help->Reference()->Open();
  const std::string folder = help->Reference()->folderName;
  const std::string item = help->Reference()->itemName;
  auto* window = new HelpTextModuleWindow(rect, frame, folder.c_str(), item.c_str());
  const bool empty = window->GetEditor() == nullptr || window->GetEditor()->IsContentEmpty();
  // The keys go to the help window only when there is a text to be written: the notebook is not
  // locked and the help is still empty. With a help text present, or a locked file, the
  // application is made active instead.
  const bool editing = editable && empty;
  window->SetEditable(editable);
  if (!editing) frame->ActivateWindow(application, true);
  frame->ReplaceWindow(application, window, editing);
  return 0;
}

// ---- Rich copy --------------------------------------------------------------------------------

namespace {

// Writes a content as one paragraph through a fresh text strip at rect.
void RichCopyParagraph(QVRichCopyWriter* writer, const PegRect& rect, const LMORef& content) {
  if (!content.IsSet()) return;
  WorksheafTextWindowQV* paragraph = NewNotebookTextStripOf(rect, content);
  if (paragraph == nullptr) return;
  RichCopyMathLine(writer, paragraph);
  // Purged before the delete, so that no message queued while the strip was made is left pointing
  // to it.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(paragraph);
  delete paragraph;
}

// A text strip, one paragraph a line: a copy is cut at its caret's line
// again and again, the part before and the line written, until nothing
// follows; a copy that cannot be cut is written whole.
void RichCopyTextStrip(QVRichCopyWriter* writer, PegThing* strip) {
  MathWindowQV* source = WorksheafDocument::StripWindow(strip);
  if (source == nullptr || !source->GetContent().IsSet()) return;
  WorksheafTextWindowQV* copy = NewNotebookTextStripOf(strip->outer, source->GetContent());
  if (copy == nullptr) return;
  MathWindowQV* inner = copy->GetMathWindow();
  // The cutting starts at the caret, so it has to stand at the start for the first line to come
  // out first. The work is done on a copy, and the strip in the notebook keeps its content and
  // caret. For three lines, the first round writes line one and makes lines two and three the new
  // content.
  inner->PlaceCursorAtStart();
  LMORef before, line, after;
  if (!inner->SplitAtSelection(before, line, after, true)) {
    RichCopyMathLine(writer, copy);
  } else {
    for (;;) {
      RichCopyParagraph(writer, strip->outer, before);
      RichCopyParagraph(writer, strip->outer, line);
      if (!after.IsSet() || !inner->SetMathObject(after)) break;
      // The new content needs its caret at the start again, and the three references are emptied
      // before the next cut fills them.
      inner->PlaceCursorAtStart();
      before.Release();
      line.Release();
      after.Release();
      if (!inner->SplitAtSelection(before, line, after, true)) break;
    }
  }
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(copy);
  delete copy;
}

// The host draws no window pictures: "<Container>" and the caption as one
// paragraph.
void RichCopyApplicationStrip(QVRichCopyWriter* writer, WorksheafContainer* strip) {
  // Stays empty when the strip has no caption window, and the paragraph is then "<Container>"
  // alone; a caption of Area gives "<Container>Area".
  QVString caption;
  if (MathWindowQV* inner = strip->GetMathWindow()) inner->CopyLinearText(caption, false);
  std::string text = "<Container>";
  text += caption.Text();
  RichCopyParagraph(writer, strip->outer, LMORef(new StringMathObject(QVString(text.c_str()))));
}

}  // namespace

bool WorksheafModuleWindow::RenderRichCopy(QVRichCopyWriter* writer) {
  // A copy of the list, so a change to the document's own list during the writing does not disturb
  // the loop.
  const std::vector<PegThing*> strips = Notebook()->strips;
  for (PegThing* strip : strips) {
    if (strip->type_code == kStripApplication) {
      RichCopyApplicationStrip(writer, static_cast<WorksheafContainer*>(strip));
    } else if (strip->type_code == kStripText) {
      RichCopyTextStrip(writer, strip);
    } else {
      RichCopyMathLine(writer, strip);
    }
    AddChild(strip, false);
  }
  return true;
}
