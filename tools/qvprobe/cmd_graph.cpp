// `qvprobe graph`: View Window operations on a fresh calculator, one a line.
//
//   reset                          the Initial View Window stored, logs off  -> code=N view V...
//   set NAME VALUE                 one View Window variable (xmin ... tstep)  -> code=N
//   log X Y                        the logarithmic x and y axis flags         -> code=0
//   read                           LoadViewWindowVariables                    -> code=N view V...
//   load half|full                 the plot engine's LoadViewWindow           -> code=N view V...
//   preset ID                      the preset of a zoom command, stored       -> code=0 view V...
//   keep original|previous         keeps the View Window as read              -> code=N
//   restore original|previous      restores a kept copy and stores it         -> code=N
//   pixel x|y VALUE half|full [margin]  world to pixel                        -> code=C pixel=P|-
//   world x|y PIXEL half|full      pixel to world                             -> value=V
//   angle deg|rad|grad             the angle unit (setup byte 2)              -> code=0
//   screen portrait|landscape      the screen's orientation                   -> code=0
//
// The Graph & Table application's store:
//   fn store N TYPE SEL STYLE COLOUR TEXT [| TEXT2]  a function              -> code=C
//   fn find N                      FindGraphFunctionByNumber  -> found=F type=T style=S selected=L colour=HHHH text1=.. text2=..
//   fn name N                      FindGraphFunctionName                      -> name=.. family=F
//   fn delete N|all                deletes number N or all 100                -> code=0
//   rec RECORD ELEMENT [VALUE]     a settings record's element (written first) -> value=V
//   eval TEXT                      EvaluateInputText                          -> code=C[ value=V]
//   tokens TEXT                    tokenised and shown again                  -> code=C display=..
//   listelem LIST I                ListElementText                            -> text=..
//   sheets                         the "Sheet" record                         -> sheets N1|..|N5 word=W
//   language L                     the language, and the sheet names follow   -> code=0
//   gmem store|recall FOLDER NAME  StoreGraphMemory, RecallGraphMemory        -> code=C
//   gmem fits FOLDER NAME          GraphMemoryFits                            -> fits=0|1
//   builtin INDEX A [B [C [D]]]    the Built-in dialog's result for template INDEX (0-10)
//                                  with the typed coefficients               -> text=..
//
// The View Window dialog's working record (with its full-height, log and
// Auto states, as the dialog holds them):
//   vw init                        the Initial preset and the t-theta defaults -> vw V...
//   vw load                        the stored variables                       -> vw V...
//   vw full 0|1 / vw log X Y / vw auto 0|1  the dialog's states              -> code=0
//   vw set ROW TEXT                evaluated, the row rule, stored            -> code=C, vw V...
//                                  (an E after a digit is the exponent mark)
//   vw ok                          the OK step over the record                -> code=C
//   vw save|open FOLDER NAME       the record and its flags as a 14-element list -> code=C
//
// The 3D View Window:
//   vw3 load                       the stored variables (angle ranges converted) -> vw3 V... (14 values)
//   vw3 clear                      the 3D form's defaults for the angle unit   -> vw3 V...
//   vw3 reset                      the reset a new calculator runs             -> code=0
//   vw3 set ROW TEXT               the 3D form's EXE: evaluated, range-checked, stored -> code=C
//   vw3 ok                         the 3D form's OK checks, then stored        -> code=C
//   vw3 check [param]              the 3D graph's checks of the stored values  -> code=C[ grid=X,Y theta=T phi=P]
//
// The summary table and the automatic View Window:
//   view XMIN XMAX YMIN YMAX [STATE]  the View Window (dots over 308 and 184
//                                  columns) and its state flag             -> code=0
//   summary TEXT SECOND            BuildSummary (SECOND: the f'' column)    -> code=N d1=.. d2=.. count=C rows=R,
//                                  then row K C0|C1|C2[|C3] per table row (UTF-8 texts)
//   autoview TEXT                  the automatic View Window for TEXT       -> code=N view V... (eight values)
//   yrange TEXT                    ComputeYRangeBySampling                  -> code=N ymin=.. ymax=.. ydot=.. yscale=..
//
// The function table (graph_table_ops.cpp):
//   table type T / table derivative 0|1 / table input N   setup bytes 31, 22, 8 (9 with 7) -> code=0
//   table range START END STEP     FStart, FEnd, FStep                      -> code=C
//   table list FOLDER NAME         the "StupList" list input                -> code=C
//   table build                    the table of the selected functions      -> code=C rows=R columns=K,
//                                  then row I X|V1|... (bcd texts); a failed build prints code=C alone
//
// The Sequence application (graph_sequence_ops.cpp):
//   seq def SEQ KIND TEXT / seq start SEQ SLOT VALUE / seq select SEQ KIND 0|1  -> code=C
//   seq kind K / seq page P / seq range START END / seq sigma 0|1 / seq display D -> code=C
//   seq delete SEQ KIND ZERO                                                  -> code=0
//   seq find SEQ KIND                -> found=F selected=S text=..
//   seq name KIND SEQ SLOT           -> name=HHHH label=..
//   seq tableform|separate|expand TEXT  -> text=..
//   seq table                        -> code=C rows=R columns=K, then row I V0|V1|... (undef)
//   seq sum POS START END STEP       -> code=C[ value=V]
//
// Conics (graph_conic_ops.cpp):
//   conic EQ                         the classification -> kind=K coefficients={..} standard=TEXT
//   conic EQ CMD [INDEX] [VALUE]     a G-Solve command (3063 ... 3086) for result INDEX, VALUE typed
//                                    for x-Cal and y-Cal -> results=N x=V y=V | value=V | lines=TEXT | code=C
//
// Numbers are read and printed as `qvprobe bcd` does; texts are read in
// UTF-8 with \xHH escapes and printed with \xHH (upper case) for every byte
// from 0x80. A bad line prints `error: ...` and the probe goes on.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "apps/graphtable/dialogs/builtin_dialog.h"
#include "apps/graphtable/dialogs/view_window_list.h"
#include "apps/graphtable/dialogs/view_window_rules.h"
#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/records/graph_memory.h"
#include "apps/graphtable/records/graph_shared_operations.h"
#include "apps/graphtable/records/sheet_names.h"
#include "apps/graphtable/records/view_window_3d.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/summary/auto_view_window.h"
#include "apps/graphtable/summary/summary_builder.h"
#include "apps/graphtable/summary/summary_evaluation.h"
#include "apps/graphtable/summary/summary_record.h"
#include "framework/dialogs/input_text_evaluation.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "storage/memory/main_memory.h"
#include "storage/memory/settings_records.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "tools/qvprobe/graph_3d_ops.h"
#include "tools/qvprobe/graph_conic_ops.h"
#include "tools/qvprobe/graph_sequence_ops.h"
#include "tools/qvprobe/graph_table_ops.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

constexpr const char* kNames[kViewWindowFieldCount] = {"xmin", "xmax", "xscl", "xdot", "ymin", "ymax",
                                                       "yscl", "ydot", "tmin", "tmax", "tstep"};

std::string Text(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

void PrintView(uint32_t code, const ViewWindowRecord& r) {
  std::string line = "code=" + std::to_string(code) + " view";
  for (auto field : kViewWindowFields) line += " " + Text(r.*field);
  std::printf("%s\n", line.c_str());
}

bool ParseLayout(const std::string& word, bool* full) {
  if (word != "half" && word != "full") return false;
  *full = word == "full";
  return true;
}

// A calculator text of the input line (UTF-8 with \xHH escapes).
std::string CalcOfUtf8(const std::string& utf8) { return ProbeUnescape(CalcTextFromUtf8(utf8)); }

// A calculator text printed with \xHH for every byte from 0x80.
std::string ShownCalc(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    char hex[8];
    if (c >= 0x80) {
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The words after the first skip words of the line, as typed.
std::string RestOfLine(const std::string& line, size_t skip) {
  std::istringstream in(line);
  std::string word;
  for (size_t i = 0; i < skip && in >> word; ++i) {
  }
  std::string rest;
  std::getline(in, rest);
  const size_t first = rest.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : rest.substr(first);
}

bool ParseUnsigned(const std::string& word, uint32_t max, uint32_t* out, int base = 10) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(word.c_str(), &end, base);
  if (word.empty() || *end != 0 || value > max) return false;
  *out = static_cast<uint32_t>(value);
  return true;
}

std::string Display(const uint8_t* tokens) {
  QVString text;
  graphtable::DetokeniseToQVString(&text, tokens);
  return ShownCalc(text.Text());
}

// The settings records and their element counts.
bool RecordCount(const std::string& name, uint32_t* count) {
  static constexpr struct {
    const char* name;
    uint32_t count;
  } kRecords[] = {{"Graph2D", 2}, {"ViewWindow", 3}, {"Graph3D", 1}, {"Sequence", 5}};
  for (const auto& r : kRecords)
    if (name == r.name) {
      *count = r.count;
      return true;
    }
  return false;
}

// The Graph & Table lines; false when the line is none of them.
bool RunStoreLine(const std::vector<std::string>& w, const std::string& line, std::string* problem) {
  const std::string& op = w[0];
  uint32_t number = 0;
  if (op == "fn" && w.size() >= 8 && w[1] == "store") {
    uint32_t type = 0, selected = 0, style = 0, colour = 0;
    if (!ParseUnsigned(w[2], graphtable::kGraphFunctionCount, &number) || number == 0 ||
        !ParseUnsigned(w[3], 0xFFFF, &type) || !ParseUnsigned(w[4], 255, &selected) ||
        !ParseUnsigned(w[5], 255, &style) || !ParseUnsigned(w[6], 0xFFFF, &colour, 16)) {
      *problem = "fn store takes N TYPE SEL STYLE COLOUR TEXT [| TEXT2]";
      return true;
    }
    std::string text = RestOfLine(line, 7), second;
    const size_t bar = text.find(" | ");
    if (bar != std::string::npos) {
      second = text.substr(bar + 3);
      text.resize(bar);
    }
    graphtable::GraphAttributes a;
    a.type = static_cast<uint16_t>(type);
    a.selected = static_cast<uint8_t>(selected);
    a.style = static_cast<uint8_t>(style);
    a.colour = static_cast<uint16_t>(colour);
    std::printf("code=%d\n", graphtable::StoreGraphFunction(number, a, CalcOfUtf8(text).c_str(), CalcOfUtf8(second).c_str(), nullptr));
  } else if (op == "fn" && w.size() == 3 && (w[1] == "find" || w[1] == "name") &&
             ParseUnsigned(w[2], 0xFFFFFFFF, &number)) {
    if (w[1] == "find") {
      const uint8_t* text1 = nullptr;
      const uint8_t* text2 = nullptr;
      graphtable::GraphAttributes a;
      const int32_t found = graphtable::FindGraphFunctionByNumber(number, &text1, &text2, &a);
      // The texts are made at once: the pointers go stale with the next change.
      const std::string shown1 = Display(text1), shown2 = Display(text2);
      std::printf("found=%d type=%u style=%u selected=%u colour=%04X text1=%s text2=%s\n", found, a.type, a.style,
                  a.selected, a.colour, shown1.c_str(), shown2.c_str());
    } else {
      char name[graphtable::kGraphNameSize];
      const uint32_t family = graphtable::FindGraphFunctionName(name, number);
      std::printf("name=%s family=%u\n", ShownCalc(name).c_str(), family);
    }
  } else if (op == "fn" && w.size() == 3 && w[1] == "delete") {
    if (w[2] == "all") {
      graphtable::DeleteAllGraphFunctions();
    } else if (ParseUnsigned(w[2], 0xFFFFFFFF, &number)) {
      graphtable::DeleteGraphFunction(number);
    } else {
      *problem = "fn delete takes a number or all";
      return true;
    }
    std::printf("code=0\n");
  } else if (op == "rec" && (w.size() == 3 || w.size() == 4)) {
    uint32_t count = 0, element = 0;
    if (!RecordCount(w[1], &count) || !ParseUnsigned(w[2], 9999, &element)) {
      *problem = "rec takes Graph2D|ViewWindow|Graph3D|Sequence ELEMENT [VALUE]";
      return true;
    }
    if (w.size() == 4) {
      char* end = nullptr;
      const long value = std::strtol(w[3].c_str(), &end, 10);
      if (*end != 0 || value < -128 || value > 255) {
        *problem = "a record value is -128 to 255";
        return true;
      }
      WriteSettingsRecordElement(w[1].c_str(), count, element, static_cast<int32_t>(value));
    }
    std::printf("value=%d\n", ReadSettingsRecordElement(w[1].c_str(), element));
  } else if (op == "eval" && w.size() >= 2) {
    OBCD value;
    const int32_t code = EvaluateInputText(CalcOfUtf8(RestOfLine(line, 1)).c_str(), &value, 1);
    if (code == 0) std::printf("code=0 value=%s\n", Text(value).c_str());
    else std::printf("code=%d\n", code);
  } else if (op == "tokens" && w.size() >= 2) {
    QVString tokens;
    uint32_t code = 0;
    graphtable::TokeniseToQVString(&tokens, QVString(CalcOfUtf8(RestOfLine(line, 1)).c_str()), &code);
    std::printf("code=%u display=%s\n", code, Display(reinterpret_cast<const uint8_t*>(tokens.Text())).c_str());
  } else if (op == "listelem" && w.size() == 3) {
    char* end = nullptr;
    const long index = std::strtol(w[2].c_str(), &end, 10);
    if (*end != 0 || index < INT32_MIN || index > INT32_MAX) {
      *problem = "listelem takes LIST INDEX";
      return true;
    }
    QVString element;
    graphtable::ListElementText(&element, QVString(CalcOfUtf8(w[1]).c_str()), static_cast<int32_t>(index));
    std::printf("text=%s\n", ShownCalc(element.Text()).c_str());
  } else if (op == "builtin" && w.size() >= 3 && w.size() <= 6) {
    uint32_t index = 0;
    if (!ParseUnsigned(w[1], 10, &index)) *problem = "builtin takes a template index 0 to 10";
    else if (w.size() - 2 != graphtable::BuiltinCoefficientCount(index)) *problem = "wrong number of coefficients";
    else {
      OBCD values[4]{};
      int32_t code = 0;
      for (size_t i = 2; i < w.size() && code == 0; ++i) code = EvaluateInputText(CalcOfUtf8(w[i]).c_str(), &values[i - 2], 1);
      std::string text;
      if (code == 0) code = graphtable::BuildBuiltinFunctionText(index, values, static_cast<uint32_t>(w.size() - 2), &text);
      if (code != 0) std::printf("code=%d\n", code);
      else std::printf("text=%s\n", ShownCalc(text).c_str());
    }
  } else if (op == "sheets" && w.size() == 1) {
    std::string line = "sheets ";
    for (uint32_t i = 0; i <= graphtable::kSheetBaseWordIndex; ++i) {
      char name[graphtable::kSheetNameSize];
      graphtable::ReadSheetElement(graphtable::kSheetRecord, i, name);
      line += i == graphtable::kSheetBaseWordIndex ? " word=" : i == 0 ? "" : "|";
      line += ShownCalc(name);
    }
    std::printf("%s\n", line.c_str());
  } else if (op == "language" && w.size() == 2) {
    uint32_t language = 0;
    if (!ParseUnsigned(w[1], 4, &language) || !shell::SetLanguageSetting(language)) {
      *problem = "language takes 0 to 4";
      return true;
    }
    graphtable::FollowLanguageInSheetNames();
    std::printf("code=0\n");
  } else if (op == "gmem" && w.size() == 4 && (w[1] == "store" || w[1] == "recall" || w[1] == "fits")) {
    const std::string folder = CalcOfUtf8(w[2]), name = CalcOfUtf8(w[3]);
    if (w[1] == "store") std::printf("code=%d\n", graphtable::StoreGraphMemory(folder.c_str(), name.c_str()));
    else if (w[1] == "recall") std::printf("code=%d\n", graphtable::RecallGraphMemory(folder.c_str(), name.c_str()));
    else std::printf("fits=%d\n", graphtable::GraphMemoryFits(folder.c_str(), name.c_str()) ? 1 : 0);
  } else {
    return false;
  }
  return true;
}

// The View Window dialog's working record and states.
struct DialogRecord {
  ViewWindowRecord values{};
  bool full = false, xLog = false, yLog = false, autoOn = false;
};

void PrintDialogRecord(const ViewWindowRecord& r) {
  std::string line = "vw";
  for (auto field : kViewWindowFields) line += " " + Text(r.*field);
  std::printf("%s\n", line.c_str());
}

// A typed number's E after a digit or a point becomes the calculator's
// exponent mark, as the EXP key types it.
std::string WithExponentMarks(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool afterDigit = i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.');
    if (text[i] == 'E' && afterDigit) out += "\xee\x03";
    else out += text[i];
  }
  return out;
}

bool ParseFlag(const std::string& word, bool* out) {
  if (word != "0" && word != "1") return false;
  *out = word == "1";
  return true;
}

// The `vw` lines; false when the line is none of them.
bool RunDialogLine(const std::vector<std::string>& w, const std::string& line, std::string* problem) {
  static DialogRecord d;
  if (w[0] != "vw" || w.size() < 2) return false;
  const std::string& op = w[1];
  if (op == "init" && w.size() == 2) {
    graphtable::ApplyViewWindowPreset(d.values, kPresetInitial, d.xLog, d.yLog, d.full);
    PrintDialogRecord(d.values);
  } else if (op == "load" && w.size() == 2) {
    std::ignore = LoadViewWindowVariables(d.values);
    PrintDialogRecord(d.values);
  } else if ((op == "full" || op == "auto") && w.size() == 3) {
    if (!ParseFlag(w[2], op == "full" ? &d.full : &d.autoOn)) *problem = "vw " + op + " takes 0 or 1";
    else std::printf("code=0\n");
  } else if (op == "log" && w.size() == 4) {
    if (!ParseFlag(w[2], &d.xLog) || !ParseFlag(w[3], &d.yLog)) *problem = "vw log takes X Y (0 or 1)";
    else std::printf("code=0\n");
  } else if (op == "set" && w.size() >= 4) {
    uint32_t row = 0;
    if (!ParseUnsigned(w[2], kViewWindowFieldCount - 1, &row)) {
      *problem = "vw set takes ROW (0 to 10) TEXT";
      return true;
    }
    OBCD number;
    uint32_t code = static_cast<uint32_t>(EvaluateInputText(WithExponentMarks(CalcOfUtf8(RestOfLine(line, 3))).c_str(), &number, 1));
    if (code == 0) code = graphtable::ApplyViewWindowEdit(d.values, number, static_cast<int>(row), d.full);
    if (code == 0) d.values.*kViewWindowFields[row] = number;
    std::printf("code=%u\n", code);
    PrintDialogRecord(d.values);
  } else if ((op == "save" || op == "open") && w.size() == 4) {
    const std::string folder = CalcOfUtf8(w[2]), name = CalcOfUtf8(w[3]);
    int32_t code = 0;
    if (op == "save") {
      code = graphtable::SaveViewWindowList(folder.c_str(), name.c_str(), d.values, d.xLog, d.yLog, d.autoOn);
    } else {
      DialogRecord loaded = d;
      code = graphtable::LoadViewWindowList(folder.c_str(), name.c_str(), loaded.values, loaded.xLog, loaded.yLog,
                                            loaded.autoOn);
      if (code == 0) d = loaded;
    }
    std::printf("code=%d\n", code);
  } else if (op == "ok" && w.size() == 2) {
    uint32_t code = graphtable::CheckViewWindowRecord(d.values, d.xLog, d.yLog, d.full);
    if (code == 0) graphtable::StoreCheckedViewWindow(d.values, d.xLog, d.yLog, d.autoOn);
    std::printf("code=%u\n", code);
  } else {
    *problem = "unknown or malformed vw line";
  }
  return true;
}

void Print3DRecord(const graphtable::ViewWindow3DValues& v) {
  std::string line = "vw3";
  for (int i = 0; i < graphtable::kViewWindow3DCount; ++i) line += " " + Text(*graphtable::View3DValue(v, i));
  std::printf("%s\n", line.c_str());
}

// The `vw3` lines on the 3D form's working record; false when the line is
// none of them.
bool Run3DLine(const std::vector<std::string>& w, const std::string& line, std::string* problem) {
  using namespace graphtable;
  static ViewWindow3DValues record{};
  if (w[0] != "vw3" || w.size() < 2) return false;
  const std::string& op = w[1];
  if (op == "load" && w.size() == 2) {
    Load3DViewWindow(record);
    Print3DRecord(record);
  } else if (op == "clear" && w.size() == 2) {
    Default3DViewWindow(record, shell::GetSetupFlag(2));
    Print3DRecord(record);
  } else if (op == "reset" && w.size() == 2) {
    Reset3DViewWindow();
    std::printf("code=0\n");
  } else if (op == "set" && w.size() >= 4) {
    uint32_t row = 0;
    if (!ParseUnsigned(w[2], kViewWindow3DCount - 1, &row)) {
      *problem = "vw3 set takes ROW (0 to 13) TEXT";
      return true;
    }
    OBCD number;
    uint32_t code = static_cast<uint32_t>(EvaluateInputText(WithExponentMarks(CalcOfUtf8(RestOfLine(line, 3))).c_str(), &number, 1));
    if (code == 0) code = CheckViewWindowValueRange(number);
    if (code == 0) {
      *View3DValue(record, static_cast<int>(row)) = number;
      Store3DViewWindow(record);
    }
    std::printf("code=%u\n", code);
  } else if (op == "ok" && w.size() == 2) {
    const uint32_t code = CheckViewWindow3DRecord(record);
    if (code == 0) Store3DViewWindow(record);
    std::printf("code=%u\n", code);
  } else if (op == "check" && (w.size() == 2 || (w.size() == 3 && w[2] == "param"))) {
    ViewWindow3DValues stored{};
    Load3DViewWindow(stored);
    ViewWindow3DGrid grid;
    const uint32_t code = Check3DViewWindow(stored, w.size() == 3, grid);
    if (code == 0)
      std::printf("code=0 grid=%d,%d theta=%d phi=%d\n", grid.xgrid, grid.ygrid, grid.theta, grid.phi);
    else
      std::printf("code=%u\n", code);
  } else {
    *problem = "unknown or malformed vw3 line";
  }
  return true;
}

std::string Utf8(const std::string& calc) { return Utf8FromCalcText(calc.c_str()); }

// The summary lines; false when the line is none of them.
bool RunSummaryLine(const std::vector<std::string>& w, const std::string& line, std::string* problem) {
  const std::string& op = w[0];
  if (op == "view" && (w.size() == 5 || w.size() == 6)) {
    OBCD v[4];
    for (int i = 0; i < 4; ++i)
      if (!BcdFromText(w[1 + i], &v[i])) {
        *problem = "'" + w[1 + i] + "' is not a number";
        return true;
      }
    uint32_t state = 0;
    if (w.size() == 6 && !ParseUnsigned(w[5], 1, &state)) {
      *problem = "the state flag is 0 or 1";
      return true;
    }
    ViewWindowRecord r{};
    LoadViewWindowVariables(r);
    r.xmin = v[0];
    r.xmax = v[1];
    r.ymin = v[2];
    r.ymax = v[3];
    r.xdot = ObcdDivideByInt(ObcdMinus(v[1], v[0]), 308);
    r.ydot = ObcdDivideByInt(ObcdMinus(v[3], v[2]), 184);
    StoreViewWindowVariables(r);
    SetViewWindowStateFlag(static_cast<uint8_t>(state));
    std::printf("code=0\n");
  } else if (op == "summary" && w.size() >= 3) {
    uint32_t second = 0;
    if (!ParseUnsigned(w.back(), 1, &second)) {
      *problem = "summary takes TEXT SECOND (0 or 1)";
      return true;
    }
    // The text is everything between the word and the final flag.
    std::string text = RestOfLine(line, 1);
    text.resize(text.find_last_not_of(" \t") + 1);
    text.resize(text.find_last_of(" \t"));
    graphtable::SummaryTableState table;
    table.functionText = CalcOfUtf8(text);
    table.secondOn = second != 0;
    const int32_t code = graphtable::BuildSummary(table);
    uint32_t columns = 0, rows = 0;
    if (code != 0 || !graphtable::SummaryTableSize(&columns, &rows)) columns = rows = 0;
    std::printf("code=%d d1=%s d2=%s count=%u rows=%u\n", code, Utf8(table.derivativeText).c_str(),
                Utf8(table.secondDerivativeText).c_str(), rows > 0 ? (table.autoRange != 0 ? rows / 2 - 1 : rows / 2) : 0,
                rows);
    for (uint32_t r = 1; r <= rows; ++r) {
      std::string cells;
      for (uint32_t c = 1; c <= columns; ++c) {
        if (c > 1) cells += "|";
        cells += Utf8(graphtable::ReadSummaryText(c, r, false, 9));
      }
      std::printf("row %u %s\n", r - 1, cells.c_str());
    }
    graphtable::DeleteSummaryRecord();
  } else if ((op == "autoview" || op == "yrange") && w.size() >= 2) {
    const std::string text = CalcOfUtf8(RestOfLine(line, 1));
    std::string tokens;
    graphtable::TokenTextOf(text, &tokens);
    if (op == "autoview") {
      // The graph window asks for it only while the state flag is set.
      SetViewWindowStateFlag(1);
      const int32_t code = graphtable::AutoViewForFunction(text, tokens, false, nullptr);
      ViewWindowRecord r{};
      LoadViewWindowVariables(r);
      std::string out = "code=" + std::to_string(code) + " view";
      for (int i = 0; i < 8; ++i) out += " " + Text(r.*kViewWindowFields[i]);
      std::printf("%s\n", out.c_str());
    } else {
      ViewWindowRecord r{};
      LoadViewWindowVariables(r);
      const uint32_t code = graphtable::ComputeYRangeBySampling(tokens, r, false);
      std::printf("code=%u ymin=%s ymax=%s ydot=%s yscale=%s\n", code, Text(r.ymin).c_str(), Text(r.ymax).c_str(),
                  Text(r.ydot).c_str(), Text(r.yscl).c_str());
    }
  } else {
    return false;
  }
  return true;
}

// Runs one line; an error message for a bad one.
std::string RunLine(const std::vector<std::string>& w, const std::string& line, GraphPlotEngine& engine) {
  const std::string& op = w[0];
  std::string problem;
  if (RunStoreLine(w, line, &problem)) return problem;
  if (RunDialogLine(w, line, &problem)) return problem;
  if (Run3DLine(w, line, &problem)) return problem;
  if (Run3DSurfaceLine(w, line, &problem)) return problem;
  if (RunSummaryLine(w, line, &problem)) return problem;
  if (RunTableLine(w, &problem)) return problem;
  if (RunSequenceLine(w, line, &problem)) return problem;
  if (RunConicLine(w, &problem)) return problem;
  if (op == "reset" && w.size() == 1) {
    ResetViewWindowToInitial();
    ViewWindowRecord r{};
    PrintView(LoadViewWindowVariables(r), r);
  } else if (op == "set" && w.size() == 3) {
    int field = -1;
    for (int i = 0; i < kViewWindowFieldCount; ++i)
      if (w[1] == kNames[i]) field = i;
    OBCD value;
    if (field < 0) return "unknown variable '" + w[1] + "'";
    if (!BcdFromText(w[2], &value)) return "'" + w[2] + "' is not a number";
    std::printf("code=%u\n", shell::WriteSystemValue(kViewWindowTokens[field], value.b));
  } else if (op == "log" && w.size() == 3 && (w[1] == "0" || w[1] == "1") && (w[2] == "0" || w[2] == "1")) {
    SetViewWindowXLog(w[1] == "1" ? 1 : 0);
    SetViewWindowYLog(w[2] == "1" ? 1 : 0);
    std::printf("code=0\n");
  } else if (op == "read" && w.size() == 1) {
    ViewWindowRecord r{};
    const uint32_t code = LoadViewWindowVariables(r);
    PrintView(code, r);
  } else if (op == "load" && w.size() == 2) {
    bool full = false;
    if (!ParseLayout(w[1], &full)) return "load takes half or full";
    engine.SetAxisFlags(BuildAxisFlagsWord());
    const uint32_t code = engine.LoadViewWindow(engine.ViewWindow(), full);
    PrintView(code, engine.ViewWindow());
  } else if (op == "preset" && w.size() == 2) {
    ViewWindowRecord r{};
    LoadViewWindowVariables(r);
    LoadViewWindowPreset(r, static_cast<uint32_t>(std::stoul(w[1])));
    StoreViewWindowVariables(r);
    PrintView(0, r);
  } else if ((op == "keep" || op == "restore") && w.size() == 2 && (w[1] == "original" || w[1] == "previous")) {
    ViewWindowRecord r{};
    LoadViewWindowVariables(r);
    uint32_t code = 0;
    const bool original = w[1] == "original";
    if (op == "keep") {
      code = original ? KeepOriginalViewWindow(r, true) : KeepPreviousViewWindow(r);
    } else {
      code = original ? RestoreOriginalViewWindow(r) : RestorePreviousViewWindow(r);
      if (code == 0) StoreViewWindowVariables(r);
    }
    std::printf("code=%u\n", code);
  } else if ((op == "pixel" && (w.size() == 4 || (w.size() == 5 && w[4] == "margin"))) ||
             (op == "world" && w.size() == 4)) {
    if (w[1] != "x" && w[1] != "y") return op + " takes x or y";
    bool full = false;
    if (!ParseLayout(w[3], &full)) return op + " takes half or full";
    engine.SetAxisFlags(BuildAxisFlagsWord());
    engine.LoadViewWindow(engine.ViewWindow(), full);
    engine.SetPlotArea(full);
    const bool x = w[1] == "x";
    if (op == "world") {
      char* end = nullptr;
      const long pixel = std::strtol(w[2].c_str(), &end, 10);
      if (*end != 0 || pixel < 0 || pixel > 65535) return "'" + w[2] + "' is not a pixel";
      OBCD value;
      if (x) engine.PixelToWorldX(&value, static_cast<uint16_t>(pixel));
      else engine.PixelToWorldY(&value, static_cast<uint16_t>(pixel));
      std::printf("value=%s\n", Text(value).c_str());
    } else {
      OBCD value;
      if (!BcdFromText(w[2], &value)) return "'" + w[2] + "' is not a number";
      const bool margin = w.size() == 5;
      int32_t pixel = INT32_MIN;
      const uint32_t code = x ? (margin ? engine.WorldToPixelXWithMargin(&pixel, value) : engine.WorldToPixelX(&pixel, value))
                              : (margin ? engine.WorldToPixelYWithMargin(&pixel, value) : engine.WorldToPixelY(&pixel, value));
      std::printf("code=%u pixel=%s\n", code, pixel == INT32_MIN ? "-" : std::to_string(pixel).c_str());
    }
  } else if (op == "angle" && w.size() == 2 && (w[1] == "deg" || w[1] == "rad" || w[1] == "grad")) {
    shell::SetSetupFlag(2, w[1] == "deg" ? 0 : w[1] == "rad" ? 1 : 2);
    std::printf("code=0\n");
  } else if (op == "screen" && w.size() == 2 && (w[1] == "portrait" || w[1] == "landscape")) {
    platform::ResetHostDisplay();
    if (w[1] == "landscape") {
      platform::SetWindowMode(2);
      platform::LcdWidth() = 528;
      platform::LcdHeight() = 320;
    }
    std::printf("code=0\n");
  } else {
    return "unknown or malformed line";
  }
  return "";
}

int RunGraph(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: qvprobe graph  (reads View Window operations from standard input)\n");
    return 2;
  }
  // A fresh calculator: the shell's default records and the graph defaults.
  shell::InstallSystemShell();
  InstallGraphWindowServices();
  graphtable::InstallGraphTableServices();
  graphtable::InstallSequenceServices();
  // Main memory with its work folder, and the kernel for typed texts.
  if (!MathKernelReady()) return 1;
  shell::RecreateSystemDefaults();
  shell::ResetApplicationData("Graph");
  ForgetKeptViewWindows();
  GraphPlotEngine engine(nullptr);
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) continue;
    std::string problem;
    try {
      problem = RunLine(words, line, engine);
    } catch (const std::exception&) {
      problem = "bad number";
    }
    if (!problem.empty()) std::printf("error: %s\n", problem.c_str());
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(graph, "graph", "(reads View Window lines: reset, set xmin 0, read, load full, pixel x 10 half ...)",
                RunGraph);
