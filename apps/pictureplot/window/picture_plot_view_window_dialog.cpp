// PPViewWindowDialog, the plot area, and the graph window's View Window
// command, its layout and the view kept in step with the world window.
#include "apps/pictureplot/window/picture_plot_view_window_dialog.h"

#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/framework/tz_world_window.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/messages/message_box.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kPPViewMsgPicturePlotHeader = 3174;
constexpr uint32_t kPPViewMsgErrorTitle = 340;
constexpr uint32_t kPPViewMsgInvalidViewWindow = 359;

constexpr uint32_t kPPViewPrompts[3][4] = {
    {1387, 1388, 1488, 1489},  // x-y
    {3177, 3178, 1387, 1388},  // t-x
    {3177, 3178, 1488, 1489},  // t-y
};

// Clearing the lowest bit rounds toward the smaller even number: 309 gives 308, and -3 gives -4.
int16_t PPViewDownToEven(int32_t v) { return static_cast<int16_t>(v & ~1); }

}  // namespace

// The right and bottom margins are fixed, and a pixel lost to rounding goes to the left or top.
// With a width of 320, 309 rounds to 308 and left is 320 - 308 - 10 = 2. With a height of 528, the
// short bottom is (528 - 107) / 2 - 1 = 209, rounded to 208.
PicturePlotPlotArea PicturePlotPlotAreaFor(bool tall) {
  const int32_t w = platform::LcdWidth(), h = platform::LcdHeight();
  PicturePlotPlotArea a;
  a.left = static_cast<int16_t>(w - PPViewDownToEven(w - 11) - 10);
  a.right = static_cast<int16_t>(w - 10);
  a.top = static_cast<int16_t>(h - PPViewDownToEven(h - 104) - 104);
  a.bottom = tall ? static_cast<int16_t>(h - 104) : PPViewDownToEven((h - 107) / 2 - 1);
  a.width = static_cast<int16_t>(a.right - a.left);
  a.height = static_cast<int16_t>(a.bottom - a.top);
  return a;
}

// A kind other than 1 or 2 falls back to the x-y row, so the index stays inside the table.
const uint32_t (&PPViewWindowPrompts(int32_t kind))[4] { return kPPViewPrompts[kind == 1 || kind == 2 ? kind : 0]; }

// ---- the dialog ---------------------------------------------------------------------------------

PPViewWindowDialog::PPViewWindowDialog(int32_t kind, OBCD* a, OBCD* b, OBCD* c, OBCD* d, bool tall)
    : GeometryViewWindowDialog(kPPViewMsgPicturePlotHeader, PPViewWindowPrompts(kind), a, b, c, d),
      kind_(kind),
      tall_(tall ? 1 : 0) {}

QVOBCDEdit* PPViewWindowDialog::Field(int32_t i) const {
  switch (i) {
    case 0: return XMinEdit();
    case 1: return XMaxEdit();
    case 2: return ThirdEdit();
    case 3: return YMaxEdit();
    default: return nullptr;
  }
}

// Default only changes what the four fields show; the caller's numbers are not written here. Other
// messages, OK among them, go to the base dialog.
int32_t PPViewWindowDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonDefault, kSignalClicked)) {
    ViewWindowRecord preset{};
    LoadViewWindowPreset(preset, kPresetInitial);
    CentreYRange(preset, tall_ == 0, false);
    const OBCD values[4] = {preset.xmin, preset.xmax, preset.ymin, preset.ymax};
    for (int32_t i = 0; i < 4; ++i)
      if (QVOBCDEdit* edit = Field(i)) edit->ShowValue(values[i], true);
    return 0;
  }
  return GeometryViewWindowDialog::HandleMessage(message);
}

// ---- the graph window's side --------------------------------------------------------------------

void PicturePlotGraphModuleWindow::LayoutPlotArea(bool tall) { plotArea_ = PicturePlotPlotAreaFor(tall); }

// The dialog works on local copies of the limits, so leaving it without OK keeps viewWindow_ as it
// was. Accepted limits go to the geometry window first, and the record is then refreshed from
// there.
void PicturePlotGraphModuleWindow::EditViewWindow() {
  PicturePlotGeomWindow* geom = Geom();
  TZWorldWindow* world = geom != nullptr ? geom->World() : nullptr;
  if (world == nullptr || PegGetPresentationManager() == nullptr) return;
  // Kept so that the old view can be put back if the new limits overflow.
  const OBCDRect remembered = geom->View();
  shell::BusyBegin();
  OBCD xmin = viewWindow_.xmin, xmax = viewWindow_.xmax, ymin = viewWindow_.ymin, ymax = viewWindow_.ymax;
  auto* dialog = new PPViewWindowDialog(0, &xmin, &xmax, &ymin, &ymax, Tall());
  if (dialog->ExecuteModal(false, true) != kButtonOk) return;
  shell::BusyBegin();
  // Cleared first, so that the test further down sees only an overflow raised by this change.
  world->overflowed = 0;
  if (!geom->SetWorldRect(OBCDRect(xmin, ymin, xmax, ymax))) {
    RunMessageBox(shell::MessageTextOr(kPPViewMsgErrorTitle, "ERROR!"),
                  shell::MessageTextOr(kPPViewMsgInvalidViewWindow, "Invalid View Window Value"), 0);
    return;
  }
  // An overflow restores the old rectangle without a message, and the sync below then reads that
  // restored view.
  if (world->overflowed != 0) {
    world->overflowed = 0;
    geom->SetWorldRect(remembered);
  }
  SyncViewWindow();
}

// A dot is the span divided by the area's pixels: x from -7.7 to 7.7 over a width of 308 gives
// 15.4 / 308 = 0.05.
void SyncViewWindowRecord(ViewWindowRecord& record, const OBCDRect& world, const PicturePlotPlotArea& area, bool tall,
                          ViewWindowRecord* ownerRecord) {
  record.xmin = world.xmin;
  record.xmax = world.xmax;
  record.ymin = world.ymin;
  record.ymax = world.ymax;
  // An area not yet laid out has zero size; the dots then keep their former values instead of
  // being divided by zero.
  if (area.width > 0 && area.height > 0) {
    record.xdot = ObcdDivideByInt(ObcdMinus(world.xmax, world.xmin), area.width);
    record.ydot = ObcdDivideByInt(ObcdMinus(world.ymax, world.ymin), area.height);
    ObcdNormalize(record.xdot);
    ObcdNormalize(record.ydot);
  }
  if (ownerRecord == nullptr) return;
  // In the short layout the record already has the form the owner keeps, so it is copied
  // unchanged.
  if (!tall) {
    *ownerRecord = record;
    return;
  }
  // The owner's short form is made first and the tall form is derived back from it, so both
  // records come from the same centred range.
  ViewWindowRecord shortForm = record;
  CentreYRange(shortForm, true, true);
  *ownerRecord = shortForm;
  // The window keeps its tall form.
  record = shortForm;
  CentreYRange(record, false, true);
}

void PicturePlotGraphModuleWindow::SyncViewWindow() {
  PicturePlotGeomWindow* geom = Geom();
  if (geom == nullptr || geom->World() == nullptr || geom->GetGraph() == nullptr) return;
  SyncViewWindowRecord(viewWindow_, geom->View(), plotArea_, Tall(),
                       Owner() != nullptr ? &Owner()->ViewWindow() : nullptr);
}
