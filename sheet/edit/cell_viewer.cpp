#include "sheet/edit/cell_viewer.h"

#include "framework/draw_bracket.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "matheditor/math_line_containers.h"
#include "matheditor/math_window.h"
#include "mathobjects/string_math_object.h"
#include "sheet/edit/generated/cell_viewer_menus.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/cell_math_object.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace {

constexpr int16_t kBoxHeight = 20;
constexpr int16_t kLineLimit = 30720;
constexpr uint8_t kLineAlignLeft = 0;
constexpr uint32_t kValueLabel = 1445;
constexpr uint32_t kFormulaLabel = 1446;
constexpr uint16_t kCheckBoxStyle = 0x8000;
constexpr uint8_t kSignalTicked = 9, kSignalCleared = 10;
constexpr uint16_t kMsgSelectionUpdate = 3850;
constexpr uint16_t kMsgToSheet = 30616;
constexpr uint16_t kMsgViewerCopyRequest = 42216;
constexpr uint16_t kMsgViewerCopy = 3845;
constexpr uint16_t kMsgRelayout = 3848;
constexpr uint8_t kListDialogKind = 88;
constexpr uint16_t kViewerUpKey = 606, kViewerDownKey = 607;

TabArrowMathWindowQV* NewLine(const PegRect& rect, uint16_t id) {
  auto* line = new TabArrowMathWindowQV(PegPackPoint(rect.left, rect.top), PegPackPoint(rect.right, rect.bottom),
                                        kLineAlignLeft, id, 0, 1, 0, kLineLimit, kLineLimit, 0);
  if (line->Inner != nullptr) line->Inner->SetReadOnly(true);
  return line;
}

LMORef Blank() { return LMORef(new StringMathObject(QVString(" "))); }

LMORef TextOrBlank(const std::string& text) {
  return text.empty() ? Blank() : LMORef(new StringMathObject(QVString(text.c_str())));
}

std::string LineText(TabArrowMathWindowQV* line) {
  if (line == nullptr || line->Inner == nullptr) return {};
  QVString text;
  line->Inner->GetLinearText(text, false);
  std::string out = text.Text();
  return out == " " ? std::string() : out;
}

bool IsSignal(uint16_t type, uint16_t id) {
  return type == PegSignalType(id, kSignalTicked) || type == PegSignalType(id, kSignalCleared);
}

}  // namespace

std::string CellValueText(const SheetDataCell& cell) {
  if (cell.Value() == nullptr) return cell.Text();
  return cell.DisplayText();
}

// ---- SpreadSheetEditWindow --------------------------------------------------------------------

SpreadSheetEditWindow::SpreadSheetEditWindow(const PegRect& rect) : QVWindow(rect, kFramePlain) {
  valueBox_ = new PegCheckBox(PegRect::Make(rect.left, rect.top, rect.right, rect.top + kBoxHeight - 1), "",
                              kViewerValueBoxId, kCheckBoxStyle);
  formulaBox_ = new PegCheckBox(PegRect::Make(rect.left, rect.top, rect.right, rect.top + kBoxHeight - 1), "",
                                kViewerFormulaBoxId, kCheckBoxStyle);
  valueBox_->SetChecked(true);
  formulaBox_->SetChecked(true);
  valueLine_ = NewLine(rect, kViewerValueLineId);
  formulaLine_ = NewLine(rect, kViewerFormulaLineId);
  AddChild(valueBox_, false);
  AddChild(valueLine_, false);
  AddChild(formulaBox_, false);
  AddChild(formulaLine_, false);
  Layout();
}

void SpreadSheetEditWindow::Layout() {
  // From the top down: each check box its own height, the two lines
  // sharing what is left.
  const PegRect& c = client;
  const int16_t lineHeight = static_cast<int16_t>((c.Height() - 2 * kBoxHeight) / 2);
  int16_t top = c.top;
  bool moved = false;
  auto place = [&](PegThing* child, int16_t height) {
    const PegRect rect = PegRect::Make(c.left, top, c.right, static_cast<int16_t>(top + height - 1));
    if (!(child->outer == rect)) {
      child->Resize(rect);
      moved = true;
    }
    top = static_cast<int16_t>(top + height);
  };
  place(valueBox_, kBoxHeight);
  place(valueLine_, lineHeight);
  place(formulaBox_, kBoxHeight);
  place(formulaLine_, lineHeight);
  if (moved && IsVisible()) {
    Invalidate();
    Draw();
  }
}

void SpreadSheetEditWindow::Resize(const PegRect& rect) {
  QVWindow::Resize(rect);
  Layout();
}

void SpreadSheetEditWindow::Fill(const QVSpreadSheetDocument* document, CellAddress address) {
  const SheetDataCell* cell = document != nullptr ? document->DataCellAt(address.row, address.column) : nullptr;
  if (formulaBox_->IsChecked() && cell != nullptr) {
    const std::string edit = cell->EditText();
    if (cell->VerbatimCode() == 0 && cell->Formula() != nullptr) {
      const std::string formula = !edit.empty() && edit.front() == '=' ? edit.substr(1) : edit;
      if (!formulaLine_->SetLinearTextOrPlain(formula.c_str(), 0, 0)) formulaLine_->SetMathObject(TextOrBlank(edit));
    } else {
      formulaLine_->SetMathObject(TextOrBlank(edit));
    }
  } else {
    formulaLine_->SetMathObject(Blank());
  }
  if (valueBox_->IsChecked() && cell != nullptr) {
    if (cell->HasMathValue()) valueLine_->SetMathObject(CellValueMathObject(*cell));
    else valueLine_->SetMathObject(TextOrBlank(CellValueText(*cell)));
  } else {
    valueLine_->SetMathObject(Blank());
  }
  const std::string name = PrintCellName(address) + " ";
  // The boxes show their texts where they are kept.
  valueLabel_ = name + shell::MessageTextOr(kValueLabel, "Value:");
  formulaLabel_ = name + shell::MessageTextOr(kFormulaLabel, "Formula:");
  valueBox_->SetText(valueLabel_.c_str());
  formulaBox_->SetText(formulaLabel_.c_str());
  Layout();
  Invalidate();
  Draw();
}

std::string SpreadSheetEditWindow::ValueText() const { return LineText(valueLine_); }

std::string SpreadSheetEditWindow::FormulaText() const { return LineText(formulaLine_); }

int32_t SpreadSheetEditWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (IsSignal(type, kViewerValueBoxId) || IsSignal(type, kViewerFormulaBoxId)) {
    for (PegThing* p = parent; p != nullptr; p = p->parent) {
      if (auto* owner = dynamic_cast<SpreadSheetEditModuleWindow*>(p)) {
        owner->Refresh();
        break;
      }
    }
    return 0;
  }
  if (type == kMsgRelayout) {
    Layout();
    if (IsVisible()) Draw();
    return 0;
  }
  if (type == kMsgKey && (message.iData == kViewerUpKey || message.iData == kViewerDownKey)) {
    DrawBracket bracket(this);
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    // One line each: down leaves the value for the formula, up comes back.
    if (manager != nullptr && focus != nullptr) {
      if (message.iData == kViewerDownKey && valueLine_->IsAncestorOf(focus) && formulaLine_->Inner != nullptr) {
        manager->SetFocus(formulaLine_->Inner);
        return 0;
      }
      if (message.iData == kViewerUpKey && formulaLine_->IsAncestorOf(focus) && valueLine_->Inner != nullptr) {
        manager->SetFocus(valueLine_->Inner);
        return 0;
      }
    }
  }
  return QVWindow::HandleMessage(message);
}

// ---- SpreadSheetEditModuleWindow --------------------------------------------------------------

SpreadSheetEditModuleWindow::SpreadSheetEditModuleWindow(const PegRect& rect, QVMainFrame* frame,
                                                         QVModuleWindow* sheetWindow, SpreadSheetWindow* grid,
                                                         QVSpreadSheetDocument* document)
    : QVModuleWindow(rect, sheetWindow, document, frame), grid_(grid) {
  type_code = kCellViewerKind;
  view_ = new SpreadSheetEditWindow(client);
  AddChild(view_, false);
  Refresh();
}

void SpreadSheetEditModuleWindow::Resize(const PegRect& rect) {
  QVModuleWindow::Resize(rect);
  if (view_ != nullptr) view_->Resize(client);
}

void SpreadSheetEditModuleWindow::Refresh() {
  if (grid_ != nullptr) address_ = grid_->GetCurrentCell();
  if (view_ != nullptr) view_->Fill(static_cast<QVSpreadSheetDocument*>(Document()), address_);
}

const PegMenuDescription* SpreadSheetEditModuleWindow::GetMenuDescription() { return kCellViewerMenusDescription; }

int32_t SpreadSheetEditModuleWindow::HandleMessage(const PegMessage& message) {
  switch (message.type) {
    case kMsgSelectionUpdate:
      if (message.source == nullptr || message.source->type_code != kListDialogKind) {
        DrawBracket bracket(this);
        Refresh();
      }
      return 0;
    case kMsgToSheet:
      if (QVModuleWindow* sheet = Opener()) return sheet->HandleMessage(message);
      return 0;
    case kMsgViewerCopyRequest:
      if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgViewerCopy, this, this));
      return 0;
    default: return QVModuleWindow::HandleMessage(message);
  }
}
