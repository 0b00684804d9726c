// IADiffCalcTangentModule: the Tangent page's module window (kind 198),
// beside the graph view. It carries the page notebook with the tangent
// window as the client of the Tangent tab, the page's toolbar controller and
// the Edit and Options menus, and routes commands between its toolbar, the
// tangent window and the graph view.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/qv_module_window.h"

namespace diffcalc {

class IADiffCalcDocument;
class IADiffCalcNoteBook;
class IADiffCalcTangentWindow;

class IADiffCalcTangentModule : public QVModuleWindow {
 public:
  IADiffCalcTangentModule(const PegRect& rect, QVModuleWindow* opener, IADiffCalcDocument* document,
                          QVMainFrame* frame);
  ~IADiffCalcTangentModule() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegStatusBar* CreateStatusBar() override;
  void FillStatusBar(PegStatusBar*) override {}
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;

  IADiffCalcNoteBook* Notebook() const { return notebook_; }
  // The tangent window (the client of page 1).
  IADiffCalcTangentWindow* TangentWindow() const { return tangent_; }
  TangentToolbar* Controller() const { return toolbar_.get(); }

 private:
  // The notebook's client of its current page, or null.
  PegThing* PageClient() const;
  // A copy of the message to the page client, from the module.
  int32_t ForwardToPage(const PegMessage& message, const uint16_t* data = nullptr);

  IADiffCalcDocument* document_ = nullptr;
  IADiffCalcNoteBook* notebook_ = nullptr;
  IADiffCalcTangentWindow* tangent_ = nullptr;
  std::unique_ptr<TangentToolbar> toolbar_;
};

}  // namespace diffcalc
