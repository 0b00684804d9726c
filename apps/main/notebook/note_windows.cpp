/*
 * Shows one note as editable 2D math and stores it as a main-memory item. The math editor reports
 * changes to the scrolling window around it, which adjusts the scroll position and hands the
 * message up to the module window; there it marks the note dirty. Load runs once while the window
 * is built, and Save writes only a dirty note that has a name, on a pause or close message and in
 * the destructor. Commands from toolbar and menu arrive at the module window, which passes them on
 * to the editor. The factories at the end differ in whether the note has an item behind it.
 */
#include "apps/main/notebook/note_windows.h"

#include <string>
#include <vector>

#include "apps/main/notebook/mcs_data_documents.h"
#include "framework/draw_bracket.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_multi_button.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "matheditor/math_window.h"
#include "mathml/unicode_converter.h"
#include "mathobjects/interchange/math_object_store.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

constexpr int16_t kNoteLimit = 30720;
constexpr uint16_t kMsgContentChanged = 3849;
constexpr uint16_t kMsgSizeChanged = 3848;
constexpr uint16_t kMsgCaretMoved = 3850;
constexpr uint16_t kMsgShowPoint = 3851;
constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;

// Menu and toolbar commands arrive wrapped as signals, so HandleMessage compares against this form
// and not against the bare command number.
constexpr uint16_t NoteClicked(uint16_t command) { return PegSignalType(command, 8); }

enum : uint16_t {
  kNoteCmdCut = 1026,
  kNoteCmdCopy = 1027,
  kNoteCmdPaste = 1028,
  kNoteCmdSelectAll = 1030,
  kNoteCmdClearAll = 1031,
  kNoteCmdFontFirst = 1035,
  kNoteCmdFontSecond = 1036,
  kNoteCmdFontToggle = 1037,
  kNoteCmdNoteTool = 1904,
  kNoteCmdUndoRedo = 3846,
};

// Undo/Redo has no branch in this window's HandleMessage; it goes on to QVModuleWindow like every
// message not named there.
const PegMenuDescription kNoteEditMenu[] = {
    {"", 48, kNoteCmdClearAll, 0x8000, nullptr}, {"", 0, 0, 0x4000, nullptr},
    {"", 47, kNoteCmdSelectAll, 0x8000, nullptr}, {"", 46, kNoteCmdPaste, 0x8000, nullptr},
    {"", 45, kNoteCmdCopy, 0x8000, nullptr},      {"", 44, kNoteCmdCut, 0x8000, nullptr},
    {"", 0, 0, 0x4000, nullptr},              {"", 52, kNoteCmdUndoRedo, 0x8000, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};
const PegMenuDescription kNoteMenuBar[] = {
    {nullptr, 41, 0, kMenuEnabled, kNoteEditMenu},
    {nullptr, -1, 0, 0, nullptr},
};

void AppendTool(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else if (toolbar != nullptr) {
    toolbar->AddChild(button, false);
  }
}

}  // namespace

// ---- Scrollable2DWindow -----------------------------------------------------------------------

Scrollable2DWindow::Scrollable2DWindow(const PegRect& rect) : PegWindow(rect, 0) {
  // The empty string object gives the editor a content from the start, which is what stays on show
  // when Load finds no readable item.
  editor_ = new MathWindowQV(client, 1, 0, 1, 1, kNoteLimit, kNoteLimit, 0);
  editor_->SetMathObject(LMORef(new StringMathObject(QVString(""))));
  editor_->SetReadOnly(false);
  editor_->SetEditBoxes(false);
  editor_->SetWrapWidth(static_cast<int16_t>(client.right - client.left - 1));
  // A note is multi-line text: EXE starts a new line instead of signalling.
  editor_->signal_mask = static_cast<uint16_t>(editor_->signal_mask & ~(1u << 8));
  AddChild(editor_, false);
  SetScrollMode(kScrollVAuto | kScrollHAuto);
  type_code = kScrollable2DKind;
}

int32_t Scrollable2DWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    // The base class goes first, so that UpdateScroll measures the client area as that handling
    // leaves it.
    case kMsgResize:
    case kMsgShow:
    case kMsgParentResized: {
      const int32_t result = PegWindow::HandleMessage(message);
      UpdateScroll();
      return result;
    }
    // A press anywhere in the window counts for the editor, also beside or below a short text the
    // editor does not cover.
    case kMsgPointerDown:
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(editor_);
      return editor_->HandleMessage(message);
    case kMsgGainFocus: {
      const int32_t result = PegWindow::HandleMessage(message);
      // The focus given to the window goes on to its editor.
      PegPresentationManager* manager = PegGetPresentationManager();
      // The focus moves on only when it rests on this window itself; if the base handling left it
      // elsewhere, it is not pulled away.
      if (manager != nullptr && manager->GetFocus() == this) manager->SetFocus(editor_);
      return result;
    }
    case kMsgSizeChanged:
    case kMsgContentChanged:
      // A hidden window skips the layout here, and the show message catches up on it.
      if (IsVisible()) {
        UpdateScroll();
        PostRedraw();
      }
      // Passing the message up is needed for saving: the module window above sets its dirty flag
      // on kMsgContentChanged.
      if (parent != nullptr) return parent->HandleMessage(message);
      return 0;
    case kMsgCaretMoved:
    case kMsgShowPoint: {
      PegRect caret;
      editor_->GetCaretRect(caret);
      const bool inside = caret.left >= client.left && caret.right <= client.right && caret.top >= client.top &&
                          caret.bottom <= client.bottom;
      // A rectangle with right below left means there is no caret to show. One that sticks out on
      // a single side is enough to scroll: with client.right 200, a caret from 199 to 201 is
      // brought into view.
      if (caret.right >= caret.left && !inside) {
        ScrollIntoView(caret);
        PostRedraw();
      }
      return 0;
    }
    default: return PegWindow::HandleMessage(message);
  }
}

// The wrap width derives from the client area, so it is set again after the base class has moved
// that area and before the scroll position is checked. A client from 0 to 317 gives a wrap width
// of 316.
void Scrollable2DWindow::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  editor_->SetWrapWidth(static_cast<int16_t>(client.right - client.left - 1));
  UpdateScroll();
}

void Scrollable2DWindow::UpdateScroll() {
  DrawBracket bracket(this);
  // Scrolled too far (the content shrank): back by the empty space.
  const int16_t gap = static_cast<int16_t>(client.bottom - editor_->outer.bottom);
  // The shift is the smaller of the empty space below and the part hidden above. With the client
  // from 20 to 219 and the editor from -30 to 199, 20 are empty and 50 hidden, so it moves by 20
  // and its bottom meets 219. Had the editor ended at 139, the gap of 80 would be cut to 50, and
  // its top would stop at 20.
  if (gap > 0 && editor_->outer.top < client.top) {
    const int16_t by = static_cast<int16_t>(gap < client.top - editor_->outer.top ? gap : client.top - editor_->outer.top);
    Scroll(0, by, false);
  }
  // Checked after the shift, so that the scroll bars are decided on the final position.
  CheckAutoScroll();
}

// ---- Notes2DModuleWindow ----------------------------------------------------------------------

Notes2DModuleWindow::Notes2DModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item)
    : QVModuleWindow(rect, nullptr, nullptr, frame),
      itemName_(item != nullptr ? item : ""),
      folderName_(folder != nullptr ? folder : "") {
  type_code = kNoteWindowKind;
  // The editor must exist before Load, which puts the stored content straight into it.
  editor_ = new Scrollable2DWindow(client);
  AddChild(editor_, false);
  Load();
  SetFocusTarget(editor_->Editor());
}

// The destructor body runs before the members and base class go, so Save can still reach the names
// and the editor. A note without changes costs nothing here.
Notes2DModuleWindow::~Notes2DModuleWindow() { Save(); }

MathWindowQV* Notes2DModuleWindow::GetEditor() const { return editor_ != nullptr ? editor_->Editor() : nullptr; }

bool Notes2DModuleWindow::ConvertTextItem() {
  uint8_t type = 0;
  if (itemName_.empty() || McsFindItem(folderName_.c_str(), itemName_.c_str(), &type, nullptr, nullptr, nullptr) != kMcsOk ||
      type != kOldNoteItemType)
    return false;
  // The text is held in a string of its own before the old item is deleted further down.
  const std::string text = NoteText(folderName_.c_str(), itemName_.c_str());
  GetEditor()->SetMathObject(LMORef(new StringMathObject(QVString(text.c_str()))));
  // Without the flag, Save would return at once and the converted note would not be stored.
  dirty_ = 1;
  McsDeleteItem(folderName_.c_str(), itemName_.c_str());
  Save();
  return true;
}

void Notes2DModuleWindow::Load() {
  // A converted note is already in the editor. Returning here also keeps the dirty flag as Save
  // left it: still 1 after a failed write, so that a later save tries again.
  if (ConvertTextItem()) return;
  if (!itemName_.empty() && McsFindItem(folderName_.c_str(), itemName_.c_str(), nullptr, nullptr, nullptr, nullptr) == kMcsOk) {
    QVReadMCSFile reader(itemName_.c_str(), folderName_.c_str(), kNoteItemType);
    LMORef object = ReadMathObject(reader);
    // The content is replaced only by an object that was read completely; otherwise the empty text
    // stays.
    if (reader.IsOk() && object.IsSet()) GetEditor()->SetMathObject(object);
  }
  editor_->UpdateScroll();
  // Loading is no edit. Cleared after the content is set, the flag keeps an untouched note from
  // being written back.
  dirty_ = 0;
}

void Notes2DModuleWindow::Save() {
  // A window opened without an item has an empty name and leaves here, however much was typed.
  if (dirty_ == 0 || itemName_.empty()) return;
  LMORef content = GetEditor()->GetContent();
  if (!content.IsSet()) return;
  QVWriteMCSFile writer(itemName_.c_str(), folderName_.c_str(), kNoteItemType);
  // The same content goes through the writer twice, once before Open and once after it, and only
  // the second pass decides whether the save succeeded. Both calls must write the same object.
  WriteMathObject(content.Get(), writer);
  writer.Open();
  if (!writer.IsWriterOpen()) return;
  WriteMathObject(content.Get(), writer);
  const bool written = writer.IsOk() != 0;
  writer.CloseItem();
  // A failed save stays dirty, so that the next one tries again.
  if (written) dirty_ = 0;
}

void Notes2DModuleWindow::SetEditable(bool editable) {
  if (MathWindowQV* editor = GetEditor()) editor->SetReadOnly(!editable);
}

int32_t Notes2DModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgPause || type == kMsgCloseRequest) {
    // Saved before the base class sees the message, since handling a close request may take the
    // window down.
    Save();
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgContentChanged) {
    dirty_ = 1;
    UpdateFontButton();
    return 0;
  }
  if (type == kMsgCaretMoved || type == kMsgShowPoint) {
    // The font at the new caret position may differ from the one the button shows.
    UpdateFontButton();
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgPaste || type == NoteClicked(kNoteCmdPaste)) {
    // Handling the paste may send another paste message back to this window; the flag drops such a
    // nested one. The paths below all run on to the line that clears it.
    if (pasting_ != 0) return 0;
    pasting_ = 1;
    // A text of several lines, which the editor leaves to its owner, goes
    // in as one run whose line ends are the note's own line breaks.
    QVMainFrame* frame = GetMainFrame();
    auto* clip = dynamic_cast<QVClipboard*>(frame != nullptr ? frame->GetClipboardContents() : nullptr);
    // Only plain multi-line text is taken over here. Multi-line math, single lines, an empty
    // clipboard and a read-only editor take the other branch, where the editor decides for itself.
    if (clip != nullptr && clip->HasFormat(kClipMultiLineText) && !clip->HasFormat(kClipMultiLineMath) &&
        !GetEditor()->IsReadOnly()) {
      QVString text;
      clip->GetText(text);
      GetEditor()->PasteObject(LMORef(new StringMathObject(text)));
    } else {
      // The copy turns the menu command into the plain paste message, the form the editor is given
      // in both cases.
      PegMessage to = message;
      to.type = kMsgPaste;
      to.target = GetEditor();
      GetEditor()->HandleMessage(to);
    }
    pasting_ = 0;
    return 0;
  }
  if (type == NoteClicked(kNoteCmdClearAll)) {
    MathWindowQV* editor = GetEditor();
    // An empty note is not worth a question, and anything but OK leaves content and dirty flag
    // alone.
    if (!editor->IsContentEmpty() && shell::ConfirmClearAll() == kButtonOk) {
      editor->SetText("");
      dirty_ = 1;
      editor_->UpdateScroll();
      PostRedraw();
    }
    return 0;
  }
  if (type == NoteClicked(kNoteCmdFontFirst) || type == NoteClicked(kNoteCmdFontSecond) || type == NoteClicked(kNoteCmdFontToggle)) {
    DrawBracket bracket(this);
    GetEditor()->ToggleFont();
    PostRedraw();
    return 0;
  }
  if (type == kMsgCut || type == kMsgCopy || type == NoteClicked(kNoteCmdCut) || type == NoteClicked(kNoteCmdCopy)) {
    PegMessage to = message;
    // The comparisons bind tighter than the choice, so both forms of Cut give kMsgCut and what
    // remains, both forms of Copy, gives kMsgCopy.
    to.type = type == kMsgCut || type == NoteClicked(kNoteCmdCut) ? kMsgCut : kMsgCopy;
    to.target = GetEditor();
    return GetEditor()->HandleMessage(to);
  }
  if (type == NoteClicked(kNoteCmdSelectAll)) {
    GetEditor()->PlaceCursorAtEnd();
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

void Notes2DModuleWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  // Resizing the scrolling window also renews its wrap width and scroll position.
  if (editor_ != nullptr) editor_->Resize(client);
}

void Notes2DModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  // Repeated calls add nothing while the font button is still in this toolbar; after
  // DetachFromFrame the tools are made anew.
  if (toolbar == nullptr || (fontButton_ != nullptr && toolbar->IsAncestorOf(fontButton_))) return;
  // The list is shared by all note windows, and its pictures are made on the first call only. The
  // button gets no count, so the entry without a picture closes the list.
  static QVDropDownItem fonts[3];
  if (fonts[0].bitmap == nullptr) {
    fonts[0] = {ToolbarLabelPicture("Aa"), kNoteCmdFontFirst};
    fonts[1] = {ToolbarLabelPicture("AA"), kNoteCmdFontSecond};
    fonts[2] = {nullptr, kNoteCmdFontFirst};
  }
  fontButton_ = new QVMultiButton(GetToolbarButtonRect(), fonts, kToolButtonStyle, false);
  AppendTool(toolbar, fontButton_);
  static constexpr struct {
    uint16_t command;
    const char* label;
  } kTools[] = {{kNoteCmdCut, "CUT"}, {kNoteCmdCopy, "COPY"}, {kNoteCmdPaste, "PSTE"}, {kNoteCmdNoteTool, "-"}};
  for (const auto& tool : kTools)
    AppendTool(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(tool.label), tool.command,
                                            kToolButtonStyle, kToolButtonType, true));
  UpdateFontButton();
}

void Notes2DModuleWindow::DetachFromFrame() {
  // Forgotten before the base class detaches, so that UpdateFontButton cannot touch a button that
  // went with the toolbar.
  fontButton_ = nullptr;
  QVModuleWindow::DetachFromFrame();
}

void Notes2DModuleWindow::UpdateFontButton() {
  MathWindowQV* editor = GetEditor();
  if (fontButton_ == nullptr || editor == nullptr) return;
  // Nothing to set a font on: the button waits.
  if (editor->IsContentEmpty()) {
    fontButton_->Disable();
    return;
  }
  fontButton_->Enable();
  // The ids are those of the drop-down entries: 1036 picks "AA", 1035 picks "Aa".
  fontButton_->SelectById(editor->IsInsertionFont26() ? kNoteCmdFontSecond : kNoteCmdFontFirst);
}

const PegMenuDescription* Notes2DModuleWindow::GetMenuDescription() { return kNoteMenuBar; }

HelpTextModuleWindow::HelpTextModuleWindow(const PegRect& rect, QVMainFrame* frame, const char* folder,
                                           const char* item)
    : Notes2DModuleWindow(rect, frame, folder, item) {
  // Set after the base constructor, which has already put 237 here and loaded the item.
  type_code = kHelpTextWindowKind;
}

// ---- Registration and dump --------------------------------------------------------------------

namespace {

// The caller places this window; unlike CreateNoteWindow, nothing here looks for one already shown
// or changes the frame.
QVModuleWindow* CreateNoteStripWindow(uint16_t, const PegRect& rect, QVMainFrame* frame, const char* folder,
                                      const char* item) {
  return new Notes2DModuleWindow(rect, frame, folder, item);
}

// The factory's note windows without an item: a note kept nowhere.
QVModuleWindow* CreateNoteWindow(uint16_t id, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  // One window of each kind is enough: a second request gets the one found, and the frame stays as
  // it is.
  if (QVModuleWindow* shown = frame->FindWindowByKind(static_cast<uint8_t>(id))) return shown;
  QVModuleWindow* window = id == kHelpTextWindowKind
                               ? static_cast<QVModuleWindow*>(new HelpTextModuleWindow(frame->GetSplitRect(frame->ActiveWindow()), frame, "", ""))
                               : new Notes2DModuleWindow(frame->GetSplitRect(frame->ActiveWindow()), frame, "", "");
  frame->ReplaceWindow(frame->ActiveWindow(), window, focus);
  return window;
}

}  // namespace

// Only kind 237 opens on strips here. Both kinds share CreateNoteWindow, which tells them apart by
// the id it is called with.
void RegisterNoteWindows() {
  shell::RegisterStripWindow(kNoteWindowKind, CreateNoteStripWindow);
  shell::RegisterModuleWindow(kNoteWindowKind, CreateNoteWindow);
  shell::RegisterModuleWindow(kHelpTextWindowKind, CreateNoteWindow);
  RegisterWindowDump(kNoteWindowKind, DumpNoteWindow);
  RegisterWindowDump(kHelpTextWindowKind, DumpNoteWindow);
}

bool DumpNoteWindow(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr || (active->type_code != kNoteWindowKind && active->type_code != kHelpTextWindowKind) ||
      PopupCoversFrame())
    return false;
  // The cast holds for both kinds, as the help text window derives from the note window.
  auto* note = static_cast<Notes2DModuleWindow*>(active);
  std::fprintf(out, "note %s\n", note->ItemName().c_str());
  QVString text;
  note->GetEditor()->CopyLinearText(text, false);
  std::string all = text.Text();
  size_t start = 0;
  for (;;) {
    // Line ends may be CR, LF or the pair CR LF, which counts once: "a\r\nb" prints two lines,
    // "a\r\rb" three with an empty one between. An empty text still prints one empty line. On the
    // last line the count passed to substr is huge, and substr cuts it to what is left.
    const size_t end = all.find_first_of("\r\n", start);
    std::fprintf(out, "| %s\n", Utf8FromCalcTextEscaped(all.substr(start, end - start).c_str()).c_str());
    if (end == std::string::npos) break;
    start = end + 1;
    if (all[end] == '\r' && start < all.size() && all[start] == '\n') ++start;
  }
  return true;
}
