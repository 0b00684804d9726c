// The bitmap editor's module window: construction, drawing, the stored
// picture and options, the message dispatch, the menu checks and the title.
// The tool bars are in bitmap_editor_toolbar.cpp.
#include "apps/more/bitmapeditor/bitmap_editor_module.h"

#include <algorithm>
#include <cstring>

#include "apps/more/bitmapeditor/bitmap_editor_mode.h"
#include "apps/more/bitmapeditor/bitmap_editor_toolbar.h"
#include "apps/more/bitmapeditor/bitmap_undo_thing.h"
#include "apps/more/bitmapeditor/generated/menus.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/status_bar.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/calc_text.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint8_t kScrollBothAuto = 10;
constexpr uint8_t kPictureCodecMode = 3;
constexpr uint16_t kTitleField = 1;
constexpr uint16_t kMsgClearKey = 47;
constexpr uint16_t kMsgFloatingToolbarClosed = 54;
constexpr uint16_t kMsgFloatingToolbarState = 3844;
constexpr int32_t kBackgroundPattern = 2;

// Forces a side into 1 to kBitmapMaxSide: a side of 0 or less becomes 1, and a larger one becomes
// kBitmapMaxSide.
int32_t Clamp(int32_t side) { return std::clamp<int32_t>(side, 1, kBitmapMaxSide); }

int32_t ClientWidth(const PegThing* thing) { return thing->client.Width(); }
int32_t ClientHeight(const PegThing* thing) { return thing->client.Height(); }

}  // namespace

// Without names the picture lives in the work copy when workCopy is true. direct_ holds the
// inverse of that flag, and the load, the save and the title all branch on it.
BitmapEditorModule::BitmapEditorModule(const PegRect& rect, QVMainFrame* frame, bool workCopy)
    : QVModuleWindow(rect, nullptr, nullptr, frame), direct_(workCopy ? 0 : 1) {
  Init();
}

// The names are set in the initializer list because Init already loads the picture and, when
// direct_ is 1, reads it from exactly this item.
BitmapEditorModule::BitmapEditorModule(const PegRect& rect, QVMainFrame* frame, const char* folder, const char* item,
                                       bool workCopy)
    : QVModuleWindow(rect, nullptr, nullptr, frame), itemName_(item), folderName_(folder), direct_(workCopy ? 0 : 1) {
  Init();
}

// The order matters. LoadWorkCopy uses the options, the picture, the view and the floating tool
// bar, so all four are made first. The raster op and the menu checks follow it because it reads
// the options again.
void BitmapEditorModule::Init() {
  // Zero means there is still something to store, so the destructor saves unless a close has
  // already done it.
  saved_ = 0;
  fillButton_ = nullptr;
  options_ = new BitmapEditorOptions;
  options_->Load();
  type_code = kBitmapEditorKind;
  SetScrollMode(kScrollBothAuto);
  // Without a presentation manager the window's own client gives the size of both the first
  // picture and the view.
  PegPresentationManager* manager = PegGetPresentationManager();
  const PegRect screen = manager != nullptr ? manager->outer : client;
  CreateWhitePicture(picture_, screen.Width(), screen.Height());
  // The view gets the address of picture_ and the options_ pointer, so it works on the module's
  // own picture and options rather than on a second set.
  view_ = new BitmapEditorWindow(manager != nullptr ? manager->client : client, &picture_, options_);
  AddChild(view_, false);
  PegRect cell = GetToolbarButtonRect();
  floating_.Attach(new QVFloatToolbar(cell, this, BitmapFloatingItems(), 2, 1, 0x8902));
  LoadWorkCopy();
  view_->SetRasterOp(options_->drawOpaque != 0 ? kBitmapRopReplace : kBitmapRopOr);
  SyncMenuChecks();
  PostRedraw();
  view_->Relayout();
  // A picture edited in its own item starts in Select mode; a work copy keeps the mode the view
  // already has.
  if (direct_ != 0) {
    view_->SetModeById(kBitmapModeSelect);
    SyncToolbar();
  }
}

// Modes are released first, while view and picture can still take a pending shape. Then the
// picture is saved, and only then are the options deleted, because the save writes names and tool
// bar position into them.
BitmapEditorModule::~BitmapEditorModule() {
  if (view_ != nullptr) {
    // The mode's destructor finishes a pending shape into the picture.
    TZWModeRef pending;
    view_->TakePendingMode(pending);
    pending.Release();
    view_->currentMode.Release();
    view_->FreePreview();
  }
  // Skipped when a close message has already saved without an error. After a close whose save
  // failed, saved_ is still 0 and the save is tried again here.
  if (saved_ == 0) SaveWorkCopy();
  saved_ = 1;
  delete options_;
  options_ = nullptr;
  picture_.Clear();
}

// ---- drawing ---------------------------------------------------------------------------------

void BitmapEditorModule::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  PegColor frame;
  frame.fore = kBitmapBlack;
  frame.back = kBitmapWhite;
  frame.flags = 0;
  screen->Rectangle(this, outer, frame, 1);
  PegColor white;
  white.fore = kBitmapWhite;
  white.back = kBitmapWhite;
  white.flags = kColorFill;
  screen->Rectangle(this, client, white, 1);
  // The pattern goes over the white fill and under the children, so it shows only where the view
  // leaves the client uncovered.
  screen->TileBitmap(this, client, GetFillPattern(kBackgroundPattern));
  DrawChildren();
  // With both scroll bars present, the square where they meet belongs to neither and is painted
  // white. For a client.right of 299 and a bar width of 13 it covers columns 300 to 312.
  if (VScrollBar() != nullptr && HScrollBar() != nullptr) {
    const PegRect corner = PegRect::Make(client.right + 1, client.bottom + 1, client.right + kScrollBarWidth,
                                         client.bottom + kScrollBarWidth);
    screen->Rectangle(this, corner, white, 1);
  }
  screen->EndDraw();
}

// ---- activation and menus --------------------------------------------------------------------

void BitmapEditorModule::OnActivate() {
  QVModuleWindow::OnActivate();
  active_ = 1;
  floating_.SetShown(options_->showToolbar != 0);
  if (options_->showToolbar != 0) SyncToolbar();
  SyncMenuChecks();
}

// Hides the tool bar directly instead of through ShowFloatingToolbar, so the user's option
// survives and OnActivate can restore it.
void BitmapEditorModule::OnActivationLost() {
  QVModuleWindow::OnActivationLost();
  active_ = 0;
  floating_.SetShown(false);
}

const PegMenuDescription* BitmapEditorModule::GetMenuDescription() { return kBitmapEditorMenuDescription; }

void BitmapEditorModule::Refresh() {
  view_->Relayout();
  SyncToolbar();
  UpdateTitle();
  SyncMenuChecks();
  Invalidate();
  PostRedraw();
}

void BitmapEditorModule::SyncMenuChecks() {
  // Init calls this too, so a window without a main frame or menu bar must be able to pass
  // through.
  if (GetMainFrame() == nullptr || MenuBar() == nullptr) return;
  MarkMenuItem(kBitmapFloatingToolbarItem, options_->showToolbar != 0);
  MarkMenuItem(kBitmapDrawOpaqueItem, options_->drawOpaque != 0);
}

// Changes the lasting option as well as the visibility; the option reaches storage with the next
// SaveWorkCopy. To hide the bar for a while only, call floating_.SetShown.
void BitmapEditorModule::ShowFloatingToolbar(bool on) {
  options_->showToolbar = on ? 1 : 0;
  floating_.SetShown(on);
  if (on) SyncToolbar();
  SyncMenuChecks();
}

// Keeps the option, the view's raster op and the menu check in step. With OR, new ink is added to
// what is there; with replace, the old pixels are overwritten.
void BitmapEditorModule::SetDrawOpaque(bool on) {
  options_->drawOpaque = on ? 1 : 0;
  view_->SetRasterOp(on ? kBitmapRopReplace : kBitmapRopOr);
  SyncMenuChecks();
  PostRedraw();
}

// A work copy with both names gives "folder:item  200x100"; if either name is empty, the untitled
// text takes their place. A directly edited item shows the size alone, still after the two spaces.
void BitmapEditorModule::BuildTitle(QVString& out) {
  out.Assign("");
  if (direct_ == 0) {
    if (folderName_.ByteLength() == 0 || itemName_.ByteLength() == 0) {
      const char* untitled = shell::GetMessageText(kBitmapMessageUntitled);
      out.Assign(untitled != nullptr ? untitled : "");
    } else {
      out.Assign(folderName_.Text());
      out.AppendCString(":");
      out.AppendCString(itemName_.Text());
    }
  }
  const int32_t width = picture_.IsEmpty() ? view_->outer.Width() : picture_.Width();
  const int32_t height = picture_.IsEmpty() ? view_->outer.Height() : picture_.Height();
  char digits[16];
  out.AppendCString("  ");
  out.AppendCString(IntToText(width, digits));
  out.AppendCString("x");
  out.AppendCString(IntToText(height, digits));
}

void BitmapEditorModule::UpdateTitle() {
  PegStatusBar* bar = StatusBar();
  if (bar == nullptr) return;
  QVString title;
  BuildTitle(title);
  bar->SetFieldText(kTitleField, title.Text());
}

// ---- the stored picture ----------------------------------------------------------------------

void BitmapEditorModule::RecreatePicture(int32_t width, int32_t height) {
  // The sides are clamped here, so callers may pass a window size as it is; 0 by 500 asks for a
  // picture at least one pixel wide.
  CreateWhitePicture(picture_, Clamp(width), Clamp(height));
}

// Returns the writer's error code, 0 for success. It also returns 0, without writing, once saved_
// is set, so a repeated call after a successful close does nothing.
int32_t BitmapEditorModule::SaveWorkCopy() {
  if (saved_ != 0) return 0;
  const char* item = direct_ == 0 ? kBitmapWorkCopyItem : itemName_.Text();
  const char* folder = direct_ == 0 ? kBitmapSystemFolder : folderName_.Text();
  int32_t code = 0;
  {
    QVWriteMCSFile writer(item, folder, kBitmapItemType);
    McsUnlockItem(folder, item);
    WritePicture(writer);
    code = writer.GetError();
    writer.CloseItem();
  }
  // Only the work copy needs its names kept in the options, because its item has a fixed name.
  // LoadWorkCopy takes them back from there; a direct edit leaves the stored names alone.
  if (direct_ == 0) {
    options_->folderName = folderName_;
    options_->itemName = itemName_;
  }
  const QVFloatToolbar* bar = floating_.Get();
  // The position is stored unsigned and turned back to signed in LoadWorkCopy: a left edge of -5
  // is kept as 65531 and read as -5. Without a tool bar 0 is stored.
  options_->toolbarX = bar != nullptr ? static_cast<uint16_t>(bar->outer.left) : 0;
  options_->toolbarY = bar != nullptr ? static_cast<uint16_t>(bar->outer.top) : 0;
  options_->Save();
  return code;
}

void BitmapEditorModule::WritePicture(QVWriteFile& writer) {
  // Ending the edit first puts a pending shape into the picture, so that it is part of what is
  // written.
  view_->EndModeEdit();
  view_->FreePreview();
  shell::BusyBegin();
  // The same Write runs once before Open and once after it. Keep the two calls alike and do not
  // change the picture between them.
  picture_.Write(writer, kPictureCodecMode);
  writer.Open();
  shell::BusyBegin();
  picture_.Write(writer, kPictureCodecMode);
}

void BitmapEditorModule::LoadWorkCopy() {
  QVString item(direct_ == 0 ? kBitmapWorkCopyItem : itemName_.Text());
  QVString folder(direct_ == 0 ? kBitmapSystemFolder : folderName_.Text());
  // A pending file takes the place of the usual item, but only if both names are set. They are
  // copied before the pending pair is cleared, and the clearing keeps a later load from opening
  // the same file again.
  if (PegGetPendingFileFirst() != nullptr && PegGetPendingFileSecond() != nullptr) {
    folderName_.Assign(PegGetPendingFileFirst());
    itemName_.Assign(PegGetPendingFileSecond());
    folder = folderName_;
    item = itemName_;
    PegSetPendingFile(nullptr, nullptr);
  }
  {
    QVReadMCSFile reader(item.Text(), folder.Text(), kBitmapItemType);
    if (reader.ItemExists() != 0) {
      // The edit and its preview belong to the old picture, so they are finished before the new
      // one is read in.
      view_->EndModeEdit();
      view_->FreePreview();
      reader.OpenItem(0, 0);
      ReadPicture(reader);
    } else {
      // A missing item is no error: the editor starts with a white picture as large as the client.
      RecreatePicture(ClientWidth(this), ClientHeight(this));
    }
  }
  options_->Load();
  if (direct_ == 0) {
    itemName_ = options_->itemName;
    folderName_ = options_->folderName;
  }
  if (QVFloatToolbar* bar = floating_.Get()) {
    PegRect moved = bar->outer;
    moved.MoveTo(static_cast<int16_t>(options_->toolbarX), static_cast<int16_t>(options_->toolbarY));
    bar->SendResizeMessage(moved);
  }
}

// Whatever happens, a usable picture remains. The old size is noted first, so a failed read leaves
// a white picture of that size. When the picture is empty, the view's outer size is used instead.
void BitmapEditorModule::ReadPicture(QVReadFile& reader) {
  const int32_t width = picture_.IsEmpty() ? view_->outer.Width() : picture_.Width();
  const int32_t height = picture_.IsEmpty() ? view_->outer.Height() : picture_.Height();
  // The record's size is checked before its pixels are allocated.
  std::unique_ptr<QVBitmapRecord> stored = reader.ReadBitmap(static_cast<uint16_t>(kBitmapMaxSide));
  if (stored == nullptr) {
    RecreatePicture(width, height);
  } else if (stored->width < 1 || stored->height < 1 || stored->width > kBitmapMaxSide ||
             stored->height > kBitmapMaxSide) {
    const char* text = shell::GetMessageText(kBitmapMessageInvalidDimension);
    reader.SetErrorText(text != nullptr ? text : "");
  } else if (!picture_.AdoptStored(*stored)) {
    reader.SetMemoryFullError();
  } else {
    // Set bits are black ink whatever the stored record names.
    picture_.Record()->transparent = kBitmapBlack;
  }
  // Size and memory failures were handed to the reader above, so this one test covers them
  // together with errors of the reading itself.
  if (!reader.IsOk()) {
    reader.ReportError();
    RecreatePicture(width, height);
  }
  // Runs after success and failure alike, since the picture's size may have changed either way and
  // the view must be laid out for it.
  view_->EndModeEdit();
  view_->Relayout();
  view_->FreePreview();
}

// ---- messages --------------------------------------------------------------------------------

int32_t BitmapEditorModule::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgResize: {
      // The base class handles the new size first, so the tool bar is synchronized with the
      // finished layout.
      const int32_t result = QVModuleWindow::HandleMessage(message);
      SyncToolbar();
      return result;
    }
    case kMsgClose:
    case kMsgCloseRequest: {
      // The close goes on even when the save fails: the shell gets the error code, and saved_
      // stays 0 so that the destructor tries once more.
      view_->EndModeEdit();
      const int32_t code = SaveWorkCopy();
      shell::SetExitSaveError(static_cast<uint32_t>(code));
      if (code == 0) saved_ = 1;
      return QVModuleWindow::HandleMessage(message);
    }
    case kMsgGainFocus:
      SyncToolbar();
      UpdateTitle();
      SyncMenuChecks();
      ShowFloatingToolbar(options_->showToolbar != 0);
      return QVModuleWindow::HandleMessage(message);
    case kMsgLoseFocus:
      floating_.SetShown(false);
      return QVModuleWindow::HandleMessage(message);
    case kMsgCut:
      Cut();
      return 0;
    case kMsgCopy:
      Copy();
      return 0;
    case kMsgPaste:
      Paste();
      return 0;
    case kMsgPause: {
      // Unlike a close, a pause leaves saved_ at 0, because editing may continue and later changes
      // must still be stored.
      const int32_t code = SaveWorkCopy();
      shell::SetExitSaveError(static_cast<uint32_t>(code));
      return QVModuleWindow::HandleMessage(message);
    }
    case kMsgClearKey: {
      // The Clear key works as code 8 does: Undo/Redo.
      PegMessage key(kMsgKey);
      key.SetKey(0, 8);
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(key);
      return 0;
    }
    // Closing the bar itself counts as the user's choice, so the option is cleared and the menu
    // check follows.
    case kMsgFloatingToolbarClosed:
      options_->showToolbar = 0;
      floating_.SetShown(false);
      SyncMenuChecks();
      return 0;
    case kMsgFloatingToolbarState:
      // Zero shows the bar if the option allows it. Other values hide it but keep the option, so a
      // later zero brings it back.
      if (message.iData == 0) {
        ShowFloatingToolbar(options_->showToolbar != 0);
      } else {
        floating_.SetShown(false);
      }
      return 0;
    default:
      break;
  }
  // A signal message packs the control id and the signal as id * 16 + signal above
  // kMsgFirstSignal. An offset of 1609 is id 100 with signal 9. What RunSignal does not handle
  // goes on to the base class.
  if (message.type >= kMsgFirstSignal) {
    const uint16_t id = static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16);
    const uint8_t signal = static_cast<uint8_t>((message.type - kMsgFirstSignal) % 16);
    if (RunSignal(id, signal, message.iData) != 0) return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

// Returns 1 when the signal was used up and 0 to let HandleMessage pass it on. The two check items
// are tested first because their signals, 9 for on and 10 for off, would be dropped by the click
// test.
int32_t BitmapEditorModule::RunSignal(uint16_t id, uint8_t signal, uint16_t data) {
  if (id == kBitmapFloatingToolbarItem && (signal == 9 || signal == 10)) {
    ShowFloatingToolbar(signal == 9);
    return 1;
  }
  if (id == kBitmapDrawOpaqueItem && (signal == 9 || signal == 10)) {
    SetDrawOpaque(signal == 9);
    view_->RequestRedraw();
    return 1;
  }
  if (signal != kSignalClicked) return 0;
  switch (id) {
    case kBitmapCut:
      Cut();
      return 1;
    case kBitmapCopy:
      Copy();
      return 1;
    case kBitmapPaste:
      Paste();
      return 1;
    case kBitmapSelectAll:
      view_->SelectAll();
      PostRedraw();
      SyncToolbar();
      return 1;
    case kBitmapClearAll:
      if (shell::ConfirmClearAll() == kButtonOk) {
        view_->ClearAll();
        SyncToolbar();
      }
      return 1;
    // The drop-downs report the chosen entry in data, not in id. The zoom entries act at once and
    // leave the mode alone; any other value is taken as a mode id.
    case kBitmapToolDropDown:
    case kBitmapModeDropDown:
      if (data == kBitmapZoomIn) {
        view_->ZoomIn();
      } else if (data == kBitmapZoomOut) {
        view_->ZoomOut();
      } else {
        view_->SetModeById(data);
        SyncToolbar();
      }
      return 1;
    case kBitmapStorageDialog:
      FileDialog(2);
      return 1;
    case kBitmapOpen:
      FileDialog(0);
      return 1;
    case kBitmapSave:
      FileDialog(1);
      return 1;
    case kBitmapNew:
      NewPicture();
      return 1;
    case kBitmapResize:
      ResizePicture();
      return 1;
    // The command id itself tells EditSelection which of the four operations to run.
    case kBitmapInvert:
    case kBitmapFlipVertical:
    case kBitmapFlipHorizontal:
    case kBitmapRotate180:
      EditSelection(id);
      return 1;
    case kBitmapRefreshId:
      Refresh();
      return 1;
    default:
      break;
  }
  // Here the button's own id is the mode id. The ids lie in two separate ranges, and one between
  // them falls through to the tests below.
  if ((id >= kBitmapModePencil && id <= kBitmapModeVector) || (id >= kBitmapModePolygon && id <= kBitmapModeCircle)) {
    view_->SetModeById(id);
    SyncToolbar();
    return 1;
  }
  // The id only shows that the line width group was used; the width comes from data. The colour
  // and fill groups below work the same way.
  if (id >= kBitmapLineWidthButton && id <= kBitmapLineWidth4) {
    view_->SetLineWidthById(data);
    view_->RequestRedraw();
    return 1;
  }
  if (id >= kBitmapColourButton && id <= kBitmapColourBlack) {
    view_->SetColourById(data);
    view_->RequestRedraw();
    return 1;
  }
  if (id == kBitmapFillButton) {
    view_->SetFillById(data);
    view_->RequestRedraw();
    return 1;
  }
  return 0;
}
