// FinancialModuleWindow (window id 236): the Financial application's view.
// It holds the sixteen pages and shows one at a time in its page area,
// keeps the document's calculation history in step with the page shown
// (Back, Forward, the Calc menus and the menu page), and has the
// spring-loaded notebook with the Help and Format pages and a status bar
// of four button fields (2200 "Solve" and the page's format settings).
// The history is read from its item at the first toolbar set-up (the item
// is then deleted) and written back when the window closes.
#pragma once

#include <cstdint>
#include <string>

#include "apps/more/financial/financial_page.h"
#include "framework/qv_module_window.h"

class FinancialDocument;
class FinancialFormatWindow;
class PegBitmapButton;
class PegTextBox;
class QVSpringLoadedNotebook;

constexpr uint8_t kFinancialWindowKind = 236;

class FinancialModuleWindow : public QVModuleWindow, public FinancialPageHost {
 public:
  // A null document: the window makes its own. A null or empty folder or
  // item name: "system" and "finance".
  FinancialModuleWindow(const PegRect& rect, QVModuleWindow* opener, FinancialDocument* document, QVMainFrame* frame,
                        const char* folder = nullptr, const char* item = nullptr);
  ~FinancialModuleWindow() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;
  PegThing* GetFocusTarget() override;
  PegStatusBar* CreateStatusBar() override;
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  void FillStatusBar(PegStatusBar* bar) override;

  // FinancialPageHost.
  // The window's own calls (a page shown, the menu) tell of no field.
  void ShowHelpText(uint32_t messageId, bool raise, const PegThing* field = nullptr) override;
  void SetStatusText(int position, const char* text) override;
  bool IsActiveView() override;

  int32_t SaveDocument();
  void ActivatePage(uint32_t page);
  void UpdateNavigationButtons();
  // Runs the command a menu item or a menu-page button gives.
  void ChooseCalculation(uint32_t page);

  // False when a child could not be made (the window must not open).
  bool IsComplete() const { return complete_; }
  FinancialDocument* FinDocument() const { return document_; }
  FinancialPage* CurrentPage() const { return current_; }
  FinancialPage* Page(int index) const { return index >= 0 && index < kFinancialPageCount ? pages_[index] : nullptr; }
  PegTextBox* HelpBox() const { return helpBox_; }
  QVSpringLoadedNotebook* Notebook() const { return notebook_; }
  FinancialFormatWindow* FormatWindow() const { return formatWindow_; }
  const std::string& Folder() const { return folder_; }
  const std::string& Item() const { return item_; }

 private:
  void LoadDocument();
  void ClearAll();
  void RefreshPage();

  uint32_t loadPending_ = 1;
  PegWindow* pageArea_ = nullptr;
  FinancialPage* current_ = nullptr;
  FinancialPage* pages_[kFinancialPageCount] = {};
  PegTextBox* helpBox_ = nullptr;
  PegWindow* formatPage_ = nullptr;
  FinancialFormatWindow* formatWindow_ = nullptr;
  QVSpringLoadedNotebook* notebook_ = nullptr;
  PegBitmapButton* forward_ = nullptr;
  PegBitmapButton* back_ = nullptr;
  std::string folder_;
  std::string item_;
  // Told an item of its own (a notebook strip's): it is kept after reading.
  bool keepItem_ = false;
  uint8_t savingOff_ = 0;
  FinancialDocument* document_ = nullptr;
  bool complete_ = true;
};
