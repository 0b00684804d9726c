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
// "e" sets the cell's evalMode. Texts are UTF-8 with \xHH for any byte;
// a line that fits none of these prints "bad line".
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "mathml/unicode_converter.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/formula_text.h"
#include "sheet/model/reference_adjustment.h"
#include "sheet/model/sheet_data_cell.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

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

bool Run(const std::string& op, const std::string& rest, std::string* out) {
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

int RunSheet(const std::vector<std::string>&) {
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
                "(reads lines: name TEXT | input [e] TEXT | parse TEXT | copy FORMULA DR DC | rows FORMULA B1 B2 N | "
                "cols FORMULA B1 B2 N | store [e] TEXT | load VERSION HEX)",
                RunSheet);
