// VFieldGraphWindow: the drawing window of the Differential Equation Graph.
// It shows one VFieldGraph (which it never deletes: the graph belongs to
// its document) through the GeomWindow's world window, keeps the view
// before the last zoom and the original view, zooms by keys ('+', '−',
// '=' back to the previous view, 'x' the axes setting) and offers its
// interaction modes the conversions between pixels and the graph's
// conditions. It tells its parent when the graph or its conditions changed
// (messages 41784 and 41800) and asks it for a redraw when idle (60).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_range.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/framework/geom_window.h"

// Messages to the parent: the graph changed, the conditions changed (the
// signals 8 of objects 2603 and 2604), draw again when idle.
inline constexpr uint16_t kMsgFieldGraphChanged = 41784;
inline constexpr uint16_t kMsgFieldConditionsChanged = 41800;
inline constexpr uint16_t kMsgRedrawWhenIdle = 60;
// The command message's View Window id that asks the parent to refresh.
inline constexpr uint16_t kCmdFieldViewWindow = 1905;
// Edit's Paste, handed to the parent.
inline constexpr uint16_t kFieldPasteCommand = 1028;
// The kinds of the field modes (the ids of the commands that select them).
inline constexpr int32_t kFieldModeSelect = 917;

class QVClipboard;
class VGraphCursor;

class VFieldGraphWindow : public GeomWindow {
 public:
  // The select mode current, no graph yet.
  VFieldGraphWindow(const PegRect& rect, uint32_t ownerValue);
  ~VFieldGraphWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  void Resize(const PegRect& rect) override;
  int32_t OnCharEvent(TZEvent* event) override;
  // Straight to the current mode (0 without one); the modes hand the keys
  // they do not use to GeomWindow's handler.
  int32_t OnKeyEvent(TZEvent* event) override { return TZWindowWithPMode::OnKeyEvent(event); }
  // GeomWindow's zoom steps are this window's ZoomBy.
  void Zoom(int32_t direction) override { ZoomBy(direction); }
  // The curves go; the rectangle is taken when its sides are acceptable.
  bool SetViewRect(const OBCDRect& rect) override;

  VFieldGraph* FieldGraph() const { return static_cast<VFieldGraph*>(graph); }
  // The graph shown (not owned; null detaches).
  void ShowGraph(VFieldGraph* g);

  // The current mode's cursor off the screen (it shows again at its next
  // blink).
  void HideModeCursor();
  // The current mode's cursor (null without one).
  VGraphCursor* ModeCursor();
  void SetFieldMode(TZWMode* mode);
  // toSelect: the select mode unless it is current; else a Value mode
  // becomes a Point mode at its pixel when the field shows no values, and a
  // Trace mode one when there is no curve to trace.
  void SwitchCursorMode(bool toSelect);
  void RememberOriginalView();
  // When the window shows a graph: the world window it keeps over the
  // graph is replaced by a new one (as a new window's, over its client
  // rectangle), which the graph is drawn through from then on; without a
  // graph nothing happens. Picture Plot's trace renews it before it brings
  // its trace graph and the view into agreement.
  void RenewGraphAttachment();
  void RememberPreviousView();
  // The previous view and the current one change places.
  void ZoomPrevious();
  void ZoomOriginal();
  void QuickInitialize();
  // direction ≥ 1 doubles both ranges, else halves them; a side below
  // 0.0001 or above 200000 leaves the view (the previous view is replaced
  // all the same).
  void ZoomBy(int32_t direction);
  void RefreshAfterViewChange();
  // False when p is in view; else the view moves so that p lies 20 pixels
  // inside the edge it crossed.
  bool ScrollToShow(const OBCDPoint& p);
  // The world box of pickRadius pixels about a client pixel.
  OBCDRect PickBox(const QVPoint& pixel);
  int32_t FindICAt(const QVPoint& pixel);
  void AddICAt(const QVPoint& pixel, bool capture);
  void EndICEditing();
  // ---- operations for the modes (field_mode_operations.cpp) ----
  // The start point of condition index (0, 0 without one).
  OBCDPoint ICStart(int32_t index);
  // The condition's start becomes p; the graph-changed notification.
  void MoveICTo(int32_t index, const OBCDPoint& p);
  // The pixel onto the nearest field cell centre; world is that centre
  // and value the field there (only with a complete field cache).
  void SnapToField(QVPoint& pixel, OBCDPoint& world, OBCDPoint& value);
  // The pixel moved by dx columns and dy rows of the field (dy > 0 up),
  // snapped onto the cell centre there.
  void StepOnField(QVPoint& pixel, int32_t dx, int32_t dy);
  // The nearest point of the solution curves (or of a shown function
  // graph, when nearer); false when there is none.
  bool SnapToCurves(QVPoint& pixel, OBCDPoint& world, int32_t& curve, int32_t& point);
  // Only from an existing curve point: dCurve moves to the next curve that
  // has points (wrapping), onto its point nearest in pixels; else dPoint
  // moves along the curve, clamped to its ends.
  void StepOnCurves(int32_t& curve, int32_t& point, int32_t dCurve, int32_t dPoint);
  bool CurvePoint(QVPoint& pixel, OBCDPoint& world, int32_t curve, int32_t point);
  // One x unit as long in pixels as one y unit, by scaling the x range.
  void ZoomSquare();
  // The view set up from the graph for the window's rectangle: its saved
  // scales and origin (the world point at screen pixel (0, 0)) when both
  // scales are non-zero finite numbers, else its ranges; the graph's
  // ranges and saved view then follow the world window. Until the window
  // has drawn that view, and while the graph's ranges are still the ones
  // it gave, a move or a new size sets the same view up again for the new
  // rectangle: a window placed after it was built (the start's split, a
  // notebook strip) shows what the document keeps.
  void SetUpViewFromGraph();
  // The parent's client rectangle changed: a move keeps the view; a new
  // size keeps the scales, and the graph's ranges follow the world
  // rectangle the new size shows (a view not yet drawn is set up again,
  // as above).
  void OnParentResize(const PegRect& rect);
  // The clipboard's text as equations or conditions of the graph
  // (field_paste.h); true when the graph changed, and then both
  // notifications go to the parent.
  bool PasteFrom(QVClipboard* clipboard);
  // On a pen-up: the object that holds the pointer (another window's mode
  // that began a drag) is asked for its content, which is pasted; true
  // when it was.
  bool AcceptDrop();
  void PostToParent(uint16_t type);

  // What SetUpViewFromGraph was given and the ranges it left in the graph;
  // empty once the window has drawn the view.
  struct RequestedView {
    bool fromScales = false;
    OBCD scales[2] = {};
    OBCDPoint origin;
    OBCDRange x, y;
    OBCDRange shownX, shownY;
  };
  std::optional<RequestedView> requestedView;
  // The requested view for the current rectangle.
  void ApplyRequestedView();
  // Whether the requested view's scales were kept on the other screen.
  bool KeptOnOtherScreen(const RequestedView& request) const;
  std::unique_ptr<FieldViewRecord> previousView;
  std::unique_ptr<FieldViewRecord> originalView;
  // Pixels between the parent's client edges and this window's on every
  // side, kept when the parent is resized (1 in a notebook strip).
  int16_t parentInset = 0;
  int32_t pickRadius = 6;
  uint8_t drawing = 0;
};

// The select mode of the field graph (kind 917, field_flow_modes.h).
TZWMode* NewFieldSelectMode(VFieldGraphWindow* window);
