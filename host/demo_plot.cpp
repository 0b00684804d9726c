/*
 * Shows a parabola in a drawing window, keeps one floating palette, and prints the state of both
 * as text. The view's constructor builds the graph, and the dump reaches it through the frame's
 * active window. The palette belongs to no view: it sits in a static holder shared by the
 * functions that show, dump and delete it, so closing a plot does not remove it.
 */
#include "host/demo_plot.h"

#include <cstdio>
#include <memory>
#include <string>

#include "apps/main/main_application.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/window_dumps.h"
#include "guikit/widgets/windows/status_bar.h"
#include "numbers/obcd_text.h"
#include "plot/framework/cas_expression_function.h"
#include "plot/framework/function_graphs.h"
#include "plot/framework/geom_window.h"
#include "plot/sliders/qv_float_toolbar.h"

namespace {

std::string DemoNumber(const OBCD& x) {
  char text[40];
  BcdToText(&x, text, sizeof text);
  return text;
}

class DemoPlotView : public QVModuleWindow {
 public:
  DemoPlotView(QVMainFrame* frame, const PegMenuDescription* menu)
      : QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame), menu_(menu) {
    type_code = kDemoPlotWindowKind;
    geom_ = new GeomWindow(client, false, 0);
    // y = x² with x as the variable, prepared once.
    StartMainKernel();
    // Built after the kernel has been started, since the expressions are made from text here.
    auto* f = new CASExpressionFunction(QVExpression("x^2", 0), QVExpression("x", 0), true, 0);
    geom_->SetGraph(new SimpleGraph(f));
    geom_->ApplyAxesSetting();
    geom_->Invalidate();
    AddChild(geom_, false);
  }
  GeomWindow* Geom() const { return geom_; }
  const PegMenuDescription* GetMenuDescription() override { return menu_; }
  void FillStatusBar(PegStatusBar* bar) override {
    QVModuleWindow::FillStatusBar(bar);
    bar->SetFieldText(1, "Plot");
  }
  void Resize(const PegRect& rect) override {
    QVModuleWindow::Resize(rect);
    // Needs no null test: a call made while the base class is constructed does not reach this
    // override, and geom_ is set in the constructor's body.
    geom_->Resize(client);
  }

 private:
  const PegMenuDescription* menu_;
  GeomWindow* geom_ = nullptr;
};

// The holder of the demo's palette while the demo runs.
std::unique_ptr<PQVFloatToolbar>& DemoPaletteHolder() {
  // Made empty at the first call; callers get a reference, so they can fill or reset the one
  // holder.
  static std::unique_ptr<PQVFloatToolbar> holder;
  return holder;
}

// True when at least one of the two lines was written; each is left out on its own when its object
// is absent.
bool DumpDemo(std::FILE* out) {
  bool any = false;
  QVMainFrame* frame = GetMainFrame();
  GeomWindow* geom = DemoPlotGeomWindow(frame != nullptr ? frame->ActiveWindow() : nullptr);
  if (geom != nullptr && geom->GetGraph() != nullptr) {
    const Graph& g = *geom->GetGraph();
    std::fprintf(out, "geom x %s %s y %s %s axes=%u mode=%d\n", DemoNumber(g.xRange.low).c_str(),
                 DemoNumber(g.xRange.high).c_str(), DemoNumber(g.yRange.low).c_str(), DemoNumber(g.yRange.high).c_str(),
                 geom->axesSetting, geom->ModeKind());
    any = true;
  }
  const PQVFloatToolbar* palette = DemoPaletteHolder().get();
  // A palette that exists but is hidden gives null here and so prints nothing.
  if (const QVFloatToolbar* bar = palette != nullptr && palette->IsShown() ? palette->Get() : nullptr) {
    std::fprintf(out, "palette rows=%u columns=%u selected=%d\n", bar->Rows(), bar->Columns(), bar->Selected());
    any = true;
  }
  return any;
}

}  // namespace

QVModuleWindow* NewDemoPlotView(QVMainFrame* frame, const PegMenuDescription* menu) {
  return new DemoPlotView(frame, menu);
}

GeomWindow* DemoPlotGeomWindow(QVModuleWindow* view) {
  // The cast gives null for a null view as well as for another kind of window, so callers may pass
  // either.
  auto* plot = dynamic_cast<DemoPlotView*>(view);
  return plot != nullptr ? plot->Geom() : nullptr;
}

void RegisterDemoPlotDump(uint8_t firstWindowKind) {
  RegisterWindowDump(kDemoPlotWindowKind, DumpDemo);
  // The first window has no plot, but with it active the dump can still report the palette.
  RegisterWindowDump(firstWindowKind, DumpDemo);
}

// The owner and items count only when a toolbar is made; while one exists, a later call shows it
// again and ignores both arguments.
void ShowDemoPalette(PegThing* owner, const QVDropDownItem* items) {
  std::unique_ptr<PQVFloatToolbar>& holder = DemoPaletteHolder();
  if (holder == nullptr || holder->Get() == nullptr) {
    // Cells of 24 x 24 at (40, 120), three rows.
    PegRect rect = PegRect::Make(40, 120, 64, 143);
    holder = std::make_unique<PQVFloatToolbar>();
    holder->Attach(new QVFloatToolbar(rect, owner, items, 3, 0, 0));
  }
  holder->SetShown(true);
  // Clears the selection at every showing, also for a palette that is reused; -1 means no button.
  holder->Get()->SetSelected(-1, false);
}

// Does nothing when no palette was made; after it, the next showing builds a new one.
void DeleteDemoPalette() { DemoPaletteHolder().reset(); }
