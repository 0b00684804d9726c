// qvprobe diffcalc: the interactive differential calculus's variables,
// texts and checks, one request a line, on a fresh main memory:
//
//   storetext FOLDER NAME TEXT   -> code=C size=S (the item's size after the store)
//   readtext FOLDER NAME         -> code=C text=T
//   deriv TEXT                   -> f=… d1=… d2=… (the texts of f, f' and f'')
//   line XD YD XE YE             -> raw=… line=… (before and after normalising)
//   check TEXT                   -> numeric=A ofx=B atone=C graphable=D
//   eval TEXT                    -> text=T (EvaluateToText, radians)
//   trace X TEXT                 -> f=… d1=… d2=… (with TEXT stored as f, the
//                                   values at X of the graph view's entries
//                                   of f, f' and f'' in a plot engine, radians)
//   tangent XD XE TEXT           -> xd=… yd=… xe=… ye=… rise=… run=… slope=… eq=…
//                                   (the Tangent page's boxes for f = TEXT, radians)
//   slopes X1,X2,… TEXT          -> rows=N X:SLOPE … (with TEXT stored as f and
//                                   the x values collected, the Deriv page's
//                                   table in full digits, radians; the slopes
//                                   kept as the collected ones)
//   fit COMMAND                  -> code=C regr=… (the regression 1311, 1309,
//                                   1308 or 1302 of the collected slopes)
//   range XMIN XMAX STEP         -> code=C start=S end=E rows=N current=R first=F
//                                   (the D Trace page's table range in a View
//                                   Window of those ends, its cursor centred)
//   rows XMIN XMAX STEP SHOWN MOVES -> the range line, then ` D:M/C/F/W` a move
//                                   (MOVES D1,D2,… rows from the centred
//                                   cursor in a window of SHOWN rows: the rows
//                                   moved, the current row, the first shown
//                                   row, the cursor's row in the window) and
//                                   ` find X:CODE/O/F` a `fX` entry (the row
//                                   look-up of X from there, its offset and
//                                   the first shown row; the row's x values
//                                   start + (row - 1) * step)
//   table XMIN XMAX STEP TEXT    -> code=C rows=N X:F:D1:D2 … (with TEXT stored as
//                                   f, the D Trace page's table of f, f' and f''
//                                   over that range in full digits, radians)
//
// Texts in UTF-8; TEXT is the rest of the line (may be empty for storetext).
// A bad line prints "bad line" and the run goes on.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/diffeq/calculus/deriv/diffcalc_slope_table.h"
#include "apps/diffeq/calculus/diffcalc_checks.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_range.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_values.h"
#include "mathml/unicode_converter.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/plot_graph_record.h"
#include "plot/table/function_table.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "tools/qvprobe/probe_registry.h"

namespace {

// Radian for the request (setup byte 2 and the kernel's unit), as the
// requests' references compute the trigonometric functions; the unit is put
// back afterwards.
class RadianScope {
 public:
  RadianScope() : unit_(shell::GetSetupFlag(2)), kernelUnit_(CasGetAngleUnit()) {
    shell::SetSetupFlag(2, 1);
    CasSetAngleUnit(1);
  }
  ~RadianScope() {
    shell::SetSetupFlag(2, unit_);
    CasSetAngleUnit(kernelUnit_);
  }
  RadianScope(const RadianScope&) = delete;
  RadianScope& operator=(const RadianScope&) = delete;

 private:
  uint8_t unit_;
  int kernelUnit_;
};

// The rest of the line after the first `words` words, in calculator text.
std::string Rest(const std::string& line, int words) {
  size_t at = 0;
  for (int i = 0; i < words; ++i) {
    at = line.find_first_not_of(' ', at);
    if (at == std::string::npos) return std::string();
    at = line.find(' ', at);
    if (at == std::string::npos) return std::string();
  }
  return CalcTextFromUtf8(line.substr(at + 1));
}

std::string Shown(const QVString& text) { return Utf8FromCalcText(text.Text()); }

std::string DiffCalcLine(const std::string& line) {
  std::istringstream in(line);
  std::string op;
  in >> op;
  if (op == "storetext" || op == "readtext") {
    std::string folder, name;
    if (!(in >> folder >> name)) return "bad line";
    if (op == "readtext") {
      QVString text;
      const int32_t code = diffcalc::ReadTextVariable(folder.c_str(), name.c_str(), text);
      return "code=" + std::to_string(code) + " text=" + Shown(text);
    }
    const int32_t code =
        diffcalc::StoreTextVariable(folder.c_str(), name.c_str(), QVString(Rest(line, 3).c_str()));
    uint32_t size = 0;
    McsFindItem(folder.c_str(), name.c_str(), nullptr, nullptr, nullptr, &size);
    return "code=" + std::to_string(code) + " size=" + std::to_string(size);
  }
  if (op == "deriv") {
    const std::string f = Rest(line, 1);
    return "f=" + Utf8FromCalcText(diffcalc::FunctionText(f).c_str()) +
           " d1=" + Utf8FromCalcText(diffcalc::FirstDerivativeText(f).c_str()) +
           " d2=" + Utf8FromCalcText(diffcalc::SecondDerivativeText(f).c_str());
  }
  if (op == "line") {
    std::string p[4];
    if (!(in >> p[0] >> p[1] >> p[2] >> p[3])) return "bad line";
    QVString texts[4], raw;
    for (int i = 0; i < 4; ++i) texts[i] = QVString(CalcTextFromUtf8(p[i]).c_str());
    const QVString result = diffcalc::BuildLineThroughPoints(texts[0], texts[1], texts[2], texts[3], &raw);
    return "raw=" + Shown(raw) + " line=" + Shown(result);
  }
  if (op == "check") {
    const QVString text(Rest(line, 1).c_str());
    QVString display;
    const int32_t graphable = diffcalc::CheckGraphableText(display, text);
    return "numeric=" + std::to_string(diffcalc::CheckNumericValue(text)) +
           " ofx=" + std::to_string(diffcalc::CheckFunctionOfX(text)) +
           " atone=" + std::to_string(diffcalc::CheckEvaluatesAtOne(text)) + " graphable=" + std::to_string(graphable);
  }
  if (op == "trace") {
    std::string word;
    if (!(in >> word)) return "bad line";
    OBCD x{};
    if (diffcalc::TextToNumber(x, QVString(CalcTextFromUtf8(word).c_str())) != 0) return "bad line";
    diffcalc::StoreTextVariable(diffcalc::kSystemFolder, diffcalc::kFunctionVariable, QVString(Rest(line, 2).c_str()));
    RadianScope radians;
    GraphPlotEngine engine(nullptr);
    diffcalc::IADiffCalcGraphTool tool;
    tool.SetEngine(&engine);
    tool.AddFunctionGraph(0);
    tool.AddDerivativeGraph();
    tool.AddSecondDerivativeGraph();
    std::string out;
    const char* names[] = {"f=", " d1=", " d2="};
    for (int32_t i = 0; i < 3; ++i) {
      PlotGraphRecord* graph = engine.MutableGraph(i);
      OBCD value{};
      char text[48] = "-";
      if (graph != nullptr && engine.EvaluateGraphAt(*graph, &value, x, 0, 0, 0) == 0)
        BcdToText(&value, text, sizeof text);
      out += names[i] + std::string(text);
    }
    return out;
  }
  if (op == "tangent") {
    std::string xd, xe;
    if (!(in >> xd >> xe)) return "bad line";
    const std::string f = Rest(line, 3);
    diffcalc::TangentValues values;
    RadianScope radians;
    if (!diffcalc::ComputeTangentValues(f, CalcTextFromUtf8(xd), CalcTextFromUtf8(xe), f.find('|') != std::string::npos,
                                        values))
      return "bad line";
    const char* names[] = {"xd=", " yd=", " xe=", " ye=", " rise=", " run=", " slope=", " eq="};
    std::string out;
    for (int i = 0; i < 8; ++i) out += names[i] + Utf8FromCalcText(values.text[i].c_str());
    return out;
  }
  if (op == "slopes") {
    std::string xs;
    if (!(in >> xs)) return "bad line";
    diffcalc::StoreTextVariable(diffcalc::kSystemFolder, diffcalc::kFunctionVariable, QVString(Rest(line, 2).c_str()));
    McsCreateList(diffcalc::kSystemFolder, diffcalc::kSlopeXVariable, 12, 0, 1);
    uint32_t count = 0;
    std::stringstream list(xs);
    for (std::string item; std::getline(list, item, ',');) {
      OBCD x{};
      if (diffcalc::TextToNumber(x, QVString(CalcTextFromUtf8(item).c_str())) != 0) return "bad line";
      McsInsertListElement(diffcalc::kSystemFolder, diffcalc::kSlopeXVariable, 12, count, 1);
      McsWriteListElement(diffcalc::kSystemFolder, diffcalc::kSlopeXVariable, 12, count, 1, x.b);
      ++count;
    }
    RadianScope radians;
    graphtable::FunctionTable table;
    table.variant = graphtable::TableVariant::kDerivative;
    table.item = diffcalc::kSlopeTableVariable;
    table.functions.push_back(diffcalc::DerivativeEntry());
    const int32_t code = diffcalc::BuildSlopeTable(table);
    if (code != 0) return "code=" + std::to_string(code);
    McsCreateList(diffcalc::kSystemFolder, diffcalc::kSlopeYVariable, 12, count, 1);
    std::string out = "rows=" + std::to_string(count);
    for (uint32_t row = 1; row <= count; ++row) {
      OBCD x{}, slope{};
      graphtable::ReadSystemMatrixElement(diffcalc::kSlopeTableVariable, static_cast<int32_t>(row), 1, &x);
      graphtable::ReadSystemMatrixElement(diffcalc::kSlopeTableVariable, static_cast<int32_t>(row), 2, &slope);
      McsWriteListElement(diffcalc::kSystemFolder, diffcalc::kSlopeYVariable, 12, row - 1, 1, slope.b);
      char a[48] = "-", b[48] = "-";
      BcdToText(&x, a, sizeof a);
      BcdToText(&slope, b, sizeof b);
      out += std::string(" ") + a + ":" + b;
    }
    return out;
  }
  if (op == "fit") {
    int command = 0;
    if (!(in >> command)) return "bad line";
    QVString formula;
    const int32_t code = diffcalc::FitCollectedSlopes(static_cast<uint16_t>(command), &formula);
    return "code=" + std::to_string(code) + " regr=" + Shown(formula);
  }
  if (op == "range") {
    std::string words[3];
    if (!(in >> words[0] >> words[1] >> words[2])) return "bad line";
    OBCD values[3] = {};
    for (int i = 0; i < 3; ++i)
      if (diffcalc::TextToNumber(values[i], QVString(CalcTextFromUtf8(words[i]).c_str())) != 0) return "bad line";
    uint8_t record[diffcalc::kViewRecordSize] = {};
    std::memcpy(record, values[0].b, sizeof values[0].b);
    std::memcpy(record + sizeof values[0].b, values[1].b, sizeof values[1].b);
    diffcalc::StoreViewRecordVariable(diffcalc::kWorkFolder, diffcalc::kTraceViewVariable, record);
    diffcalc::StoreNumberVariable(diffcalc::kSystemFolder, diffcalc::kTracePitchVariable, values[2]);
    OBCD start{}, end{}, step{};
    const int32_t code = diffcalc::ComputeTraceRange(&start, &end, &step);
    const diffcalc::TraceRowPlacement place = diffcalc::CentreTraceRows(start, end, step);
    char a[48] = "-", b[48] = "-";
    BcdToText(&start, a, sizeof a);
    BcdToText(&end, b, sizeof b);
    return "code=" + std::to_string(code) + " start=" + a + " end=" + b + " rows=" + std::to_string(place.rows) +
           " current=" + std::to_string(place.currentRow) + " first=" + std::to_string(place.firstRow);
  }
  if (op == "rows") {
    std::string words[4], moves;
    if (!(in >> words[0] >> words[1] >> words[2] >> words[3] >> moves)) return "bad line";
    OBCD values[3] = {};
    for (int i = 0; i < 3; ++i)
      if (diffcalc::TextToNumber(values[i], QVString(CalcTextFromUtf8(words[i]).c_str())) != 0) return "bad line";
    uint8_t record[diffcalc::kViewRecordSize] = {};
    std::memcpy(record, values[0].b, sizeof values[0].b);
    std::memcpy(record + sizeof values[0].b, values[1].b, sizeof values[1].b);
    diffcalc::StoreViewRecordVariable(diffcalc::kWorkFolder, diffcalc::kTraceViewVariable, record);
    diffcalc::StoreNumberVariable(diffcalc::kSystemFolder, diffcalc::kTracePitchVariable, values[2]);
    struct Range {
      OBCD start{}, end{}, step{};
    } range;
    const int32_t code = diffcalc::ComputeTraceRange(&range.start, &range.end, &range.step);
    const diffcalc::TraceRowPlacement place = diffcalc::CentreTraceRows(range.start, range.end, range.step);
    diffcalc::TraceRowView view;
    view.rows = place.rows;
    view.shownRows = std::atoi(words[3].c_str());
    view.topRow = place.firstRow;
    view.currentRow = place.currentRow;
    view.cursorRow = place.currentRow - place.firstRow + 1;
    char a[48] = "-", b[48] = "-";
    BcdToText(&range.start, a, sizeof a);
    BcdToText(&range.end, b, sizeof b);
    std::string out = "code=" + std::to_string(code) + " start=" + a + " end=" + b +
                      " rows=" + std::to_string(place.rows) + " current=" + std::to_string(place.currentRow) +
                      " first=" + std::to_string(place.firstRow);
    const auto rowX = [](void* context, int32_t row, OBCD* x) -> int32_t {
      const Range* r = static_cast<const Range*>(context);
      OBCD index{};
      BcdFromInt32(row - 1, &index);
      *x = r->step;
      BcdMultiply(x, &index);
      BcdAdd(x, &r->start);
      return 0;
    };
    std::stringstream list(moves);
    for (std::string item; std::getline(list, item, ',');) {
      if (!item.empty() && item[0] == 'f') {
        OBCD x{};
        if (diffcalc::TextToNumber(x, QVString(CalcTextFromUtf8(item.substr(1)).c_str())) != 0) return "bad line";
        int16_t offset = 0;
        const int32_t found = diffcalc::FindTraceRow(view, x, rowX, &range, &offset);
        out += " find " + item.substr(1) + ":" + std::to_string(found) + "/" + std::to_string(found == 0 ? offset : 0) +
               "/" + std::to_string(view.topRow);
        continue;
      }
      const int32_t moved = diffcalc::MoveTraceRows(view, std::atoi(item.c_str()));
      out += " " + item + ":" + std::to_string(moved) + "/" + std::to_string(view.currentRow) + "/" +
             std::to_string(view.topRow) + "/" + std::to_string(view.cursorRow);
    }
    return out;
  }
  if (op == "table") {
    std::string words[3];
    if (!(in >> words[0] >> words[1] >> words[2])) return "bad line";
    OBCD values[3] = {};
    for (int i = 0; i < 3; ++i)
      if (diffcalc::TextToNumber(values[i], QVString(CalcTextFromUtf8(words[i]).c_str())) != 0) return "bad line";
    diffcalc::StoreTextVariable(diffcalc::kSystemFolder, diffcalc::kFunctionVariable, QVString(Rest(line, 4).c_str()));
    uint8_t record[diffcalc::kViewRecordSize] = {};
    std::memcpy(record, values[0].b, sizeof values[0].b);
    std::memcpy(record + sizeof values[0].b, values[1].b, sizeof values[1].b);
    diffcalc::StoreViewRecordVariable(diffcalc::kWorkFolder, diffcalc::kTraceViewVariable, record);
    diffcalc::StoreNumberVariable(diffcalc::kSystemFolder, diffcalc::kTracePitchVariable, values[2]);
    OBCD start{}, end{}, step{};
    if (const int32_t code = diffcalc::ComputeTraceRange(&start, &end, &step)) return "code=" + std::to_string(code);
    RadianScope radians;
    graphtable::FunctionTable table;
    table.variant = graphtable::TableVariant::kTrace;
    table.startName = diffcalc::kTraceStartVariable;
    table.endName = diffcalc::kTraceEndVariable;
    table.stepName = diffcalc::kTracePitchVariable;
    table.item = diffcalc::kTraceTableVariable;
    table.functions = diffcalc::TraceFunctionEntries(7);
    const int32_t code = graphtable::LoadInputList(table);
    if (code != 0) return "code=" + std::to_string(code);
    int32_t rows = 0, columns = 0;
    graphtable::StoredTableSize(table, &rows, &columns);
    std::string out = "code=0 rows=" + std::to_string(rows);
    for (int32_t row = 1; row <= rows; ++row) {
      out += " ";
      for (int32_t column = 1; column <= 4; ++column) {
        OBCD v{};
        char text[48] = "-";
        if (graphtable::ReadSystemMatrixElement(diffcalc::kTraceTableVariable, row, column, &v) == 0)
          BcdToText(&v, text, sizeof text);
        out += (column > 1 ? ":" : "") + std::string(text);
      }
    }
    return out;
  }
  if (op == "eval") {
    QVString result;
    RadianScope radians;
    diffcalc::EvaluateToText(result, QVString(Rest(line, 1).c_str()), nullptr);
    return "text=" + Shown(result);
  }
  return "bad line";
}

int RunDiffCalc(const std::vector<std::string>&) {
  CasResetDefaultSetupFlags();
  McsInitArena();
  if (!shell::StartAlgebraKernel()) {
    std::cerr << "qvprobe diffcalc: no kernel\n";
    return 1;
  }
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::cout << DiffCalcLine(line) << '\n';
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(diffcalc, "diffcalc",
                "(reads lines: storetext F N TEXT | readtext F N | deriv TEXT | line XD YD XE YE | check TEXT | eval TEXT | trace X TEXT | tangent XD XE TEXT | slopes X1,X2,... TEXT | fit COMMAND | range XMIN XMAX STEP | rows XMIN XMAX STEP SHOWN MOVES | table XMIN XMAX STEP TEXT)",
                RunDiffCalc);
