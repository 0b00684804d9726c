#include "host/demo_plot.h"

#include <cstdio>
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
    geom_->Resize(client);
  }

 private:
  const PegMenuDescription* menu_;
  GeomWindow* geom_ = nullptr;
};

bool DumpDemoPlot(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  GeomWindow* geom = DemoPlotGeomWindow(frame != nullptr ? frame->ActiveWindow() : nullptr);
  if (geom == nullptr || geom->GetGraph() == nullptr) return false;
  const Graph& g = *geom->GetGraph();
  std::fprintf(out, "geom x %s %s y %s %s axes=%u mode=%d\n", DemoNumber(g.xRange.low).c_str(),
               DemoNumber(g.xRange.high).c_str(), DemoNumber(g.yRange.low).c_str(), DemoNumber(g.yRange.high).c_str(),
               geom->axesSetting, geom->ModeKind());
  return true;
}

}  // namespace

QVModuleWindow* NewDemoPlotView(QVMainFrame* frame, const PegMenuDescription* menu) {
  return new DemoPlotView(frame, menu);
}

GeomWindow* DemoPlotGeomWindow(QVModuleWindow* view) {
  auto* plot = dynamic_cast<DemoPlotView*>(view);
  return plot != nullptr ? plot->Geom() : nullptr;
}

void RegisterDemoPlotDump() { RegisterWindowDump(kDemoPlotWindowKind, DumpDemoPlot); }
