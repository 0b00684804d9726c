// PicturePlotGraphAnalysis: the graph window's G-Solve, variable sliders and
// Graph Editor. It holds the G-Solve session, the slider animation (which
// owns the floating slider window) and the formula entries the Graph
// Editor gave, and gives both the window's services over the window. The
// window makes one at its construction, passes it its messages first and
// ends it before its geometry window goes (the cursor is a child of that).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "apps/pictureplot/grapheditor/pp_graph_dialog.h"
#include "apps/pictureplot/gsolve/gsolve_session.h"
#include "apps/pictureplot/sliders/slider_animation.h"
#include "apps/pictureplot/sliders/slider_owner_services.h"

class PicturePlotGraphModuleWindow;
struct PegMessage;

class PicturePlotGraphAnalysis : public PPSliderOwnerServices {
 public:
  explicit PicturePlotGraphAnalysis(PicturePlotGraphModuleWindow& window);
  ~PicturePlotGraphAnalysis() override;
  PicturePlotGraphAnalysis(const PicturePlotGraphAnalysis&) = delete;
  PicturePlotGraphAnalysis& operator=(const PicturePlotGraphAnalysis&) = delete;

  // The window's messages for G-Solve, the sliders and the Graph Editor:
  // true with *result when handled here (the window returns it), false to
  // let the window go on (after the slider-animation guard).
  bool HandleMessage(const PegMessage& message, int32_t* result);

  // "Dynamic": a new slider window over the graph window, shown; the old
  // one goes first. 0, or the slider window's code (it is deleted then).
  int32_t OpenSliderWindow();
  // The G-Solve cursor taken away (the analysis state is the window's):
  // whether there was one.
  bool DropGSolveCursor() { return session_.DropCursor(); }
  // The window has a new size: a G-Solve cursor is placed again over its
  // point (or parked when the point left the plot area).
  void FollowResize() {
    if (session_.Cursor() != nullptr && session_.Record() != nullptr) session_.HandleGSolveKey(kGSolveKeyRefresh);
  }

  PPGSolveSession& Session() { return session_; }
  PPSliderAnimation& Animation() { return animation_; }
  // The formula entries (null before the first Draw or curve).
  const PPGraphFunctions* Entries() const { return entries_.get(); }
  // Entries as the Graph Editor gives them (the benchmark's five formulas).
  void SetEntries(std::unique_ptr<PPGraphFunctions> entries) { entries_ = std::move(entries); }
  // The dump's `gsolve` and `slider` lines, when there are any.
  void Dump(std::FILE* out) const;

  // ---- the services ----
  GSolveView SolveView() override;
  bool CurveToSolve(std::string* text) override;
  void SetStatusField(int32_t field, const QVString& text) override;
  PegThing* GeometryWindow() override;
  int32_t& AnalysisState() override;
  void CloseSliderWindow(bool restoreFocus) override { animation_.CloseSliderWindow(restoreFocus); }
  void ResetToSelectMode(bool redraw) override;
  void Redraw() override;
  PegThing* Window() override;
  PegThing* OwnerModuleWindow() override;
  bool OwnerIsActive() override;
  void DropFormulaCurves() override;
  void AddFormulaCurve(int32_t index) override;
  void BeginDrawing() override;
  void EndDrawing() override;
  void RedrawGraph() override;
  void SaveViewToChartSettings() override;
  void RefreshMenuBar() override {}
  void RefreshStatusText(bool enable) override;
  void SetStatusEnabled(bool on) override;
  void RemoveCursor() override;
  bool RunGraphEditor(int32_t* analysisState) override;

 private:
  bool HandleKey(uint16_t key, const PegMessage& message, int32_t* result);
  // A key for the slider window while its sliders are shown (state 38).
  bool PassKeyToSliders(const PegMessage& message);
  // The formula entry of stored function index (1 to 5): the Graph
  // Editor's, else one made from "py n" (its text and colour) and kept, so
  // that a slider step after the editor's Close, or in a window opened
  // anew, draws the stored formulas; null for an empty one.
  const gfunction* EntryFor(int32_t index);

  PicturePlotGraphModuleWindow& window_;
  PPGSolveSession session_;
  PPSliderAnimation animation_;
  std::unique_ptr<PPGraphFunctions> entries_;
};
