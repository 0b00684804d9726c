// Where the open notebook lives between runs: the work file "Worksheaf
// Save.WSX" in "main.SHF" on the flash drive, or, when that cannot be
// written, the main-memory item "WshfSave" in "@REV1"; and New, Clear All
// and the loading of a notebook into the window.
#include "apps/main/notebook/worksheaf_module_window.h"

#include "apps/main/notebook/mcs_reference.h"

#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/variables/variable_images.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "framework/documents/app_state_records.h"
#include "framework/documents/kept_document_room.h"
#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "storage/files/flash_functions.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/stream_byte_order.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr char kCopyFolder[] = "@REV1";
constexpr char kCopyItem[] = "WshfSave";
constexpr char kLoadFolder[] = "main";
constexpr char kLoadItem[] = "WshfLoad";
constexpr uint8_t kWorkCopyType = 78;
constexpr uint16_t kProgressStripCount = 21;
constexpr int32_t kExceptionError = 415;

// The null arguments leave out the item's details, as just the result code matters here; any code
// but kMcsOk counts as not there.
bool ItemExists(const char* folder, const char* name) {
  return McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk;
}

}  // namespace

// Empty means no strips at all, or a single text or math input strip that holds nothing. Two blank
// strips already count as a notebook with content, so NewNotebook asks before clearing them.
bool WorksheafModuleWindow::IsEmptyNotebook() const {
  const auto& strips = Notebook()->strips;
  if (strips.empty()) return true;
  if (strips.size() != 1 || !(IsTextStrip(strips[0]) || IsMathInput(strips[0]))) return false;
  MathWindowQV* inner = WorksheafDocument::StripWindow(strips[0]);
  return inner == nullptr || !inner->GetContent().IsSet() || inner->IsContentEmpty();
}

// Reads the main-memory copy first and turns to the flash file when that gives nothing. SaveOnExit
// writes to main memory after the flash write has failed, so an item found there is the later
// state. It is moved to a second name for reading, and LoadWorkCopy looks for it under that name.
void WorksheafModuleWindow::RestoreWorkCopy() {
  shell::IdleNotify();
  // An item left under the loading name has to go first: it would stand in the way of the move
  // below, and LoadWorkCopy would take it for the current copy.
  if (ItemExists(kLoadFolder, kLoadItem)) {
    McsUnlockItem(kLoadFolder, kLoadItem);
    McsDeleteItem(kLoadFolder, kLoadItem);
  }
  SetFlag(kFlagStarted, true);
  bool moved = false;
  if (ItemExists(kCopyFolder, kCopyItem)) moved = McsMoveItem(kCopyFolder, kCopyItem, kLoadFolder, kLoadItem) == kMcsOk;
  ShowProgress(kNotebookTitleOpen, kNotebookTextOneMoment);
  PrepareNotebookFolder(kNotebookFolder);
  PegPresentationManager* manager = PegGetPresentationManager();
  // A nonzero code means that nothing is read. The item goes back to its kept name if it was
  // moved, and the flag makes SaveOnExit leave the kept notebook alone instead of writing the
  // blank one over it.
  if (int32_t code = NotebookMemoryEnter()) {
    const int32_t message = code == kExceptionError ? kNotebookInsufficientMemory : kNotebookInsufficientMemory;
    if (manager != nullptr) manager->SetPendingError(static_cast<uint32_t>(message));
    SetFlag(kFlagWorkCopyUnread, true);
    if (moved) McsMoveItem(kLoadFolder, kLoadItem, kCopyFolder, kCopyItem);
  } else if (!LoadWorkCopy(false)) {
    LoadWorkCopy(true);
  }
  if (Notebook()->setupBlock.Capture() != 0 && manager != nullptr)
    manager->SetPendingError(kNotebookInsufficientMemory);
  EndProgress();
  RefreshStatus();
}

// True means that a notebook was read without error, or that a file another module asked for was
// opened instead. On false after the main-memory attempt, RestoreWorkCopy goes on to the flash
// file.
bool WorksheafModuleWindow::LoadWorkCopy(bool fromFlash) {
  // Another module asked for a notebook file: it is opened instead.
  const char* pendingFolder = PegGetPendingFileFirst();
  const char* pendingName = PegGetPendingFileSecond();
  if (pendingFolder != nullptr && pendingName != nullptr) {
    // The names are copied before the request is cleared, so they do not depend on what clearing
    // does to the pointers. Clearing before OpenFile keeps the same request from being served a
    // second time.
    const std::string folder = pendingFolder;
    const std::string name = pendingName;
    PegSetPendingFile(nullptr, nullptr);
    OpenFile(folder, name, kFileActionOpen, true);
    return true;
  }
  bool existed = false;
  int32_t error = 0;
  if (!fromFlash) {
    QVReadMCSFile file(kLoadItem, kLoadFolder, kWorkCopyType);
    if (file.ItemExists()) {
      existed = true;
      LoadFromStream(file);
      // LoadFromStream clears the modified flag, so the mark has to come after it to last.
      MarkModified();
      error = file.GetError();
      file.CloseItem();
      // Reading uses up the main-memory item, with or without an error; the flash file in the
      // other branch stays where it is.
      McsUnlockItem(kLoadFolder, kLoadItem);
      McsDeleteItem(kLoadFolder, kLoadItem);
      if (error != 0) file.ReportError();
    }
  } else {
    QVReadFlashFile file(kNotebookWorkFile, kNotebookWorkFolder, 1);
    if (file.ItemExists()) {
      existed = true;
      LoadFromStream(file);
      MarkModified();
      error = file.GetError();
      if (error != 0) file.ReportError();
    }
  }
  return existed && error == 0;
}

// Returns 0 when the copy is written or was already current, otherwise the error code. The
// document goes to the flash file or to the main-memory item, through the same SaveToStream.
int32_t WorksheafModuleWindow::SaveWorkCopy(bool toFlash) {
  if ((windowFlags_ & kFlagWorkCopyCurrent) != 0) return 0;
  // SaveToStream clears the modified flag once the document is written. The work copy is not the
  // user's own file, so the earlier value is put back at the end and unsaved changes still show as
  // such.
  const bool modified = (windowFlags_ & kFlagModified) != 0;
  shell::BusyBegin();
  int32_t error = 0;
  if (toFlash) {
    FlashCreateFolder(kNotebookWorkFolder);
    QVWriteFlashFile file(kNotebookWorkFile, kNotebookWorkFolder, 1);
    SaveToStream(file, true);
    error = file.GetError();
    // A writer that did not open without giving an error has written nothing; it is reported as
    // full memory so that the caller does not take it for success.
    if (error == 0 && !file.IsWriterOpen()) error = kErrorMemoryFullCode;
    file.CloseItem();
  } else {
    QVWriteMCSFile file(kCopyItem, kCopyFolder, kWorkCopyType);
    SaveToStream(file, false);
    error = file.GetError();
    if (error == 0 && !file.IsWriterOpen()) error = kErrorMemoryFullCode;
    file.CloseItem();
  }
  SetFlag(kFlagWorkCopyCurrent, error == 0);
  SetFlag(kFlagModified, modified);
  shell::IdleNotify();
  return error;
}

void WorksheafModuleWindow::SaveOnExit() {
  // The notebook shown is not the kept one, which stays as it is: what was
  // made over it cannot be saved, and the exit says so.
  if ((windowFlags_ & kFlagWorkCopyUnread) != 0) {
    if ((windowFlags_ & kFlagModified) != 0) shell::SetExitSaveError(static_cast<uint32_t>(kKeptDocumentUnsavedCode));
    return;
  }
  if (SaveWorkCopy(true) == 0) return;
  // SaveWorkCopy returns 0 at once while this flag is set, so it must be off for the second
  // attempt, to main memory, to write anything. The result of that attempt becomes the exit's
  // error, 0 included.
  SetFlag(kFlagWorkCopyCurrent, false);
  shell::SetExitSaveError(static_cast<uint32_t>(SaveWorkCopy(false)));
}

// Writes the document in two passes, one before the file is opened and one after. The undo records
// are dropped and the open application is asked to store its data before the first pass, so both
// passes see the same content.
void WorksheafModuleWindow::SaveToStream(QVWriteFile& file, bool countOnce) {
  shell::BusyBegin();
  DropUndo();
  // An application open beside the notebook stores its data first.
  if (openStrip_ != nullptr) SyncOpenStrip(false);
  WorksheafDocument* notebook = Notebook();
  // The byte order is a global setting that streaming may change; it is noted here and put back
  // after the writing.
  const int nativeOrder = GetNativeOrder();
  // The first pass only counts the bytes the document will take.
  file.WriteObject(notebook);
  notebook->progressTotal = 0;
  notebook->progressCount = 0;
  // The choice whether to show progress depends on the passes: with 11 strips, counting once gives
  // 11 and shows no window, while counting twice gives 22, which reaches the limit of 21.
  const uint32_t records = countOnce ? notebook->stripCount : 2u * notebook->stripCount;
  bool progress = false;
  if (notebook->showProgress != 0 || records >= kProgressStripCount) {
    // Only the writing pass counts, against the strips, so that the window
    // reaches 100 %.
    notebook->progressTotal = notebook->stripCount;
    ShowProgress(kNotebookTitleStore, kNotebookTextOneMoment);
    progress = true;
  }
  file.Open();
  if (file.IsWriterOpen() && file.IsOk()) {
    file.WriteObject(notebook);
    SetFlag(kFlagModified, false);
  }
  notebook->progressTotal = 0;
  if (progress) EndProgress();
  SetNativeOrder(nativeOrder);
  PostRedraw();
  RefreshLockState();
}

void WorksheafModuleWindow::LoadFromStream(QVReadFile& file) {
  NotebookOldFormatSeen() = false;
  NotebookOldFormatAsked() = false;
  AddWorksheafFactory(file);
  // These checks stand before ClearNotebook, so a file that is absent or already in error leaves
  // the notebook on screen as it was.
  if (!file.ItemExists()) {
    ShowNotebookNotFound();
    return;
  }
  if (!file.IsOk()) {
    file.ReportError();
    return;
  }
  DropUndo();
  ClearNotebook(true);
  SetFlag(kFlagModified, false);
  SetFlag(kFlagWorkCopyCurrent, false);
  const int nativeOrder = GetNativeOrder();
  WorksheafDocument* read = file.ReadObjectOf<WorksheafDocument>();
  SetNativeOrder(nativeOrder);
  // The old notebook is gone by now, so a failed read ends in a fresh one with a single text strip
  // rather than in a window without strips.
  if (read != nullptr && file.IsOk()) {
    SetDocument(read);
    AttachStrips();
  } else {
    delete read;
    ResetNotebook();
  }
  RefreshLockState();
  RefreshStatus();
  PostRedraw();
}

void WorksheafModuleWindow::NewNotebook() {
  if (!IsEmptyNotebook() && shell::ConfirmClearAll() != kButtonOk) return;
  ResetNotebook();
  Notebook()->SetSetupBlock(setupSnapshot_);
  Notebook()->fileName.clear();
  RefreshLockState();
  RefreshStatus();
}

void WorksheafModuleWindow::ResetNotebook() {
  DropUndo();
  ClearNotebook(true);
  InsertNewStrip(kStripText, false, nullptr);
  // Comes after the clearing, which marks the notebook modified; a fresh notebook is to start
  // unmodified.
  SetFlag(kFlagModified, false);
  RefreshStatus();
}

void WorksheafModuleWindow::ClearNotebook(bool deleteStrips) {
  DrawBracket bracket(this);
  shell::IdleNotify();
  select_.EndSelection();
  // The open strip is one of those destroyed below, so it is closed while it still exists.
  if (openStrip_ != nullptr) CloseOpenStrip();
  openStripDocument_.Release();
  if (Frame() != nullptr && Frame()->GetOtherWindow(this) != nullptr) CloseOtherWindows();
  WorksheafDocument* notebook = Notebook();
  // A copy of the list, because ClearStrips empties the document's own before the loop walks
  // through the strips.
  std::vector<PegThing*> strips = notebook->strips;
  notebook->ClearStrips();
  PrepareNotebookFolder(kNotebookFolder);
  MarkModified();
  PegMessageQueue* queue = PegGetMessageQueue();
  for (PegThing* strip : strips) {
    // Messages still waiting for the strip are taken out first; delivered after Destroy, they
    // would reach a freed object.
    if (queue != nullptr) queue->PurgeObject(strip);
    if (deleteStrips) {
      Destroy(strip, false);
    } else {
      RemoveChild(strip, true);
    }
  }
  if (CheckAutoScroll() != 0) PostRedraw();
  CasStoreAnswerText("0");
}

// Stacks the strips of a document just read from top to bottom, with one pixel between them, and
// makes them children of the window. With client.top 24 and a first strip that stays 30 high, it
// runs from 25 to 55 and the next one starts at 56.
void WorksheafModuleWindow::AttachStrips() {
  select_.EndSelection();
  WorksheafDocument* notebook = Notebook();
  int16_t top = static_cast<int16_t>(client.top + 1);
  for (PegThing* strip : notebook->strips) {
    PegRect r = strip->outer;
    const int16_t height = static_cast<int16_t>(r.bottom - r.top);
    r.left = static_cast<int16_t>(client.left + 3);
    r.right = static_cast<int16_t>(client.right - 2);
    r.top = top;
    r.bottom = static_cast<int16_t>(top + height);
    strip->Resize(r);
    if (IsMathStrip(strip)) static_cast<WorksheafMathWindowQV*>(strip)->Relayout();
    if (IsTextStrip(strip)) static_cast<WorksheafTextWindowQV*>(strip)->FitToContent();
    if (IsHotLinkStrip(strip)) static_cast<WorksheafHotlinkWindowQV*>(strip)->Relayout();
    AddStripChild(strip, false);
    // Read from the strip rather than from r, as the relayout or the fitting above may have
    // changed its height.
    top = static_cast<int16_t>(strip->outer.bottom + 1);
  }
  Invalidate();
  LayoutStrips(true, true);
  if (CheckAutoScroll() != 0) LayoutStrips(true, true);
  if (PegThing* first = FirstStrip()) {
    // The notebook read back (at the start, by Open or Reload) takes the
    // keys after the first strip's text, never before what it holds.
    if (MathWindowQV* inner = WorksheafDocument::StripWindow(first)) inner->PlaceCursorAtEnd();
    FocusStrip(first, true);
  }
  PostRedraw();
}
