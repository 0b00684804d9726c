// qvprobe sheet: the spreadsheet's cell model, one operation a line, each on
// fresh cells:
//
//   name TEXT                 row=R col=C status=S (status=0 alone for no name)
//   input [e] TEXT            code=N pos=P kind=K edit=E text=T
//   parse TEXT                code=N pos=P text=T (the text the kernel parses)
//   copy FORMULA DR DC        edit=E (the formula copied by DR rows, DC columns)
//   rows FORMULA B1 B2 N      edit=E (rows B1..B2: N > 0 inserted, N < 0 deleted)
//   cols FORMULA B1 B2 N      edit=E (the same for columns, numbers or letters)
//   store [e] TEXT            hex=... (the data cell's stored bytes, version 11)
//   load VERSION HEX          the input line of the cell read
//
// and on one sheet that lives for the whole run:
//
//   set ADDR TEXT             code=N pos=P (an undo snapshot, then the input
//                             stored when it has no error)
//   show ADDR                 cell ADDR KIND STATUS EDIT | SHOWN, or cell ADDR none
//   dump                      one show line per cell with content, row by row
//   recalc | undo             code=N
//   insertrows R1 R2 | deleterows R1 R2 | insertcols C1 C2 | deletecols C1 C2
//                             code=N (the message posted, 0 for none)
//   paste RANGE ADDR          code=N (the cells of RANGE copied to ADDR)
//   setup I V                 code=N (setup byte I set to V)
//   break N                   code=0 (the Break poll answers 1 from its N-th call)
//   extent                    rows=R cols=C
//   new                       code=0 (a fresh sheet, the undo record dropped)
//   write                     hex=... (the sheet's sized document block)
//   read HEX                  code=N (the sheet read from such a block)
//   fill RANGE FORMULA        code=N (the range filled from the formula)
//   seq EXPR VAR LOW HIGH STEP START
//                             code=N (the list written down from START)
//   sort RANGE asc|desc KEY   code=N (rows sorted by column KEY, 0 the first)
//   find RANGE TEXT [case] [entire] [formulas] [again]
//                             found=ADDR or found=none
//   clip RANGE                code=N (the cells copied to the run's clipboard)
//   pastecells RANGE          code=N (the clipboard pasted: a block from the
//                             range's first cell, or one cell filling it)
//   pastetext ADDR [TEXT]     code=N (TEXT, or the clipboard's tabbed text,
//                             pasted as text at ADDR)
//   text RANGE                text=T (the range's tabbed text, tab and CR as
//                             \t and \r)
//
// and the files and data exchange (sheet_exchange_ops.cpp; --home DIR is
// the folder behind the flash drive):
//
//   csvsave NAME | csvopen NAME   code=N (Save CSV, Open CSV of DIR/NAME)
//   csvformat SEP DEC         code=N (the CSV Format dialog's OK: "," or
//                             ";", "." or ",")
//   eval TEXT                 the entry's result as `qvprobe cas` prints it
//   import TEXT ADDR          code=N range=R message=M (the variable's value
//                             from ADDR; M the pending message, 1504)
//   export RANGE FOLDER NAME TYPE
//                             status=N (TYPE 0 LIST, 1 MATRIX, 2 EXPR), or
//                             message=M when the dialog's check refuses it
//   listfrom RANGE INDEX FOLDER   made=0|1 (the list cellsNN)
//   matrixtext RANGE          text=T
//   stats RANGE TYPE          code=N [type=T first=X] (a calculation on the
//                             range, its first result)
//   boxwhisker V...           min= q1= median= q3= max= lowerwhisker=
//                             upperwhisker= inner=LO,HI outer=LO,HI
//                             outliers=L,H
//
// "e" sets the cell's evalMode. Texts are UTF-8 with \xHH for any byte;
// a line that fits none of these prints "bad line".
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "mathml/unicode_converter.h"
#include "platform/break_poll.h"
#include "sheet/grid/spreadsheet_clipboard.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/reference_adjustment.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/recalculation/sequence_evaluation.h"
#include "sheet/model/documents/sheet_undo.h"
#include "sheet/model/ranges/sort_visitor.h"
#include "sheet/model/documents/spreadsheet_factory.h"
#include "sheet/model/ranges/traverse_visitors.h"
#include "storage/flash/home_folder.h"
#include "system/setup_flags.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"
#include "tools/qvprobe/sheet_exchange_ops.h"

namespace {

constexpr uint16_t kSheetVersion = 11;

std::string SheetShown(const std::string& calc) { return Utf8FromCalcText(calc.c_str()); }
std::string SheetCalc(const std::string& utf8) { return ProbeUnescape(CalcTextFromUtf8(utf8)); }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The text before the last count words, and those words.
bool SplitTail(const std::string& text, size_t count, std::string* head, std::vector<std::string>* tail) {
  std::vector<std::string> words = Words(text);
  if (words.size() < count + 1) return false;
  tail->assign(words.end() - static_cast<long>(count), words.end());
  size_t end = text.size();
  for (size_t i = 0; i < count; ++i) {
    end = text.find_last_not_of(' ', end - 1);
    end = text.find_last_of(' ', end);
  }
  *head = text.substr(0, text.find_last_not_of(' ', end) + 1);
  return true;
}

bool Number(const std::string& word, int32_t* out, bool letters) {
  if (letters && !word.empty() && ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'))) {
    CellAddress a;
    if (ParseCellName((word + "1").c_str(), &a) != kCellNameAtEnd) return false;
    *out = CellMagnitude(a.column);
    return true;
  }
  try {
    size_t used = 0;
    *out = std::stoi(word, &used);
    return used == word.size();
  } catch (...) {
    return false;
  }
}

// Strips a leading "e " (evalMode) from the operand.
std::string EvalModeOperand(const std::string& rest, bool* evalMode) {
  *evalMode = rest.size() >= 2 && rest[0] == 'e' && rest[1] == ' ';
  return *evalMode ? rest.substr(2) : rest;
}

std::string InputLine(int32_t code, uint32_t pos, const SheetDataCell& cell) {
  return "code=" + std::to_string(code) + " pos=" + std::to_string(pos) + " kind=" +
         std::to_string(cell.ContentKind()) + " edit=" + SheetShown(cell.EditText()) + " text=" + SheetShown(cell.Text());
}

std::string Edit(SheetDataCell& cell) { return "edit=" + SheetShown(cell.EditText()); }

// The run's sheet and its undo record.
struct ProbeSheet {
  QVSpreadSheetDocument document{1, 1};
  std::unique_ptr<QVSpreadSheetUndoThing> undo;
};

ProbeSheet& Sheet() {
  static ProbeSheet sheet;
  return sheet;
}

int32_t g_breakAt = 0;
int32_t g_breakCalls = 0;
uint32_t CountedBreak() { return g_breakAt > 0 && ++g_breakCalls >= g_breakAt ? 1 : 0; }

bool Address(const std::string& text, CellAddress* a) {
  if (ParseCellName(text.c_str(), a) != kCellNameAtEnd) return false;
  a->row = CellMagnitude(a->row);
  a->column = CellMagnitude(a->column);
  return true;
}

std::string ShowLine(const std::string& name, int32_t row, int32_t column) {
  QVSpreadSheetDocument& doc = Sheet().document;
  const SheetDataCell* cell = doc.DataCellAt(row, column);
  if (cell == nullptr) return "cell " + name + " none";
  return "cell " + name + " " + std::to_string(cell->ContentKind()) + " " + std::to_string(cell->Status()) + " " +
         SheetShown(cell->EditText()) + " | " + SheetShown(cell->FittedText(doc.ColumnFormats().SizeOf(column)));
}

bool TakeUndo() { return PushUndo(&Sheet().document, &Sheet().undo); }

// Open CSV empties the sheet without asking, after an undo snapshot.
void ClearForCsv() {
  QVSpreadSheetDocument& doc = Sheet().document;
  TakeUndo();
  doc.Clear();
  QVSpreadSheetDocument fresh(1, 1);
  doc.CopyFrom(fresh);
  doc.SetNeedsRecalculation(true);
}

std::string Code(int32_t code) { return "code=" + std::to_string(code); }

bool Range(const std::string& text, SheetRange* range) {
  if (!ParseCellOrRangeName(text.c_str(), range)) return false;
  *range = SheetRangeFromMagnitudes(*range);
  return true;
}

// The search state kept between searches, as the module window keeps it.
std::unique_ptr<QVSheetFindCellVisitor>& SearchState() {
  static std::unique_ptr<QVSheetFindCellVisitor> search;
  return search;
}

// Tab and carriage return written as \t and \r, and back.
std::string EscapeTabs(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\t' ? std::string("\\t") : c == '\r' ? std::string("\\r") : std::string(1, c);
  return out;
}
std::string UnescapeTabs(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 't' || text[i + 1] == 'r')) {
      out += text[++i] == 't' ? '\t' : '\r';
    } else {
      out += text[i];
    }
  }
  return out;
}

std::unique_ptr<QVSpreadSheetClipboard>& ProbeClipboard() {
  static std::unique_ptr<QVSpreadSheetClipboard> clipboard;
  return clipboard;
}

// The paste's code: 1452 for a fill onto too many cells, 1504 for a text
// refused whole because it passes the sheet's edge, the sheet's message
// (1504 for cells past the sheet's edge), 1 when nothing could be pasted,
// else 0.
std::string PasteCode(QVSpreadSheetDocument& doc, const QVClipboard& clipboard, CellAddress at,
                      const SheetRange& destination, bool allowText) {
  if (!TakeUndo()) return Code(4);
  doc.SetPendingMessage(0);
  const SheetPasteOutcome outcome = PasteIntoSheet(&doc, clipboard, at, destination, allowText, 0);
  doc.SetNeedsRecalculation(true);
  if (outcome.tooLarge) return Code(kRangeTooLarge);
  if (outcome.outsideSheet) return Code(kDataOutsideRange);
  return Code(!outcome.ok ? 1 : doc.PendingMessage());
}

bool RunClipboardCommand(const std::string& op, const std::string& rest, std::string* out) {
  QVSpreadSheetDocument& doc = Sheet().document;
  std::vector<std::string> words = Words(rest);
  // The run's sheet lives for the whole run: a count held for it, so that
  // no clipboard reference deletes it.
  static bool held = false;
  if (!held) {
    ++doc.RefCount;
    held = true;
  }
  SheetRange range;
  if (op == "clip" || op == "text") {
    if (words.size() != 1 || !Range(words[0], &range)) return false;
    auto clipboard = std::make_unique<QVSpreadSheetClipboard>(&doc, range);
    if (op == "text") {
      QVString text;
      clipboard->ToTabbedText(text);
      *out = "text=" + EscapeTabs(SheetShown(text.Text()));
      return true;
    }
    *out = Code(clipboard->Sheet() != nullptr ? 0 : 4);
    ProbeClipboard() = std::move(clipboard);
    return true;
  }
  if (op == "pastecells") {
    if (words.size() != 1 || !Range(words[0], &range)) return false;
    if (ProbeClipboard() == nullptr) {
      *out = Code(1);
      return true;
    }
    *out = PasteCode(doc, *ProbeClipboard(), {range.row1, range.col1}, range, false);
    return true;
  }
  if (op == "pastetext") {
    CellAddress at;
    const size_t space = rest.find(' ');
    if (!Address(rest.substr(0, space), &at)) return false;
    QVString text;
    if (space != std::string::npos) {
      text = QVString(SheetCalc(UnescapeTabs(rest.substr(space + 1))).c_str());
    } else if (ProbeClipboard() != nullptr) {
      ProbeClipboard()->ToTabbedText(text);
    }
    const QVTextClipboard clipboard(text);
    *out = PasteCode(doc, clipboard, at, {at.row, at.column, at.row, at.column, 0, 0}, true);
    return true;
  }
  return false;
}

// fill, seq, sort and find on the run's sheet.
bool RunRangeCommand(const std::string& op, const std::string& rest, std::string* out) {
  QVSpreadSheetDocument& doc = Sheet().document;
  std::vector<std::string> words = Words(rest);
  if (op == "fill") {
    const size_t space = rest.find(' ');
    SheetRange range;
    if (space == std::string::npos || !Range(rest.substr(0, space), &range)) return false;
    CellRef templateCell(doc.NewCellAt(range.row1, range.col1));
    const int32_t code = templateCell.Data()->SetInputQuiet(SheetCalc(rest.substr(space + 1)).c_str());
    if (code != 0) {
      *out = Code(code);
      return true;
    }
    if (!TakeUndo()) {
      *out = Code(4);
      return true;
    }
    doc.SetPendingMessage(0);
    doc.FillRange(range, templateCell, {0, 0}, false);
    doc.SetNeedsRecalculation(true);
    *out = Code(doc.PendingMessage());
    return true;
  }
  if (op == "seq") {
    std::string head;
    std::vector<std::string> tail;
    CellAddress start;
    if (!SplitTail(rest, 5, &head, &tail) || !Address(tail[4], &start)) return false;
    QVExpression parts[5];
    const std::string texts[5] = {head, tail[0], tail[1], tail[2], tail[3]};
    for (int i = 0; i < 5; ++i) {
      const int32_t code = parts[i].SetText(SheetCalc(texts[i]).c_str(), 0, nullptr, 0);
      if (code != 0) {
        *out = Code(code);
        return true;
      }
    }
    for (int i = 0; i < 5; ++i) {
      const int32_t check = CheckSequenceField(static_cast<SequenceField>(i), parts[i], SheetCalc(texts[i]).c_str());
      if (check != 0) {
        *out = Code(check);
        return true;
      }
    }
    QVExpression list;
    const int32_t code = EvaluateSheetSequence(parts[0], parts[1], parts[2], parts[3], &parts[4], start.row, &list);
    if (code == 0) {
      if (!TakeUndo()) {
        *out = Code(4);
        return true;
      }
      doc.SetPendingMessage(0);
      doc.Sequence(start, list);
      doc.SetNeedsRecalculation(true);
      *out = Code(doc.PendingMessage());
      return true;
    }
    *out = Code(code);
    return true;
  }
  if (op == "sort") {
    SheetRange range;
    int32_t key = 0;
    if (words.size() != 3 || !Range(words[0], &range) || (words[1] != "asc" && words[1] != "desc") ||
        !Number(words[2], &key, true))
      return false;
    if (!TakeUndo()) {
      *out = Code(4);
      return true;
    }
    QVSheetSortColVisitor sort(&doc, range, words[1] == "asc", key);
    sort.Sort();
    doc.MarkChanged();
    *out = Code(0);
    return true;
  }
  if (op == "find") {
    SheetRange range;
    if (words.size() < 2 || !Range(words[0], &range)) return false;
    bool matchCase = false, entire = false, formulas = false, again = false;
    size_t last = words.size();
    while (last > 2) {
      const std::string& w = words[last - 1];
      if (w == "case") matchCase = true;
      else if (w == "entire") entire = true;
      else if (w == "formulas") formulas = true;
      else if (w == "again") again = true;
      else break;
      --last;
    }
    std::string pattern = words[1];
    for (size_t i = 2; i < last; ++i) pattern += " " + words[i];
    std::unique_ptr<QVSheetFindCellVisitor>& search = SearchState();
    const CellAddress from = search != nullptr ? search->current : CellAddress{0, 0};
    const bool repeat = again && search != nullptr && from.row > 0;
    search = std::make_unique<QVSheetFindCellVisitor>(&doc, range, from);
    search->fromCurrent = repeat ? 1 : 0;
    search->matchCase = matchCase ? 1 : 0;
    search->entireCell = entire ? 1 : 0;
    search->lookInValues = formulas ? 0 : 1;
    const CellAddress found = search->Find(SheetCalc(pattern));
    *out = found.row > 0 ? "found=" + PrintCellName(found) : "found=none";
    return true;
  }
  return false;
}

bool RunDocument(const std::string& op, const std::string& rest, std::string* out) {
  QVSpreadSheetDocument& doc = Sheet().document;
  std::vector<std::string> words = Words(rest);
  if (op == "set") {
    const size_t space = rest.find(' ');
    CellAddress a;
    if (space == std::string::npos || !Address(rest.substr(0, space), &a)) return false;
    if (!TakeUndo()) {
      *out = Code(4);
      return true;
    }
    const SheetCell* existing = doc.CellAt(a.row, a.column);
    SheetDataCell* cell = existing != nullptr && existing->IsDataCell()
                              ? static_cast<SheetDataCell*>(existing->Clone())
                              : doc.NewCellAt(a.row, a.column);
    uint32_t pos = 0;
    const int32_t code = cell->SetInput(SheetCalc(rest.substr(space + 1)).c_str(), &pos, false, false);
    if (code == 0) {
      doc.SetCellAt(a.row, a.column, cell);
      doc.SetNeedsRecalculation(true);
    } else {
      delete cell;
    }
    *out = Code(code) + " pos=" + std::to_string(pos);
    return true;
  }
  if (op == "show") {
    CellAddress a;
    if (words.size() != 1 || !Address(words[0], &a)) return false;
    *out = ShowLine(words[0], a.row, a.column);
    return true;
  }
  if (op == "dump") {
    std::string lines;
    for (int32_t row = 1; row <= doc.RowExtent(); ++row)
      for (int32_t column = 1; column <= doc.ColumnExtent(); ++column) {
        const SheetDataCell* cell = doc.DataCellAt(row, column);
        if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
        if (!lines.empty()) lines += '\n';
        lines += ShowLine(PrintCellName({static_cast<int16_t>(row), static_cast<int16_t>(column)}), row, column);
      }
    *out = lines;
    return true;
  }
  if (op == "recalc") {
    RecalculateSheet(&doc);
    *out = Code(0);
    return true;
  }
  if (op == "undo") {
    if (Sheet().undo == nullptr) {
      *out = Code(1);
      return true;
    }
    Sheet().undo->Undo();
    *out = Code(0);
    return true;
  }
  if (op == "insertrows" || op == "deleterows" || op == "insertcols" || op == "deletecols") {
    const bool rows = op.find("rows") != std::string::npos;
    int32_t b1 = 0, b2 = 0;
    if (words.size() != 2 || !Number(words[0], &b1, !rows) || !Number(words[1], &b2, !rows)) return false;
    if (!TakeUndo()) {
      *out = Code(4);
      return true;
    }
    const int16_t lo = static_cast<int16_t>(std::min(b1, b2)), hi = static_cast<int16_t>(std::max(b1, b2));
    const SheetRange range = rows ? SheetRange{lo, 1, hi, kSheetColumns, 0, 0} : SheetRange{1, lo, kSheetRows, hi, 0, 0};
    const int32_t before = doc.LastPostedMessage();
    if (op == "insertrows") doc.InsertRows(range);
    if (op == "deleterows") doc.DeleteRows(range);
    if (op == "insertcols") doc.InsertColumns(range);
    if (op == "deletecols") doc.DeleteColumns(range);
    doc.SetNeedsRecalculation(true);
    *out = Code(doc.LastPostedMessage() != before ? doc.LastPostedMessage() : 0);
    return true;
  }
  if (op == "paste") {
    SheetRange range;
    CellAddress target;
    if (words.size() != 2 || !ParseCellOrRangeName(words[0].c_str(), &range) || !Address(words[1], &target))
      return false;
    if (!TakeUndo()) {
      *out = Code(4);
      return true;
    }
    range = SheetRangeFromMagnitudes(range);
    QVSpreadSheetDocument source(0, 0);
    source.CopyFrom(doc);
    const int32_t before = doc.LastPostedMessage();
    doc.Paste(source, {range.row1, range.col1}, range, target);
    *out = Code(doc.LastPostedMessage() != before ? doc.LastPostedMessage() : 0);
    return true;
  }
  if (op == "setup") {
    int32_t index = 0, value = 0;
    if (words.size() != 2 || !Number(words[0], &index, false) || !Number(words[1], &value, false)) return false;
    shell::SetSetupFlag(static_cast<uint32_t>(index), static_cast<uint8_t>(value));
    *out = Code(0);
    return true;
  }
  if (op == "break") {
    if (words.size() != 1 || !Number(words[0], &g_breakAt, false)) return false;
    g_breakCalls = 0;
    platform::SetBreakPoll(CountedBreak);
    *out = Code(0);
    return true;
  }
  if (op == "write") {
    probestream::ByteWriter writer;
    doc.Write(writer);
    writer.Open();
    doc.Write(writer);
    const std::string& bytes = writer.Data();
    *out = writer.IsOk() ? "hex=" + ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())
                         : Code(writer.GetError());
    return true;
  }
  if (op == "read") {
    std::vector<uint8_t> bytes;
    if (words.size() != 1 || !ProbeFromHex(words[0], &bytes)) return false;
    probestream::ByteReader reader(std::string(bytes.begin(), bytes.end()));
    reader.OpenItem(0, 0);
    const uint32_t block = reader.ReadU32();
    reader.ReadU32();
    const uint32_t type = reader.ReadU32();
    if (reader.IsOk() && (block != 200 || type != SpreadSheetFactory::kStoredTypeCode)) reader.SetFormatError();
    if (reader.IsOk()) doc.Read(reader);
    Sheet().undo.reset();
    *out = Code(reader.IsOk() ? 0 : reader.GetError());
    return true;
  }
  if (op == "new") {
    if (!words.empty()) return false;
    doc.Clear();
    QVSpreadSheetDocument fresh(1, 1);
    doc.CopyFrom(fresh);
    doc.SetNeedsRecalculation(true);
    Sheet().undo.reset();
    *out = Code(0);
    return true;
  }
  if (op == "extent") {
    *out = "rows=" + std::to_string(doc.RowExtent()) + " cols=" + std::to_string(doc.ColumnExtent());
    return true;
  }
  return false;
}

bool Run(const std::string& op, const std::string& rest, std::string* out) {
  if (RunDocument(op, rest, out) || RunRangeCommand(op, rest, out) || RunClipboardCommand(op, rest, out)) return true;
  if (RunSheetExchange(Sheet().document, ClearForCsv, op, rest, out)) return true;
  if (op == "name") {
    CellAddress a;
    const int32_t status = ParseCellName(SheetCalc(rest).c_str(), &a);
    *out = status == kCellNameFailed ? "status=0"
                                     : "row=" + std::to_string(a.row) + " col=" + std::to_string(a.column) +
                                           " status=" + std::to_string(status);
    return true;
  }
  if (op == "input" || op == "store") {
    bool evalMode = false;
    const std::string text = SheetCalc(EvalModeOperand(rest, &evalMode));
    SheetDataCell cell;
    cell.SetEvalMode(evalMode);
    uint32_t pos = 0;
    const int32_t code = cell.SetInputQuiet(text.c_str(), &pos);
    if (op == "input") {
      *out = InputLine(code, pos, cell);
      return true;
    }
    probestream::ByteWriter writer;
    writer.SetVersion(kSheetVersion);
    cell.Write(writer);
    writer.Open();
    cell.Write(writer);
    const std::string& bytes = writer.Data();
    *out = "hex=" + ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
  }
  if (op == "parse") {
    const std::string text = SheetCalc(rest);
    std::string kernelText;
    int32_t code = CellInputKernelText(text.c_str(), &kernelText);
    uint32_t pos = 0;
    if (code == 0) {
      QVExpression holder;
      code = ParseCellInput(text.c_str(), &pos, &holder);
    } else {
      kernelText.clear();
    }
    *out = "code=" + std::to_string(code) + " pos=" + std::to_string(pos) + " text=" + SheetShown(kernelText);
    return true;
  }
  if (op == "copy" || op == "rows" || op == "cols") {
    std::string formula;
    std::vector<std::string> tail;
    const size_t count = op == "copy" ? 2 : 3;
    if (!SplitTail(rest, count, &formula, &tail)) return false;
    int32_t n[3] = {};
    for (size_t i = 0; i < count; ++i)
      if (!Number(tail[i], &n[i], op == "cols" && i < 2)) return false;
    SheetDataCell cell;
    cell.SetInputQuiet(SheetCalc(formula).c_str());
    if (op == "copy")
      cell.AdjustByOffset(static_cast<int16_t>(n[0]), static_cast<int16_t>(n[1]));
    else
      cell.AdjustForInsertDelete(op == "rows" ? kSheetDirectionRows : kSheetDirectionColumns,
                                 static_cast<int16_t>(n[0]), static_cast<int16_t>(n[1]), static_cast<int16_t>(n[2]));
    *out = Edit(cell);
    return true;
  }
  if (op == "load") {
    std::vector<std::string> words = Words(rest);
    int32_t version = 0;
    std::vector<uint8_t> bytes;
    if (words.size() != 2 || !Number(words[0], &version, false) || !ProbeFromHex(words[1], &bytes)) return false;
    probestream::ByteReader reader(std::string(bytes.begin(), bytes.end()));
    reader.SetVersion(static_cast<uint16_t>(version));
    SheetDataCell cell;
    cell.Read(reader);
    const int32_t code = reader.IsOk() ? 0 : reader.GetError();
    *out = InputLine(code, 0, cell);
    return true;
  }
  return false;
}

int RunSheet(const std::vector<std::string>& args) {
  if (args.size() == 2 && args[0] == "--home") {
    SetHomeFolder(args[1]);
  } else if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe sheet [--home DIR]\n");
    return 2;
  }
  if (!MathKernelReady()) return 1;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const size_t space = line.find(' ');
    const std::string op = line.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    std::string out;
    std::cout << (Run(op, rest, &out) ? out : "bad line") << '\n';
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(sheet, "sheet",
                "[--home DIR] (reads lines: name TEXT | input [e] TEXT | parse TEXT | copy FORMULA DR DC | rows FORMULA B1 B2 N | "
                "cols FORMULA B1 B2 N | store [e] TEXT | load VERSION HEX | set ADDR TEXT | show ADDR | dump | recalc | "
                "undo | insertrows R1 R2 | deleterows R1 R2 | insertcols C1 C2 | deletecols C1 C2 | paste RANGE ADDR | "
                "setup I V | break N | extent | write | read HEX | new | csvsave NAME | csvopen NAME | csvformat SEP DEC | "
                "eval TEXT | "
                "import TEXT ADDR | export RANGE FOLDER NAME TYPE | listfrom RANGE INDEX FOLDER | matrixtext RANGE | "
                "stats RANGE TYPE | boxwhisker V... | fill RANGE FORMULA | "
                "seq EXPR VAR LOW HIGH STEP START | sort RANGE asc|desc KEY | find RANGE TEXT [case] [entire] [formulas] "
                "[again] | clip RANGE | pastecells RANGE | pastetext ADDR [TEXT] | text RANGE)",
                RunSheet);
