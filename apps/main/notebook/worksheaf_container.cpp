/*
 * Builds, lays out, opens and stores the application strips of a notebook.
 * CreateWorksheafContainer picks a class from the code table, and the strip makes its document on
 * the first GetDocument call. A button press comes in as a signal and is queued to the parent;
 * OpenApplication or ShowApplication then brings up the application's window and latches the icon
 * button, which is the strip's open flag. WriteApplicationStrip and ReadApplicationStrip must
 * agree field by field, and the reader also carries the branches for older stream versions.
 */
#include "apps/main/notebook/worksheaf_container.h"

#include <cstring>
#include <string>

#include "apps/main/notebook/mcs_data_documents.h"
#include "apps/main/notebook/notebook_text_window.h"
#include "apps/main/notebook/worksheaf_document.h"
#include "apps/main/text_strip_window.h"
#include "apps/main/verify/verify_module_window.h"
#include "framework/animated_zoom_box.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "mathobjects/interchange/math_object_store.h"
#include "plot/graphwindow/graph_app_services.h"
#include "mathobjects/string_math_object.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "statistics/app/stat_graph_setting.h"
#include "storage/hooks/heap_check.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace {

constexpr uint16_t kContainerKind = 2;
constexpr uint16_t kButtonStyle = 0x8000;
constexpr uint16_t kStatusNoFocus = 64;
// HandleMessage compares incoming message types with these two values, so each must be built from
// the same command id that its button is constructed with.
constexpr uint16_t kSignalOpen = PegSignalType(kCmdOpenStrip, 8);
constexpr uint16_t kSignalNote = PegSignalType(kCmdOpenStripHelp, 8);
constexpr uint16_t kMsgPicturePlotStart = 0xA518;
constexpr uint16_t kGraphStatistics = 3091;
constexpr uint16_t kGraphStatisticsSecond = 3093;
constexpr uint16_t kGraph2D = 3097;
constexpr uint16_t kGraphConics = 3098;
constexpr int32_t kGraphsPerSheet = 20;
// "ConicsEq" by its token.
constexpr char kConicsEquationName[] = "\xE4\x5C";
constexpr uint16_t kGraph3D = 3101;
constexpr uint32_t kGraph3DStripCode = 207;
constexpr uint16_t kGraph3DSignal = 3121;
constexpr char kRunCasFolder[] = "@REV1";
constexpr char kRunCasItem[] = "@RUNCAS";
constexpr uint8_t kRunCasItemType = 5;
constexpr uint32_t kRunCasItemSize = 8;

// Linear search that returns the first row with the code, or null. CreateWorksheafContainer takes
// null to mean an unknown application.
const StripCodeRow* RowOf(uint16_t code) {
  for (const StripCodeRow& row : kStripCodeRows)
    if (row.code == code) return &row;
  return nullptr;
}

// The note button's picture.
PegBitmap* NotePicture() { return ToolbarLabelPicture("HLP"); }

}  // namespace

// ---- Construction -----------------------------------------------------------------------------

WorksheafContainer::WorksheafContainer(const StripCodeRow* row, uint16_t code)
    : AbstractMathWindowQV(kContainerKind), row_(row), code_(code) {
  // The children start with placeholder rectangles; LayoutChildren gives them their places once
  // the strip has its own. The caption can be null, so its later uses test title_ first.
  title_ = NewNotebookCaptionStrip(PegRect::Make(0, 0, 24, 24));
  if (title_ != nullptr) AddChild(title_, false);
  // Without a table row there is no label to look up, so an unknown strip shows "-" on its icon
  // button.
  iconButton_ = new PegBitmapButton(PegRect::Make(0, 0, 24, 24), ToolbarLabelPicture(row != nullptr ? row->label : "-"),
                                    kCmdOpenStrip, kButtonStyle, kStripButtonKind, true);
  iconButton_->RemoveStatus(kStatusNoFocus);
  AddChild(iconButton_, false);
  RemoveStatus(kStatusNoFocus);
  // The notebook document casts a strip to WorksheafContainer on the strength of this value alone,
  // in StripWindow, CopyStrip and WriteStripRecord. It is also the tag byte of the strip's record
  // in the stream.
  type_code = kStripApplication;
}

// Lets go of both document references. The caption and the buttons were added as children and are
// not deleted here.
WorksheafContainer::~WorksheafContainer() {
  document_.Release();
  help_.Release();
}

WorksheafContainer* CreateWorksheafContainer(uint16_t code) {
  const StripCodeRow* row = RowOf(code);
  if (row == nullptr) return new UnknownContainer(code);
  // Tested before the mcs flag, because a row with that flag would otherwise give the plain class,
  // whose window is opened without the "@RUNCAS" item being stored.
  if (code == 203) return new RunCasContainer(row, code);
  if (row->mcs) return new WorksheafMCSContainer(row, code);
  return new WorksheafContainer(row, code);
}

// ---- Messages and layout ----------------------------------------------------------------------

int32_t WorksheafContainer::HandleMessage(const PegMessage& message) {
  // The children are placed before the base class handles the message, so they already have their
  // rectangles when the strip is shown.
  if (message.type == kMsgShow) {
    LayoutChildren();
    return AbstractMathWindowQV::HandleMessage(message);
  }
  if (message.type == kSignalOpen || message.type == kSignalNote) {
    // The notebook opens the application (or the help) of this strip.
    PegMessage to(message.type, parent, this);
    // The parent learns which strip was pressed from its id. The document pointer can be null
    // here, since document_.Get() does not create one the way GetDocument does.
    to.iData = id;
    to.SetPointer(document_.Get());
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(to);
    return 0;
  }
  return AbstractMathWindowQV::HandleMessage(message);
}

void WorksheafContainer::Resize(const PegRect& rect) {
  // Compared before the base call, while outer still holds the old rectangle. A pure move, say
  // from 10..200 to 20..210, keeps the width of 190 and needs no new layout.
  const bool sized = rect.right - rect.left != outer.right - outer.left || rect.bottom - rect.top != outer.bottom - outer.top;
  AbstractMathWindowQV::Resize(rect);
  if (sized) LayoutChildren();
}

// Works from the right edge inwards. With left 0, right 300 and a note button, the icon takes 260
// to 300, the note button 244 to 260 and the caption 2 to 242; without the note button the caption
// reaches to 258.
void WorksheafContainer::LayoutChildren() {
  const int16_t w = noteButton_ != nullptr ? kStripNoteWidth : 0;
  const PegRect& r = outer;
  if (title_ != nullptr) {
    const int16_t right = static_cast<int16_t>(r.right - w - 42);
    // On a very narrow strip the computed right edge could fall left of the caption's start, so it
    // is held at left + 2 and the rectangle does not turn inside out.
    title_->Resize(PegRect::Make(static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.top + 4),
                                 right > r.left + 2 ? right : static_cast<int16_t>(r.left + 2),
                                 static_cast<int16_t>(r.bottom - 3)));
  }
  if (noteButton_ != nullptr)
    noteButton_->Resize(PegRect::Make(static_cast<int16_t>(r.right - w - 40), r.top,
                                      static_cast<int16_t>(r.right - 40), r.bottom));
  if (iconButton_ != nullptr)
    iconButton_->Resize(PegRect::Make(static_cast<int16_t>(r.right - kStripIconWidth), r.top, r.right, r.bottom));
}

MathWindowQV* WorksheafContainer::GetMathWindow() const { return title_ != nullptr ? title_->GetMathWindow() : nullptr; }

void WorksheafContainer::SetMathWindow(MathWindowQV* window) {
  if (title_ != nullptr) title_->SetMathWindow(window);
}

// ---- Type and document ------------------------------------------------------------------------

uint16_t WorksheafContainer::GetStripType() const { return row_ != nullptr ? row_->reported : kUnknownStripType; }

// Tells CreateDocument whether to fall back on an MCSSysDocument. Type 206 does without, so such a
// strip has no document when the factory makes none.
bool WorksheafContainer::NeedsSystemDocument() const { return row_ != nullptr && GetStripType() != 206; }

// Asks the common factory by strip type first. An object that is not a QVDocument is deleted here,
// since nobody else holds it, and deleting null does nothing.
QVDocument* WorksheafContainer::CreateDocument() {
  QVSequenceableObject* made = CreateWorksheafObject(GetStripType());
  if (auto* document = dynamic_cast<QVDocument*>(made)) return document;
  delete made;
  return NeedsSystemDocument() ? new MCSSysDocument : nullptr;
}

// Creates the document on first use. A null result is not remembered, so a strip that gets no
// document tries again at the next call.
QVDocument* WorksheafContainer::GetDocument() {
  if (document_.Get() == nullptr) document_.Assign(CreateDocument());
  return document_.Get();
}

void WorksheafContainer::RecreateDocument() {
  document_.Release();
  document_.Assign(CreateDocument());
}

// An unset title or a missing caption window leaves the old caption standing. The layout is redone
// at the end because FitToContent may have changed the caption's size.
void WorksheafContainer::SetTitle(const LMORef& title) {
  MathWindowQV* inner = GetMathWindow();
  if (inner == nullptr || !title.IsSet()) return;
  inner->SetMathObject(title);
  if (title_ != nullptr) title_->FitToContent();
  LayoutChildren();
}

// Returns an unset reference when there is no caption window, so callers must test IsSet before
// using the object.
LMORef WorksheafContainer::GetTitle() const {
  MathWindowQV* inner = GetMathWindow();
  return inner != nullptr ? inner->GetContent() : LMORef();
}

void WorksheafContainer::SetOpenState(bool open) {
  // Nothing is redrawn when the state already matches, so callers may set it repeatedly without
  // cost.
  if (iconButton_ == nullptr || iconButton_->IsLatched() == open) return;
  iconButton_->SetLatched(open);
  Invalidate();
  if (IsVisible()) Draw();
}

bool WorksheafContainer::IsOpenState() const { return iconButton_ != nullptr && iconButton_->IsLatched(); }

// Repeating a call with the same value neither adds a second button nor removes one twice. The
// layout runs in each case because the caption's width depends on the button.
void WorksheafContainer::SetNoteButton(bool on) {
  if (on && noteButton_ == nullptr) {
    noteButton_ = new PegBitmapButton(PegRect::Make(0, 0, kStripNoteWidth, 24), NotePicture(), kCmdOpenStripHelp,
                                      kButtonStyle, kStripButtonKind, true);
    noteButton_->RemoveStatus(kStatusNoFocus);
    AddChild(noteButton_, false);
  } else if (!on && noteButton_ != nullptr) {
    // Messages still queued for the button would point to freed memory after the delete, so they
    // are purged first, and the button is taken out of the child list before it goes.
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(noteButton_);
    RemoveChild(noteButton_, false);
    delete noteButton_;
    noteButton_ = nullptr;
  }
  LayoutChildren();
}

void WorksheafContainer::CreateHelpText() { help_.Assign(new MCSHelpTextDocument); }

// The cast holds because help_ is filled in just two places, CreateHelpText and SetHelpText, and
// both take an MCSHelpTextDocument.
MCSHelpTextDocument* WorksheafContainer::HelpText() const { return static_cast<MCSHelpTextDocument*>(help_.Get()); }

void WorksheafContainer::SetHelpText(MCSHelpTextDocument* help) { help_.Assign(help); }

// Switching the note off removes the button but keeps help_, so the same text is back when it is
// switched on again. Switching it on also opens the text straight away.
void WorksheafContainer::ToggleNote() {
  SetNoteButton(!HasNoteButton());
  PostRedraw();
  if (!HasNoteButton()) return;
  if (HelpText() == nullptr) CreateHelpText();
  // Imitates a press of the note button, so the request reaches the parent by the same path as a
  // real one.
  PegMessage pressed(kSignalNote, this, this);
  HandleMessage(pressed);
}

WorksheafTextWindowQV* WorksheafContainer::CloneTitleWindow() const {
  return NewNotebookTextStripOf(outer, GetTitle());
}

// ---- Opening the application ------------------------------------------------------------------

bool WorksheafContainer::OpenedItem(std::string& folder, std::string& item) {
  // The names are filled in only after the reference has opened. On a false result both strings
  // are as the caller passed them.
  auto* data = dynamic_cast<MCSDataDocument*>(GetDocument());
  QVMCSReference* reference = data != nullptr ? data->Reference() : nullptr;
  if (reference == nullptr) return false;
  if (reference->Open() != 0) return false;
  folder = reference->folderName;
  item = reference->itemName;
  return true;
}

QVModuleWindow* WorksheafContainer::CreateApplicationWindow(const PegRect& rect) {
  if (row_ == nullptr) return nullptr;
  // A strip whose document is kept in the notebook itself.
  if (shell::HasStripDocumentWindow(GetStripType()))
    return shell::CreateStripDocumentWindow(GetStripType(), rect, GetMainFrame(), GetDocument());
  // The result is not tested: a strip without a reference still gets its window, with both names
  // empty.
  std::string folder, item;
  OpenedItem(folder, item);
  return shell::CreateStripWindow(GetStripType(), rect, GetMainFrame(), folder.c_str(), item.c_str());
}

QVModuleWindow* RunCasContainer::CreateApplicationWindow(const PegRect& rect) {
  std::string folder, item;
  // Stricter than the base class: without an opened item there is no history to follow, so no
  // window is made and OpenApplication shows its message.
  if (!OpenedItem(folder, item)) return nullptr;
  // The work area follows "@REV1"/"@RUNCAS" to the strip's history.
  char name[kRunCasItemSize] = {};
  // Exactly eight bytes are stored, padded with zeros and not necessarily terminated. "main"
  // becomes four letters and four zeros, and a name of ten characters is cut to eight.
  std::memcpy(name, item.data(), item.size() < kRunCasItemSize ? item.size() : kRunCasItemSize);
  // The old item is removed before the new one is stored under the same name. The result is
  // ignored, as there may be no old item.
  McsDeleteItem(kRunCasFolder, kRunCasItem);
  if (McsStoreItem(kRunCasFolder, kRunCasItem, kRunCasItemType, kRunCasItemSize, name) != kMcsOk) return nullptr;
  return shell::CreateStripWindow(GetStripType(), rect, GetMainFrame(), folder.c_str(), item.c_str());
}

// Reports whether the strip has a graph to draw and, if so, clears the change flag of the graph
// window. It must run before that window is activated; a strip with no graph window falls to the
// default and gets false.
bool WorksheafContainer::GraphCheck() {
  switch (GetGraphWindowId()) {
    case kGraphStatistics:
      // The window draws what the strip hands it (below), not again on its
      // activation: with nothing to draw it would open on an error box.
      shell::TestAndClearChangeFlag(kGraphWindowKind);
      return true;
    case kGraph2D: {
      // A selected function of the current sheet's twenty.
      const int32_t first = GetCurrentGraphSheet() * kGraphsPerSheet + 1;
      // The number from GetCurrentGraphSheet is multiplied by twenty, so 0 covers functions 1 to
      // 20 and 2 covers 41 to 60. The first selected one settles the answer.
      for (int32_t n = first; n < first + kGraphsPerSheet; ++n) {
        GraphFunctionInfo info;
        if (FindGraphFunctionByNumber(n, nullptr, nullptr, &info) && info.selected != 0) {
          shell::TestAndClearChangeFlag(kGraphWindowKind);
          return true;
        }
      }
      return false;
    }
    case kGraphConics:
      // It is enough that the equation item exists; its content is not looked at.
      if (McsFindItem("system", kConicsEquationName, nullptr, nullptr, nullptr, nullptr) != kMcsOk) return false;
      shell::TestAndClearChangeFlag(kGraphWindowKind);
      return true;
    case kGraph3D:
      // One of the current 3D sheet's twenty surfaces.
      if (!CurrentSheetHasSurface()) return false;
      // The change flag for 3D graphs is kept under its own code, separate from the one the other
      // graph kinds clear.
      shell::TestAndClearChangeFlag(kGraph3DStripCode);
      return true;
    default: return false;
  }
}

// Queues the draw request that follows a true GraphCheck. Statistics graphs travel as a command
// with their records attached, the other kinds as a signal whose iData repeats the graph id.
void WorksheafContainer::SendGraphSignal(QVModuleWindow* window) {
  uint16_t graph = GetGraphWindowId();
  // The table's id for 3D graphs is not the one its window is signalled with, so 3101 is exchanged
  // for 3121.
  if (graph == kGraph3D) graph = kGraph3DSignal;
  if (graph == kGraphStatistics) {
    // Only graphs that can be drawn, prepared by the Statistics
    // application; the window takes the records over with its draw
    // command (3093 for graphs of the second kind).
    const StatGraphServices& statistics = StatServices();
    StatGraphRecords records = nullptr;
    if (!statistics.prepareStatGraphsQuietly(&records) || records == nullptr) return;
    // Drawn: a switched-on graph with points or a regression's formula.
    bool any = false;
    for (int32_t k = 0; k < kStatGraphRecordCount; ++k) {
      const StatGraphSetting* graph = records[k];
      // Slots of the record array may be null, and a graph that is switched off does not count
      // even when it has points.
      if (graph == nullptr || graph->on == 0) continue;
      any = any || graph->GetPointCount() > 0 || (graph->formula != nullptr && graph->formula[0] != 0);
    }
    if (!any) {
      // The records belong to this method until they are pushed, so each way out that does not
      // queue them has to free them.
      FreeStatGraphRecords(records);
      return;
    }
    PegMessage draw(kMsgCommand, window, this);
    draw.iData = statistics.isSecondStatGraphKind() ? kGraphStatisticsSecond : kGraphStatistics;
    draw.SetPointer(records);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(draw);
    else FreeStatGraphRecords(records);
    return;
  }
  PegMessage draw(PegSignalType(graph, 8), window, this);
  draw.iData = graph;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushOrUpdate(draw);
}

// The checks that can refuse come first, and the frame is changed only once a window exists. Until
// then the notebook keeps its place.
uint16_t WorksheafContainer::OpenApplication() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !CheckHeapAvailable(kOpenApplicationHeap, 1)) return 0;
  // An application that runs upright only says so on the landscape screen,
  // and the notebook stays as it is.
  if (shell::RefuseWindowOnThisScreen(GetStripType())) return 0;
  // A strip without a document (an unknown type's) makes no window and
  // says so below.
  GetDocument();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (MathWindowQV* caption = GetMathWindow(); caption != nullptr && manager != nullptr) manager->SetFocus(caption);
  QVModuleWindow* notebook = frame->ActiveWindow();
  const PegRect rect = frame->GetSplitRect(notebook);
  QVModuleWindow* window = CreateApplicationWindow(rect);
  if (window == nullptr) {
    // The icon button has not been latched at this point, so a strip that could not open still
    // shows as closed.
    return static_cast<uint16_t>(shell::ShowMessageBox(shell::MessageTextOr(kStripErrorTitle),
                                                       shell::MessageTextOr(kMessageNotAvailable), shell::kBoxStyleError));
  }
  // The screen is brought up to date before the zoom runs from the icon to the new window's
  // rectangle.
  if (notebook != nullptr) notebook->Invalidate();
  frame->Draw();
  PegRect from = iconButton_ != nullptr ? iconButton_->outer : outer;
  auto* zoom = new AnimatedZoomBox(from, window->outer, kOpenZoomDuration);
  zoom->Animate();
  window->SetOpener(notebook);
  frame->ReplaceWindow(notebook, window, false);
  // The answer is kept in a variable across the activation, because the flag has to be cleared
  // before it and the draw request queued after it.
  const bool graph = GraphCheck();
  frame->ActivateWindow(window, true);
  if (GetStripType() == kVerifyWindowKind) {
    if (auto* verify = dynamic_cast<VERIFYModuleWindow*>(window)) verify->FocusFirstLine();
  }
  if (GetStripType() == kPicturePlotStripCode) {
    // Queued instead of called directly, so the window handles it after this method has finished
    // the opening.
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotStart, window, this));
  }
  if (graph) SendGraphSignal(window);
  SetOpenState(true);
  return 1;
}

// Reuses the window already visible beside the notebook when there is one. If the layout state is
// not 3 after the attempt to split, or no second window is visible, it falls back on
// OpenApplication. A strip without a document returns 0 without a message.
uint16_t WorksheafContainer::ShowApplication() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr || GetDocument() == nullptr) return 0;
  QVMainFrame::HideSoftKeyboard();
  if (frame->LayoutState() == 1) frame->EnterSplit();
  if (frame->LayoutState() != 3) return OpenApplication();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (MathWindowQV* caption = GetMathWindow(); caption != nullptr && manager != nullptr) manager->SetFocus(caption);
  QVModuleWindow* window = frame->GetOtherVisibleWindow();
  if (window == nullptr) return OpenApplication();
  Invalidate();
  frame->Draw();
  PegRect from = iconButton_ != nullptr ? iconButton_->outer : outer;
  auto* zoom = new AnimatedZoomBox(from, window->outer, kShowZoomDuration);
  zoom->Animate();
  // The window is already in the frame, so it is only activated: no replacement, no new opener and
  // no graph request.
  frame->ActivateWindow(window, true);
  SetOpenState(true);
  return 1;
}

// ---- The envelope -----------------------------------------------------------------------------

void WriteApplicationStrip(QVWriteFile& file, WorksheafContainer* strip) {
  LMORef title = strip->GetTitle();
  // ReadApplicationStrip rejects an envelope without a title object, so an empty string object is
  // written for a strip that has none.
  if (!title.IsSet()) title = LMORef(new StringMathObject(QVString("")));
  WriteMathObject(title.Get(), file);
  // StoredCode and not GetStripType, so an unknown strip writes the code it was read with and not
  // 233.
  file.WriteU16(strip->StoredCode());
  // GetDocument creates a missing document, so a strip that was never opened is stored with a
  // fresh one. The zero byte is left for strips that cannot have any.
  if (QVDocument* document = strip->GetDocument()) {
    file.WriteByte(1);
    file.WriteObject(document);
  } else {
    file.WriteByte(0);
  }
  MCSHelpTextDocument* help = strip->HelpText();
  // A help text whose button is switched off is stored as absent and is gone after the next load.
  const bool hasHelp = help != nullptr && strip->HasNoteButton();
  file.WriteByte(hasHelp ? 1 : 0);
  if (!hasHelp) return;
  if (QVMCSReference* reference = help->Reference()) reference->Update();
  help->Write(file);
}

WorksheafContainer* ReadApplicationStrip(QVReadFile& file, uint16_t version, const PegRect& rect) {
  // From here on a failure returns null, and a strip already built is deleted first. On success
  // the caller owns the strip.
  if (version < 2) {
    // The oldest envelope is a text alone: consumed, and the strip fails.
    const uint32_t length = file.ReadU32();
    // The length is checked against the stream before the buffer is made, since a damaged value
    // could ask for up to 4 GB.
    if (file.IsOk() && file.LengthFits(length)) {
      std::string skipped(length, '\0');
      if (length != 0) file.ReadBytes(skipped.data(), length);
    }
    // The stream itself may still be in order here; WorksheafDocument::Read turns the null into an
    // error.
    return nullptr;
  }
  LMORef title = ReadMathObject(file);
  if (!title.IsSet() || !file.IsOk()) return nullptr;
  const uint16_t code = file.ReadU16();
  if (!file.IsOk()) return nullptr;
  WorksheafContainer* strip = CreateWorksheafContainer(code);
  if (strip == nullptr) return nullptr;
  strip->Resize(rect);
  // Version 2 has no flag byte and its document always follows, so the flag is taken as 1.
  const uint8_t hasDocument = version > 2 ? file.ReadByte() : 1;
  if (!file.IsOk()) {
    delete strip;
    return nullptr;
  }
  if (hasDocument != 0) {
    QVSequenceableObject* object = file.ReadObject();
    auto* document = dynamic_cast<QVDocument*>(object);
    // The document is the strip's alone: one met before in the stream, or
    // of a class that is no document, is a damaged stream.
    const bool owned = document != nullptr && file.IsOk() && file.ClaimLastObject();
    if (!owned) {
      // A back reference points to an object that was read earlier and has another owner; deleting
      // it here would free it twice.
      if (object != nullptr && !file.LastObjectWasBackReference()) delete object;
      // The bytes were readable but their meaning was wrong, so the error is set by hand. An error
      // already present is kept.
      if (file.IsOk()) file.SetFormatError();
      delete strip;
      return nullptr;
    }
    strip->SetDocument(document);
  }
  strip->SetTitle(title);
  if (version > 7) {
    const uint8_t hasHelp = file.ReadByte();
    if (!file.IsOk()) {
      delete strip;
      return nullptr;
    }
    // Values other than 1 count as no help text.
    strip->SetNoteButton(hasHelp == 1);
    if (hasHelp == 1) {
      strip->CreateHelpText();
      MCSHelpTextDocument* help = strip->HelpText();
      // From version 12 the help document reads itself. Versions 8 to 11 hold a plain length and
      // its bytes, which are passed to the document's reference.
      if (version >= 12) {
        help->Read(file);
      } else {
        const uint32_t length = file.ReadU32();
        // Setting the error here makes the next test skip the allocation; the strip is then
        // deleted by the check at the end.
        if (file.IsOk() && !file.LengthFits(length)) file.SetError(kErrorMemoryFullCode);
        if (file.IsOk()) {
          std::string text(length, '\0');
          if (length != 0) file.ReadBytes(text.data(), length);
          if (file.IsOk()) SetNoteText(help->Reference(), text.c_str());
          file.Reacquire();
        }
      }
    }
  }
  if (!file.IsOk()) {
    delete strip;
    return nullptr;
  }
  return strip;
}
