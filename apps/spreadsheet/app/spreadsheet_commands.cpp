// The Spreadsheet's edit commands.
#include "apps/spreadsheet/app/spreadsheet_commands.h"

#include <memory>
#include <string>

#include "apps/spreadsheet/app/spreadsheet_chart_commands.h"
#include "apps/spreadsheet/app/spreadsheet_file_commands.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "framework/draw_bracket.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_style_samples.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/menus/menu_description.h"
#include "sheet/edit/number_format_dialog.h"
#include "sheet/edit/options_dialogs.h"
#include "sheet/edit/range_dialogs.h"
#include "sheet/edit/sequence_dialog.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/ranges/range_visitors.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/charts/sheet_graph_undo.h"
#include "sheet/model/ranges/sort_visitor.h"
#include "sheet/model/ranges/traverse_visitors.h"
#include "storage/hooks/heap_check.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Numbers of message texts. The ones shown through ShowErrorText or MessageTextOr have an English
// fallback written beside the call.
constexpr int32_t kCmdInvalidDimension = 9;
constexpr int32_t kCmdCannotAddLine = 1505;
constexpr int32_t kCmdSearchNotFound = 1606;
constexpr int32_t kCmdTooLongString = 128;

// Rows and columns count from 1 and both corners are part of the range. It stands in for a
// single-cell selection in the search and sort dialogs, where one cell is taken to mean the whole
// sheet.
const SheetRange kAllSheetCells{1, 1, kSheetRows, kSheetColumns, 0, 0};
// The Calc menu (its title's message) and the messages its function items send.
constexpr int32_t kCalcMenuTitle = 116;
// Both ends are inclusive and are compared with the whole message type, in which id and signal are
// combined, not with a bare command id.
constexpr uint16_t kCalcFirstMessage = 4936;
constexpr uint16_t kCalcLastMessage = 7800;
constexpr int32_t kCmdColourLinkDisabled = 2719;
constexpr uint32_t kChartBoxWhisker = 13;
constexpr uint32_t kChartHistogram = 14;
// The signals of the check items: set, cleared, and the orientation items'.
constexpr uint8_t kSignalCheckSet = 9;
constexpr uint8_t kSignalCheckCleared = 10;
constexpr uint8_t kSignalOrientation = 11;

// Matches the clicked signal only. The orientation and check items send other signals and are
// compared with PegSignalType directly in HandleSheetCommand.
bool CommandClicked(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

// A two-line selection refuses the range commands with "Invalid Dimension".
bool RangeCheckFails(SpreadSheetWindow& grid) {
  // True means the command must stop. The error box has been shown by then, so callers simply
  // return and count the message as consumed.
  if (grid.GetSelectionRange().mode < kRangeModeEndpoints) return false;
  shell::ShowErrorBox(kCmdInvalidDimension, 0);
  return true;
}

// The range a command takes: the span of both lines of a two-line
// selection, else the selection.
SheetRange CommandRange(SpreadSheetWindow& grid) {
  const SheetRange selection = grid.GetSelectionRange();
  if (selection.mode < kRangeModeEndpoints) return selection;
  bool ok = false;
  // A two-line selection is kept in two places: the earlier line is the grid's previous range, the
  // later one its selection. When the two give no span, the command falls back to the later line
  // alone.
  const SheetRange span = SpreadSheetWindow::SpanOfLines(grid.GetPreviousRange(), selection, &ok);
  return ok ? span : selection;
}

bool SingleCellSelection(const SheetRange& range) {
  const SheetRange r = SheetRangeNormalize(range);
  return r.row1 == r.row2 && r.col1 == r.col2;
}

void RedrawGridNow(SpreadSheetWindow& grid) {
  grid.Invalidate();
  grid.Draw();
}

void CopyCellsCommand(SpreadSheetWindow& grid) {
  auto* clipboard = new QVSpreadSheetClipboard(grid.Document(), grid.GetSelectionRange());
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetClipboard(clipboard, false);
  clipboard->ExportTabbedText();
}

void PasteCommand(SpreadSheetModuleWindow& window, SpreadSheetWindow& grid) {
  // A text pasted while the entry line is held (a dialog that closed, the
  // Variable Manager's INPUT, delivers it before the held line is restored)
  // goes into the line at its caret: the held text comes back first.
  if (window.EntryHeld()) {
    window.RestoreEntry();
    if (QVSpreadString* field = window.EntryString()) {
      PegMessage paste(kMsgPaste, field, &window);
      field->HandleMessage(paste);
    }
    return;
  }
  // A text copied on the desktop after the sheet's own copy replaces it, as
  // a table: tabs between cells and a row a line.
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    bool tooLong = false;
    if (QVTextClipboard* newer = ImportNewerHostText(&tooLong)) manager->SetClipboard(newer, false);
    // A text longer than a calculator text holds is refused whole.
    if (tooLong) {
      shell::ShowErrorBox(kCmdTooLongString, 0);
      return;
    }
  }
  // Must be read after the import above, so that a newer desktop text is what gets pasted and not
  // the clipboard it replaced.
  QVClipboard* clipboard = CurrentClipboard();
  if (clipboard == nullptr || !CheckHeapAvailable(kSheetClipHeap)) return;
  // While the grid is echoing typed text, the clipboard's text joins that text and no cells are
  // overwritten.
  if (grid.IsTextEchoActive()) {
    QVString text;
    clipboard->GetText(text);
    grid.EchoText(text);
    return;
  }
  // Pasting into the cells is the first choice. Only when it reports false does the text go to the
  // entry line below.
  if (PasteFrom(grid, clipboard, false)) {
    if (grid.parent != nullptr) grid.PostSelectionNotice();
    grid.Refresh(false);
    return;
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  // The fallback needs a clipboard with text and the focus on the grid itself; with the focus on
  // anything else the paste ends here without effect.
  if (!clipboard->HasFormat(kClipText) || manager == nullptr || manager->GetFocus() != &grid) return;
  // The entry line takes the text.
  if (QVSpreadString* field = window.EntryString()) {
    // The field has the focus before the paste reaches it, and the message is handed over
    // directly, so the text is in the line before the code below touches the selection.
    manager->SetFocus(field);
    PegMessage paste(kMsgPaste, field, &window);
    field->HandleMessage(paste);
  }
  if (grid.GetSelectionRange().mode >= kRangeModeEndpoints) {
    grid.DropSecondLine();
    grid.ClearRanges(false, true);
  }
}

void SortRows(SpreadSheetWindow& grid, const SheetRange& range, bool ascending, int32_t keyColumn) {
  // The snapshot has to come before the rows move. If it can't be taken, the sheet stays unsorted
  // and is not marked as changed.
  if (!grid.TakeUndoSnapshot()) return;
  QVSheetSortColVisitor sort(grid.Document(), range, ascending, keyColumn);
  sort.Sort();
  RedrawGridNow(grid);
  grid.Document()->MarkChanged();
}

// The range cut to the used cells; the whole used area when nothing is left.
SheetRange UsedPartOf(QVSpreadSheetDocument* sheet, SheetRange range) {
  range = SheetRangeNormalize(range);
  sheet->CompactRange(&range);
  // One remaining cell without data is the sign that the range held nothing. A single empty cell
  // passed in therefore also widens to the used area of the whole sheet.
  if (SingleCellSelection(range) && sheet->DataCellAt(range.row1, range.col1) == nullptr) {
    range = kAllSheetCells;
    sheet->CompactRange(&range);
  }
  return range;
}

void SearchCommand(SpreadSheetModuleWindow& window, SpreadSheetWindow& grid, bool again) {
  // A reference to the window's own pointer, so the search made below outlives this call and
  // Search Again can carry on from it.
  std::unique_ptr<QVSheetFindCellVisitor>& state = window.SearchState();
  QVSpreadSheetDocument* sheet = grid.Document();
  // Search Again without an earlier search falls through to the dialog. With one, it keeps the
  // pattern, range and options and only moves the starting point to the current cell. The sheet
  // pointer is set anew each time, so the kept state never relies on the document of an earlier
  // search.
  if (again && state != nullptr) {
    state->sheet = sheet;
    state->fromCurrent = 1;
    state->current = window.CurrentCell();
  } else {
    SheetSearchChoices choices;
    SheetRange range = grid.GetSelectionRange();
    choices.range = SingleCellSelection(range) ? kAllSheetCells : UsedPartOf(sheet, range);
    // The last search's text and options fill the dialog again, but not its range, which follows
    // the present selection.
    if (state != nullptr) {
      choices.text = state->pattern;
      choices.matchCase = state->matchCase != 0;
      choices.entireCell = state->entireCell != 0;
      choices.lookInValues = state->lookInValues != 0;
      choices.byColumns = state->byColumns != 0;
    }
    // Cancelling leaves the kept state as it was: Search Again repeats the older search, or opens
    // the dialog if there was none.
    if (!RunFindCellDialog(&choices)) return;
    if (state == nullptr) state = std::make_unique<QVSheetFindCellVisitor>(sheet, choices.range, window.CurrentCell());
    state->sheet = sheet;
    state->range = choices.range;
    state->matchCase = choices.matchCase ? 1 : 0;
    state->entireCell = choices.entireCell ? 1 : 0;
    state->lookInValues = choices.lookInValues ? 1 : 0;
    state->byColumns = choices.byColumns ? 1 : 0;
    state->fromCurrent = 0;
    state->pattern = choices.text;
  }
  const CellAddress found = state->Find(state->pattern);
  // Row and column both at -1 mean no match. The state is kept even then, so the next dialog still
  // offers the same text.
  if (found.row == -1 && found.column == -1) {
    shell::ShowErrorText(kCmdSearchNotFound, "Search String not found in range.");
    return;
  }
  window.GoToCell(found);
}

void InsertOrDeleteLines(SpreadSheetWindow& grid, uint16_t command) {
  QVSpreadSheetDocument* sheet = grid.Document();
  const SheetRange selection = grid.GetSelectionRange();
  const bool insert = command == kSheetCmdInsertRows || command == kSheetCmdInsertColumns;
  const bool rows = command == kSheetCmdInsertRows || command == kSheetCmdDeleteRows;
  // Whole columns (all rows) take no rows, whole rows no columns.
  if (insert && (rows ? RangeIsWholeColumns(selection) : RangeIsWholeRows(selection))) {
    shell::ShowMessageBox("", shell::MessageTextOr(kCmdCannotAddLine, "Cannot add row or column"),
                          shell::kBoxStyleError);
    return;
  }
  // Stays open until the function returns, so it also covers the recalculation at the end.
  DrawBracket bracket(&grid);
  // Inserting is given up without a snapshot. Deleting continues, but then it can't be undone, and
  // the previous undo record and the clipboard contents are lost too.
  if (!grid.TakeUndoSnapshot()) {
    if (insert) return;
    // Deleting goes ahead: the undo record and the clipboard make room.
    if (QVMainFrame* frame = GetMainFrame()) frame->SetUndoRecord(nullptr);
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetClipboard(nullptr, false);
  }
  // The caller passes one of these four ids, so exactly one of the calls runs.
  if (command == kSheetCmdInsertRows) sheet->InsertRows(selection);
  if (command == kSheetCmdInsertColumns) sheet->InsertColumns(selection);
  if (command == kSheetCmdDeleteRows) sheet->DeleteRows(selection);
  if (command == kSheetCmdDeleteColumns) sheet->DeleteColumns(selection);
  grid.RecalculateAndDraw();
}

void FillRangeCommand(SpreadSheetModuleWindow& window, SpreadSheetWindow& grid) {
  SheetRange range = CommandRange(grid);
  const QVSpreadString* field = window.EntryString();
  // The dialog opens with the text of the entry line, or with an empty formula when there is no
  // line or no text in it.
  std::string formula = field != nullptr && field->DataGet() != nullptr ? field->DataGet() : "";
  // The order of the two tests matters: a cancelled dialog returns before a snapshot is taken, so
  // the existing undo state is not touched.
  if (!RunFillRangeDialog(&range, &formula) || !grid.TakeUndoSnapshot()) return;
  QVSpreadSheetDocument* sheet = grid.Document();
  const SheetRange r = SheetRangeNormalize(range);
  // The formula is first put into a template cell made for the top left corner of the range, and
  // FillRange works from that cell. The cursor moves to the same corner afterwards.
  CellRef templateCell(sheet->NewCellAt(r.row1, r.col1));
  templateCell.Data()->SetInputQuiet(formula.c_str());
  sheet->FillRange(r, templateCell, {0, 0}, false);
  window.GoToCell({r.row1, r.col1});
  grid.RecalculateAndDraw();
}

void ColumnWidthCommand(SpreadSheetModuleWindow& window, SpreadSheetWindow& grid) {
  const SheetRange span = SheetRangeNormalize(CommandRange(grid));
  // Only the columns count for a width, so the rows are reduced to row 1. A selection of rows 3 to
  // 8 and columns 2 to 4 becomes row 1, columns 2 to 4.
  SheetRange range{1, span.col1, 1, span.col2, 0, 0};
  // The dialog starts from the width of the current cell's column, even when the other selected
  // columns have different widths.
  int32_t width = grid.Document()->ColumnFormats().SizeOf(window.CurrentCell().column);
  if (!RunColumnWidthDialog(&range, &width)) return;
  DrawBracket bracket(&grid);
  if (!grid.TakeUndoSnapshot()) return;
  QVSheetSetWidthVisitor widths(grid.Document(), static_cast<uint32_t>(width));
  widths.ApplyToColumns(range, static_cast<uint32_t>(width));
  grid.Resize(grid.outer);
  grid.Resize(grid.outer);
  RedrawGridNow(grid);
}

// The literal text of the Calc menu's item whose click the message is, or
// null: its submenus searched depth first.
const char* FindCalcItem(const PegMenuDescription* entries, uint16_t type) {
  // The table ends at an entry whose id and style are both 0; an entry with only one of them 0
  // doesn't stop the walk. An entry with a submenu is searched but never matched itself. The
  // returned text still belongs to the menu table.
  for (const PegMenuDescription* e = entries; e != nullptr && (e->id != 0 || e->style != 0); ++e) {
    if (e->submenu != nullptr) {
      if (const char* text = FindCalcItem(e->submenu, type)) return text;
    } else if (e->id != 0 && type == PegSignalType(e->id, kSignalClicked) && e->text != nullptr && *e->text != 0) {
      return e->text;
    }
  }
  return nullptr;
}

// A Calc function item: its name and "(" typed into the current cell, or
// pasted into the focused field. False (not consumed) without an undo
// snapshot or for another message.
bool InsertCalcFunction(SpreadSheetModuleWindow& window, SpreadSheetWindow& grid, uint16_t type) {
  if (type < kCalcFirstMessage || type > kCalcLastMessage) return false;
  const char* name = nullptr;
  for (const PegMenuDescription* e = window.GetMenuDescription(); e != nullptr && (e->id != 0 || e->style != 0); ++e)
    if (e->catalogue_id == kCalcMenuTitle && e->submenu != nullptr) name = FindCalcItem(e->submenu, type);
  // The name is looked up first, so a message that is no Calc item never takes a snapshot.
  if (name == nullptr || !grid.TakeUndoSnapshot()) return false;
  const std::string text = std::string(name) + "(";
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // Having no focus counts as the grid having it. A missing presentation manager also ends up
  // here, which is why the code below can use the manager without a test.
  if (focus == &grid || focus == nullptr) {
    grid.EchoText(QVString(text.c_str()));
    return true;
  }
  // The text reaches the field by way of the clipboard: a temporary one is swapped in, the paste
  // is delivered at once, and the second exchange puts the user's clipboard back and returns the
  // temporary one for deletion. A queued message would arrive too late and paste the user's own
  // contents.
  PegClipboard* kept = manager->ExchangeClipboard(new QVTextClipboard(text.c_str()));
  PegMessage paste(kMsgPaste, focus, &window);
  focus->HandleMessage(paste);
  delete manager->ExchangeClipboard(kept);
  return true;
}

// The colour-link check after a chart change: a histogram or box-and-whisker
// chart shows no linked colours.
void CheckColourLink(QVSpreadSheetDocument* sheet) {
  const uint32_t type = sheet->ChartType();
  if (!sheet->ColourLink() || !sheet->ChartSettings() || (type != kChartBoxWhisker && type != kChartHistogram)) return;
  shell::ShowMessageBox("", shell::MessageTextOr(kCmdColourLinkDisabled, "Color Link is disabled."),
                        shell::kBoxStyleError);
}

// The series orientation (series true) or the colour link set to the value,
// behind a chart undo record.
void SetChartFlag(SpreadSheetModuleWindow& window, bool series, bool value) {
  QVSpreadSheetDocument* sheet = window.Sheet();
  // Setting the value it already has does nothing: no undo record, no change mark, no redraw.
  if ((series ? sheet->SeriesByRows() : sheet->ColourLink()) == value) return;
  // Created before the value changes, since a record built later could only see the new state.
  // Without a main frame the record is deleted, and the change is still made.
  auto* record = new QVSpreadSheetGraphUndoThing(&window);
  if (GetMainFrame() != nullptr) {
    record->MakeCurrent();
  } else {
    delete record;
  }
  if (series) {
    sheet->SetSeriesByRows(value);
  } else {
    sheet->SetColourLink(value);
  }
  sheet->MarkChanged();
  window.UpdateMenuStates();
  RefreshChartWindow(window);
  CheckColourLink(sheet);
}

// Style: the selection's colours in the style dialog; on OK the grid
// colours whole rows or columns with the choices (the series styles of a
// chart come with the charts).
void StyleCommand(SpreadSheetWindow& grid) {
  QVSpreadSheetDocument* sheet = grid.Document();
  const SheetRange r = SheetRangeNormalize(grid.GetSelectionRange());
  uint16_t text = 0, fill = 0;
  bool textDiffers = false, fillDiffers = false;
  sheet->CommonColours({r.row1, r.col1}, {r.row2, r.col2}, &text, &fill, &textDiffers, &fillDiffers);
  QVStyleRecord record;
  // Where the selected cells disagree on a colour, the dialog is told it is mixed instead of being
  // given one cell's colour as common to all.
  record.character = {textDiffers ? kStyleColorMix : kStyleColorFixed, text, 0};
  record.area = {fillDiffers ? kStyleColorMix : kStyleColorFixed, fill, 0};
  const uint32_t chosen = RunStyleDialog(&record);
  if (chosen == 0) return;
  DrawBracket bracket(&grid);
  // Bit 1 of the answer stands for the text colour and bit 2 for the fill, so 3 changes both. A
  // colour left alone in the dialog is not written, which keeps mixed colours mixed.
  if ((chosen & 1) != 0) grid.SetCellColor(record.character.colour, 1);
  if ((chosen & 2) != 0) grid.SetCellColor(record.area.colour, 2);
  sheet->MarkChanged();
}

}  // namespace

void SpreadSheetModuleWindow::RestoreChartSettings(const CalcGraphSettingsRef& settings, uint32_t) {
  // The settings go in before ShowChartAfterUndo, which reads them back from the sheet. Empty
  // settings leave the sheet without a chart, and an open chart window is then closed.
  if (QVSpreadSheetDocument* sheet = Sheet()) sheet->SetChartSettings(settings);
  Refresh();
  ShowChartAfterUndo(*this);
}

// Sets the value alone, without the undo record, redraw and menu update that SetChartFlag adds.
void SpreadSheetModuleWindow::ApplySeriesSetting(bool byRows) {
  if (QVSpreadSheetDocument* sheet = Sheet()) sheet->SetSeriesByRows(byRows);
}

// The results don't follow the order of the ids: 2619 gives 3 and 2620 gives 2. Any other item
// gives 0.
int16_t JustificationOfItem(int32_t item) {
  switch (item) {
    case 2618: return 1;
    case 2619: return 3;
    case 2620: return 2;
    default: return 0;
  }
}

// True means consumed, which includes commands that were refused or cancelled. False is left for a
// window without grid or document, a clipboard command that belongs to another focused field, and
// messages that InsertCalcFunction does not take either.
bool HandleSheetCommand(SpreadSheetModuleWindow& window, const PegMessage& message) {
  SpreadSheetWindow* gridPointer = window.Grid();
  if (gridPointer == nullptr || gridPointer->Document() == nullptr) return false;
  SpreadSheetWindow& grid = *gridPointer;
  QVSpreadSheetDocument* sheet = grid.Document();
  const uint16_t type = message.type;
  const bool clipboardCommand = type == kMsgCut || type == kMsgCopy || type == kMsgPaste ||
                                CommandClicked(type, kSheetCmdCut) || CommandClicked(type, kSheetCmdCopy) ||
                                CommandClicked(type, kSheetCmdPaste);
  // A text field with the focus takes the clipboard commands itself.
  if (clipboardCommand) {
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
    if (focus != nullptr && focus != &grid && !grid.IsAncestorOf(focus) && focus != &window) return false;
  }
  if (type == kMsgCut || type == kMsgCopy || CommandClicked(type, kSheetCmdCut) || CommandClicked(type, kSheetCmdCopy)) {
    if (RangeCheckFails(grid) || grid.IsTextEchoActive() || !CheckHeapAvailable(kSheetClipHeap)) return true;
    CopyCellsCommand(grid);
    // A cut is a copy followed by clearing, in that order because the copy is made from the
    // selected cells. The checks above come before both, so a refused cut removes nothing.
    if (type == kMsgCut || CommandClicked(type, kSheetCmdCut)) {
      grid.ClearSelection();
      window.Refresh();
    }
    return true;
  }
  if (type == kMsgPaste || CommandClicked(type, kSheetCmdPaste)) {
    PasteCommand(window, grid);
    return true;
  }
  // There is no two-line check here: ClearSelectionOrLines takes that kind of selection as well.
  if (CommandClicked(type, kSheetCmdDeleteCells)) {
    grid.ClearSelectionOrLines();
    return true;
  }
  if (CommandClicked(type, kSheetCmdSelectAll)) {
    grid.SelectWholeSheet();
    window.Invalidate();
    window.Draw();
    return true;
  }
  if (CommandClicked(type, kSheetCmdClearAll) || CommandClicked(type, kSheetCmdClearAllToo)) {
    // A sheet with no content changes, an extent of at most one row and one column, and no data in
    // its first cell has nothing to clear, so the question is not asked.
    if (!sheet->HasContentChanges() && sheet->RowExtent() <= 1 && sheet->ColumnExtent() <= 1 &&
        sheet->DataCellAt(1, 1) == nullptr)
      return true;
    if (!SheetClearAllConfirmed()) return true;
    shell::BusyBegin();
    DrawBracket bracket(&window);
    window.ResetForDocument();
    sheet->Clear();
    // The contents of a new 1 by 1 document are copied into the existing one. The document object
    // itself stays, so pointers to it, such as the grid's, remain valid.
    QVSpreadSheetDocument fresh(1, 1);
    sheet->CopyFrom(fresh);
    sheet->MarkChanged();
    window.Refresh();
    return true;
  }
  // These commands share one course: refuse a two-line selection, apply, refresh. The bold toggle
  // looks at the current cell alone: if that is bold, SetBold gets false, whatever the other
  // selected cells are.
  const struct {
    uint16_t id;
    void (*apply)(SpreadSheetWindow&);
  } formats[] = {
      {kSheetCmdBoldOff, [](SpreadSheetWindow& g) { g.SetBold(false); }},
      {kSheetCmdBoldOn, [](SpreadSheetWindow& g) { g.SetBold(true); }},
      {kSheetCmdBoldToggle, [](SpreadSheetWindow& g) { g.SetBold(!g.IsBold(g.GetCurrentCell())); }},
      {kSheetCmdDecimalOff, [](SpreadSheetWindow& g) { g.SetDecimals(0); }},
      {kSheetCmdDecimalOn, [](SpreadSheetWindow& g) { g.SetDecimals(1); }},
      {kSheetCmdEvalOn, [](SpreadSheetWindow& g) { g.SetEvaluationMode(1); }},
      {kSheetCmdEvalOff, [](SpreadSheetWindow& g) { g.SetEvaluationMode(0); }},
  };
  for (const auto& format : formats) {
    if (!CommandClicked(type, format.id)) continue;
    if (RangeCheckFails(grid)) return true;
    format.apply(grid);
    window.Refresh();
    return true;
  }
  if (CommandClicked(type, kSheetCmdJustify)) {
    if (!RangeCheckFails(grid)) grid.SetJustification(JustificationOfItem(message.iData));
    return true;
  }
  for (const uint16_t id : {kSheetCmdInsertRows, kSheetCmdInsertColumns, kSheetCmdDeleteRows, kSheetCmdDeleteColumns}) {
    if (!CommandClicked(type, id)) continue;
    if (!RangeCheckFails(grid)) InsertOrDeleteLines(grid, id);
    return true;
  }
  if (CommandClicked(type, kSheetCmdFillSequence)) {
    CellAddress start = window.CurrentCell();
    QVExpression sequence;
    // The snapshot is taken only after the dialog is accepted. Unlike filling a range, this leaves
    // the cursor where it was and does not move it to the start cell.
    if (RunSequenceDialog(&start, &sequence) && grid.TakeUndoSnapshot()) {
      sheet->Sequence({CellRowNumber(start), CellColumnNumber(start)}, sequence);
      window.GoToCell(window.CurrentCell());
      grid.RecalculateAndDraw();
    }
    return true;
  }
  if (CommandClicked(type, kSheetCmdFillRange)) {
    FillRangeCommand(window, grid);
    return true;
  }
  if (CommandClicked(type, kSheetCmdSelectRange)) {
    SheetRange range = CommandRange(grid);
    if (RunSelectRangeDialog(&range)) {
      DrawBracket bracket(&grid);
      grid.SetSelection(range);
    }
    return true;
  }
  if (CommandClicked(type, kSheetCmdGotoCell)) {
    CellAddress cell = window.CurrentCell();
    if (RunGotoCellDialog(&cell)) window.GoToCell(cell);
    return true;
  }
  if (CommandClicked(type, kSheetCmdSearch) || CommandClicked(type, kSheetCmdSearchAgain)) {
    if (!RangeCheckFails(grid)) SearchCommand(window, grid, CommandClicked(type, kSheetCmdSearchAgain));
    return true;
  }
  if (CommandClicked(type, kSheetCmdNumberFormat)) {
    if (!RangeCheckFails(grid)) ChooseNumberFormat(grid);
    return true;
  }
  if (CommandClicked(type, kSheetCmdColumnWidth)) {
    ColumnWidthCommand(window, grid);
    return true;
  }
  if (CommandClicked(type, kSheetCmdAutoFit)) {
    if (RangeCheckFails(grid)) return true;
    DrawBracket bracket(&grid);
    if (grid.TakeUndoSnapshot()) {
      QVSheetSetWidthVisitor widths(sheet, 0);
      widths.AutoFit(grid.GetSelectionRange());
      RedrawGridNow(grid);
    }
    return true;
  }
  if (CommandClicked(type, kSheetCmdOptions) || CommandClicked(type, kSheetCmdViewWindow)) {
    SheetOptions options{grid.ScrollBarsVisible(), grid.moveAfterExe};
    if (RunFormatOptionsDialog(&options)) {
      grid.SetScrollBarsVisible(options.scrollBars);
      grid.moveAfterExe = options.cursorMovement;
      grid.SaveOptions();
    }
    // Runs after a cancelled dialog too; only the storing of the options depends on OK.
    grid.Refresh(true);
    return true;
  }
  if (CommandClicked(type, kSheetCmdSortAscending) || CommandClicked(type, kSheetCmdSortDescending)) {
    if (RangeCheckFails(grid)) return true;
    // The direct sorts take the selection as it stands, with its first column as the key. The
    // dialog's sort below widens a single cell to the whole sheet and cuts the range to the used
    // cells.
    const SheetRange selection = grid.GetSelectionRange();
    SortRows(grid, selection, CommandClicked(type, kSheetCmdSortAscending), RangeCol1(selection));
    return true;
  }
  if (CommandClicked(type, kSheetCmdSort)) {
    if (RangeCheckFails(grid)) return true;
    const SheetRange selection = grid.GetSelectionRange();
    SheetRange range = UsedPartOf(sheet, SingleCellSelection(selection) ? kAllSheetCells : selection);
    bool ascending = true;
    // Taken after the cut, so the proposed key lies inside the range: if the left edge moves from
    // column 2 to column 4, the key starts at 4.
    int32_t key = RangeCol1(range);
    if (RunSortColDialog(&range, &ascending, &key)) SortRows(grid, range, ascending, key);
    return true;
  }
  if (CommandClicked(type, kSheetCmdStyle)) {
    if (!RangeCheckFails(grid)) StyleCommand(grid);
    return true;
  }
  // Both items send the same signal, so the id alone decides the value: true for rows, false for
  // columns.
  if (type == PegSignalType(kSheetCmdSeriesByRows, kSignalOrientation) ||
      type == PegSignalType(kSheetCmdSeriesByColumns, kSignalOrientation)) {
    SetChartFlag(window, true, type == PegSignalType(kSheetCmdSeriesByRows, kSignalOrientation));
    return true;
  }
  if (type == PegSignalType(kSheetCmdColourLink, kSignalCheckSet) ||
      type == PegSignalType(kSheetCmdColourLink, kSignalCheckCleared)) {
    SetChartFlag(window, false, type == PegSignalType(kSheetCmdColourLink, kSignalCheckSet));
    return true;
  }
  // Comes last because it accepts a wide span of message types; the commands above get the first
  // chance at each message.
  return InsertCalcFunction(window, grid, type);
}
