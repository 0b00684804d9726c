#include "apps/more/financial/financial_module_window.h"

#include <algorithm>

#include "apps/more/financial/financial_document.h"
#include "apps/more/financial/financial_format_window.h"
#include "apps/more/financial/financial_pages.h"
#include "apps/more/financial/spring_loaded_notebook.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/help_owner.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/text/text_box.h"
#include "guikit/widgets/windows/status_bar.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {


enum : uint16_t {
  kNotebookId = 1994,
  kHelpBoxId = 1000,
  kCmdClearPage = 1995,
  kCmdForward = 1997,
  kCmdBack = 1998,
  kCmdClearAll = 1031,
  kCmdDelete = 1029,
  kCmdNumberFormat = 1907,
  kCmdStatusSetting = 1911,
  kCmdFinanceFormatDialog = 1950,
  kListEditorWindow = 212,
  kSpreadsheetWindow = 228,
  kDropDownId = 2301,
  kMsgDeleteKey = 47,
};

constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;
constexpr int kCopyCommonFields = 8;
constexpr uint16_t kStatusFieldWidth = 67;

constexpr bool IsClick(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

const PegMenuDescription kEditMenu[] = {
    {"Clear Page", 2100, kCmdClearPage, kMenuEnabled, nullptr},
    {"Clear All", 48, kCmdClearAll, kMenuEnabled, nullptr},
    {nullptr, -1, 0, 0, nullptr},
};

#define FIN_CHOICE(k) {nullptr, 1731 + (k), static_cast<uint16_t>(kMenuChoiceBase + (k)), kMenuEnabled, nullptr}
const PegMenuDescription kCalc1Menu[] = {FIN_CHOICE(0), FIN_CHOICE(1), FIN_CHOICE(2), FIN_CHOICE(3), FIN_CHOICE(4),
                                         FIN_CHOICE(5), FIN_CHOICE(6), FIN_CHOICE(7), FIN_CHOICE(8),
                                         {nullptr, -1, 0, 0, nullptr}};
const PegMenuDescription kCalc2Menu[] = {FIN_CHOICE(9),  FIN_CHOICE(10), FIN_CHOICE(11), FIN_CHOICE(12),
                                         FIN_CHOICE(13), FIN_CHOICE(14), {nullptr, -1, 0, 0, nullptr}};
#undef FIN_CHOICE

const PegMenuDescription kMenuBar[] = {
    {"Edit", 41, 0, kMenuEnabled, kEditMenu},
    {"Calc(1)", 2713, 0, kMenuEnabled, kCalc1Menu},
    {"Calc(2)", 2714, 0, kMenuEnabled, kCalc2Menu},
    {nullptr, -1, 0, 0, nullptr},
};

// The drop-down's items: the list editor and the spreadsheet windows.
const QVDropDownItem* WindowItems() {
  static QVDropDownItem items[3];
  if (items[0].bitmap == nullptr) {
    items[0] = {ToolbarLabelPicture("STAT"), kListEditorWindow};
    items[1] = {ToolbarLabelPicture("SHT"), kSpreadsheetWindow};
    items[2] = {nullptr, kDropDownId};
  }
  return items;
}

void Append(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else if (toolbar != nullptr) {
    toolbar->AddChild(button, false);
  }
}

class DrawBracket {
 public:
  explicit DrawBracket(PegThing* thing) : screen_(PegGetScreen()) {
    if (screen_ != nullptr) screen_->BeginDraw(thing);
  }
  ~DrawBracket() {
    if (screen_ != nullptr) screen_->EndDraw();
  }

 private:
  PegScreen* screen_;
};

}  // namespace

FinancialModuleWindow::FinancialModuleWindow(const PegRect& rect, QVModuleWindow* opener, FinancialDocument* document,
                                             QVMainFrame* frame, const char* folder, const char* item)
    : QVModuleWindow(rect, opener, nullptr, frame),
      folder_(folder != nullptr && folder[0] != '\0' ? folder : "system"),
      item_(item != nullptr && item[0] != '\0' ? item : "finance"),
      keepItem_(item != nullptr && item[0] != '\0') {
  type_code = kFinancialWindowKind;
  document_ = document != nullptr ? document : new FinancialDocument(this);
  SetDocument(document_);

  pageArea_ = new PegWindow(PegRect::Make(client.left, client.top, client.right, client.bottom - 25), 1);
  pageArea_->RemoveStatus(kStatusAcceptsFocus);
  pageArea_->SetScrollMode(kScrollVAuto);
  AddChild(pageArea_, false);
  for (int p = 0; p < kFinancialPageCount; ++p) {
    FinancialPage* page = MakeFinancialPage(p, document_, pageArea_->client);
    if (page == nullptr) {
      complete_ = false;
      continue;
    }
    PegRect r = page->outer;
    r.bottom = I16(page->LayoutPosition());
    page->Resize(r);
    pages_[p] = page;
  }

  const int fontHeight = PegGetDefaultFont() != nullptr ? PegGetDefaultFont()->height : 14;
  const PegRect bookRect = PegRect::Make(client.left, client.bottom - 4 * fontHeight - 30, client.right, client.bottom);
  notebook_ = new QVSpringLoadedNotebook(bookRect, 2, kNotebookId);
  notebook_->RemoveStatus(kStatusAcceptsFocus);
  helpBox_ = new PegTextBox(notebook_->PageArea(), kHelpBoxId, 0xA441, "", kTextBoxNoLimit);
  helpBox_->RemoveStatus(kStatusAcceptsFocus);
  helpBox_->SetScrollMode(kScrollVAuto);
  notebook_->SetTabLabel(0, FinancialText(1860));
  notebook_->SetPageClient(0, helpBox_);
  formatPage_ = new PegWindow(notebook_->PageArea(), 0);
  formatPage_->RemoveStatus(kStatusAcceptsFocus);
  formatPage_->SetScrollMode(kScrollVAuto);
  notebook_->SetTabLabel(1, FinancialText(1861));
  notebook_->SetPageClient(1, formatPage_);
  const PegRect keypad = QVMainFrame::GetKeypadArea();
  notebook_->SetPageRect(1, PegRect::Make(client.left, client.bottom - (keypad.bottom - keypad.top + 1) + 9,
                                          client.right, client.bottom));
  AddChild(notebook_, false);
}

FinancialModuleWindow::~FinancialModuleWindow() {
  PegForgetHelpBox(helpBox_);
  SaveDocument();
  savingOff_ = 1;
  for (FinancialPage*& page : pages_) {
    if (page != nullptr && page != current_) {
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(page);
      delete page;
    }
    page = nullptr;
  }
}

// ---- frame parts ------------------------------------------------------------------------

PegStatusBar* FinancialModuleWindow::CreateStatusBar() { return new PegButtonStatusBar; }

void FinancialModuleWindow::FillStatusBar(PegStatusBar* bar) {
  for (uint16_t k = 0; k < 4; ++k) bar->AddTextField(kStatusFieldWidth, static_cast<uint16_t>(kStatusFieldBase + k), "");
  // The fields never take the focus from the page's edits: "Solve" works
  // on the edit that has it.
  for (PegThing* c = bar->first_child; c != nullptr; c = c->next) {
    c->style = static_cast<uint16_t>(c->style & ~0x40);
    c->RemoveStatus(kStatusAcceptsFocus);
  }
}

void FinancialModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || (back_ != nullptr && toolbar->IsAncestorOf(back_))) return;
  back_ = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture("<"), kCmdBack, 0, kToolButtonType, true);
  forward_ = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(">"), kCmdForward, 0, kToolButtonType,
                                 true);
  Append(toolbar, back_);
  Append(toolbar, forward_);
  constexpr struct {
    uint16_t id;
    const char* label;
  } kEditButtons[] = {{1026, "CUT"}, {1027, "COPY"}, {1028, "PAST"}};
  for (const auto& b : kEditButtons)
    Append(toolbar, new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(b.label), b.id, kToolButtonStyle,
                                        kToolButtonType, true));
  PegRect rect = GetToolbarButtonRect();
  Append(toolbar, new QVDropDownButton(rect, WindowItems(), 2, 1, 1, kToolButtonStyle));
  UpdateNavigationButtons();
}

void FinancialModuleWindow::SetupToolbar() {
  QVModuleWindow::SetupToolbar();
  if (loadPending_ != 0) {
    loadPending_ = 0;
    LoadDocument();
  }
}

const PegMenuDescription* FinancialModuleWindow::GetMenuDescription() { return kMenuBar; }

PegThing* FinancialModuleWindow::GetFocusTarget() {
  if (current_ != nullptr) {
    if (PegThing* target = current_->GetFocusTarget(); target != nullptr && target != current_) return target;
  }
  return QVModuleWindow::GetFocusTarget();
}

void FinancialModuleWindow::Resize(const PegRect& rect) {
  const int16_t visible = notebook_ != nullptr ? I16(client.bottom - notebook_->outer.top) : 0;
  QVModuleWindow::Resize(rect);
  if (notebook_ == nullptr || pageArea_ == nullptr) return;
  // A notebook raised higher than the window now is (the soft keyboard up)
  // shows from the client's top down, its page no taller than the window.
  const int16_t shown = std::min<int16_t>(visible, I16(client.bottom - client.top));
  int16_t height = I16(notebook_->outer.bottom - notebook_->outer.top);
  if (!notebook_->IsCollapsed()) height = std::min(height, shown);
  const int16_t top = I16(client.bottom - shown);
  notebook_->Resize(PegRect::Make(client.left, top, client.right, top + height));
  pageArea_->Resize(PegRect::Make(client.left, client.top, client.right, notebook_->outer.top - 1));
}

// ---- services to the pages --------------------------------------------------------------

void FinancialModuleWindow::ShowHelpText(uint32_t messageId, bool raise, const PegThing* field) {
  if (helpBox_ != nullptr) {
    helpBox_->SetText(FinancialText(messageId));
    helpBox_->PostRedraw();
    // A field's help (shown as its edit takes the focus, not raised) tells
    // of that field (the focus may meanwhile sit on a scroll button the pen
    // holds, the press that brought this window back), else of the one
    // that has the focus; a message the box is raised for (a solve's
    // outcome, an input refused) tells of the calculation.
    PegPresentationManager* manager = PegGetPresentationManager();
    if (field == nullptr && manager != nullptr) field = manager->PeekFocus();
    PegSetHelpOwner(helpBox_, messageId != 0 && !raise ? field : nullptr);
  }
  if (raise && notebook_ != nullptr) notebook_->ShowPage(0);
}

void FinancialModuleWindow::SetStatusText(int position, const char* text) {
  PegStatusBar* bar = StatusBar();
  if (bar == nullptr || position < 0 || position > 3) return;
  bar->SetFieldText(static_cast<uint16_t>(kStatusFieldBase + position), text);
  if (PegThing* field = bar->FindField(static_cast<uint16_t>(kStatusFieldBase + position))) {
    field->Invalidate();
    field->PostRedraw();
  }
}

bool FinancialModuleWindow::IsActiveView() {
  QVMainFrame* frame = Frame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  return active == nullptr || active->type_code == kFinancialWindowKind;
}

// ---- document and pages -----------------------------------------------------------------

int32_t FinancialModuleWindow::SaveDocument() {
  if (savingOff_ != 0 || document_ == nullptr) return 0;
  return document_->SaveToItem(item_.c_str(), folder_.c_str());
}

void FinancialModuleWindow::LoadDocument() {
  std::string item = item_;
  std::string folder = folder_;
  const char* pendingFolder = PegGetPendingFileFirst();
  const char* pendingItem = PegGetPendingFileSecond();
  const bool pending = pendingFolder != nullptr && pendingItem != nullptr;
  if (pending) {
    folder = pendingFolder;
    item = pendingItem;
    PegSetPendingFile(nullptr, nullptr);
  }
  // The application's own item exists only while the application is
  // closed; a strip's item stays the strip's.
  document_->LoadFromItem(item.c_str(), folder.c_str(), !pending && !keepItem_);
  ActivatePage(document_->Current()->page);
  UpdateNavigationButtons();
}

void FinancialModuleWindow::ActivatePage(uint32_t index) {
  if (index >= kFinancialPageCount || pages_[index] == nullptr || pageArea_ == nullptr) return;
  FinancialPage* page = pages_[index];
  RemoveChild(pageArea_, false);
  if (page != current_) {
    if (current_ != nullptr && current_->parent == pageArea_) pageArea_->RemoveChild(current_, false);
    current_ = page;
    pageArea_->AddChild(page, false);
    page->Resize(PegRect::Make(pageArea_->client.left, pageArea_->client.top, pageArea_->client.right - 1,
                               pageArea_->client.top + (page->outer.bottom - page->outer.top)));
  }
  AddChild(pageArea_, false);
  {
    DrawBracket bracket(page);
    page->ClearFieldTexts();
    page->Attach(document_->Current()->calculation.get());
    page->ClearFields();
    page->ShowValues();
  }
  if (formatWindow_ != nullptr) {
    formatPage_->RemoveChild(formatWindow_, false);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(formatWindow_);
    delete formatWindow_;
    formatWindow_ = nullptr;
  }
  formatWindow_ = new FinancialFormatWindow(formatPage_->client, page->Calculation(), page->GetFormatTable());
  formatPage_->AddChild(formatWindow_, false);
  // A page's format rows may run past the pane: its bar follows them.
  formatPage_->CheckAutoScroll();
  page->ShowAllFormatStatus();
  formatPage_->PostRedraw();
  const FinancialFieldRow* first = page->GetFieldTable();
  page->FocusFirst();
  if (first->field != kFinancialTableEnd &&
      page->FindChildById(static_cast<uint16_t>(kFieldLabelBase + first->field), false) != nullptr)
    SetStatusText(0, FinancialText(kMsgSolveText));
  // The help box tells of the focused edit; a page shown with none focused
  // (Cash Flow's list button, the menu) shows no other page's help.
  if (!page->HoldsFocusedEdit()) ShowHelpText(0, false);
  document_->RestoreGlobalFormats();
  page->Calculation()->PushFormats();
  pageArea_->PostRedraw();
}

void FinancialModuleWindow::UpdateNavigationButtons() {
  FinancialCalculationNode* node = document_ != nullptr ? document_->Current() : nullptr;
  auto set = [](PegBitmapButton* button, bool on) {
    if (button == nullptr) return;
    // Through SetStyle, so that the button takes the pen when enabled (and
    // ignores it when not), not only its style bit.
    button->SetStyle(static_cast<uint16_t>(on ? (button->style | kButtonEnabled) : (button->style & ~kButtonEnabled)));
  };
  set(forward_, node != nullptr && node->next != nullptr);
  set(back_, node != nullptr && node->previous != nullptr);
  if (PegThing* toolbar = Toolbar()) toolbar->PostRedraw();
}

void FinancialModuleWindow::ChooseCalculation(uint32_t page) {
  if (page >= kFinancialMenuPage) return;
  if (outer == QVMainFrame::UpperHalf() || outer == QVMainFrame::LowerHalf()) notebook_->ShowPageLowered(0);
  document_->PushPage(page);
  ActivatePage(page);
  current_->ClearFieldTexts();
  FinancialCalculationNode* node = document_->Current();
  if (FinancialFormatGet(kCopyCommonFields) != 0 && node->previous != nullptr)
    node->calculation->CopyCommonValues(*node->previous->calculation);
  current_->ShowValues();
  UpdateNavigationButtons();
}

void FinancialModuleWindow::ClearAll() {
  if (shell::ConfirmClearAll() != kButtonOk) return;
  ShowHelpText(0, false);
  notebook_->ShowPageLowered(0);
  if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && current_ != nullptr)
    queue->PurgeObject(current_);
  document_->Reset();
  for (FinancialPage* page : pages_) {
    if (page != nullptr) page->ClearFields();
  }
  ActivatePage(kFinancialMenuPage);
  UpdateNavigationButtons();
}

void FinancialModuleWindow::RefreshPage() {
  if (current_ == nullptr) return;
  current_->CommitAllFields();
  current_->ShowValues();
}

int32_t FinancialModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (type == kMsgClose || type == kMsgCloseRequest || type == kMsgPause) {
    const int32_t code = SaveDocument();
    shell::SetExitSaveError(static_cast<uint32_t>(code));
    if (code == 0 && type != kMsgPause) savingOff_ = 1;
    return QVModuleWindow::HandleMessage(message);
  }
  if (type == kMsgDeleteKey || IsClick(type, kCmdDelete)) {
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    if (focus != nullptr && focus->type_code == kTypeString && current_ != nullptr && focus->parent == current_) {
      auto* edit = static_cast<PegString*>(focus);
      edit->SetText("");
      edit->PostRedraw();
      if (current_->HasFieldEdit(focus->id)) current_->ClearValue(static_cast<uint32_t>(focus->id - kFieldEditBase));
    }
    return 0;
  }
  if (type == kMsgFinancialFormatShown || (type >= PegSignalType(kStatusFieldBase, kSignalClicked) &&
                                           type <= PegSignalType(kStatusFieldBase + 3, kSignalClicked) &&
                                           (type - PegSignalType(kStatusFieldBase, kSignalClicked)) % 16 == 0)) {
    DrawBracket bracket(this);
    return current_ != nullptr ? current_->HandleMessage(message) : 0;
  }
  if (type == kMsgFinancialFormatChanged) {
    return formatWindow_ != nullptr ? formatWindow_->HandleMessage(message) : 0;
  }
  if (type == kMsgCommand) {
    if (message.iData == kCmdNumberFormat || message.iData == kCmdStatusSetting) {
      RefreshPage();
      return 0;
    }
    if (message.iData == kCmdFinanceFormatDialog) {
      document_->AdoptGlobalFormats();
      if (current_ != nullptr) current_->AdoptGlobalFormats();
      RefreshPage();
      return 0;
    }
  }
  if (IsClick(type, kListEditorWindow) || IsClick(type, kSpreadsheetWindow)) {
    shell::CreateModuleWindow(static_cast<uint16_t>((type - kMsgFirstSignal) / 16), Frame(), true, 0);
    return 0;
  }
  if (IsClick(type, kCmdClearPage)) {
    DrawBracket bracket(this);
    document_->Current()->calculation->Refresh();
    if (current_ != nullptr) current_->ClearFields();
    return 0;
  }
  if (IsClick(type, kCmdForward) || IsClick(type, kCmdBack)) {
    const bool moved = IsClick(type, kCmdForward) ? document_->Forward() : document_->Back();
    if (moved) {
      DrawBracket bracket(this);
      ActivatePage(document_->Current()->page);
      UpdateNavigationButtons();
    }
    return 0;
  }
  if (IsClick(type, kCmdClearAll)) {
    DrawBracket bracket(this);
    ClearAll();
    return 0;
  }
  for (uint32_t p = 0; p < 15; ++p) {
    if (!IsClick(type, static_cast<uint16_t>(kMenuChoiceBase + p))) continue;
    DrawBracket bracket(this);
    ChooseCalculation(p);
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}
