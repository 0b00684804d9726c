/*
 * Builds a module window around a positioning window filled with three equation rows, and supplies
 * its text dump and first focus. The view's constructor starts the kernel before it adds the rows.
 * The dump and the focus function find their way back to the rows by casting a window to the view
 * class, so on another kind of window they do nothing.
 */
#include "host/demo/demo_rows.h"

#include <cstdio>
#include <string>

#include "apps/main/main_application.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/window_dumps.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/status_bar.h"
#include "matheditor/rows/equation_line_control.h"
#include "matheditor/rows/positioning_window.h"
#include "matheditor/rows/rows_dump.h"
#include "mathml/unicode_converter.h"

namespace {

constexpr int16_t kRowHeight = 40;

class DemoRowsView : public QVModuleWindow {
 public:
  DemoRowsView(QVMainFrame* frame, const PegMenuDescription* menu)
      : QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame), menu_(menu) {
    // The dump is registered under this same kind, so the two must stay equal.
    type_code = kDemoRowsWindowKind;
    // The fields convert through the algebra kernel, set up as Main sets it up.
    StartMainKernel();
    rows_ = new rows::ValidatingPositioningWindow(client, 2);
    rows_->RemoveStatus(kStatusAcceptsFocus);
    rows_->SetScrollMode(kScrollVAuto);
    AddDemoRows(rows_);
    AddChild(rows_, false);
  }
  rows::ValidatingPositioningWindow* Rows() const { return rows_; }
  const PegMenuDescription* GetMenuDescription() override { return menu_; }
  void FillStatusBar(PegStatusBar* bar) override {
    QVModuleWindow::FillStatusBar(bar);
    bar->SetFieldText(1, "Rows");
  }
  void Resize(const PegRect& rect) override {
    QVModuleWindow::Resize(rect);
    // Runs after the base class has handled the new rectangle, because client is read here; rows_
    // is null until the constructor has made it.
    if (rows_ != nullptr) rows_->Resize(client);
  }

 private:
  // Not deleted by the view, so the description must outlive it.
  const PegMenuDescription* menu_;
  rows::ValidatingPositioningWindow* rows_ = nullptr;
};

// Returns false with nothing written when there is no frame, another window is active or a popup
// covers the frame.
bool DumpDemoRows(std::FILE* out) {
  QVMainFrame* frame = GetMainFrame();
  auto* view = dynamic_cast<DemoRowsView*>(frame != nullptr ? frame->ActiveWindow() : nullptr);
  if (view == nullptr || PopupCoversFrame()) return false;
  for (const std::string& line : rows::DescribeRows(*view->Rows()))
    std::fprintf(out, "%s\n", Utf8FromCalcTextEscaped(line.c_str()).c_str());
  return true;
}

}  // namespace

void AddDemoRows(rows::PositioningWindow* window) {
  int16_t top = window->client.top;
  for (uint16_t id = 1; id <= 3; ++id) {
    auto* row = new rows::QVEquationLineControl(
        PegRect::Make(window->client.left, top, window->client.right, static_cast<int16_t>(top + kRowHeight)), id);
    if (id < 3) {
      const std::string name = "y" + std::to_string(id);
      row->SetField(0, name.c_str(), "'", "", true, false);
    } else {
      row->RemoveCheckBox();
      row->SetTitle("Initial Condition", true);
      row->SetField(0, "t0", "", "", true, true);
      row->SetField(1, "x0", "", "", true, true);
    }
    window->AddChild(row, false);
    // The next row starts on the bottom coordinate the row really has, not at a fixed step: a row
    // kept at 60 to 100 puts the next top at 100.
    top = static_cast<int16_t>(row->outer.bottom);
  }
}

QVModuleWindow* NewDemoRowsView(QVMainFrame* frame, const PegMenuDescription* menu) {
  return new DemoRowsView(frame, menu);
}

void FocusDemoRows(QVModuleWindow* view) {
  auto* rowsView = dynamic_cast<DemoRowsView*>(view);
  if (rowsView == nullptr || rowsView->Rows()->first_child == nullptr) return;
  // Searches by id, so the result does not depend on the order of the child list.
  for (PegThing* c = rowsView->Rows()->first_child; c != nullptr; c = c->next) {
    if (auto* row = dynamic_cast<rows::QVEquationLineControl*>(c); row != nullptr && row->id == 1) {
      // Without a focus target in row 1 the focus stays where it is, and no other row is tried.
      if (PegThing* target = row->GetFocusTarget()) PegSetFocus(target);
      return;
    }
  }
}

void RegisterDemoRowsDump() { RegisterWindowDump(kDemoRowsWindowKind, DumpDemoRows); }
