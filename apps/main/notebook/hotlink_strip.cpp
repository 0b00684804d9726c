/*
 * Links a notebook strip's math text with objects outside the strip through a shared string that
 * stands behind the editor. Dragging out copies the editor's text into that string and adds a link
 * client to the drag's clipboard; dropping a foreign client in joins it to a client of this strip,
 * then shows the string's text. Text moves from editor to string in PublishText and back in
 * RefreshFromLink, so each must run before the other side is read. Clients can be made only while
 * the strip has a notify target that names the owning document. Height changes travel from the
 * text through the strip to that same target.
 */
#include "apps/main/notebook/hotlink_strip.h"

#include <new>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "apps/main/notebook/worksheaf_document.h"
#include "apps/main/text_strip_window.h"
#include "framework/dialogs/calc_error_message.h"
#include "framework/draw_bracket.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/documents/qv_document.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "mathobjects/interchange/result_math_objects.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// A clipboard format that ends a drop without anything pasted.
constexpr int kClipNoDrop = 4;

// Passed as a factory when the strip builds its text, so that the editor inside is of the kind
// LinkWindow looks for.
MathWindowQV* MakeLinkWindow(const PegRect& rect) { return new LinkableMathWindow(rect); }

// A null window gives an empty text, which CheckLinkText then turns into an error.
QVString WholeText(MathWindowQV* window) {
  QVString text;
  if (window != nullptr) window->CopyLinearText(text, false);
  return text;
}

}  // namespace

// ---- the editor ---------------------------------------------------------------------------------

LinkableMathWindow::LinkableMathWindow(const PegRect& rect) : NotebookTextMathWindow(rect) {
  // LinkWindow casts on the strength of this code, so no other class may carry it.
  type_code = kLinkableMathWindowKind;
  linked_.Assign(new LinkableMathString);
}

LinkableMathWindow::~LinkableMathWindow() {
  // The string is marked dead while linked_ still reaches it; after the release there would be
  // nothing left to mark it through.
  if (QVLinkableObject* old = linked_.Get()) old->MarkDead();
  linked_.Release();
}

// Ends the present link and starts with a fresh string. It has to run before MakeMathClient, which
// hands the current string to the new client.
void LinkableMathWindow::RenewLink() {
  if (QVLinkableObject* old = linked_.Get()) old->MarkDead();
  linked_.Assign(new LinkableMathString);
}

void LinkableMathWindow::SetLinkedString(LinkableMathString* linked) {
  // A null, such as a failed typed read may give, leaves the present string in place.
  if (linked != nullptr) linked_.Assign(linked);
}

int32_t LinkableMathWindow::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgMathDragQuery || !IsPointerOwner()) return NotebookTextMathWindow::HandleMessage(message);
  // OfferLink: the string takes the text being dragged, the drag fills the
  // holder as always, and the holder carries a link to this strip too.
  WorksheafHotlinkWindowQV::PublishText(this);
  // The base class may fill the holder or leave it null; in the second case a clipboard is made
  // below. Without a client its answer stands unchanged.
  const int32_t result = NotebookTextMathWindow::HandleMessage(message);
  auto** holder = message.Pointer<QVClipboard*>();
  if (holder == nullptr) return result;
  QVHotLinkMathClient* client = WorksheafHotlinkWindowQV::MakeMathClient(this);
  if (client == nullptr) return result;
  if (*holder == nullptr) *holder = new (std::nothrow) QVClipboard;
  if (*holder == nullptr) {
    // The client has not been handed to any holder yet, so it is deleted here.
    delete client;
    return result;
  }
  (*holder)->SetObject(new (std::nothrow) QVLinkClientContent(client));
  return result;
}

// Asks the window that owns the pointer what is being dragged and links to it if it offers a
// client of another type. In the other cases the base class does the drop, except for the format
// that forbids one. A drag that began in this window skips the query, so slot stays null and the
// drop is an ordinary one.
void LinkableMathWindow::Drop(const QVPoint& point) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* source = manager != nullptr ? manager->GetPointerOwner() : nullptr;
  QVClipboard* slot = nullptr;
  if (source != nullptr && source != this) {
    PegMessage query(kMsgMathDragQuery, source, this);
    // The source writes its clipboard through this address during the call, so slot can be read as
    // soon as HandleMessage returns. This method then owns it and deletes it at the end.
    query.SetPointer(&slot);
    source->HandleMessage(query);
  }
  bool ordinary = true;
  if (slot != nullptr && slot->HasFormat(kClipObject)) {
    if (!HasFocus()) PegSetFocus(this);
    QVClipContent* carried = nullptr;
    slot->GetObject(carried);
    auto* content = dynamic_cast<QVLinkClientContent*>(carried);
    // The client is taken out of its carrier first, because the carrier is deleted on the next
    // line while the client is still needed.
    QVHotLinkClient* other = content != nullptr ? content->Take() : nullptr;
    delete carried;
    if (other != nullptr && other->TypeCode() != kHotLinkMathClientType) {
      RenewLink();
      QVHotLinkMathClient* mine = WorksheafHotlinkWindowQV::MakeMathClient(this);
      if (mine != nullptr) {
        if (QVMainFrame* frame = GetMainFrame()) frame->SetUndoRecord(nullptr);
        // The other side publishes, this strip applies: it shows the value.
        LinkObjects(other, mine);
        WorksheafHotlinkWindowQV::RefreshFromLink(this);
        ordinary = false;
      } else {
        // No client could be made for this strip, so the foreign one is dropped and the text is
        // pasted in the ordinary way.
        delete other;
      }
    } else {
      // Two notebook strips are not linked with each other.
      delete other;
    }
  } else if (slot != nullptr && slot->HasFormat(kClipNoDrop)) {
    ordinary = false;
  }
  delete slot;
  if (ordinary) NotebookTextMathWindow::Drop(point);
}

// ---- the strip ----------------------------------------------------------------------------------

WorksheafHotlinkWindowQV::WorksheafHotlinkWindowQV(const PegRect& rect, uint16_t, uint16_t style)
    : AbstractMathWindowQV(rect, style) {
  type_code = kStripHotLink;
  // The icon's place is kept relative to the client area, so it moves along with the strip. If the
  // client area starts 1 pixel right of the rectangle, the offset is -1 and Draw arrives at the
  // rectangle's left edge again.
  iconOffsetX_ = static_cast<int16_t>(rect.left - client.left);
  iconOffsetY_ = static_cast<int16_t>(rect.top + 2 - client.top);
  PegRect r = rect;
  r.left = static_cast<int16_t>(r.left + kLinkIconWidth);
  text_ = NewNotebookStripAround(r, &MakeLinkWindow);
  // The strip can exist without a text, which is why the methods below test text_ or the editor
  // before use.
  if (text_ == nullptr) return;
  PrepareTextStripWindow(text_->GetMathWindow());
  // Makes the text report its size changes to this strip, where HandleMessage turns them into a
  // new layout.
  text_->SetNotifyTarget(this);
  AddChild(text_, false);
  text_->FitToContent();
}

MathWindowQV* WorksheafHotlinkWindowQV::GetMathWindow() const {
  return text_ != nullptr ? text_->GetMathWindow() : nullptr;
}

void WorksheafHotlinkWindowQV::SetMathWindow(MathWindowQV* window) {
  if (text_ != nullptr) text_->SetMathWindow(window);
}

LinkableMathWindow* WorksheafHotlinkWindowQV::LinkWindow() const {
  MathWindowQV* inner = GetMathWindow();
  // SetMathWindow can put in an editor of another kind; the strip then has no link window and no
  // linked string.
  return inner != nullptr && inner->type_code == kLinkableMathWindowKind ? static_cast<LinkableMathWindow*>(inner)
                                                                       : nullptr;
}

LinkableMathString* WorksheafHotlinkWindowQV::GetLinkedString() const {
  LinkableMathWindow* window = LinkWindow();
  return window != nullptr ? window->LinkedString() : nullptr;
}

int32_t WorksheafHotlinkWindowQV::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgMathSizeChanged) {
    // The strip takes its new height before the target hears of the change, so the target can read
    // the final bounds.
    Relayout();
    if (notifyTarget_ == nullptr) return 0;
    PegMessage copy = message;
    copy.target = notifyTarget_;
    return notifyTarget_->HandleMessage(copy);
  }
  return AbstractMathWindowQV::HandleMessage(message);
}

void WorksheafHotlinkWindowQV::Draw() {
  DrawBracket bracket(this);
  AbstractMathWindowQV::Draw();
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // The link icon: two chain links side by side.
  const auto x = static_cast<int16_t>(client.left + iconOffsetX_);
  const auto y = static_cast<int16_t>(client.top + iconOffsetY_);
  PegColor colour;
  // The two frames cover x+1 to x+8 and x+6 to x+13, so they overlap by three columns and look
  // joined.
  screen->Rectangle(this, PegRect::Make(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 5),
                                        static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 10)),
                    colour, 1);
  screen->Rectangle(this, PegRect::Make(static_cast<int16_t>(x + 6), static_cast<int16_t>(y + 7),
                                        static_cast<int16_t>(x + 13), static_cast<int16_t>(y + 12)),
                    colour, 1);
}

void WorksheafHotlinkWindowQV::Resize(const PegRect& rect) {
  const PegRect before = outer;
  AbstractMathWindowQV::Resize(rect);
  if (text_ == nullptr || before == rect) return;
  PegRect r = rect;
  r.left = static_cast<int16_t>(r.left + kLinkIconWidth);
  // The text follows the new top, left and right edges but keeps its own height. If it ran from 40
  // to 69 and the strip now starts at 10, it ends at 39, whatever bottom the strip was given.
  r.bottom = static_cast<int16_t>(r.top + (text_->outer.bottom - text_->outer.top));
  text_->Resize(r);
}

void WorksheafHotlinkWindowQV::Relayout() {
  if (text_ == nullptr) return;
  text_->FitToContent();
  const int16_t height = static_cast<int16_t>(text_->outer.bottom - text_->outer.top);
  // With the height unchanged there is nothing to resize or draw.
  if (height == outer.bottom - outer.top) return;
  const PegRect before = outer;
  PegRect r = outer;
  r.bottom = static_cast<int16_t>(r.top + height);
  // Calls the base class directly, since the text already has its size and the strip's own Resize
  // would set it again.
  AbstractMathWindowQV::Resize(r);
  if (IsVisible()) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(before);
    Draw();
  }
}

// The new strip gets the shown content without the linked string. An editor with no content gives
// null.
WorksheafTextWindowQV* WorksheafHotlinkWindowQV::CopyAsTextStrip() const {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr || !inner->GetContent().IsSet()) return nullptr;
  return NewNotebookTextStripOf(outer, inner->GetContent());
}

// Takes a snapshot of the editor's text; the string does not follow later edits until this is
// called again.
void WorksheafHotlinkWindowQV::PublishText(LinkableMathWindow* window) {
  if (window == nullptr || window->LinkedString() == nullptr) return;
  window->LinkedString()->SetText(WholeText(window));
  window->LinkedString()->SetUnlinked(true);
}

void WorksheafHotlinkWindowQV::RefreshFromLink(LinkableMathWindow* window) {
  if (window == nullptr || window->LinkedString() == nullptr) return;
  LMORef shown;
  LinearTextToMathObject(shown, window->LinkedString()->Text(), 0, 0, 1, nullptr, nullptr);
  // A text that yields no math object leaves the old content on show.
  if (shown.IsSet()) window->SetMathObject(shown);
  window->HideCaret();
  if (window->HasFocus()) window->PlaceCursorAtEnd();
}

// Parses the text as an expression and returns true if it is valid. An empty text is refused
// whatever the parser reported, because the status is overwritten after parsing. The content is
// replaced only on success and only when replace is set.
bool WorksheafHotlinkWindowQV::CheckLinkText(MathWindowQV* window, bool showError, bool replace) {
  if (window == nullptr) return false;
  const QVString text = WholeText(window);
  int32_t status = 0;
  uint32_t errorPos = 0;
  QVExpression parsed(text, &status, 0, &errorPos, 0);
  if (text.ByteLength() == 0) status = 2;
  if (status == 0) {
    if (replace) {
      LMORef shown;
      LinearTextToMathObject(shown, text, 0, 0, 1, nullptr, nullptr);
      if (shown.IsSet() && shown.Raw() != window->GetContent().Raw()) window->SetMathObject(shown);
    }
    return true;
  }
  if (showError) {
    if (!window->HasFocus()) PegSetFocus(window);
    GetCalcErrorMessage(status);
    // Position 0 means that no place is known and the caret stays; 5 would move it to position 5.
    if (errorPos != 0) window->SetCursorAt(static_cast<int16_t>(errorPos), true);
  }
  return false;
}

// The notify target fills in the owner during the call, and a null owner means no client. The
// caller owns the result and must hand it on or delete it.
QVHotLinkMathClient* WorksheafHotlinkWindowQV::MakeMathClient(LinkableMathWindow* window) {
  WorksheafHotlinkWindowQV* strip = HotlinkStripOf(window);
  if (window == nullptr || strip == nullptr || strip->notifyTarget_ == nullptr) return nullptr;
  QVDocumentRef owner;
  PegMessage ask(kMsgAskOwnerDocument, strip->notifyTarget_, strip);
  ask.SetPointer(&owner);
  strip->notifyTarget_->HandleMessage(ask);
  if (owner.Get() == nullptr) return nullptr;
  return new (std::nothrow) QVHotLinkMathClient(owner.Get(), window->LinkedString());
}

// The string alone is written here; ReadBody rebuilds the shown content from it.
void WorksheafHotlinkWindowQV::WriteBody(QVWriteFile& file) { file.WriteObject(GetLinkedString()); }

void WorksheafHotlinkWindowQV::ReadBody(QVReadFile& file) {
  auto* linked = file.ReadObjectOf<LinkableMathString>();
  if (!file.IsOk()) return;
  LinkableMathWindow* window = LinkWindow();
  if (window == nullptr) return;
  window->SetLinkedString(linked);
  // The content must be in place before Relayout measures its height.
  RefreshFromLink(window);
  Relayout();
}

// The search starts at the window itself, so a strip finds itself. A null window skips the loop
// and gives null, which MakeMathClient relies on.
WorksheafHotlinkWindowQV* HotlinkStripOf(PegThing* window) {
  for (PegThing* at = window; at != nullptr; at = at->parent) {
    if (at->type_code == kStripHotLink) return static_cast<WorksheafHotlinkWindowQV*>(at);
  }
  return nullptr;
}
