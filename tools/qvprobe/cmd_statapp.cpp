// `qvprobe statapp`: the Statistics application's records and list cells,
// one operation a line, on a fresh main memory with the kernel ready.
//
// List names are read as the list editor's name row reads them: list1 to
// list6 (and the other system variables) are the items of "system" under
// their tokens, FOLDER\NAME names a folder's variable, a plain name is one
// of "main"; "-" is the empty name. Numbers are written in the bcd text
// form. Lines (tools/qvprobe/README.md has the outputs):
//   let NAME LITERAL | show NAME | setup I V      as in `qvprobe stat`
//   statsys create N | statsys load K | statsys save K ON TYPE X Y F MARK
//   listsys get C | listsys set C NAME | listsys clear C
//   cell read NAME ROW | cell write NAME ROW TEXT
//   listcal set C [TEXT] | listcal get C
//   statvar read KEYWORD
//   calc TYPE X Y F [RESIDUAL]   a list calculation as OK of Set Calculation
//                                runs it (RESIDUAL Off, On or a list)
//   collect | model X            the stored results; the last fit at X
//   cmd KEYWORD ARGS             a Program statistics command, as in
//                                `qvprobe stat`
//   box FENCES X F               the box statistics (FENCES 1: with the
//                                outlier fences) of the list X
//   sort A|D LIST ...            the list editor's Sort: the base list, then
//                                the lists carried along
//   csvformat S D                the CSV Format dialog's OK with separator
//                                S (0 ',', 1 ';') and decimal mark D (0
//                                '.', 1 ',')
//   csvsave NAME | csvload NAME  Save CSV and Open CSV with the file
//                                \\fls0\NAME of the flash drive chosen
//   hex TEXT FIGURES SPACING     the hidden converter (menu ids 300-313 and
//                                200-205)
//   parseint TEXT                the Numeric Solver's integer reading
//   eqvars TEXT                  the variables of an equation, as the
//                                Numeric Solver lists them
//   numsolve TEXT VAR LO HI START  the Numeric Solver's solve of TEXT for
//                                VAR (the root stored as main\VAR)
//   prob KIND TRIALS FACES A B C D E F [U ...]  a Probability experiment
//                                (U: the generator's values, in turn)
//   wizard CALC INPUT TEXT ...   the statistics wizard's calculation CALC
//                                with input 44 List or 45 Variable, the
//                                shown fields' texts in order (a drop-down
//                                takes its item's text): code=N, then
//                                `row ID LABEL VALUE` per result row
//   interval HSTART HSTEP|cancel|close  the next "Set Interval" answer
//   graphs                       the statistics graphs prepared quietly:
//                                code=N, `record` and `box` lines, `view`
//   dispstat                     the result window's texts of the last
//                                calculation: code=N labels={...} results={...}
//   dist KIND SUBTYPE LABEL=VALUE ...  the wizard's distribution graph over
//                                those argument and result values: code=N,
//                                `view`, `formula`, `shade`, `label`, `points`
// Lines starting with # are comments. A malformed line prints `error=...`
// and the run goes on.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/stored_results.h"
#include "algebra/core/entries/variable_names.h"
#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/tokeniser.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "apps/statistics/commands/stat_app_commands.h"
#include "apps/statistics/listeditor/hex_conversion.h"
#include "apps/statistics/listeditor/list_csv.h"
#include "apps/statistics/listeditor/list_sort_dialogs.h"
#include "apps/statistics/numsolve/numsolve_records.h"
#include "apps/statistics/numsolve/numsolve_solve.h"
#include "apps/statistics/probability/prob_experiment.h"
#include "apps/statistics/wizard/wizard_probe.h"
#include "apps/statistics/calc/sw_disp_stat_builder.h"
#include "tools/qvprobe/stat_dist_probe.h"
#include "guikit/screen/peg_font.h"
#include "mathml/unicode_converter.h"
#include "numbers/complex_pair.h"
#include "numbers/obcd.h"
#include "statistics/app/list_cell_value.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/parse_integer.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_collect_layouts.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/flash/home_folder.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/qv_strings.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/stat_ops.h"
#include "tools/qvprobe/stat_values.h"

namespace {

struct AppName {
  std::string folder;
  std::string name;
};

// NAME as the name row reads it; false for a malformed name.
bool ParseAppName(const std::string& word, AppName* out) {
  if (word == "-") {
    *out = AppName{};
    return true;
  }
  const std::string calc = CalcTextFromUtf8(word);
  const size_t slash = calc.find('\\');
  std::string item = slash == std::string::npos ? calc : calc.substr(slash + 1);
  out->folder = slash == std::string::npos ? "main" : calc.substr(0, slash);
  char storage[16] = {};
  if (slash == std::string::npos && NormalizeVarName(item.c_str(), storage) &&
      static_cast<uint8_t>(storage[0]) >= 0xE4) {
    out->folder = kStatSystemFolder;
    item = storage;
  }
  out->name = item;
  return !item.empty() && item.size() <= 8 && out->folder.size() <= 8;
}

// A stored name as the name row shows it: a token by its keyword.
std::string ShownName(const char* name) {
  const auto* n = reinterpret_cast<const uint8_t*>(name);
  if (n[0] == 0) return "-";
  return Utf8FromCalcText(ListNameText(name).c_str());
}

std::string ShownRef(const char* folder, const char* name) {
  return std::string(folder[0] != 0 ? folder : "-") + "\\" + ShownName(name);
}

bool Unsigned(const std::string& word, uint32_t* out) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9) return false;
  *out = static_cast<uint32_t>(std::stoul(word));
  return true;
}

void PrintEntry(int32_t code, const StatSysEntry& e) {
  std::printf("code=%d on=%u type=%u x=%s y=%s f=%s mark=%u\n", code, e.on, e.graphType,
              ShownRef(e.xFolder, e.xName).c_str(), ShownRef(e.yFolder, e.yName).c_str(),
              ShownRef(e.fFolder, e.fName).c_str(), e.mark);
}

void PrintColumn(int32_t column, bool ok) {
  char folder[9] = {}, name[9] = {};
  bool locked = false;
  const bool result = ListSysGetColumn(column, folder, name, &locked);
  std::printf("code=0 ok=%d folder=%s name=%s locked=%d count=%u\n", ok ? 1 : 0, folder[0] != 0 ? folder : "-",
              ShownName(name).c_str(), result && locked ? 1 : 0, ListSysCount());
}

void CopyName(char out[9], const std::string& text) {
  std::memset(out, 0, 9);
  std::memcpy(out, text.data(), std::min<size_t>(text.size(), 8));
}

// The entry line's reading of a typed value: a number, a stored expression
// or a text in double quotes; 0 or the error code.
int32_t ReadCellText(const std::string& text, ListCellValue* value) {
  const std::string calc = CalcTextFromUtf8(text);
  std::vector<uint8_t> tokens(30720);
  uint32_t length = 0, position = 0;
  if (int32_t code = TokeniseText(calc.c_str(), tokens.data(), &length, &position)) return code;
  CasNumberRecord record{};
  uint8_t* image = nullptr;
  uint32_t status = 0;
  const uint32_t kind = CasEvaluateTextToNumber(calc.c_str(), &record, &image, &status, CasShellGetSetupFlag(4) != 0 ? 1 : 0);
  int32_t code = 0;
  if (kind == 0) {
    const CBCD pair{record.re, record.im};
    if (BcdComplexIsReal(&pair) == 2) {
      value->SetComplex(record.re, record.im);
    } else {
      value->SetReal(record.re);
    }
  } else if (kind == 1 && image != nullptr) {
    // A text stays a text element, a list or matrix is refused (as the
    // entry line refuses it); anything else is a stored expression.
    const uint32_t type = CasImageDataType(image);
    if (type == 10 || type == 12) {
      code = 32;
    } else if (char* plain = CasImageDataType(image) == 5 ? CasImageToString(image, 1) : nullptr) {
      value->SetText(plain, false);
      CasFree(plain);
    } else {
      value->SetText(image, true);
    }
  } else {
    code = kind == 3 ? static_cast<int32_t>(status) : 32;
  }
  CasHeapReset();
  return code;
}

std::string Quoted(const char* text) { return text != nullptr ? Utf8FromCalcText(text) : std::string(); }

std::string FitInFont(const char* text, int32_t font, int32_t width) {
  return shell::QVStrings::FitToWidth(text, font != 0 ? PegGetFont(static_cast<uint8_t>(font)) : PegGetDefaultFont(),
                                      width);
}

// A word without its enclosing double quotes (a text with blanks is
// written quoted).
std::string Unquoted(const std::string& word) {
  if (word.size() >= 2 && word.front() == '"' && word.back() == '"') return word.substr(1, word.size() - 2);
  return word;
}

// The generator values of a `prob` line, used in turn (and again from the
// first when they run out).
std::vector<OBCD> g_scripted;
size_t g_scriptedNext = 0;

uint16_t ScriptedRandom(OBCD* u) {
  *u = g_scripted[g_scriptedNext++ % g_scripted.size()];
  return 0;
}

// The request of the last `calc`, for `model`.
StatCalcSetup g_request;

// Runs, stores and copies residuals as the Set Calculation dialog does;
// prints the code, then each stored result variable in order.
void RunCalc(uint32_t type, const AppName& x, const AppName& y, const AppName& f, const std::string& residual,
             const AppName& target) {
  StatCalcSetup& r = g_request;
  r.resultsValid = 0;
  r.SetListPair1(x.folder.c_str(), x.name.c_str(), true);
  r.SetListPair2(y.folder.c_str(), y.name.c_str(), false);
  const bool one = f.name.empty() || f.name == "1";
  r.SetListPair3(f.folder.c_str(), one ? "1" : f.name.c_str(), one, false);
  r.SetCalcType(static_cast<int16_t>(type), true);
  int32_t code = RunStatCalculation(&r, true);
  if (code == 0) code = StoreStatResults(&r);
  if (code == 0 && !residual.empty()) {
    const std::string residualName = StatResultName(0xE463).text;
    if (residual == "Off") {
      CopyResiduals(&r, "system", "");
    } else if (residual == "On") {
      code = CopyResiduals(&r, "system", residualName.c_str());
    } else {
      code = CopyResiduals(&r, target.folder.c_str(), target.name.c_str());
      if (code == 0) code = CopyResiduals(&r, "system", residualName.c_str());
    }
  }
  ReleaseCalcWorkLists(&r);
  std::printf("code=%d", code);
  if (code == 0) {
    const StatStoredTable table = StatStoredVariables(r.type);
    for (int i = 0; i < table.count; ++i) {
      OBCD value;
      if (!StatVarRead(table.vars[i].token, &value)) continue;
      const char* keyword = "";
      for (const StatResultVariable& v : kStatResultVariables)
        if (v.token == table.vars[i].token) keyword = v.keyword;
      std::printf(" %s=%s", Utf8FromCalcText(keyword).c_str(), statprobe::NumberText(value).c_str());
    }
  }
  std::printf("\n");
}

// The box statistics of one list as the statistics graphs run them: the
// slots by name (the whisker ends and fences only with fences) and the two
// outlier bytes.
void RunBox(bool fences, const AppName& x, const AppName& f) {
  StatCalcSetup r;
  r.SetListPair1(x.folder.c_str(), x.name.c_str(), true);
  const bool one = f.name.empty() || f.name == "1";
  r.SetListPair3(f.folder.c_str(), one ? "1" : f.name.c_str(), one, false);
  r.SetCalcType(fences ? 21 : 20, false);
  const int32_t code = RunStatCalculation(&r, false);
  ReleaseCalcWorkLists(&r);
  std::printf("code=%d", code);
  if (code == 0) {
    static const char* const kNames[] = {nullptr, "min", "whisker1", "q1", "med", "q3", "whisker2", "max", "fence1", "fence2"};
    for (int k = 1; k <= 9; ++k) {
      if (!fences && (k == 2 || k == 6 || k >= 8)) continue;
      std::printf(" %s=%s", kNames[k], statprobe::NumberText(r.Slot(k)).c_str());
    }
    std::printf(" outliers=%d,%d", r.area[120], r.area[121]);
  }
  std::printf("\n");
}

// The flash drive's file dialog answered with one file of its root; the
// boxes are printed.
class ProbeCsvScreens : public CsvScreens {
 public:
  int ChooseFile(int kind, int, int, std::string& folder, std::string& file) override {
    folder.clear();
    file = CalcTextFromUtf8(name);
    return kind == 20 ? kCsvDialogExport : kCsvDialogOk;
  }
  void ShowErrorBox(int code) override { std::printf("box=%d\n", code); }
  std::string name;
};

void RunCsv(bool save, const std::string& name) {
  // The flash drive is the home folder given, else the user's home.
  if (GetHomeFolder().empty()) {
    const char* home = std::getenv("HOME");
    if (home != nullptr) SetHomeFolder(home);
  }
  ProbeCsvScreens screens;
  screens.name = name;
  SetCsvScreens(&screens);
  const int32_t code = save ? SaveLists() : LoadLists([] {
    ListSysReset();
    ListCalDelete();
  });
  SetCsvScreens(nullptr);
  std::printf("code=%d\n", code);
}

// The Sort command's checks and sort on the named lists, then the lists.
bool RunSort(const std::vector<std::string>& w) {
  const int count = static_cast<int>(w.size()) - 2;
  if ((w[1] != "A" && w[1] != "D") || count < 1 || count > kSortMaxLists) return false;
  SortListName lists[kSortMaxLists];
  for (int i = 0; i < count; ++i) {
    AppName ref;
    if (!ParseAppName(w[2 + i], &ref)) return false;
    CopyName(lists[i].folder, ref.folder);
    CopyName(lists[i].name, ref.name);
  }
  int32_t code = 0;
  const int32_t baseLength = ListLength(lists[0].folder, lists[0].name);
  for (int i = 0; i < count && code == 0; ++i) code = CheckSortList(lists[i].folder, lists[i].name, i == 0 ? -1 : baseLength);
  if (code == 0) code = SortChosenLists(w[1] == "A", lists, count);
  std::printf("code=%d\n", code);
  for (int i = 0; i < count; ++i) {
    int32_t shown = 0;
    const std::string text = statprobe::VariableText(lists[i].folder, lists[i].name, &shown);
    std::printf("%s=%s\n", w[2 + i].c_str(), shown == 0 ? text.c_str() : "-");
  }
  return true;
}

bool RunLine(const std::vector<std::string>& w, const std::string& line) {
  const std::string& op = w[0];
  if (op == "cmd") return statprobe::RunStatCommandLine(line);
  if (op == "graphs" || op == "interval") return statprobe::RunStatGraphLine(w);
  if (op == "wizard") {
    // The wizard runs its calculations as command lines, which the
    // Program interpreter carries out.
    static const bool installed = (prog::InstallProgramInterpreter(), true);
    (void)installed;
    return RunWizardProbeLine(w);
  }
  if (op == "dispstat" && w.size() == 1) {
    // The result window's builder on the last calculation: the two texts a
    // Paste writes.
    StatCalcSetup collected;
    const int32_t code = CollectStatResults(&collected);
    SWDispStatBuilder builder(nullptr);
    if (code == 0) builder.BuildFromRequest(&collected, false);
    std::printf("code=%d labels={%s} results={%s}\n", code, Utf8FromCalcText(builder.LabelsText().c_str()).c_str(),
                Utf8FromCalcText(builder.ResultsText().c_str()).c_str());
    return true;
  }
  if (op == "dist") {
    static const bool installed = (prog::InstallProgramInterpreter(), true);
    (void)installed;
    return RunDistributionProbeLine(w);
  }
  AppName ref;
  uint32_t n = 0, row = 0;
  if (op == "let" && w.size() == 3) {
    if (!ParseAppName(w[1], &ref)) return false;
    std::string problem;
    const int32_t code = statprobe::StoreLiteral(w[2], ref.folder, ref.name, &problem);
    if (code < 0) return std::printf("error=%s\n", problem.c_str()), true;
    std::printf("code=%d\n", code);
  } else if (op == "show" && w.size() == 2) {
    if (!ParseAppName(w[1], &ref)) return false;
    int32_t code = 0;
    const std::string text = statprobe::VariableText(ref.folder, ref.name, &code);
    std::printf("code=%d%s%s\n", code, code == 0 ? " value=" : "", text.c_str());
  } else if (op == "setup" && w.size() == 3 && Unsigned(w[1], &n) && Unsigned(w[2], &row)) {
    CasShellSetSetupFlag(n, static_cast<uint8_t>(row));
    std::printf("code=0\n");
  } else if (op == "statsys" && w.size() == 3 && w[1] == "create" && Unsigned(w[2], &n)) {
    std::printf("code=%d\n", StatSysEntry::CreateRecord(static_cast<uint16_t>(n)));
  } else if (op == "statsys" && w.size() == 3 && w[1] == "load" && Unsigned(w[2], &n)) {
    StatSysEntry entry;
    const int32_t code = entry.Load(n);
    PrintEntry(code, entry);
  } else if (op == "statsys" && w.size() == 9 && w[1] == "save" && Unsigned(w[2], &n)) {
    StatSysEntry entry;
    AppName x, y, f;
    uint32_t on = 0, type = 0, mark = 0;
    if (!Unsigned(w[3], &on) || !Unsigned(w[4], &type) || !ParseAppName(w[5], &x) || !ParseAppName(w[6], &y) ||
        !ParseAppName(w[7], &f) || !Unsigned(w[8], &mark))
      return false;
    entry.on = on;
    entry.graphType = type;
    CopyName(entry.xFolder, x.folder);
    CopyName(entry.xName, x.name);
    CopyName(entry.yFolder, y.folder);
    CopyName(entry.yName, y.name);
    CopyName(entry.fFolder, f.folder);
    CopyName(entry.fName, f.name);
    entry.mark = mark;
    const int32_t code = entry.Save(n);
    StatSysEntry back;
    back.Load(n);
    PrintEntry(code, back);
  } else if (op == "listsys" && w.size() == 3 && w[1] == "get" && Unsigned(w[2], &n)) {
    char folder[9], name[9];
    PrintColumn(static_cast<int32_t>(n), ListSysGetColumn(static_cast<int32_t>(n), folder, name));
  } else if (op == "listsys" && w.size() == 4 && w[1] == "set" && Unsigned(w[2], &n) && ParseAppName(w[3], &ref)) {
    PrintColumn(static_cast<int32_t>(n), ListSysSetColumn(static_cast<int32_t>(n), ref.folder.c_str(), ref.name.c_str()));
  } else if (op == "listsys" && w.size() == 3 && w[1] == "clear" && Unsigned(w[2], &n)) {
    ListSysClearColumn(static_cast<int32_t>(n));
    PrintColumn(static_cast<int32_t>(n), true);
  } else if (op == "cell" && w.size() == 4 && w[1] == "read" && ParseAppName(w[2], &ref) && Unsigned(w[3], &row)) {
    ListCellValue value;
    if (!ListReadCell(ref.folder.c_str(), ref.name.c_str(), row, &value)) {
      std::printf("code=33\n");
      return true;
    }
    const std::string d2 = Quoted(value.DisplayText(2));
    const std::string d3 = Quoted(value.DisplayText(3));
    const std::string d4 = Quoted(value.DisplayText(4));
    std::printf("code=0 type=%u d2=%s d3=%s d4=%s edit=%s\n", value.Type(), d2.c_str(), d3.c_str(), d4.c_str(),
                Quoted(value.EditText()).c_str());
  } else if (op == "cell" && w.size() == 5 && w[1] == "write" && ParseAppName(w[2], &ref) && Unsigned(w[3], &row)) {
    ListCellValue value;
    int32_t code = ReadCellText(w[4], &value);
    if (code == 0 && !ListWriteCell(ref.folder.c_str(), ref.name.c_str(), row, value)) code = 4;
    std::printf("code=%d\n", code);
  } else if (op == "listcal" && (w.size() == 3 || w.size() == 4) && w[1] == "set" && Unsigned(w[2], &n)) {
    const std::string text = w.size() == 4 ? CalcTextFromUtf8(w[3]) : std::string();
    std::printf("code=%d\n", ListCalSet(static_cast<int32_t>(n), w.size() == 4 ? text.c_str() : nullptr) ? 0 : 1);
  } else if (op == "listcal" && w.size() == 3 && w[1] == "get" && Unsigned(w[2], &n)) {
    std::string text;
    const bool ok = ListCalGet(static_cast<int32_t>(n), &text);
    std::printf("code=%d%s%s\n", ok ? 0 : 1, ok ? " text=" : "", Utf8FromCalcText(text.c_str()).c_str());
  } else if (op == "calc" && (w.size() == 5 || w.size() == 6) && Unsigned(w[1], &n)) {
    AppName x, y, f, target;
    const std::string residual = w.size() == 6 ? w[5] : "";
    if (!ParseAppName(w[2], &x) || !ParseAppName(w[3], &y)) return false;
    if (w[4] != "1" && !ParseAppName(w[4], &f)) return false;
    if (!residual.empty() && residual != "Off" && residual != "On" && !ParseAppName(residual, &target)) return false;
    RunCalc(n, x, y, f, residual, target);
  } else if (op == "csvformat" && w.size() == 3 && Unsigned(w[1], &n) && Unsigned(w[2], &row) && n <= 1 && row <= 1) {
    std::printf("code=%d\n", CsvFormatDialogOk({static_cast<int>(n), static_cast<int>(row)}));
  } else if ((op == "csvsave" || op == "csvload") && w.size() == 2) {
    RunCsv(op == "csvsave", w[1]);
  } else if (op == "hex" && w.size() == 4 && Unsigned(w[2], &n) && Unsigned(w[3], &row)) {
    if (n < kHexFiguresAuto || n > kHexFiguresLast || row < kHexSpacingNone || row > kHexSpacingLast) return false;
    // The converter knows no variables: an i is the imaginary unit.
    std::string typed;
    for (char c : w[1]) typed += c == 'i' ? std::string("\xE2\x85\x88") : std::string(1, c);
    const HexResult result = ConvertToHex(CalcTextFromUtf8(typed).c_str());
    std::printf("code=%d dec=%s hex=%s\n", result.code, Utf8FromCalcText(result.decimal.c_str()).c_str(),
                HexLineText(result, static_cast<uint16_t>(n), static_cast<uint16_t>(row)).c_str());
  } else if (op == "sort" && w.size() >= 3) {
    return RunSort(w);
  } else if (op == "box" && w.size() == 4 && Unsigned(w[1], &n) && n <= 1) {
    AppName x, f;
    if (!ParseAppName(w[2], &x)) return false;
    if (w[3] != "1" && !ParseAppName(w[3], &f)) return false;
    RunBox(n == 1, x, f);
  } else if (op == "collect" && w.size() == 1) {
    StatCalcSetup out;
    const int32_t code = CollectStatResults(&out);
    std::printf("code=%d type=%d flags=0x%X", code, out.type, out.flags);
    // The engine types' header comes before slot 0.
    int header = 0;
    for (const StatCollectLayout& l : kStatCollectLayouts)
      if (l.type == out.type) header = l.header;
    if (header != 0) {
      std::printf(" header=");
      for (int i = 0; i < header; ++i) std::printf("%02X", out.area[i]);
    }
    std::printf(" slots=");
    for (int k = 0; 12 * k + 12 + header <= kStatResultAreaSize; ++k) {
      OBCD value;
      std::memcpy(&value, out.area + header + 12 * k, sizeof value);
      std::printf("%s%s", k != 0 ? "," : "", statprobe::NumberText(value).c_str());
    }
    std::printf("\n");
  } else if (op == "model" && w.size() == 2) {
    OBCD x;
    if (!statprobe::ParseNumber(w[1], &x)) return false;
    std::printf("code=0 y=%s\n", statprobe::NumberText(EvaluateRegressionModel(g_request, x)).c_str());
  } else if (op == "parseint" && w.size() <= 2) {
    const std::string text = w.size() == 2 ? Unquoted(w[1]) : "";
    uint32_t error = 0;
    const int32_t value = ParseInteger(text.c_str(), &error);
    std::printf("value=%d error=%u\n", value, error);
  } else if (op == "eqvars" && w.size() == 2) {
    const std::string text = CalcTextFromUtf8(Unquoted(w[1]));
    const uint32_t code = CasStoreVariableNames(text.c_str(), "@APLWORK", "num_vlst");
    uint16_t count = 0;
    std::string vars;
    if (code == 0 && McsGetListSize("@APLWORK", "num_vlst", nullptr, nullptr, nullptr, &count) == 0) {
      for (uint16_t i = 0; i < count; ++i) {
        char name[9] = {};
        McsReadListElement("@APLWORK", "num_vlst", 8, i, nullptr, name);
        vars += (i != 0 ? "," : "") + Utf8FromCalcText(name);
      }
    }
    McsDeleteItem("@APLWORK", "num_vlst");
    std::printf("code=%u vars=%s\n", code, vars.c_str());
  } else if (op == "numsolve" && w.size() == 6) {
    const std::string equation = CalcTextFromUtf8(Unquoted(w[1]));
    const std::string name = CalcTextFromUtf8(w[2]);
    OBCD lower, upper, start;
    if (name.empty() || name.size() > 8 || !statprobe::ParseNumber(w[3], &lower) ||
        !statprobe::ParseNumber(w[4], &upper) || !statprobe::ParseNumber(w[5], &start))
      return false;
    const NumSolveOutcome out = RunNumericSolve(equation, name.c_str(), lower, upper, start, DefaultConvergence(),
                                                CasShellGetSetupFlag(2), CasShellGetSetupFlag(3));
    if (out.solved && (out.code == 0 || out.code == 29)) McsCreateNumberVariable("main", name.c_str(), &out.x);
    std::printf("code=%u", out.code);
    if (out.solved)
      std::printf(" x=%s left=%s right=%s", statprobe::NumberText(out.x).c_str(), statprobe::NumberText(out.left).c_str(),
                  statprobe::NumberText(out.right).c_str());
    std::printf("\n");
  } else if (op == "prob" && w.size() >= 10 && Unsigned(w[1], &n) && n <= 4) {
    ProbExperiment e;
    e.kind = static_cast<uint8_t>(n);
    e.trials = CalcTextFromUtf8(Unquoted(w[2]));
    e.faces = CalcTextFromUtf8(Unquoted(w[3]));
    for (int c = 0; c < 6; ++c) {
      uint32_t count = 0;
      if (!Unsigned(w[4 + c], &count)) return false;
      e.balls[c] = static_cast<int32_t>(count);
    }
    g_scripted.clear();
    g_scriptedNext = 0;
    for (size_t k = 10; k < w.size(); ++k) {
      OBCD u;
      if (!statprobe::ParseNumber(w[k], &u)) return false;
      g_scripted.push_back(u);
    }
    SetProbRandomSource(g_scripted.empty() ? nullptr : ScriptedRandom);
    const ProbExperimentResult r = RunProbabilityExperiment(e);
    SetProbRandomSource(nullptr);
    std::printf("code=%u table=%s sample=%s\n", r.error, Utf8FromCalcText(r.table.c_str()).c_str(),
                Utf8FromCalcText(r.sample.c_str()).c_str());
  } else if (op == "statvar" && w.size() == 3 && w[1] == "read") {
    const std::string keyword = CalcTextFromUtf8(w[2]);
    uint16_t token = 0;
    for (const StatResultVariable& v : kStatResultVariables)
      if (keyword == v.keyword) token = v.token;
    if (token == 0) return false;
    OBCD value;
    const bool ok = StatVarRead(token, &value);
    std::printf("code=%d value=%s\n", ok ? 0 : BcdErrorCode(&value), statprobe::NumberText(value).c_str());
  } else {
    return false;
  }
  return true;
}

int RunStatApp(const std::vector<std::string>& args) {
  if (!args.empty() && (args.size() != 2 || args[0] != "--home")) {
    std::fprintf(stderr, "usage: qvprobe statapp [--home DIR]\n");
    return 2;
  }
  if (args.size() == 2) SetHomeFolder(args[1]);
  CasResetDefaultSetupFlags();
  if (!statprobe::StartStatKernel()) {
    std::fprintf(stderr, "qvprobe statapp: no algebra arena\n");
    return 1;
  }
  InstallStatisticsEngine();
  InstallStatisticsProgramCommands();
  uint8_t index = 0;
  McsCreateFolder(kStatSystemFolder, &index);
  McsCreateFolder("main", &index);
  McsCreateFolder("@APLWORK", &index);
  SetStatFitTextHook(FitInFont);
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    std::vector<std::string> words;
    if (!statprobe::SplitWords(line, &words)) {
      std::printf("error=unbalanced brackets or quotes\n");
      continue;
    }
    if (words.empty()) continue;
    if (!RunLine(words, line)) std::printf("error=bad line\n");
    CasHeapReset();
  }
  SetStatFitTextHook(nullptr);
  return 0;
}

}  // namespace

QVPROBE_COMMAND(statapp, "statapp", "(the Statistics application's records, list cells and result variables, one operation a line)",
                RunStatApp);
