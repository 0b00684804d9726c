// GeometryWindowSelectionHost: the module window as the host of its
// drawing's selection, for the operations a selection runs after the user
// picked a code (a dialog, the text editor) or edited a value (the meeting
// points of a line and a circle).
#pragma once

#include <cstdint>

#include "geometry/selection/selection_host.h"

namespace geomapp {

class GeometryModuleWindow;

class GeometryWindowSelectionHost : public GeometrySelectionHost {
 public:
  explicit GeometryWindowSelectionHost(GeometryModuleWindow& window) : window_(window) {}
  constraint_engine& Engine() override;
  void SetDialogOpen(bool open) override;
  void SaveUndoPoint() override;
  void FinishSelectionEdit() override;
  uint32_t RunTextDialog(LMORef* math) override;
  uint16_t EditGeneralTransform(OBCD (*values)[2][3], bool filled) override;
  void UpdateCodeButton() override;
  bool IntersectLineAndCircle(gobject* line, gobject* circle) override;

 private:
  GeometryModuleWindow& window_;
};

}  // namespace geomapp
