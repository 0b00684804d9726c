// WorksheafModuleWindow: the notebook's view (window kind 201). It shows the
// strips of one WorksheafDocument stacked in a vertically scrolling column,
// moves the caret between them, turns keys, the pen, menu, toolbar and
// status-bar commands into notebook operations, and carries the notebook
// from one run of the application to the next through its work copy.
//
// Files: worksheaf_module_window.cpp (construction, layout, queries, the
// message handler), strip_editing.cpp (creating, inserting, removing,
// splitting, joining and converting strips, the caret), strip_execution.cpp
// (EXE, answers, paste), notebook_work_copy.cpp (work copy, New, Clear All),
// notebook_toolbar.cpp (toolbar, menus, status), open_strips.cpp (the
// application strips' windows opened beside the notebook, strip help, rich
// copy).
#pragma once

#include <cstdint>
#include <string>

#include "apps/main/notebook/worksheaf_document.h"
#include "apps/main/notebook/worksheaf_select.h"
#include "apps/main/notebook/hotlink_strip.h"
#include "framework/qv_module_window.h"
#include "mathobjects/linear_math_object.h"

class MathWindowQV;
class PegProgressWindow;
class QVDropDownButton;
class QVMultiButton;
class QVUndoGroup;
class QVUndoThing;
class QVReadFile;
class QVWriteFile;
class WorksheafMathWindowQV;
class WorksheafTextWindowQV;
namespace notebook_strips {
class WorksheafContainer;
}
using notebook_strips::WorksheafContainer;

constexpr uint8_t kNotebookWindowKind = 201;
// Strips whose heights add up past this are parked left of the window.
constexpr int32_t kStripColumnLimit = 32267;
// Layout repeats while the scroll bars change, at most this often.
constexpr int kLayoutPassLimit = 10;

// Message ids the notebook shows: the titles "Open" and "Store", "One
// moment please", "Insufficient Memory".
constexpr int32_t kNotebookTitleOpen = 143;
constexpr int32_t kNotebookTitleStore = 148;
constexpr int32_t kNotebookTextOneMoment = 142;
constexpr uint16_t kNotebookInsufficientMemory = 353;

// Commands of the notebook.
enum : uint16_t {
  kCmdWshfDelete = 1029,
  kCmdWshfSelectAll = 1030,
  kCmdWshfClearAll = 1031,
  kCmdWshfFontFirst = 1035,
  kCmdWshfFontSecond = 1036,
  kCmdWshfFontToggle = 1037,
  kCmdWshfFileDialog = 1038,
  kCmdWshfOpen = 1040,
  kCmdWshfSave = 1041,
  kCmdWshfReload = 2510,
  kCmdWshfNew = 1039,
  kCmdWshfNewFromFrame = 1914,
  kCmdWshfExecuteMath = 2201,
  kCmdWshfExecuteText = 2202,
  kCmdWshfInsertMath = 2304,
  kCmdWshfInsertText = 2308,
  kCmdWshfInsertHotLink = 2309,
  kCmdWshfExecuteButton = 2415,
  kCmdWshfClearVariables = 2401,
  kCmdWshfStandard = 2615,
  kCmdWshfDecimal = 2614,
  kCmdWshfPaste = 1028,
  kCmdWshfApplication = 2301,
  kCmdWshfCloseOthers = 2310,
};

// Opening and saving notebook files: the actions (the file dialog's
// answers), the results of an open, the dialog kinds (10 open, 11 save,
// 12 both) and the memory warnings of an open with the margin it keeps.
constexpr uint16_t kFileActionOpen = 1002;
constexpr uint16_t kFileActionSave = 1006;
constexpr int32_t kOpenResultNotFound = 21;
constexpr int32_t kOpenResultDeclined = 89;
constexpr int32_t kFileDialogFirstKind = 10;
constexpr int32_t kMessageNoSaveRoom = 2777;
constexpr int32_t kMessageLowMemory = 2778;
constexpr uint32_t kOpenMemoryMargin = 2048;
// The work file that carries the notebook from one run to the next.
inline constexpr char kNotebookWorkFolder[] = "main.SHF";
inline constexpr char kNotebookWorkFile[] = "Worksheaf Save.WSX";
// Posted to the notebook when the user chose to convert an old notebook.
constexpr uint16_t kMsgConvertOldNotebook = 41736;
// Posted to the notebook once an open strip's window was closed beside it.
constexpr uint16_t kMsgLeaveClosedStrip = 41737;

// The pop-up "ERROR!" / "Not Found".
void ShowNotebookNotFound();
// The warning an open shows (0 for none): the storage memory's free bytes
// and the work file's size against the size of the file opened.
int32_t NotebookMemoryWarning(uint32_t freeBytes, uint32_t workFileSize, uint32_t fileSize);

// How often a notebook progress window was asked for (tests).
uint32_t& NotebookProgressShows();

class WorksheafModuleWindow : public QVModuleWindow {
 public:
  WorksheafModuleWindow(const PegRect& rect, QVModuleWindow* opener, QVMainFrame* frame, WorksheafDocument* document);
  ~WorksheafModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  uint8_t FrameTraits() const override;
  void AddChild(PegThing* child, bool redraw = true) override;
  void Resize(const PegRect& rect) override;
  void GetVScrollInfo(PegScrollInfo& info) override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  void FillStatusBar(PegStatusBar*) override {}
  void DetachFromFrame() override;
  bool RenderRichCopy(QVRichCopyWriter* writer) override;
  // The document changed: every hot-link strip shows its link's value.
  void Refresh() override;

  WorksheafDocument* Notebook() const { return static_cast<WorksheafDocument*>(Document()); }

  // ---- Strips ----
  PegThing* FirstStrip() const;
  PegThing* LastStrip() const;
  PegThing* NextStrip(PegThing* strip) const;
  PegThing* PreviousStrip(PegThing* strip) const;
  PegThing* StripOfWindow(PegThing* inner) const;
  PegThing* StripAt(int16_t y) const;
  PegThing* FocusWindow() const;
  PegThing* FocusedStrip() const;
  PegThing* CurrentStrip() const { return FocusedStrip(); }
  WorksheafMathWindowQV* CurrentMathStrip() const;
  PegThing* AnswerPartner(PegThing* strip) const;
  static bool IsMathStrip(const PegThing* strip);
  static bool IsTextStrip(const PegThing* strip);
  static bool IsAnswerLine(const PegThing* strip);
  static bool IsMathInput(const PegThing* strip);
  static bool IsHotLinkStrip(const PegThing* strip);
  PegRect NewStripRect() const;
  bool CanAddStrip(bool checkSpace);
  void FocusStrip(PegThing* strip, bool scroll);
  // Once the closed strip's window is gone, the focus its caption took for
  // the application goes to an empty text strip after it (one is made when
  // the next strip is not one), where typing makes strips again.
  void LeaveClosedStrip();
  void ScrollToCurrent();
  // Scrolls the work area so that the strip's caret (or the strip) shows.
  void ScrollToStrip(PegThing* strip);
  void LayoutStrips(bool focus, bool purge, int depth = 0);
  int32_t StripsHeight() const { return stripsHeight_; }

  // ---- Undo bracket (notebook_undo_bracket.cpp) ----
  void BeginUndoGroup();
  // Adds a record to the open group (opening one when none is); without a
  // group the record is deleted.
  void AddUndoRecord(QVUndoThing* record);
  void EndUndoGroup();
  // The group being built and the frame's undo record go.
  void DropUndo();
  // As DropUndo, but the frame's record goes only when it is this window's.
  void DropUndoOfWindow();
  bool UndoGroupOpen() const { return undoGroup_ != nullptr; }
  // With an open group: a record of the strip put into the notebook (or
  // taken out of it) after anchor.
  void RecordStripAdded(PegThing* anchor, PegThing* strip);
  void RecordStripRemoved(PegThing* anchor, PegThing* strip);

  // ---- What the undo records do ----
  // The strip leaves the window and the notebook without being deleted.
  void TakeStripOut(PegThing* strip);
  // The strip goes back after anchor (at the head for null).
  void PutStripBack(PegThing* anchor, PegThing* strip);
  void SetModifiedFlag(bool on) { SetFlag(kFlagModified, on); }
  void SetOpenStripDocument(QVDocument* document) { openStripDocument_.Assign(document); }
  // Scrolls the strips back to where info was taken.
  void RestoreScroll(const PegScrollInfo& info);
  // Toggles the font of the selection of a strip other than a math strip.
  void ToggleStripFont(PegThing* strip);

  // ---- The band over several strips ----
  WorksheafSelect& Selection() { return select_; }
  // Asks the frame to lay its windows out again (kit message 3886).
  void RequestRelayout();

  // ---- Toolbar, status, progress ----
  void RefreshToolbar(PegThing* inner);
  // The application button shows the type last chosen from it.
  void SelectLastApplicationType();
  void RefreshStatus();
  void ShowProgress(int32_t titleId, int32_t textId);
  void SetProgress(int percent);
  void EndProgress();
  PegProgressWindow* ProgressWindow() const { return progressWindow_; }
  int LastProgress() const { return lastProgress_; }

  // ---- Creating and placing strips (strip_editing.cpp) ----
  WorksheafMathWindowQV* NewMathStrip(const char* text, bool answer);
  WorksheafTextWindowQV* NewTextStrip(const char* text);
  WorksheafHotlinkWindowQV* NewHotLinkStrip();
  WorksheafTextWindowQV* CopyMathToText(WorksheafMathWindowQV* strip);
  // A text strip holding content (empty for none), or null.
  WorksheafTextWindowQV* NewTextStripOf(const LMORef& content);
  // The strip replaced by a text strip of before with one of after below
  // it, the caret at the start of the second (focused with focus); the
  // first, or null when they cannot be made.
  WorksheafTextWindowQV* SplitIntoTextStrips(PegThing* strip, const LMORef& before, const LMORef& after, bool focus);
  bool InsertStripAfter(PegThing* after, PegThing* strip, bool focus, bool layoutFocus);
  bool InsertStripBefore(PegThing* before, PegThing* strip);
  bool ReplaceStrip(PegThing* old, PegThing* strip);
  void RemoveFromNotebook(PegThing* strip, bool focusNeighbour, bool keepOne);
  void RemoveWithPartner(PegThing* strip, bool focus);
  bool EnsureStrips();
  void EnsureTrailingText();
  PegThing* InsertNewStrip(uint16_t kind, bool open, PegThing* after);
  void InsertStripOfKind(uint16_t kind, bool open);
  PegThing* SplitForInsertion(PegThing* strip, bool focus);
  void SplitAtCaret(PegThing* strip);
  void TextSelectionToMath(PegThing* strip);
  bool DeleteTextLine(PegThing* strip);
  void DeleteCurrent();
  void ChangeStripKind(uint8_t kind);
  bool JoinStrips(PegThing* first, PegThing* second, bool requireCaret);
  void JoinWithNext();
  void JoinWithPrevious();
  void MoveVertically(bool previous);
  void MoveToNeighbour(bool previous);
  void MoveByPage(int direction);

  // ---- Executing and pasting (strip_execution.cpp) ----
  void ExecuteKey();
  bool ExecuteMathStrip(WorksheafMathWindowQV* strip);
  bool ExecuteFrom(PegThing* inner, bool single, bool reset);
  // A hot-link strip holding a valid expression publishes it over its link
  // (with an undo record when undo is set).
  void UpdateHotLink(PegThing* strip, bool undo);
  bool SetAnswerContent(MathWindowQV* answer, const LMORef& result);
  bool SetStripText(PegThing* strip, const char* text);
  void RefreshCurrentAnswer();
  void Paste();
  PegThing* PasteInsertionPoint();
  void FinishInsertion(PegThing* last);
  bool InsertTextLines(const char* text, PegThing* after);
  bool InsertMathLines(const LMORef& object, PegThing* after);

  // ---- Application strips (open_strips.cpp) ----
  int32_t OpenStrip(WorksheafContainer* strip);
  // Before a save and when the strip closes: the open application stores
  // its data, the strip's document takes it (and the setup).
  virtual int32_t SyncOpenStrip(bool exiting);
  int32_t CloseOpenStrip();
  int32_t CloseStripHelp();
  int32_t OpenStripHelp(WorksheafContainer* strip);
  // Focus gained, resize, 3882: a help pairing shown goes, and an open
  // strip whose window went is closed.
  void CloseHelpPairing();
  void CloseOtherWindows();
  // The strip leaves the notebook: its application closes first.
  void StripRemoved(PegThing* strip);
  // The application strip of a command's source (the strip itself, or a
  // window inside it), else the current strip when it is one.
  WorksheafContainer* ApplicationStripOf(PegThing* source) const;
  WorksheafContainer* OpenStripNow() const { return openStrip_; }
  QVDocument* OpenStripDocument() const { return openStripDocument_.Get(); }
  // 1916 to 1956: the application strip type of an Insert command, 0 for none.
  static uint16_t ApplicationOfCommand(uint16_t command);

  // ---- Work copy, New, Clear All (notebook_work_copy.cpp) ----
  void RestoreWorkCopy();
  int32_t SaveWorkCopy(bool toFlash);
  bool LoadWorkCopy(bool fromFlash);
  void SaveToStream(QVWriteFile& file, bool countOnce);
  void LoadFromStream(QVReadFile& file);
  void NewNotebook();
  void ResetNotebook();
  void ClearNotebook(bool deleteStrips);
  void AttachStrips();
  void SaveOnExit();
  bool IsEmptyNotebook() const;

  // ---- Notebook files (notebook_files.cpp) ----
  // Action 1002 opens name in folder, 1006 saves the notebook as it: 0, 21
  // not found, 89 declined, else the stream's error.
  int32_t OpenFile(const std::string& folder, const std::string& name, uint16_t action, bool quiet);
  // 0 or the error; an empty name writes nothing.
  int32_t SaveAs(const std::string& name, const std::string& folder);
  // Mode 0 open, 1 save, 2 both.
  void FileDialog(int mode);
  void ReloadFile();
  void RefreshLockState();
  // After a load that met data of an older layout: the question, once.
  void AskConvertOldNotebook();
  // Opens every application strip once (message 41736).
  void ConvertOldNotebook();
  int ConvertRuns() const { return convertRuns_; }
  // The warning the last open showed (0 for none).
  int32_t LastMemoryWarning() const { return lastMemoryWarning_; }

  enum : uint8_t {
    kFlagModified = 1,
    kFlagWorkCopyCurrent = 2,
    kFlagStarted = 4,
    kFlagFileLocked = 8,
    kFlagClosingWindows = 16,
    // The start could not enter the notebook's memory state: the kept
    // notebook was never read, and nothing is saved over it.
    kFlagWorkCopyUnread = 32,
  };
  uint8_t WindowFlags() const { return windowFlags_; }
  void MarkModified();
  // The notebook's file is locked: its strip help is shown without editing.
  void SetFileLocked(bool locked) {
    SetFlag(kFlagFileLocked, locked);
    RefreshStatus();
  }
  const WorksheafSetupBlock& SetupSnapshot() const { return setupSnapshot_; }
  int LayoutPasses() const { return layoutPasses_; }
  // How far the last page key moved the caret (before clamping).
  int32_t LastPageShift() const { return pageShift_; }

 private:
  bool HandleCommand(const PegMessage& message, int32_t& result);
  // Message 3853: a band takes over from the editor the pen left.
  void StartBandFromEditor(const PegMessage& message);
  // Pen up over a strip other than the focused one: a drop there.
  void DropOnStrip(PegPoint point);
  void HandleKey(uint16_t key);
  void SetFlag(uint8_t flag, bool on) {
    windowFlags_ = static_cast<uint8_t>(on ? (windowFlags_ | flag) : (windowFlags_ & ~flag));
  }
  void AddStripChild(PegThing* strip, bool redraw);
  void PlaceStripBelow(PegThing* strip, PegThing* above);

  PegProgressWindow* progressWindow_ = nullptr;
  WorksheafContainer* openStrip_ = nullptr;
  // The strip whose window was closed while its caption held the focus.
  WorksheafContainer* closedStrip_ = nullptr;
  QVDocumentRef openStripDocument_;
  WorksheafSetupBlock setupSnapshot_;
  QVMultiButton* stripKindButton_ = nullptr;
  QVMultiButton* fontButton_ = nullptr;
  QVMultiButton* resultModeButton_ = nullptr;
  QVDropDownButton* applicationButton_ = nullptr;
  int32_t stripsHeight_ = 0;
  WorksheafSelect select_{this};
  QVUndoGroup* undoGroup_ = nullptr;
  // The group last handed to the frame.
  QVUndoThing* frameGroup_ = nullptr;
  uint16_t lastApplicationType_ = 0;
  uint8_t windowFlags_ = kFlagWorkCopyCurrent;
  int lastProgress_ = 0;
  int layoutPasses_ = 0;
  int32_t pageShift_ = 0;
  int32_t lastMemoryWarning_ = 0;
  int convertRuns_ = 0;
};
