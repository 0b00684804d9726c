// The Geometry window's animation commands: Add and Replace Animation over
// the selection, Trace, Edit Animations (the editor beside the drawing),
// Go once, repeat or to and fro on the player's timer, Stop, the step
// control's seek, and the measurement table's button, which records the
// selection's value over a run into a table beside the drawing.
#include <cstdint>

#include "algebra/core/runtime/kernel_state.h"
#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/edit_animation_window.h"
#include "apps/geometry/view/geom_table_window.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/toolbar_label_picture.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gobject.h"
#include "geometry/selection/code_button.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "framework/controls/qv_multi_button.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/lists/scroll_bars.h"
#include "platform/break_poll.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace geomapp {
namespace {

// Command ids from here to the table button are the source part of a signal;
// HandleAnimationCommand compares them through Clicked, except for the step control.
constexpr uint16_t kAddAnimationCommand = 2009;
constexpr uint16_t kReplaceAnimationCommand = 2013;
constexpr uint16_t kTraceCommand = 2124;
constexpr uint16_t kEditAnimationsCommand = 2041;
constexpr uint16_t kGoOnceCommand = 2010;
constexpr uint16_t kGoRepeatCommand = 2011;
constexpr uint16_t kGoToAndFroCommand = 2012;
constexpr uint16_t kStopCommand = 2014;
constexpr uint16_t kStepControlCommand = 2015;
constexpr uint16_t kTableButtonCommand = 2052;
constexpr uint16_t kPlayerTimer = 1002;
// Used both as the delay before the first tick and as the interval between later ones.
constexpr uint32_t kPlayerTimerTicks = 9;
// These three are message numbers for ShowPrompt.
constexpr uint32_t kNeedPointAndCurve = 1218;
constexpr uint32_t kCannotAddAnimation = 1230;
constexpr uint32_t kAnimationAdded = 2212;
constexpr int16_t kTableButtonWidth = 30;
constexpr uint16_t kTableButtonStyle = 0x8000;
constexpr uint8_t kTableButtonType = 12;
// The x and y columns of a point's table.
constexpr const char* kPointColumnTitles[2] = {"x", "y"};

// A signal's type packs the sender's id and the signal into one number, so a single comparison
// checks both.
bool Clicked(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

// The frame's window of the kind that shows the document, or null.
QVModuleWindow* FindWindowOfDocument(QVMainFrame* frame, uint8_t kind, const QVDocument* document) {
  // A null document accepts whichever window of the kind the frame finds; otherwise that window
  // must show the very document passed.
  if (frame == nullptr) return nullptr;
  QVModuleWindow* found = frame->FindWindowByKind(kind);
  return found != nullptr && (document == nullptr || found->Document() == document) ? found : nullptr;
}

// A run played once leaves its values one step past the end: the list is
// put back at its last position, so that the drawing does not stop beyond
// its curve.
void BackFromPastTheEnd(GeometryAnimationList& list) {
  // With 20 steps the positions are 0 to 19: an index of 20 goes back to 19, and an index within
  // the run is left alone.
  if (list.stepIndex >= list.stepCount) list.GoToStep(list.stepCount - 1);
}

// Sets the animation-step flag for one player step.
struct AnimationStepScope {
  // The destructor clears the flag on every way out of the scope. It sets false and not the
  // earlier value, so these scopes must not be nested.
  AnimationStepScope() { platform::SetAnimationStepFlag(true); }
  ~AnimationStepScope() { platform::SetAnimationStepFlag(false); }
  // A copy would clear the flag when it is destroyed, while the first scope is still running.
  AnimationStepScope(const AnimationStepScope&) = delete;
  AnimationStepScope& operator=(const AnimationStepScope&) = delete;
};

}  // namespace

// Returns true once a command has been handled and false for a type that is not one of these, so
// that the caller can look further. Each branch clears the status field first, since the command
// may put a new message there.
bool GeometryModuleWindow::HandleAnimationCommand(uint16_t type) {
  if (Clicked(type, kAddAnimationCommand) || Clicked(type, kReplaceAnimationCommand)) {
    ClearStatusField1();
    shell::BusyBegin();
    AddOrReplaceAnimation(Clicked(type, kReplaceAnimationCommand));
    return true;
  }
  if (Clicked(type, kTraceCommand)) {
    ClearStatusField1();
    StopAnimation();
    TraceSelectedPoints();
    RefreshView();
    return true;
  }
  if (Clicked(type, kEditAnimationsCommand)) {
    ClearStatusField1();
    StopAnimation();
    OpenAnimationEditor();
    return true;
  }
  // The position in this array is the play mode passed on, so the order matters: 0 once, 1 repeat,
  // 2 to and fro.
  const uint16_t goCommands[3] = {kGoOnceCommand, kGoRepeatCommand, kGoToAndFroCommand};
  for (int32_t mode = 0; mode < 3; ++mode) {
    if (Clicked(type, goCommands[mode])) {
      ClearStatusField1();
      PlayAnimation(mode);
      return true;
    }
  }
  if (Clicked(type, kStopCommand)) {
    ClearStatusField1();
    StopAnimation();
    SelectTool(currentTool);
    return true;
  }
  // The step control is matched by its id with any signal other than 0, not just a click, so that
  // its position changes arrive here too.
  if (PegSignalSource(type) == kStepControlCommand && PegSignalOf(type) != 0) {
    ClearStatusField1();
    SeekAnimation();
    return true;
  }
  if (Clicked(type, kTableButtonCommand)) {
    ClearStatusField1();
    shell::BusyBegin();
    AddSelectionToTable();
    return true;
  }
  return false;
}

void GeometryModuleWindow::AddOrReplaceAnimation(bool replace) {
  // A running animation is ended before the undo point is saved, so that the saved state is a
  // drawing at rest.
  StopAnimation();
  GeometryDocument& d = *Drawing();
  d.SaveUndoPoint();
  GeometrySelection* s = d.selection.Get();
  OBCDRect world;
  if (TZWorldWindow* w = DrawingWindow()->World()) world = w->worldRect;
  // Null stands both for no selection and for a selection that gives no animation; the same prompt
  // answers both.
  ganimation* made = s != nullptr ? s->AddAnimation(d, world) : nullptr;
  if (made == nullptr) {
    ShowPrompt(kNeedPointAndCurve);
    return;
  }
  // The old animations are removed only once a new one exists, so an unsuitable selection leaves
  // them in place.
  if (replace) {
    d.animationList.RemoveAllAnimations(d.engine);
    d.NotifyChangedFrom(this);
  }
  // The engine must have the object before Solve can judge it. The animation list gets it only
  // after a successful solve, so a rejected animation never enters the list and can be purged.
  d.engine.AddObject(made);
  if (d.engine.Solve() != 0) {
    // The drawing cannot hold the animation: it goes again, and the drawing
    // is solved without it.
    d.engine.RemoveQuickAndPurge(made);
    d.engine.Solve();
    ShowPrompt(kCannotAddAnimation);
  } else {
    d.animationList.AddAnimation(made);
    d.engine.Solve();
    measurement.UpdateMeasurementKindButton();
    measurement.ShowSelectionValue(false);
    d.NotifyChangedFrom(this);
    ShowPrompt(kAnimationAdded);
    RefreshView();
  }
  // Both outcomes come here, because Replace may have emptied the list even when the new animation
  // was rejected, and the button depends on that list.
  UpdateTableButton();
}

void GeometryModuleWindow::PlayAnimation(int32_t mode) {
  // Ends an earlier run with its timer, so that Go during a run starts afresh instead of running
  // on two states.
  StopAnimation();
  GeometryDocument& d = *Drawing();
  d.SaveUndoPoint();
  if (d.animationList.Animations().empty()) return;
  DeselectAll();
  SelectTool(currentTool);
  if (PegMessageQueue* queue = PegGetMessageQueue())
    queue->SetTimer(this, kPlayerTimer, kPlayerTimerTicks, static_cast<int32_t>(kPlayerTimerTicks));
  // AnimationTick and StopAnimation do nothing unless this is set, so it has to be set before the
  // first tick arrives.
  animationRunning = 1;
  DrawingWindow()->needsRedraw = 1;
  d.animationList.StartRecording(&d.engine);
  d.animationList.playMode = mode;
  // Solves and shows the first position at once, without waiting for the first tick.
  d.engine.Solve();
  RefreshView();
}

void GeometryModuleWindow::StopAnimation() {
  // Makes the call harmless when nothing runs, which lets the commands call it without asking
  // first.
  if (animationRunning == 0) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kPlayerTimer);
  // Cleared before the refresh and the notification below, so that a call coming back through them
  // returns at once.
  animationRunning = 0;
  GeometryDocument& d = *Drawing();
  DrawingWindow()->needsRedraw = 1;
  // The drawing stays where the run stopped.
  d.animationList.SyncStepFromValues();
  d.engine.Solve();
  RefreshView();
  d.NotifyChangedFrom(this);
}

void GeometryModuleWindow::AnimationTick() {
  // A tick may still be queued when the timer is killed; it is dropped here.
  if (animationRunning == 0) return;
  GeometryDocument& d = *Drawing();
  {
    // The flag covers the step, its solve and redraw, and the break poll, and is cleared before
    // the other views are notified.
    AnimationStepScope step;
    if (d.animationList.Step()) {
      d.engine.Solve();
      RefreshView();
    } else {
      // The step back has to come before StopAnimation, which takes the list's step from the
      // current values and would otherwise settle on the position past the end.
      BackFromPastTheEnd(d.animationList);
      StopAnimation();
      SelectTool(currentTool);
    }
    // Polled after either branch. If the run has just ended by itself, the StopAnimation below
    // returns at once and only the tool, the solve and the redraw are repeated.
    if (platform::PollCalculationBreak() != 0) {
      CasEndCalculation();
      StopAnimation();
      SelectTool(currentTool);
      d.engine.Solve();
      RefreshView();
    }
  }
  d.NotifyChangedFrom(this);
  UpdateAnimationScroll();
}

void GeometryModuleWindow::SeekAnimation() {
  if (stepControl == nullptr) return;
  GeometryDocument& d = *Drawing();
  const PegScrollInfo& info = stepControl->ScrollInfo();
  int32_t position = info.current;
  // When the list runs backwards the control counts from the other end: with a maximum of 19, a
  // control position of 4 means step 15.
  if (d.animationList.direction == -1) position = info.maximum - position;
  d.animationList.GoToStep(position);
  d.engine.Solve();
  d.NotifyChangedFrom(this);
  RefreshView();
}

void GeometryModuleWindow::DeselectAll() {
  GeometryDocument& d = *Drawing();
  d.DeselectAllMarks();
  // The object a tap picked keeps its pick highlight, drawn as the
  // selection's marks: it goes with the selection.
  ClearSnapCandidates();
  // The selection is rebuilt from the marks, so the marks have to be cleared first.
  d.RebuildSelection();
  if (animationControlsShown == 0) {
    measurement.SetMeasurementKindButton(nullptr);
    measurement.ShowSelectionValue(false);
  }
}

void GeometryModuleWindow::OpenAnimationEditor() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  // One editor for a document: an open one is refreshed and brought forward instead of a second
  // being made.
  if (QVModuleWindow* open = FindWindowOfDocument(frame, EditAnimationWindow::kWindowKind, Document())) {
    open->Refresh();
    frame->ActivateWindow(open, true);
    return;
  }
  auto* editor = new EditAnimationWindow(frame->GetSplitRect(this), frame, Drawing());
  // The opener and the dependence are set before the window is shown, so they hold from its first
  // appearance.
  editor->SetOpener(this);
  editor->SetDependent(true);
  frame->ShowSecondaryWindow(editor, true);
  frame->ActivateWindow(editor, true);
}

GeomTableModuleWindow* GeometryModuleWindow::FindTableWindow() const {
  // The table has its own document, not the drawing's, so none is compared. The cast relies on the
  // kind alone.
  QVModuleWindow* found = FindWindowOfDocument(Frame(), GeomTableModuleWindow::kWindowKind, nullptr);
  return static_cast<GeomTableModuleWindow*>(found);
}

namespace {

// The list played once from its first position: at each position the
// drawing solved and the sample taken; then the list back at the step of
// the values and the drawing solved once more.
template <typename Sample>
void PlayOnceSampling(GeometryAnimationList& list, constraint_engine& engine, Sample sample) {
  // Recording starts before the play mode is set, the same order as in PlayAnimation.
  list.StartRecording(&engine);
  list.playMode = GeometryAnimationList::kPlayOnce;
  // The guard bounds the run at stepCount + 1 samples, which is just the capacity
  // RecordSelectionOverRun gives its columns: 21 for 20 steps.
  for (int32_t guard = 0; guard <= list.stepCount; ++guard) {
    // Step moves the animated values only; the dependent objects follow with Solve, so a sample
    // taken before it would belong to the position before.
    engine.Solve();
    sample();
    if (!list.Step()) break;
  }
  BackFromPastTheEnd(list);
  list.SyncStepFromValues();
  engine.Solve();
}

}  // namespace

void GeometryModuleWindow::FillTableColumn(GeometryAnimationList& list, GeometrySelection& source,
                                           SimpleDataSet* column) {
  // The lambda runs only within this call, so it may capture the locals by reference. It starts
  // each sample from a zeroed value.
  PlayOnceSampling(list, Drawing()->engine, [&] {
    OBCD value{};
    source.GetValue(&value, source.valueIndex);
    column->values.Append(value);
  });
  QVString name;
  source.GetCodeLabel(&name, source.valueIndex);
  column->name = name;
}

void GeometryModuleWindow::FillTablePointColumns(GeometryAnimationList& list, GeometrySelection& source,
                                                 SimpleDataSet* x, SimpleDataSet* y) {
  // Both coordinates come from one sample, so row i of x and row i of y belong to the same
  // position.
  PlayOnceSampling(list, Drawing()->engine, [&] {
    OBCDPoint at;
    source.GetPointValue(&at, source.valueIndex);
    x->values.Append(at.x);
    y->values.Append(at.y);
  });
  x->name = QVString(kPointColumnTitles[0]);
  y->name = QVString(kPointColumnTitles[1]);
}

bool GeometryModuleWindow::RecordSelectionOverRun(GeomTableDocument& table) {
  GeometryDocument& d = *Drawing();
  // Holds the selection for the whole run, even if the document replaces its own reference
  // meanwhile.
  const GeometrySelectionRef hold(d.selection);
  GeometrySelection* s = hold.Get();
  // Refuses before any column is added, so the table is unchanged when the result is false.
  if (s == nullptr || (!s->IsPoint() && !s->IsNumber())) return false;
  // Room for every position and one more.
  const int32_t capacity = d.animationList.stepCount + 1;
  // A point takes two columns, x before y, and a number takes one. They are added empty and get
  // their titles once the run is over.
  if (s->IsPoint()) {
    SimpleDataSet* x = table.AddColumn(QVString(""), capacity);
    SimpleDataSet* y = table.AddColumn(QVString(""), capacity);
    FillTablePointColumns(d.animationList, *s, x, y);
  } else {
    FillTableColumn(d.animationList, *s, table.AddColumn(QVString(""), capacity));
  }
  return true;
}

void GeometryModuleWindow::UpdateTableButton() {
  PegThing* box = measurement.measurementBox;
  PegThing* row = box != nullptr ? box->parent : nullptr;
  if (row == nullptr) return;
  const bool wanted = !Drawing()->animationList.Animations().empty() && animationControlsShown == 0;
  // The button's pointer is also the record of whether it is shown. If nothing changes, the row is
  // neither laid out nor drawn again.
  if (wanted == (tableButton != nullptr)) return;
  // The button goes before the box; the box, its toggle and the kind
  // button move right to make room (and back when it goes).
  if (wanted) {
    tableButton = new PegBitmapButton(
        PegRect::Make(row->client.left, row->client.top, row->client.left + kTableButtonWidth - 1, row->client.bottom),
        ToolbarLabelPicture("TBL"), kTableButtonCommand, kTableButtonStyle, kTableButtonType, true);
    row->AddChild(tableButton, false);
  } else {
    // Detached from the row before it is deleted, then set to null so that the comparison above
    // sees it as gone.
    row->RemoveChild(tableButton, false);
    delete tableButton;
    tableButton = nullptr;
  }
  // Runs after adding as well as after removing, since the rest of the row moves in both cases.
  measurement.PlaceMeasurementRow();
  if (PegThing* bar = Toolbar()) {
    bar->Invalidate();
    bar->Draw();
  }
}

void GeometryModuleWindow::AddSelectionToTable() {
  GeometryDocument& d = *Drawing();
  if (d.engine.Count() == 0) return;
  // Recording drives the same animation list as the player, so a run in progress has to end first.
  StopAnimation();
  QVMainFrame* frame = Frame();
  if (frame == nullptr) return;
  GeomTableModuleWindow* open = FindTableWindow();
  GeomTableDocument* table = open != nullptr ? open->Table() : new GeomTableDocument();
  // Holds the table during the call, including the early return below, when a new table has no
  // window yet.
  QVDocumentRef hold(table);
  if (!RecordSelectionOverRun(*table)) return;
  RefreshView();
  // Columns recorded into an open table join those already there, so its window needs only a
  // refresh. A window is made just for a new table, and only after recording has succeeded, so no
  // empty one appears.
  if (open != nullptr) {
    open->Refresh();
    return;
  }
  auto* window = new GeomTableModuleWindow(frame->GetSplitRect(this), frame, table);
  window->SetOpener(this);
  window->SetDependent(true);
  frame->ShowSecondaryWindow(window, true);
}

}  // namespace geomapp
