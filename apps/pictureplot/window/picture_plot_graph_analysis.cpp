// PicturePlotGraphAnalysis: the messages, keys and commands of G-Solve, the
// variable sliders and the Graph Editor in the graph window, and the
// window's services to the session and the animation.
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "apps/pictureplot/window/picture_plot_status_bar.h"
#include "framework/qv_main_frame.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/ggraph.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/sliders/float_slider_window.h"
#include "platform/host_display.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Links the graph window to its G-Solve session and its slider animation. HandleMessage claims a
// message by returning true and sends commands to the session, slider messages to the animation
// and keys to HandleKey, which chooses by the window's analysisState_. That state is shared: the
// session and the animation change it through the reference AnalysisState returns. The remaining
// methods are the services those two call back to read the view, add or drop formula curves and
// redraw. Formula curves come from entries_, a cache filled by the Graph Editor or, slot by slot,
// from the stored functions.
constexpr uint16_t kAnalysisCmdGraphEditor = 3015;
constexpr uint16_t kAnalysisCmdUnguarded = 2133, kAnalysisCmdDispStat = 2302;
constexpr uint8_t kAnalysisSignalTicked = 9, kAnalysisSignalUnticked = 10;
// From the slider window: it is gone, it closed, a value changed, play.
constexpr uint16_t kAnalysisMsgSlidersGone = 70, kAnalysisMsgSlidersClosed = 72;
constexpr uint16_t kAnalysisMsgSliderValue = 76, kAnalysisMsgSliderPlay = 77;
constexpr uint16_t kAnalysisKeyDelete = 8, kAnalysisKeyExe = 13, kAnalysisKeyEscape = 27;
constexpr uint16_t kAnalysisKeyUp = 606, kAnalysisKeyDown = 607;
constexpr int32_t kAnalysisOwnerPlayback = 1;
constexpr int32_t kAnalysisBreakError = 1;

// The slider keys of state 38 besides the cursor keys: "," (which also
// brings back a hidden window), "=", "x", the variable x, "(" and ")".
bool SliderCharacterKey(uint16_t key) {
  return key == 44 || key == 61 || key == 120 || key == 0xEDB8 || key == 40 || key == 41;
}

// Gives 0 when the window is not a graph window or has no analysis, otherwise the error code of
// OpenSliderWindow.
int32_t DynamicSliders(QVModuleWindow* graphWindow) {
  auto* window = dynamic_cast<PicturePlotGraphModuleWindow*>(graphWindow);
  PicturePlotGraphAnalysis* analysis = window != nullptr ? window->Analysis() : nullptr;
  return analysis != nullptr ? analysis->OpenSliderWindow() : 0;
}

// The slider window minimised or back: the status bar's slider button
// beside the status text, or gone.
void ShowSliderButton(PegThing* owner, bool show) {
  auto* window = dynamic_cast<PicturePlotGraphModuleWindow*>(owner);
  auto* bar = window != nullptr ? dynamic_cast<PicturePlotStatusBar*>(window->StatusBar()) : nullptr;
  if (bar != nullptr) bar->SetSliderButton(show, QVString(window->StatusText().c_str()));
}

}  // namespace

PicturePlotGraphAnalysis::PicturePlotGraphAnalysis(PicturePlotGraphModuleWindow& window)
    : window_(window), session_(*this), animation_(*this) {
  // Both hooks are free functions that find their window from the pointer they are passed. They
  // keep no reference to this object, so they do not depend on which graph window registered them
  // last.
  SetPicturePlotDynamicSlidersHook(DynamicSliders);
  SetPicturePlotSliderButton(ShowSliderButton);
}

PicturePlotGraphAnalysis::~PicturePlotGraphAnalysis() = default;

// ---- messages ------------------------------------------------------------------------------------

bool PicturePlotGraphAnalysis::HandleMessage(const PegMessage& message, int32_t* result) {
  *result = 0;
  // Plain messages get command 0 and signal 0, which lets the test after the switch turn them
  // away.
  const uint16_t command = message.type >= kMsgFirstSignal ? PegSignalSource(message.type) : 0;
  const uint8_t signal = message.type >= kMsgFirstSignal ? PegSignalOf(message.type) : 0;
  // Every message but the timer's, the keys, command 2133 and the DispStat
  // check stops a running animation.
  const bool dispStatCheck =
      command == kAnalysisCmdDispStat && (signal == kAnalysisSignalTicked || signal == kAnalysisSignalUnticked);
  // The timer has to be exempt because its ticks drive the animation and would otherwise stop it
  // at the first one. Keys are exempt because HandleKey decides for itself, Escape being the one
  // that stops the animation. The slider messages are not exempt, so a changed value or a new play
  // request first ends a running animation.
  const bool guarded = message.type != kMsgTimer && message.type != kMsgKey && message.type != kMsgKey2 &&
                       command != kAnalysisCmdUnguarded && !dispStatCheck;
  if (guarded && animation_.Running()) animation_.StopSliderAnimation();
  switch (message.type) {
    case kMsgTimer:
      // Other timers are left to the caller. A late tick of the animation's own timer is still
      // claimed, but does nothing once the animation has stopped.
      if (message.iData != kSliderAnimationTimer) return false;
      if (animation_.Running()) animation_.OnTimer();
      return true;
    case kMsgKey:
      return HandleKey(message.iData, message, result);
    case kAnalysisMsgSlidersGone:
      animation_.CloseSliderWindow(true);
      // Only this message sets the state to 0 directly; when the sliders were merely closed,
      // CancelFunctionMode alone follows.
      window_.analysisState_ = 0;
      window_.CancelFunctionMode();
      return true;
    case kAnalysisMsgSlidersClosed:
      animation_.CloseSliderWindow(true);
      window_.CancelFunctionMode();
      return true;
    case kAnalysisMsgSliderValue:
      animation_.StepSliderAnimation(false);
      return true;
    case kAnalysisMsgSliderPlay:
      animation_.StartSliderAnimation();
      // The animation has started, yet the message is reported as unclaimed so that the caller
      // goes on with it.
      return false;
    default:
      break;
  }
  if (command == 0 || signal != kSignalClicked) return false;
  // Relies on the G-Solve command numbers running without foreign commands from kGSolveRoot to
  // kGSolveYIntercept.
  if (command >= kGSolveRoot && command <= kGSolveYIntercept) {
    session_.RunCommand(command);
    return true;
  }
  if (command == kAnalysisCmdGraphEditor) {
    // The cached functions are dropped before editing. Unless the editor supplies a new set
    // through RunGraphEditor, EntryFor reads the stored functions again.
    entries_.reset();
    animation_.OpenGraphEditor();
    return true;
  }
  return false;
}

// Returning true means the key is used up, and result is then 1 except for the slider characters,
// which leave it 0. The state is copied on entry, so the tests below still see the old value after
// a call has changed the window's state.
bool PicturePlotGraphAnalysis::HandleKey(uint16_t key, const PegMessage& message, int32_t* result) {
  const int32_t state = window_.analysisState_;
  PicturePlotModuleWindow* owner = window_.Owner();
  switch (key) {
    case kAnalysisKeyUp:
    case kAnalysisKeyDown:
      // With sliders open, up and down belong to them and are claimed whether or not the slider
      // window uses them. In other states they fall through and are treated like EXE.
      if (state == kPPSliderState) {
        PassKeyToSliders(message);
        *result = 1;
        return true;
      }
      [[fallthrough]];
    case kAnalysisKeyExe:
      // Up and down (without sliders) and EXE keep a G-Solve result.
      if (state != kGSolveChoosing && state != kGSolveShowing) return false;
      session_.HandleGSolveKey(key);
      *result = 1;
      return true;
    case kGSolveKeyRefresh:
      if (state != kGSolveShowing) return false;
      session_.HandleGSolveKey(key);
      *result = 1;
      return true;
    case kGSolveKeyLeft:
    case kGSolveKeyRight:
      // Manual playback steps the frames (the window's own keys).
      if (owner != nullptr && owner->GraphWorkState() == kAnalysisOwnerPlayback) return false;
      if (state == kGSolveShowing) session_.HandleGSolveKey(key);
      else if (state == kPPSliderState) PassKeyToSliders(message);
      else return false;
      *result = 1;
      return true;
    case kAnalysisKeyEscape:
      // Escape during an animation stops it and reports the break. It returns false even then, so
      // the caller's own Escape handling still runs.
      if (animation_.Running()) {
        animation_.StopSliderAnimation();
        shell::ShowErrorBox(kAnalysisBreakError, 0);
      }
      if (state == kGSolveShowing) window_.RemoveCursor();
      return false;
    case kAnalysisKeyDelete:
      if (state == kGSolveShowing) window_.RemoveCursor();
      return false;
    default:
      break;
  }
  if (!SliderCharacterKey(key) || state != kPPSliderState) return false;
  auto* sliders = dynamic_cast<FloatSliderWindow*>(animation_.SliderWindow());
  // While the sliders play, or while they are hidden and the key is not the comma, the key is
  // dropped. It still counts as claimed, so it does not reach the window as ordinary input.
  if (sliders != nullptr && !sliders->Playing() && (sliders->IsShown() || key == 44)) sliders->HandleKey(message);
  return true;
}

bool PicturePlotGraphAnalysis::PassKeyToSliders(const PegMessage& message) {
  QVFloatSliderWindowMain* sliders = animation_.SliderWindow();
  return sliders != nullptr && sliders->HandleKey(message);
}

// ---- "Dynamic" -----------------------------------------------------------------------------------

int32_t PicturePlotGraphAnalysis::OpenSliderWindow() {
  // An earlier slider window is taken down completely before the new one is built: first the
  // animation that uses it is stopped, then its playing if it is shown, and last the window is
  // deleted. If the new window then fails, no slider window remains.
  if (QVFloatSliderWindowMain* old = animation_.SliderWindow()) {
    animation_.StopSliderAnimation();
    if (old->IsShown()) animation_.StopSliderPlaying();
    animation_.DeleteSliderWindow();
  }
  uint32_t error = 0;
  auto* sliders = new FloatSliderWindow(window_.outer, &window_, 0, 0, &error, std::string());
  if (error != 0) {
    // On an error the animation does not know the new window yet, so it has to be deleted here.
    delete sliders;
    return static_cast<int32_t>(error);
  }
  animation_.SetSliderWindow(sliders);
  // A button left in the status bar by a minimised slider window would stand for the window just
  // deleted, so it is removed before the new one is shown.
  if (auto* bar = dynamic_cast<PicturePlotStatusBar*>(window_.StatusBar())) bar->SetSliderButton(false, QVString());
  sliders->SetShown(true);
  return 0;
}

// ---- the dump ------------------------------------------------------------------------------------

void PicturePlotGraphAnalysis::Dump(std::FILE* out) const {
  // Each part gives an empty line when it has nothing to report, and such a line is left out of
  // the dump.
  const std::string gsolve = session_.DumpLine();
  if (!gsolve.empty()) std::fprintf(out, "%s\n", gsolve.c_str());
  const std::string slider = animation_.DumpLine();
  if (!slider.empty()) std::fprintf(out, "%s\n", slider.c_str());
}

// ---- the services --------------------------------------------------------------------------------

GSolveView PicturePlotGraphAnalysis::SolveView() {
  // The record is brought up to date first, since the limits handed to G-Solve are read from it
  // and not from the graph.
  window_.SyncViewWindow();
  const ViewWindowRecord& r = window_.ViewWindow();
  // The plot area of the window's layout: the width less 10 rounded down to
  // even, 104 rows off the tall layout's height, the short one about half.
  const int32_t w = platform::LcdWidth(), h = platform::LcdHeight();
  // With h = 528 the tall layout gives 424. The short one gives 421 / 2 = 210 in whole numbers,
  // less 1 is 209, and clearing the lowest bit makes it 208.
  const auto bottom = static_cast<int16_t>(window_.Tall() ? h - 104 : (((h - 107) / 2 - 1) & ~1));
  GSolveView view = GSolveViewOver(r.xmin, r.xmax, r.ymin, r.ymax, bottom);
  // With w = 320 the plot width is 309 rounded down to 308, so left is 2 and right is 310. The
  // step xdot is the x range divided by that width: -7.7 to 7.7 gives 15.4 / 308 = 0.05 per pixel.
  view.left = static_cast<int16_t>(w - ((w - 11) & ~1) - 10);
  view.right = static_cast<int16_t>(w - 10);
  view.record.xdot =
      NormalisedBcd(ObcdDivideByInt(NormalisedBcd(ObcdMinus(r.xmax, r.xmin)), view.right - view.left));
  return view;
}

// A graph with a single function needs no selection; otherwise the first object of a selected
// curve is taken. When there is no curve, or it is not a gfunction, the result is false and text
// keeps its old value.
bool PicturePlotGraphAnalysis::CurveToSolve(std::string* text) {
  PPCalcGraph* graph = window_.PPGraph();
  if (graph == nullptr) return false;
  gobject* curve = nullptr;
  if (graph->HasSingleFunction()) {
    curve = graph->FindFirstFunction();
  } else if (GeometrySelection* s = graph->Chart().GetSelection();
             s != nullptr && s->GetKind() == kChartCurveSelectionKind) {
    curve = s->GetObject(0);
  }
  auto* function = dynamic_cast<gfunction*>(curve);
  if (function == nullptr) return false;
  *text = function->GetExpressionText().Text();
  return true;
}

void PicturePlotGraphAnalysis::SetStatusField(int32_t field, const QVString& text) {
  // The text field goes through the window's SetStatusText and not straight to the bar. The other
  // fields are written to the bar itself, and their text is dropped when there is none.
  if (field == kPicturePlotStatusTextField) {
    window_.SetStatusText(text.Text());
    return;
  }
  if (PegStatusBar* bar = window_.StatusBar()) bar->SetFieldText(static_cast<uint16_t>(field), text.Text());
}

PegThing* PicturePlotGraphAnalysis::GeometryWindow() { return window_.Geom(); }

// Hands out a reference, so an assignment by the session or the animation changes the window's
// state at once and decides where HandleKey sends the next key.
int32_t& PicturePlotGraphAnalysis::AnalysisState() { return window_.analysisState_; }

void PicturePlotGraphAnalysis::ResetToSelectMode(bool redraw) { window_.ResetToSelectMode(redraw); }

void PicturePlotGraphAnalysis::Redraw() { window_.RedrawGraph(); }

PegThing* PicturePlotGraphAnalysis::Window() { return &window_; }

PegThing* PicturePlotGraphAnalysis::OwnerModuleWindow() { return window_.Owner(); }

// False without a frame or an owner, so two missing windows do not compare as equal.
bool PicturePlotGraphAnalysis::OwnerIsActive() {
  QVMainFrame* frame = window_.Frame();
  return frame != nullptr && window_.Owner() != nullptr &&
         frame->ActiveWindow() == static_cast<QVModuleWindow*>(window_.Owner());
}

void PicturePlotGraphAnalysis::DropFormulaCurves() {
  PPCalcGraph* graph = window_.PPGraph();
  gob_iterator it;
  // With no objects to drop it returns before the undo record is touched, so the last step can
  // still be undone.
  if (graph == nullptr || window_.Objects().First(it) == nullptr) return;
  graph->Chart().DeleteAllCurves();
  window_.ClearSelection();
  shell::BusyBegin();
  window_.undoKind_ = kPPUndoCurves;
  window_.Objects().PurgeRemoved(nullptr);
  window_.Objects().Checkpoint();
  window_.SnapshotView(&graph->Chart());
  SaveViewToChartSettings();
  window_.RedrawGraph();
}

// The index counts from 1. An index out of range or an entry without text returns before the undo
// step begins, which keeps the previous one.
void PicturePlotGraphAnalysis::AddFormulaCurve(int32_t index) {
  PPCalcGraph* graph = window_.PPGraph();
  if (graph == nullptr || index < 1 || index > kStoredFunctionCount) return;
  const gfunction* entry = EntryFor(index);
  if (entry == nullptr) return;
  shell::BusyBegin();
  // The undo step is set up before the curve is added, so that the checkpoint and the saved view
  // describe the graph without it.
  window_.undoKind_ = kPPUndoCurves;
  window_.Objects().PurgeRemoved(nullptr);
  window_.Objects().Checkpoint();
  window_.SnapshotView(&graph->Chart());
  const PPCGRegressionFunction* curve =
      graph->AddFunctionCurve(window_.DispStat() != 0, static_cast<uint16_t>(entry->attrB), entry, index);
  // A curve that is missing, undefined or hidden changes nothing visible, so saving the view and
  // redrawing are skipped. The return to select mode happens either way.
  if (curve != nullptr && curve->IsDefined() && curve->IsVisible()) {
    SaveViewToChartSettings();
    window_.MakeCurrent();
    window_.RedrawGraph();
    window_.RefreshStatusText(false);
  }
  window_.ResetToSelectMode(true);
}

// Looks in the cache first and reads the stored function only when the slot is empty or has no
// text. A failed read leaves the slot as it was, so a later call tries again. The pointer belongs
// to entries_ and is valid only until its slot is refilled or the cache is reset or replaced.
const gfunction* PicturePlotGraphAnalysis::EntryFor(int32_t index) {
  if (entries_ == nullptr) entries_ = std::make_unique<PPGraphFunctions>();
  std::unique_ptr<gfunction>& entry = (*entries_)[static_cast<size_t>(index - 1)];
  if (entry != nullptr && !entry->GetExpressionText().IsEmpty()) return entry.get();
  StoredFunction stored;
  if (ReadStoredFunction(index, &stored) == 0 || stored.text.empty()) return nullptr;
  entry = std::make_unique<gfunction>(stored.text.c_str());
  // Joins two attribute bytes with the low one first: 0x34 and 0x12 become 0x1234.
  entry->attrB = static_cast<uint16_t>(stored.attributes[4] | (stored.attributes[5] << 8));
  return entry.get();
}

// Must be paired with EndDrawing, which closes the bracket on the screen; without a screen both do
// nothing.
void PicturePlotGraphAnalysis::BeginDrawing() {
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(&window_);
}

void PicturePlotGraphAnalysis::EndDrawing() {
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
}

void PicturePlotGraphAnalysis::RedrawGraph() { window_.RedrawGraph(); }

void PicturePlotGraphAnalysis::SaveViewToChartSettings() {
  // Does nothing while the window has no chart settings to save into.
  if (window_.settings_) window_.SaveViewToChartSettings(window_.settings_.Get());
}

void PicturePlotGraphAnalysis::RefreshStatusText(bool enable) { window_.RefreshStatusText(enable); }

void PicturePlotGraphAnalysis::SetStatusEnabled(bool on) { window_.statusEnabled_ = on ? 1 : 0; }

void PicturePlotGraphAnalysis::RemoveCursor() { window_.RemoveCursor(); }

bool PicturePlotGraphAnalysis::RunGraphEditor(int32_t* analysisState) {
  // Replaces the whole cache. A null result empties it and gives false, after which EntryFor
  // starts again from the stored functions.
  entries_ = RunPicturePlotGraphEditor(analysisState);
  return entries_ != nullptr;
}

// Null both when the window has no analysis object and when no slider window is open.
QVFloatSliderWindowMain* PicturePlotGraphModuleWindow::SliderWindow() const {
  return analysis_ != nullptr ? analysis_->Animation().SliderWindow() : nullptr;
}
