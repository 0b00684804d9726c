// GraphStatusBar: the status bar of the graph, table and editor windows of
// the function-graph applications. Its normal layout shows the angle unit
// (field 2) and the complex mode (field 3; the Statistics layout shows the
// "Auto" indicator as field 4 instead): a click on the angle field cycles
// Rad → Deg → Gra → Rad, a click on the complex field toggles Real/Cplx, and
// every window then learns that the setup changed (command 1911). The graph
// window switches it into a one-field coordinate read-out (field 5, the
// bar's id 2580 while it shows it) and into a layout with the slider symbol
// (field 6).
#pragma once

#include <cstdint>

#include "guikit/widgets/windows/status_bar.h"

class GraphWindow;

namespace graphtable {

inline constexpr uint16_t kGraphStatusCoordinateId = 2580;

class GraphStatusBar : public PegButtonStatusBar {
 public:
  explicit GraphStatusBar(uint32_t statisticsLayout);
  ~GraphStatusBar() override = default;

  int32_t HandleMessage(const PegMessage& message) override;
  // The setup fields' texts from the current setup; the bar is redrawn.
  void UpdateFields();
  void EnterCoordinateLayout();
  void RestoreSetupFields();
  void ShowSliderField(bool show);
  // The world coordinates of a pixel of the window's plot area in field 5
  // (coordinate layout only).
  void ShowPointerCoordinates(int16_t x, int16_t y, GraphWindow* window);
  // The range hint "{lower,upper}|L<x<R" in field 5 (coordinate layout only).
  void ShowRangeHint(bool show);
  // The field's text ("" when the bar has no such field).
  const char* FieldText(uint16_t id);

 private:
  void RemoveFields();
  void AddSetupFields();
  // After the angle unit or the complex mode changed.
  void CommonUpdate();

  uint32_t statistics_layout_ = 0;
};

// The shared CreateStatusBar of the windows that show the plain bar.
PegStatusBar* CreateGraphTableStatusBar(GraphWindow* window);

}  // namespace graphtable
