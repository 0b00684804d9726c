// Folder apps/diffeq/fieldgraph/dialogs: the Differential Equation Graph's
// dialogs. VFieldWindowDialog ("View Window") edits a copy of the graph's
// view record on two pages, "Window" (ranges, how the field is drawn, its
// steps) and "Solutions" (direction, the independent variable, its start
// and range, the axis variables), and applies it on OK. The rows that
// depend on the choices are built again when a choice changes.
// QVValidateNotebook validates the controls of every page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/dialogs/qv_auto_fit_dialog.h"
#include "guikit/widgets/windows/resizable_notebook.h"
#include "plot/fieldgraph/field_graph.h"

class QVIntEdit;
class QVOBCDEdit;
class QVAutoComboBox;
class VFieldDocument;

// Ids of the dialog's combo boxes; the message of their selection change
// is signal 13.
inline constexpr uint16_t kFieldBoxId = 5;
inline constexpr uint16_t kDirectionBoxId = 6;
inline constexpr uint16_t kIndependentBoxId = 7;
inline constexpr uint16_t kXAxisBoxId = 11;
inline constexpr uint16_t kYAxisBoxId = 12;
// The dialog's refusals.
inline constexpr uint32_t kFieldRangeOrderMessage = 407;
inline constexpr uint32_t kFieldStartOutsideMessage = 2134;
inline constexpr uint32_t kFieldRatioMessage = 359;

// A notebook (id 1) whose validation asks the controls of every page: the
// first refusal shows its page and takes the focus there.
class QVValidateNotebook : public PegResizableNotebook {
 public:
  QVValidateNotebook(const PegRect& rect, uint16_t style, uint8_t pages, uint8_t flags);
  int32_t HandleMessage(const PegMessage& message) override;
};

class VFieldWindowDialog : public QVAutoFitDialog {
 public:
  VFieldWindowDialog(VFieldGraph* graph, int32_t page);

  int32_t HandleMessage(const PegMessage& message) override;
  uint32_t ValidateAll() override;
  // The pages made again from the record.
  void BuildPages();
  // The controls' values into the record.
  void ReadControls();

  // One row of a page as the dump shows it: its prompt and control.
  struct Row {
    std::string prompt;
    PegThing* control;
  };
  const std::vector<Row>& Rows(int32_t p) const { return p == 0 ? windowRows_ : solutionRows_; }

  FieldViewRecord record;
  VFieldGraph* graph;
  int32_t page;
  QVValidateNotebook* notebook = nullptr;
  QVPositioningWindow* windowPage = nullptr;
  QVPositioningWindow* solutionsPage = nullptr;
  QVOBCDEdit* xminEdit = nullptr;
  QVOBCDEdit* xmaxEdit = nullptr;
  QVOBCDEdit* yminEdit = nullptr;
  QVOBCDEdit* ymaxEdit = nullptr;
  QVIntEdit* stepsEdit = nullptr;
  QVAutoComboBox* fieldBox = nullptr;
  QVAutoComboBox* directionBox = nullptr;
  PegThing* independentControl = nullptr;
  PegThing* xAxisControl = nullptr;
  PegThing* yAxisControl = nullptr;
  QVOBCDEdit* startEdit = nullptr;
  QVOBCDEdit* rangeMinEdit = nullptr;
  QVOBCDEdit* rangeMaxEdit = nullptr;

 private:
  void AddRow(QVPositioningWindow* target, std::vector<Row>& rows, const std::string& prompt, PegThing* control);
  // The control of the shown page that takes the keys first.
  PegThing* FirstFocus() const;
  // Resets the record to the defaults of a new graph (the Default button).
  void ResetRecord();

  std::vector<Row> windowRows_;
  std::vector<Row> solutionRows_;
  bool focusPending_ = true;
};

// Runs the dialog for the document's graph on the page kept in *page (the
// page shown last is kept there); on OK the record goes to the graph and
// the View Window command is posted. True exactly for OK.
bool OpenViewWindowDialog(VFieldDocument* document, uint32_t* page);
// `dialog View Window`, `page P`, `row PROMPT VALUE` per row of the shown
// page and `focus PROMPT`; false for another dialog.
bool DumpFieldWindowDialog(PegThing* dialog, std::FILE* out);
