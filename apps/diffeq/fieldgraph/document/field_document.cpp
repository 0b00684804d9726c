// The Differential Equation Graph's documents: the graph's owner with the
// equations as rows, and the initial-condition view.
#include "apps/diffeq/fieldgraph/document/field_document.h"

#include <algorithm>
#include <string>

#include "algebra/core/entries/expressions/qv_expression.h"
#include "algebra/core/output/number_text.h"
#include "guikit/core/peg_rect.h"
#include "matheditor/rows/equation_line_control.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "system/messages.h"

namespace {

// Presents one differential equation graph as numbered rows in two ways: a document of equations
// and a view of the initial conditions. Both work on the same graph object, which the view borrows
// from its source document, so a change made through one is seen by the other. Rows count from 1
// and map to index row - 1 in the graph; in the view, row 0 holds the start value and range. The
// row methods pass edits on to the graph, and CreateRowControl reads them back into fresh
// controls, whose field numbers must agree with the columns StoreValue expects.
constexpr int32_t kMsgIndependent = 1718;
constexpr int32_t kMsgInitialCondition = 1703;
constexpr int32_t kMsgXmin = 1721;
constexpr int32_t kMsgXmax = 1722;
constexpr int32_t kMsgTmin = 1725;
constexpr int32_t kMsgTmax = 1726;

// A value as a numeric field shows it once converted (the calculator's
// number text in the setup's format), empty for a value that is not finite.
std::string NumberText(const OBCD& v) {
  if (!FieldIsFinite(v)) return std::string();
  char text[64] = {};
  ObcdToTextSetup(&v, text);
  return text;
}

OBCD Undefined() {
  OBCD v{};
  BcdSetUndefined(&v);
  return v;
}

}  // namespace

void QVEquationDocument::SetCurrentEditor(int32_t kind) {
  // Going through the owner lets a view and its source share one setting. A view made from a null
  // source has no owner, hence the check.
  if (QVEquationDocument* o = GetOwnerDocument()) o->currentEditor = kind;
}

int32_t QVEquationDocument::GetCurrentEditor() {
  QVEquationDocument* o = GetOwnerDocument();
  return o != nullptr ? o->currentEditor : 0;
}

// ---- VFieldDocument ----------------------------------------------------------

VFieldDocument::VFieldDocument(QVMainFrame* frame) : QVEquationDocument(frame), graph(new VFieldGraph()) {}

// Makes a view that shares the source's graph. The owner reference marks the graph as borrowed,
// which the destructor and SetGraph rely on to decide whether to delete it.
VFieldDocument::VFieldDocument(VFieldDocument* source) : QVEquationDocument(nullptr) {
  owner.Assign(source);
  graph = source != nullptr ? source->graph : nullptr;
}

VFieldDocument::~VFieldDocument() {
  if (owner.Get() == nullptr) delete graph;
  graph = nullptr;
}

void VFieldDocument::SetGraph(VFieldGraph* g) {
  // Without this test, setting the graph already held would delete it and then keep the dead
  // pointer.
  if (g == graph) return;
  // A document without an owner frees its old graph and takes over the new one; a view merely
  // switches pointers.
  if (owner.Get() == nullptr) delete graph;
  graph = g;
}

int VFieldDocument::Read(QVReadFile& file) {
  if (!QVDocument::Read(file) || !file.IsOk() || graph == nullptr) return 0;
  const uint16_t version = StoredVersion();
  // The file takes on the document's stored version while the body is read and gets its former one
  // back afterwards, so whatever is read next from the same file is not affected.
  const uint16_t previous = file.SetVersion(version);
  graph->ReadBody(file, version);
  file.SetVersion(previous);
  return file.IsOk();
}

void VFieldDocument::WriteBody(QVWriteFile& file) {
  if (graph != nullptr) graph->WriteBody(file);
}

int32_t VFieldDocument::GetRowCount() {
  return graph != nullptr ? std::min(graph->CurrentList()->Count(), kFieldMaxEquations) : 0;
}

bool VFieldDocument::CanAddRow() { return GetRowCount() < kFieldMaxEquations; }

bool VFieldDocument::SetRowChecked(bool checked, int32_t row) {
  if (graph != nullptr && row >= 1 && row <= kFieldMaxEquations) graph->SetEquationActive(row - 1, checked);
  return checked;
}

bool VFieldDocument::IsRowEmpty(int32_t row) {
  if (row == 0) return false;
  if (graph == nullptr || row < 0 || row > GetRowCount()) return true;
  const VGraphEquation* e = graph->CurrentList()->EquationAt(row - 1);
  return e == nullptr || !e->IsValid();
}

bool VFieldDocument::DeleteRow(int32_t row, int32_t) {
  // IsRowEmpty also answers true for a missing graph and for rows out of range, so the call below
  // needs no checks of its own.
  if (row == 0 || IsRowEmpty(row)) return false;
  return graph->DeleteEquation(row - 1);
}

// A valid expression is stored and switched on. An empty or invalid one erases the equation if
// flag is set and otherwise changes nothing.
bool VFieldDocument::SetRowField(const QVExpression& e, int32_t row, int32_t, bool flag) {
  if (row <= 0 || graph == nullptr) return false;
  if (!e.IsEmpty() && e.IsValid()) {
    if (row > kFieldMaxEquations) return false;
    graph->SetEquation(row - 1, e);
    graph->SetEquationActive(row - 1, true);
    // True for each stored row except the last possible one: row kFieldMaxEquations - 1 gives
    // true, row kFieldMaxEquations gives false.
    return row - 1 < kFieldMaxEquations - 1;
  }
  if (flag && row <= kFieldMaxEquations) graph->SetEquation(row - 1, QVExpression());
  return false;
}

int32_t VFieldDocument::GetRowType(int32_t) { return graph != nullptr ? graph->GetKind() : -1; }

bool VFieldDocument::SetRowType(int32_t, int32_t type) { return graph != nullptr && graph->SetKind(type); }

rows::QVEquationLineControl* VFieldDocument::CreateRowControl(const PegRect& parent, int32_t row) {
  if (row <= 0 || graph == nullptr) return nullptr;
  VGraphList* list = graph->CurrentList();
  const VGraphEquation* e = list->EquationAt(row - 1);
  // A row without a valid equation still gets a control, with an empty field, so an equation can
  // be entered there.
  const std::string text = e != nullptr && e->IsValid() ? e->Text().Text() : "";
  auto* control = new rows::QVEquationLineControl(parent, static_cast<uint16_t>(row));
  control->SetField(0, list->DependentVarName(row - 1).Text(), "'", text.c_str(), true, false);
  // Equations of kinds 1 and 2 have no check box; for other kinds it shows whether the equation is
  // active.
  if (list->Kind() == 1 || list->Kind() == 2)
    control->RemoveCheckBox();
  else
    control->SetChecked(e != nullptr && e->active != 0);
  return control;
}

// ---- VFieldICDocument --------------------------------------------------------

VFieldICDocument::VFieldICDocument(VFieldDocument* source) : VFieldDocument(source) {}

QVEquationDocument* VFieldICDocument::GetOwnerDocument() {
  return static_cast<QVEquationDocument*>(owner.Get());
}

int32_t VFieldICDocument::GetRowCount() { return graph != nullptr ? graph->ConditionCount() : 0; }

bool VFieldICDocument::SetRowChecked(bool checked, int32_t row) {
  IC* ic = graph != nullptr ? graph->ConditionAt(row - 1) : nullptr;
  if (ic == nullptr) return false;
  if (ic->IsActive() != checked) graph->SetConditionActive(row - 1, checked);
  // The state is read back from the condition instead of repeating the request, so the caller
  // learns what the graph actually holds.
  return ic->IsActive();
}

bool VFieldICDocument::DeleteRow(int32_t row, int32_t column) {
  if (graph == nullptr) return false;
  // A negative column removes the whole condition. Any other column empties just that value; the
  // row stays, hence the false.
  if (column < 0) return graph->DeleteCondition(row - 1);
  StoreValue(row, column, Undefined());
  return false;
}

bool VFieldICDocument::SetRowField(const QVExpression& e, int32_t row, int32_t field, bool) {
  const OBCD v = e.GetObcd();
  // A value that is not finite is ignored and the old one stays; values are emptied through
  // DeleteRow.
  if (FieldIsFinite(v)) StoreValue(row, field, v);
  return true;
}

int32_t VFieldICDocument::GetRowStyle(int32_t row) { return graph != nullptr ? graph->ConditionStyle(row - 1) : 1; }

void VFieldICDocument::SetRowStyle(int32_t row, int32_t style) {
  if (graph != nullptr) graph->SetConditionStyle(row - 1, static_cast<uint8_t>(style));
}

bool VFieldICDocument::IsRowEmpty(int32_t row) {
  if (row == 0) return false;
  if (graph == nullptr || row < 0 || row > GetRowCount()) return true;
  const IC* ic = graph->ConditionAt(row - 1);
  if (ic == nullptr) return true;
  // Starts at 1, so component 0, the independent variable's value, does not count: a condition
  // holding nothing else is still empty.
  for (int32_t c = 1; c < ic->values.count; ++c) {
    OBCD v;
    if (graph->GetConditionValue(row - 1, c, v) >= 0 && FieldIsFinite(v)) return false;
  }
  return true;
}

void VFieldICDocument::StoreValue(int32_t row, int32_t column, const OBCD& value) {
  if (graph == nullptr || row < 0) return;
  VGraphList* list = graph->CurrentList();
  if (row == 0) {
    // SetRange takes all three values together, so the two that are not being edited are passed
    // back as they were.
    OBCD start = list->startValue, low = list->rangeLow, high = list->rangeHigh;
    if (column == 0) start = value;
    if (column == 1) low = value;
    if (column == 2) high = value;
    graph->SetRange(start, low, high);
    return;
  }
  // When the axes lack the independent variable, the row has no field for component 0 and its
  // columns begin at component 1. Column 0 then writes component 1; otherwise column 0 writes
  // component 0.
  const int32_t component = column + (list->AxesLackIndependent() ? 1 : 0);
  if (graph->SetConditionValue(row - 1, component, value) < 0) return;
  // A condition that has just lost a value is switched off.
  if (!FieldIsFinite(value)) graph->SetConditionActive(row - 1, false);
}

rows::QVEquationLineControl* VFieldICDocument::CreateRowControl(const PegRect& parent, int32_t row) {
  if (graph == nullptr || row < 0) return nullptr;
  VGraphList* list = graph->CurrentList();
  auto* control = new rows::QVEquationLineControl(parent, static_cast<uint16_t>(row));
  int fields = 0;
  auto field = [&](int id, const std::string& label, const OBCD& v) {
    control->SetField(id, label.c_str(), "", NumberText(v).c_str(), true, true);
    ++fields;
  };
  const std::string independent = list->IndependentVarName().Text();
  if (row == 0) {
    // The range row exists only while the axes lack the independent variable. The control was
    // already allocated, so it is freed before null is returned.
    if (!list->AxesLackIndependent()) {
      delete control;
      return nullptr;
    }
    control->SetTitle(shell::GetMessageText(kMsgIndependent), false);
    const bool x = !independent.empty() && independent[0] == 'x';
    field(0, independent + "0", list->startValue);
    // A limit the direction does not use is left out, but the others keep their numbers: field 1
    // is the lower and 2 the upper limit, as StoreValue expects, even if only one is present.
    if (graph->solutionDirection != 1) field(1, shell::GetMessageText(x ? kMsgXmin : kMsgTmin), list->rangeLow);
    if (graph->solutionDirection != 2) field(2, shell::GetMessageText(x ? kMsgXmax : kMsgTmax), list->rangeHigh);
    control->RemoveCheckBox();
    return control;
  }
  control->SetTitle(shell::GetMessageText(kMsgInitialCondition), true);
  const int32_t index = row - 1;
  auto value = [&](int32_t component) {
    OBCD v;
    // A component the graph cannot supply becomes undefined, which NumberText shows as an empty
    // field.
    if (graph->GetConditionValue(index, component, v) < 0) v = Undefined();
    return v;
  };
  const int32_t kind = list->Kind();
  if (kind == 1) {
    field(0, independent + "i", value(0));
    field(1, std::string(list->DependentVarName(0).Text()) + "i", value(1));
  } else if (kind == 2) {
    field(0, std::string(list->DependentVarName(0).Text()) + "i", value(1));
    field(1, std::string(list->DependentVarName(1).Text()) + "i", value(2));
  } else {
    const bool onAxis = !list->AxesLackIndependent();
    if (onAxis) field(0, independent + "i", value(0));
    for (int32_t k = 1; k <= std::min(list->Count(), kFieldMaxEquations); ++k) {
      const VGraphEquation* e = list->EquationAt(k - 1);
      if (e == nullptr || !e->IsActiveAndValid()) continue;
      // Field numbers follow the equation, not the count of fields shown, so they can have gaps.
      // With equations 1 and 3 active, the fields are 0, 1 and 3 when the independent variable is
      // on an axis, and 0 and 2 when it is not; StoreValue maps both back to components 1 and 3.
      field(onAxis ? k : k - 1, std::string(list->DependentVarName(k - 1).Text()) + "i", value(k));
    }
  }
  // Reached with no field when the independent variable is off the axes and no equation is both
  // active and valid; there is then nothing to edit.
  if (fields == 0) {
    delete control;
    return nullptr;
  }
  OBCD unused;
  // Only the return value matters here: above 0 sets the check mark, while 0 or a negative failure
  // leaves it clear.
  control->SetChecked(graph->GetConditionValue(index, 0, unused) > 0);
  return control;
}
