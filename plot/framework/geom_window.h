// GeomWindow: the drawing window that shows one Graph through its own world
// window. It owns both, keeps a copy of the drawn client area so that a
// window that only moved is restored without evaluating the graph again,
// zooms and scrolls the view (the graph's ranges) by keys and commands,
// goes home to the graph's own view, cycles five axes settings, marks
// extrema and roots, and hands the pen to its current interaction mode
// (zoom box, pan or annotation, geom_window_modes.h). A view whose drawing
// saturated pixel coordinates is taken back.
#pragma once

#include <cstdint>

#include "framework/canvas/tz_window_modes.h"
#include "geometry/math/obcd_range.h"
#include "geometry/math/obcd_rect.h"
#include "guikit/screen/peg_bitmap.h"

class Graph;
class TZWorldWindow;

// Commands of the window (OnCommand); the two mode setters' numbers are
// the kinds their modes report, the annotation mode's is kGeomAnnotateMode.
enum : uint16_t {
  kGeomZoomIn = 900,
  kGeomZoomOut = 901,
  kGeomZoomBoxMode = 902,
  kGeomToggleMark = 903,
  kGeomCycleAxes = 904,
  kGeomCycleMarkStyle = 910,
  kGeomMarkMaximum = 911,
  kGeomMarkMinimum = 912,
  kGeomMarkRoot = 913,
  kGeomPanMode = 914,
  kGeomAnnotateMode = 915,
};

// Messages to the parent: the view changed (after a pan or zoom-box step),
// and the window has drawn (at most one waiting at a time).
inline constexpr uint16_t kMsgViewChanged = 3849;
inline constexpr uint16_t kMsgGeomDrawn = 34264;

class GeomWindow : public TZWindowWithPMode {
 public:
  // A world window over [−10, 10]²; the zoom-box mode current; no graph.
  GeomWindow(const PegRect& rect, bool equalScales, uint32_t ownerData);
  ~GeomWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  int32_t OnKeyEvent(TZEvent* event) override;
  int32_t OnCharEvent(TZEvent* event) override;
  int32_t OnCommand(TZEvent* event) override;

  // direction < 0 zooms in, else out.
  virtual void Zoom(int32_t direction);
  // Spans strictly between 0.00005 and 1000000, else ignored; false when
  // the view was not taken.
  virtual bool SetViewRect(const OBCDRect& r);
  virtual void MatchGraphAspect(bool widenOnly);
  // The view moves by d pixels (a positive x moves it right).
  virtual void ScrollBy(const QVPoint& d);

  // Deletes the previous graph; the graph's parameter range becomes the
  // home view. Nothing is drawn.
  void SetGraph(Graph* g);
  Graph* GetGraph() const { return graph; }
  TZWorldWindow* World() const { return worldWindow; }
  void Invalidate();
  void Redraw();
  // The axes setting as the graph's axes and tick-label flags: of the
  // graph shown, or of another graph (a null one is left alone).
  void ApplyAxesSetting() { ApplyAxesSettingTo(graph); }
  void ApplyAxesSettingTo(Graph* g) const;
  // The next of the five settings; the kept picture is shown until the
  // next full drawing.
  void CycleAxesSetting();
  void SetZoomBoxMode();
  void SetPanMode();
  void SetAnnotateMode();
  void RestoreHomeView();
  void ToggleMarkedPoint();
  void CycleMarkStyle();
  // kind 1 maximum, −1 minimum.
  void MarkExtremum(int32_t kind);
  void MarkRoot();
  // The world of a screen rectangle becomes the view; taken back when its
  // drawing overflows.
  void ShowScreenRect(const QVRect& r);
  bool CaptureBackground();
  bool RestoreBackground();
  void OnResize(const PegRect& r);
  void NotifyViewChanged();
  // The kind of the current mode (0 without one).
  int32_t ModeKind();
  // How many full drawings of the graph the window made.
  uint32_t FullDrawings() const { return fullDrawings_; }

  Graph* graph = nullptr;
  TZWorldWindow* worldWindow = nullptr;
  uint32_t axesSetting = 0;
  OBCDRange homeRange;
  uint32_t ownerData;
  uint8_t needsRedraw = 1;
  PegCapture backgroundCapture;
  PegRect capturedRect{};

 private:
  // A key or character: the mode's first, then the window's table.
  int32_t TakeKey(TZEvent* event);
  int32_t WindowKey(int32_t code);
  void InvalidateClient();
  uint32_t fullDrawings_ = 0;
};
