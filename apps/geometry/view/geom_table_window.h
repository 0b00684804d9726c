// The measurement table's windows: GeomTableWindow draws the columns (103
// pixels wide, a heading row and one 18-pixel row a value) and lets a tap
// select a column (GeomTableSelectMode); GeomTableModuleWindow (kind 219)
// holds it beside the drawing with its Edit menu: Move to Front, Select
// All, Paste, Copy, Cut, Clear and Delete over the selected columns.
#pragma once

#include <cstdint>
#include <cstdio>

#include "apps/geometry/view/geom_table_document.h"
#include "framework/qv_module_window.h"
#include "framework/canvas/tz_window_modes.h"

class PegClipboard;
class PegMessage;
class QVMainFrame;

namespace geomapp {

class GeomTableWindow;

class GeomTableSelectMode : public TZWMode {
 public:
  explicit GeomTableSelectMode(TZWindowWithPMode* window) : TZWMode(window) {}
  GeomTableSelectMode(const GeomTableSelectMode& other) : TZWMode(other) {}
  void OnPointerDown(TZEvent* event) override;
  // The column under the pointer toggles its selection.
  void OnPointerUp(TZEvent* event) override;
  // The selected columns in a table clipboard; nothing when none is.
  void GetDragData(PegClipboard*& out) override;
  TZWMode* Clone() override { return new GeomTableSelectMode(*this); }

  uint32_t pressed = 0;
};

class GeomTableWindow : public TZWindowWithPMode {
 public:
  GeomTableWindow(const PegRect& rect, GeomTableDocument* document);
  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // Sized to the columns: 103 a column, 18 a row and 16 below.
  void Layout();
  // The column at window x, or -1.
  int32_t ColumnAt(int32_t x) const;
  // The column's selection toggled, redrawn.
  void ToggleColumn(int32_t index);

  GeomTableDocument* document;
};

class GeomTableModuleWindow : public QVModuleWindow {
 public:
  static constexpr uint8_t kWindowKind = 219;
  enum : uint16_t {
    kCmdCut = 1026,
    kCmdCopy = 1027,
    kCmdPaste = 1028,
    kCmdDelete = 1029,
    kCmdSelectAll = 1030,
    kCmdClear = 1031,
    kCmdMoveToFront = 2094,
  };

  GeomTableModuleWindow(const PegRect& rect, QVMainFrame* frame, GeomTableDocument* document);
  int32_t HandleMessage(const PegMessage& message) override;
  const PegMenuDescription* GetMenuDescription() override;
  void Refresh() override;
  void Draw() override;
  // One of the Edit commands; false for another id.
  bool RunCommand(uint16_t id);

  GeomTableDocument* Table() const { return static_cast<GeomTableDocument*>(Document()); }
  GeomTableWindow* TableWindow() const { return table_; }

 private:
  // The selected columns on the calculator's clipboard, when any is selected.
  void CopySelected();
  void Paste();
  void Redraw();

  GeomTableWindow* table_ = nullptr;
};

// The active table's text form: `table columns=N selected=I…` (the
// selected columns' indices from 0) and `column TITLE V1 V2 …` a column;
// false when another window is active.
bool DumpGeomTableWindow(std::FILE* out);

}  // namespace geomapp
