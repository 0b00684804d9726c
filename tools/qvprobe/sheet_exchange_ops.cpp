/*
 * Runs one text operation on a spreadsheet document and leaves its outcome as one line of text, so
 * CSV files, variable exchange and statistics work without dialogs. The operands are split at
 * white space, names and formulas become calculator text, and the branch of the operation checks
 * its words before it calls the sheet service. A false return means an unknown operation or
 * malformed words and leaves the output untouched; a service's own failure returns true with its
 * code in the text. The CSV screens and the box summary are function statics that live on between
 * calls.
 */
#include "tools/qvprobe/sheet_exchange_ops.h"

#include <sstream>
#include <vector>

#include "algebra/core/entries/entry_text.h"
#include "mathml/unicode_converter.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/obcd_text.h"
#include "sheet/edit/sheet_csv_files.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/edit/sheet_variable_exchange.h"
#include "sheet/model/charts/box_whisker_summary.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/documents/sheet_document.h"
#include "statistics/commands/app_services.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/flash/formats/csv_tables.h"
#include "tools/qvprobe/probe_text.h"

namespace {

// Repeated blanks give no empty words and an empty text gives no words. A word cannot hold a
// blank, so the eval operation takes the unsplit text instead.
std::vector<std::string> ExWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The conversion from UTF-8 comes first and the escapes are resolved on its result, so what an
// escape produces is not converted again.
std::string ExCalc(const std::string& utf8) { return ProbeUnescape(CalcTextFromUtf8(utf8)); }

std::string ExNum(const OBCD& x) {
  char text[48];
  BcdToText(&x, text, sizeof text);
  return text;
}

// The word must be a number to its last character: "12" gives 12, but "12x" uses two of three
// characters and is refused. stoi throws on empty, non-numeric or overflowing text, which becomes
// false here. After false, *out may already have been changed.
bool ExInt(const std::string& w, int32_t* out) {
  try {
    size_t used = 0;
    *out = std::stoi(w, &used);
    return used == w.size();
  } catch (...) {
    return false;
  }
}

bool ExRange(const std::string& text, SheetRange* r) {
  if (!ParseCellOrRangeName(text.c_str(), r)) return false;
  *r = SheetRangeFromMagnitudes(*r);
  return true;
}

// The file dialog of the flash drive answered with the line's file name
// in the home folder's root.
// The file dialog's kind when a file is chosen to be opened.
constexpr int kExCsvChooseToOpen = 19;

// Answers the file dialog in the user's place: the folder is left empty, the file is the name
// stored beforehand. Error boxes are dropped, so a failure shows only in the returned code.
class ExProbeCsvScreens : public CsvScreens {
 public:
  std::string name;
  int ChooseFile(int kind, int, int, std::string& folder, std::string& file) override {
    folder.clear();
    file = name;
    return kind == kExCsvChooseToOpen ? kCsvDialogOk : kCsvDialogExport;
  }
  void ShowErrorBox(int) override {}
};

// One instance serves the whole process, because SetCsvScreens is handed its address, which has to
// outlive the call that installs it.
ExProbeCsvScreens& ExScreens() {
  static ExProbeCsvScreens screens;
  return screens;
}

// Presents a flat list of numbers as one series. The series index is ignored, and ItemValue
// expects an item below ItemCount.
class ExValueSource : public BoxWhiskerSource {
 public:
  std::vector<OBCD> values;
  int32_t ItemCount() override { return static_cast<int32_t>(values.size()); }
  bool SeriesInRows() override { return false; }
  uint32_t RangeMode() override { return 0; }
  uint32_t RangeModeArgument() override { return 0; }
  bool HasItemValue(int32_t, int32_t) override { return true; }
  OBCD ItemValue(int32_t item, int32_t) override { return values[static_cast<size_t>(item)]; }
};

}  // namespace

bool RunSheetExchange(QVSpreadSheetDocument& sheet, const std::function<void()>& clear, const std::string& op,
                      const std::string& rest, std::string* out) {
  const std::vector<std::string> w = ExWords(rest);
  if (op == "csvsave" || op == "csvopen") {
    if (w.size() != 1) return false;
    SetCsvScreens(&ExScreens());
    // The name must be set before the save or open starts, since ChooseFile hands it out from
    // inside that call.
    ExScreens().name = ExCalc(w[0]);
    const int32_t code = op == "csvsave" ? SaveSheetCsv(sheet) : OpenSheetCsv(&sheet, clear);
    *out = "code=" + std::to_string(code);
    return true;
  }
  if (op == "csvformat") {
    // csvformat SEP DEC: the "CSV Format" dialog's OK with "," or ";" and
    // "." or ",".
    if (w.size() != 2 || (w[0] != "," && w[0] != ";") || (w[1] != "." && w[1] != ",")) return false;
    CsvFormatChoice choice;
    // The two indexes are independent: "; ," gives 1 and 1, ", ." gives 0 and 0, and ", ," is
    // passed on as 0 and 1 for the dialog's OK to judge.
    choice.separatorIndex = w[0] == ";" ? 1 : 0;
    choice.decimalIndex = w[1] == "," ? 1 : 0;
    *out = "code=" + std::to_string(CsvFormatDialogOk(choice));
    return true;
  }
  if (op == "eval") {
    std::string result;
    const int16_t code = CasRunEntryToText(ExCalc(rest).c_str(), &result);
    *out = code != 0 ? "error=" + std::to_string(code) : Utf8FromCalcText(result.c_str());
    return true;
  }
  if (op == "import") {
    CellAddress target;
    if (w.size() != 2 || ParseCellName(w[1].c_str(), &target) != kCellNameAtEnd) return false;
    SheetImportJob job;
    job.variable = ExCalc(w[0]);
    job.target = {CellMagnitude(target.row), CellMagnitude(target.column)};
    job.sheet = &sheet;
    const int32_t code = ImportVariable(job);
    // Data outside the range is reported beside the code, so an import with code 0 can still carry
    // a message.
    const int32_t message = job.outside ? kDataOutsideRange : 0;
    *out = "code=" + std::to_string(code) + " range=" + (code == 0 ? PrintRangeName(job.range) : std::string("none")) +
           " message=" + std::to_string(message);
    return true;
  }
  if (op == "export") {
    SheetExportJob job;
    if (w.size() != 4 || !ExRange(w[0], &job.range) || !ExInt(w[3], &job.type) || job.type < 0 || job.type > 2)
      return false;
    job.folder = ExCalc(w[1]);
    job.item = ExCalc(w[2]);
    job.sheet = &sheet;
    // The type check comes before the export. A nonzero answer is printed as message= and
    // ExportRange is not called, so one line never holds both message= and status=.
    const int32_t check = ExportTypeCheck(job.item, job.type, job.range);
    *out = check != 0 ? "message=" + std::to_string(check) : "status=" + std::to_string(ExportRange(job));
    return true;
  }
  if (op == "listfrom") {
    int32_t index = 0;
    // A negative index is refused because it is cast to unsigned below, where -1 would become
    // 4294967295.
    if (w.size() != 3 || !ExInt(w[1], &index) || index < 0) return false;
    const bool made = MakeListFromRangeText(sheet, ExCalc(w[0]).c_str(), static_cast<uint32_t>(index), ExCalc(w[2]).c_str());
    *out = "made=" + std::to_string(made ? 1 : 0);
    return true;
  }
  if (op == "matrixtext") {
    if (w.size() != 1) return false;
    *out = "text=" + Utf8FromCalcText(RangeTextToMatrixText(sheet, ExCalc(w[0]).c_str()).c_str());
    return true;
  }
  if (op == "stats") {
    SheetRange range;
    int32_t type = 0;
    if (w.size() != 2 || !ExRange(w[0], &range) || !ExInt(w[1], &type) || type < 1 || type > 13) return false;
    // The initialiser of a function static runs once, so the engine is installed by the first
    // well-formed stats line and later ones reuse it. The comma expression only supplies a value
    // to store.
    static const bool engine = (InstallStatisticsEngine(), true);
    (void)engine;
    StatCalcSetup results;
    const int32_t code = RunSheetStatistics(sheet, range, type, &results);
    *out = "code=" + std::to_string(code);
    if (code == 0) *out += " type=" + std::to_string(results.type) + " first=" + ExNum(results.Slot(0));
    return true;
  }
  if (op == "boxwhisker") {
    ExValueSource source;
    // One unreadable word refuses the whole line before anything is computed.
    for (const std::string& word : w) {
      OBCD v{};
      if (!BcdFromText(word, &v)) return false;
      source.values.push_back(v);
    }
    static BoxWhiskerData box;
    box.Compute(source, 0);
    *out = "min=" + ExNum(box.minimum) + " q1=" + ExNum(box.q1) + " median=" + ExNum(box.median) + " q3=" + ExNum(box.q3) +
           " max=" + ExNum(box.maximum) + " lowerwhisker=" + ExNum(box.lowerWhisker) +
           " upperwhisker=" + ExNum(box.upperWhisker) + " inner=" + ExNum(box.lowerInnerFence) + "," +
           ExNum(box.upperInnerFence) + " outer=" + ExNum(box.lowerOuterFence) + "," + ExNum(box.upperOuterFence) +
           " outliers=" + std::to_string(box.lowOutliers) + "," + std::to_string(box.highOutliers);
    return true;
  }
  return false;
}
