#include "host/demo/demo_application.h"

#include "host/demo/demo_canvas.h"
#include "host/demo/demo_plot.h"
#include "host/demo/demo_rows.h"

#include <memory>
#include <string>

#include "apps/main/main_application.h"

#include "framework/framework_services.h"
#include "framework/controls/one_bit_pictures.h"
#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "framework/window_dumps.h"
#include "geometry/graph_editing/geo_graph_dialog.h"
#include "geometry/graph_editing/graph_object_fields.h"
#include "geometry/objects/gobject.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/peg_progress_window.h"
#include "guikit/widgets/windows/qv_progress_bar.h"
#include "guikit/widgets/windows/status_bar.h"
#include "platform/host_display.h"
#include "platform/tick_clock.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/framework/geom_window.h"
#include "system/applications.h"

namespace {

// Our own tool-bar pictures, 16 x 16 one-bit: a square outline, a filled
// disc and a triangle.
struct DemoPictures : OneBitPictures16<3> {
  DemoPictures() {
    for (int i = 2; i < 14; ++i) {
      Set(0, i, 2);
      Set(0, i, 13);
      Set(0, 2, i);
      Set(0, 13, i);
    }
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int dx = 2 * x - 15;
        const int dy = 2 * y - 15;
        if (dx * dx + dy * dy <= 12 * 12) Set(1, x, y);
      }
    }
    for (int y = 3; y < 14; ++y) {
      const int half = (y - 3) * 6 / 10;
      for (int x = 7 - half; x <= 8 + half; ++x) Set(2, x, y);
    }
  }
};

PegBitmap* DemoPicture(int k) {
  static DemoPictures pictures;
  return &pictures.bitmaps[k];
}

// The palette's seven buttons, the three pictures in turn; it signals with
// each button's own id (2120 to 2126).
const QVDropDownItem* DemoPaletteItems() {
  static QVDropDownItem items[8];
  for (int i = 0; i < 7; ++i) items[i] = {DemoPicture(i % 3), static_cast<uint16_t>(2120 + i)};
  items[7] = {nullptr, 0};
  return items;
}

// The kind of the demo's own windows (their dump shows the palette): one
// that no application uses, beside the demo's plot (227) and rows (226).
constexpr uint8_t kDemoWindowKind = 225;

const PegMenuDescription kDemoViewMenu[] = {
    {"Open second window", -1, kDemoOpenSecondWindow, kMenuEnabled, nullptr},
    {"Open canvas", -1, kDemoOpenCanvas, kMenuEnabled, nullptr},
    {"Progress", -1, kDemoOpenProgress, kMenuEnabled, nullptr},
    {"Plot", -1, kDemoOpenPlot, kMenuEnabled, nullptr},
    {"Palette", -1, kDemoShowPalette, kMenuEnabled, nullptr},
    {"Rows", -1, kDemoOpenRows, kMenuEnabled, nullptr},
    {"Graph object", -1, kDemoGraphObject, kMenuEnabled, nullptr},
    {"Chart", -1, kDemoOpenChart, kMenuEnabled, nullptr},
    {"Pie", -1, kDemoOpenPie, kMenuEnabled, nullptr},
    {"Boxes", -1, kDemoOpenBoxes, kMenuEnabled, nullptr},
    {"Histogram", -1, kDemoOpenHistogram, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

// Copy and Paste pass to the focused field through the module window.
const PegMenuDescription kDemoEditMenu[] = {
    {"Copy", -1, kDemoCopy, kMenuEnabled, nullptr},
    {"Paste", -1, kDemoPaste, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

const PegMenuDescription kDemoMenu[] = {
    {"Edit", -1, 2002, kMenuEnabled, kDemoEditMenu},
    {"View", -1, 2000, kMenuEnabled, kDemoViewMenu},
    {nullptr, -1, 0, 0, nullptr},
};

// Fill colours of the first and of the second window.
constexpr uint16_t kFirstColour = 0xE7FF;
constexpr uint16_t kSecondColour = 0xFFF0;

class DemoView : public QVModuleWindow {
 public:
  DemoView(QVMainFrame* frame, QVModuleWindow* opener, uint16_t colour, const char* name)
      : QVModuleWindow(QVMainFrame::ModuleArea(), opener, nullptr, frame), name_(name) {
    type_code = kDemoWindowKind;
    colors[0] = colour;
    // An editable field near the window's top left corner.
    const PegRect area = QVMainFrame::ModuleArea();
    field_ = new PegString(PegRect::Make(static_cast<int16_t>(area.left + 10), static_cast<int16_t>(area.top + 20),
                                         static_cast<int16_t>(area.left + 130), static_cast<int16_t>(area.top + 40)),
                           nullptr, 17, static_cast<uint16_t>(kStringEditable | static_cast<uint16_t>(kFrameThin)));
    AddChild(field_, false);
  }
  PegString* Field() const { return field_; }
  const PegMenuDescription* GetMenuDescription() override { return kDemoMenu; }
  void FillToolbar() override {
    auto* bar = dynamic_cast<QVTabbedWindow*>(Toolbar());
    if (bar == nullptr) return;
    for (int k = 0; k < 3; ++k) {
      bar->AppendButton(new QVBitmapButton(PegRect::Make(0, 0, 19, 19), DemoPicture(k), static_cast<uint16_t>(2110 + k),
                                           kButtonEnabled, kTypeBitmapButton, false),
                        false);
    }
  }
  void FillStatusBar(PegStatusBar* bar) override {
    QVModuleWindow::FillStatusBar(bar);
    bar->SetFieldText(1, name_);
  }

 private:
  const char* name_;
  PegString* field_ = nullptr;
};

// An auto-fit dialog with one number field that takes 1 to 10, run modally.
// The field evaluates its text through the algebra kernel, set up as Main
// sets it up.
void RunRangeDialog() {
  StartMainKernel();
  auto* dialog = new QVAutoFitDialog(QVDialogSize{1, 1}, "Range", 0);
  auto* field = new QVOBCDEdit(100, nullptr, 0);
  field->SetIntRange(1, 10);
  dialog->Positioning()->AddRow("Value (1-10):", field, 0);
  dialog->Positioning()->Fit();
  ModalRunner runner;
  runner.Attach(dialog);
  runner.Run();
  runner.Dispose();
}

// A progress window for a pretend long operation: the bar advances by 5 %
// every two 55 ms ticks of the tick clock since the window was shown (timer
// messages that queue up while the loop is busy arrive as one) and its timer
// stops at 100 %.
class DemoProgressWindow : public PegProgressWindow {
 public:
  DemoProgressWindow() : PegProgressWindow("Progress", "Working...", 0, 0, nullptr, nullptr, 0x1100) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgShow) {
      start_ms_ = platform::TickCountMs();
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kTimer, 1, 1);
    } else if (message.type == kMsgTimer && message.iData == kTimer) {
      const uint32_t ticks = (platform::TickCountMs() - start_ms_) / 55;
      const int value = ticks >= 40 ? 100 : static_cast<int>(ticks) * 5 / 2;
      ProgressBar()->SetValue(static_cast<uint16_t>(value), true);
      if (value == 100)
        if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kTimer);
      return 0;
    }
    return PegProgressWindow::HandleMessage(message);
  }

 private:
  static constexpr uint16_t kTimer = 1;
  uint32_t start_ms_ = 0;
};

class DemoFrame : public QVMainFrame {
 public:
  DemoFrame(int w, int h) : QVMainFrame(PegRect::Make(0, 0, w - 1, h - 1)) {}
  ~DemoFrame() override { DeleteDemoPalette(); }
  int32_t HandleMessage(const PegMessage& message) override {
    // The menu entry or a posted command opens the second window once.
    if ((message.type == kMsgCommand && message.iData == kDemoOpenSecondWindow) ||
        message.type == PegSignalType(kDemoOpenSecondWindow, kSignalClicked)) {
      QVModuleWindow* active = ActiveWindow();
      if (active != nullptr && GetOtherWindow(active) == nullptr)
        ReplaceWindow(active, new DemoView(this, nullptr, kSecondColour, "Second"), true);
      return 0;
    }
    // The canvas takes the first slot.
    if ((message.type == kMsgCommand && message.iData == kDemoOpenCanvas) ||
        message.type == PegSignalType(kDemoOpenCanvas, kSignalClicked)) {
      if (FirstWindow() != nullptr) ReplaceInSlot(FirstWindow(), NewDemoCanvasView(this, kDemoMenu), true, true);
      return 0;
    }
    // The plot (or the demo chart) takes the first slot, and the drawing
    // window's commands go to it while it is shown.
    const int32_t chart = message.type != kMsgCommand ? 0
                          : message.iData == kDemoOpenChart ? 5
                          : message.iData == kDemoOpenPie   ? 11
                          : message.iData == kDemoOpenBoxes ? 13
                          : message.iData == kDemoOpenHistogram ? 14
                                                                : 0;
    if ((message.type == kMsgCommand && message.iData == kDemoOpenPlot) || chart != 0 ||
        message.type == PegSignalType(kDemoOpenPlot, kSignalClicked)) {
      if (FirstWindow() != nullptr) {
        QVModuleWindow* plot = NewDemoPlotView(this, kDemoMenu, chart);
        ReplaceInSlot(FirstWindow(), plot, true, true);
        if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(DemoPlotGeomWindow(plot));
      }
      return 0;
    }
    // The equation rows take the first slot, the focus in the first row.
    if ((message.type == kMsgCommand && message.iData == kDemoOpenRows) ||
        message.type == PegSignalType(kDemoOpenRows, kSignalClicked)) {
      if (FirstWindow() != nullptr) {
        QVModuleWindow* view = NewDemoRowsView(this, kDemoMenu);
        ReplaceInSlot(FirstWindow(), view, true, true);
        FocusDemoRows(view);
      }
      return 0;
    }
    // The geometry's graph-object dialog for a new polar graph; what it
    // gives shows in the status bar.
    if ((message.type == kMsgCommand && message.iData == kDemoGraphObject) ||
        message.type == PegSignalType(kDemoGraphObject, kSignalClicked)) {
      StartMainKernel();
      RegisterDialogDump(DumpGeoGraphDialog);
      std::unique_ptr<gobject> made(GeoGraphDialog::RunForNew(kFieldObjectPolar, true));
      const GraphObjectTexts texts = GetGraphObjectTexts(made.get());
      const std::string shown = made == nullptr ? std::string("none") : "r=" + texts[0] + " " + texts[2] + " " + texts[3];
      if (PegStatusBar* bar = GetActiveStatusBar()) bar->SetFieldText(1, shown.c_str());
      return 0;
    }
    if ((message.type == kMsgCommand && message.iData == kDemoShowPalette) ||
        message.type == PegSignalType(kDemoShowPalette, kSignalClicked)) {
      ShowDemoPalette(this, DemoPaletteItems());
      return 0;
    }
    if (message.type == kMsgCommand && message.iData >= kGeomZoomIn && message.iData <= kGeomPanMode) {
      if (GeomWindow* geom = DemoPlotGeomWindow(ActiveWindow())) {
        TZEvent event{kTZCommand, message.iData, QVPoint()};
        geom->OnCommand(&event);
        return 0;
      }
    }
    if ((message.type == kMsgCommand && message.iData == kDemoOpenProgress) ||
        message.type == PegSignalType(kDemoOpenProgress, kSignalClicked)) {
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->AddChild(new DemoProgressWindow);
      return 0;
    }
    if (message.type == kMsgCommand && message.iData == kDemoToggleKeypad) {
      PegMessage click(PegSignalType(kDemoToggleKeypad, kSignalClicked), this);
      return QVMainFrame::HandleMessage(click);
    }
    if (message.type == kMsgCommand && message.iData == kDemoOpenRangeDialog) {
      RunRangeDialog();
      return 0;
    }
    return QVMainFrame::HandleMessage(message);
  }
};

}  // namespace

void LaunchDemoApplication(PegPresentationManager* manager) {
  RegisterDemoPlotDump(kDemoWindowKind);
  RegisterDemoRowsDump();
  auto* frame = new DemoFrame(platform::LcdWidth(), platform::LcdHeight());
  auto* first = new DemoView(frame, nullptr, kFirstColour, "Main");
  frame->ShowPrimaryWindow(first, false);
  frame->SetBaseWindow(first);
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the first window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  manager->SetFocus(first);
  manager->SetFocus(first->Field());
}

void RegisterDemoApplication() { shell::RegisterApplication(kDemoApplicationIndex, LaunchDemoApplication, "Demo"); }
