// GeometryViewCommands: the part of a Geometry window that commands its
// view: Zoom In, Zoom Out, Zoom Box, Pan, Zoom to Fit, the frame's View
// Window, Toggle Axes and the Grid items, and the drawing's view settings
// between the document and the drawing window (its world rectangle, axes
// and grid, the grid's radio marks). The window owns it; it works on the
// window's drawing window and document.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_rect.h"

class PegMessage;

namespace geomapp {

class GeometryModuleWindow;
class GeometryView;

class GeometryViewCommands {
 public:
  explicit GeometryViewCommands(GeometryModuleWindow& window) : window_(window) {}
  GeometryViewCommands(const GeometryViewCommands&) = delete;
  GeometryViewCommands& operator=(const GeometryViewCommands&) = delete;

  // The view and grid commands and the drawing's view-changed message;
  // false for any other message.
  bool HandleViewCommand(const PegMessage& message);
  // The drawing window takes the document's grid, axes and view.
  void ApplyDocumentViewSettings();
  // The grid's radio mark on the document's grid mode, and with apply the
  // mode given to the drawing and the setup as well.
  void SyncGridMenu(bool apply);
  // Grid On (1), Off (2), Line (3) with their radio mark.
  void SetGridMode(uint32_t mode);
  // Toggle Axes: the combined setting advanced by one of five, a grid with
  // the settings past the axes alone.
  void ToggleAxes();
  // The drawing's world rectangle kept as the document's view (a view the
  // user chose: it replaces a view kept on the other screen).
  void StoreViewRect();
  // The document's view brought up to date without a choice of the user's
  // (the window loses the focus, the drawing is written): while the view
  // kept on the other screen is shown widened to this one's aspect, the
  // kept view stays as it was, so that turning back shows it again.
  void KeepViewRect();
  // One step in (taken back when the drawing overflows), out (again while
  // it overflows, 1000 steps at most), the ranges of every object.
  void ZoomIn();
  void ZoomOut();
  void ZoomToFit();
  // The View Window dialog over the drawing's range (its aspect kept).
  void RunViewWindow();

 private:
  // Widens the view's narrower range about its centre to the drawing
  // window's aspect.
  // True when it widened the view.
  bool FitViewAspect(GeometryView& view);
  GeometryModuleWindow& window_;
  // The document's view while the drawing shows it widened (fitted_ set).
  OBCDRect keptView_;
  bool fitted_ = false;
};

}  // namespace geomapp
