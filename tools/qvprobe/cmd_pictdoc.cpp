// qvprobe pictdoc: the Picture Plot document's stored form without a
// window. Lines set the fields of one document and write it, or read a
// document from its bytes and print its fields; `times` prints the t column
// the Time Setting fills.
//   cell ROW COL TEXT          a sheet cell as typed              -> code=N
//   path TEXT | geometry N | plotted N | colour HHHH | start V | step V
//   view V1 ... V11            the view-window numbers            -> code=0
//   formula N HEX16 TEXT       formula N (1-5), its 8 attribute bytes
//   write                      the document's bytes               -> bytes HEX
//   plain                      the plain-sheet form               -> bytes HEX
//   read HEX | readplain HEX   code=C, then the fields (see README)
//   times START STEP ROWS      t ROW TEXT per row
//   clear                      every cell emptied                 -> code=0
//   stat TYPE R1 C1 R2 C2 [break N]  the statistics over the range: the
//                              three lists just before the calculation
//                              (list NAME HEX), then code=C left=K
//   area TALL                  the graph window's plot area      -> area L R T B W H
//   centre TOSHORT RECOMPUTE YMIN YMAX YDOT  the y range for the other layout
//                                                                 -> y YMIN YMAX YDOT
//   sync TALL XMIN XMAX YMIN YMAX  the record after a view change -> window X1 X2 Y1 Y2 XDOT YDOT,
//                                                                    owner Y1 Y2 YDOT
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/pictureplot/picture_plot_document_format.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_view_window_dialog.h"
#include "numbers/obcd_text.h"
#include "platform/break_poll.h"
#include "sheet/edit/sheet_statistics.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "statistics/commands/app_services.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/math_kernel.h"
#include "tools/qvprobe/probe_byte_stream.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

// Collects the `list` lines that PictDocWatchLists appends during one `stat` request. It is a
// global, as are the two counters below, because the watcher and the break poll take no arguments
// and so have no other way to reach the request. PictDocStat clears it before each calculation.
std::string g_statLists;
// Number of the poll at which PictDocBreakPoll starts to report a break; 0 means the calculation
// is not interrupted.
int32_t g_breakAfter = 0;
int32_t g_polls = 0;

// Installed by PictDocStat for the length of one calculation. It copies the lists out as hex at
// the moment it is called, since they may be gone from the "system" folder afterwards. A list that
// is absent or has no data is left out, so a request can show fewer than three.
void PictDocWatchLists() {
  for (const char* name : {kSheetStatX, kSheetStatY, kSheetStatFrequency}) {
    uint8_t* data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("system", name, nullptr, nullptr, &data, &size) != 0 || data == nullptr) continue;
    g_statLists += "list " + std::string(name) + " " + ProbeHex(data, size) + "\n";
  }
}

// Answers 1 from poll number g_breakAfter onwards, not just once: with `break 3`, polls 1 and 2
// give 0, the third and later ones give 1. With g_breakAfter at 0 the test stops early and g_polls
// is not counted.
uint32_t PictDocBreakPoll() { return g_breakAfter > 0 && ++g_polls >= g_breakAfter ? 1u : 0u; }

// Runs one `stat` request: six words without a break, eight with `break N`. The reply is the list
// lines gathered during the calculation, then the result code and the number of lists still
// stored.
std::string PictDocStat(QVSpreadSheetDocument& sheet, const std::vector<std::string>& w) {
  if (w.size() != 6 && w.size() != 8) return "error: bad stat";
  const int32_t type = std::stoi(w[1]);
  SheetRange range{};
  range.row1 = static_cast<int16_t>(std::stoi(w[2]));
  range.col1 = static_cast<int16_t>(std::stoi(w[3]));
  range.row2 = static_cast<int16_t>(std::stoi(w[4]));
  range.col2 = static_cast<int16_t>(std::stoi(w[5]));
  if (type < 1 || type > 13 || range.row1 < 1 || range.col1 < 1 || range.row2 > 999 || range.col2 > 64)
    return "error: bad stat";
  // The word count is tested first, so w[6] and w[7] are not touched in the six-word form. The
  // limit, the poll count and the list text are all reset here, otherwise one request would carry
  // over into the next.
  g_breakAfter = w.size() == 8 && w[6] == "break" ? std::stoi(w[7]) : 0;
  g_polls = 0;
  g_statLists.clear();
  // The poll in force is kept and put back after the calculation; the watcher is taken off then
  // too. Later lines would otherwise still run under this request's break count.
  const platform::BreakPollFn previous = platform::CurrentBreakPoll();
  platform::SetBreakPoll(PictDocBreakPoll);
  SetSheetStatListsWatcher(PictDocWatchLists);
  sheet.SetNeedsRecalculation(true);
  StatCalcSetup results;
  const int32_t code = ComputePicturePlotStatistics(sheet, range, type, &results);
  SetSheetStatListsWatcher(nullptr);
  platform::SetBreakPoll(previous);
  int left = 0;
  // Each list still present adds one, so left runs from 0 (none remain) to 3.
  for (const char* name : {kSheetStatX, kSheetStatY, kSheetStatFrequency}) left += McsItemExists("system", name) != 0;
  return g_statLists + "code=" + std::to_string(code) + " left=" + std::to_string(left);
}

std::string PictDocText(const OBCD& v) {
  char text[48] = {};
  BcdToText(&v, text, sizeof text);
  return text;
}

bool PictDocNumber(const std::string& word, OBCD* out) { return BcdFromText(word, out); }

// The rest of the line after n words.
std::string PictDocRest(const std::string& line, size_t n) {
  // Works on the whole line instead of the split words, so that spaces inside TEXT survive. For
  // `cell 2 3  A1 + 1` with n = 3, the words cell, 2 and 3 are read off, the leading spaces are
  // dropped and `A1 + 1` remains. Escapes are decoded after the trimming, so an escaped leading
  // space is kept. A line with nothing after the n words gives an empty string.
  std::istringstream in(line);
  std::string word;
  for (size_t i = 0; i < n; ++i) in >> word;
  std::string rest;
  std::getline(in, rest);
  const size_t start = rest.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : ProbeUnescape(rest.substr(start));
}

// The record goes through WritePictDocument twice, before and after Open, with the same plain flag
// both times. The bytes are taken once CloseItem has run.
std::string PictDocWritten(PictDocumentRecord& record, bool plain) {
  probestream::ByteWriter writer;
  WritePictDocument(writer, record, plain);
  writer.Open();
  WritePictDocument(writer, record, plain);
  writer.CloseItem();
  const std::string& data = writer.Data();
  return "bytes " + ProbeHex(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

// Reads into a record of its own, so `read` and `readplain` leave the document being edited
// unchanged. The code is printed first, and the fields follow when it is 0. Output goes straight
// to std::cout, unlike the other operations, which return their reply.
void PictDocPrintRead(const std::string& hex, bool plain) {
  std::vector<uint8_t> bytes;
  if (!ProbeFromHex(hex, &bytes)) {
    std::cout << "error: bad hex\n";
    return;
  }
  QVReadFile file;
  // The string is built from a pair of iterators, so zero bytes in the document are kept and do
  // not end it.
  file.SetFileSystem(std::make_unique<probestream::ProbeMemory>(0, std::string(bytes.begin(), bytes.end())));
  PictDocumentRecord record;
  const int32_t code = ReadPictDocument(file, plain, &record);
  std::cout << "code=" << code << "\n";
  if (code != 0) return;
  // For the plain form just the cells are printed; the other fields are skipped.
  if (!plain) {
    std::cout << "path " << record.path.size() << " " << ProbeShownCalc(record.path) << "\n";
    char colour[8];
    std::snprintf(colour, sizeof colour, "%04X", record.colour);
    // The braces turn the small integers into int, so that the stream prints numbers and not
    // characters.
    std::cout << "geometry " << int{record.geometry} << " plotted " << int{record.plotted} << " colour 0x" << colour
              << "\n";
    std::cout << "time " << PictDocText(record.start) << " " << PictDocText(record.step) << "\n";
    std::cout << "view";
    // Follows the order of kViewWindowFields, the same order the `view` operation takes its
    // numbers in.
    for (OBCD ViewWindowRecord::* field : kViewWindowFields) std::cout << " " << PictDocText(record.view.*field);
    std::cout << "\n";
    for (int i = 0; i < 5; ++i) {
      const StoredFunction& f = record.functions[i];
      // Formulas without text are skipped; the printed number is i + 1, matching the 1 to 5 that
      // `formula` accepts.
      if (f.text.empty()) continue;
      std::cout << "formula " << i + 1 << " " << ProbeHex(f.attributes, sizeof f.attributes) << " "
                << ProbeShownCalc(f.text) << "\n";
    }
  }
  QVSpreadSheetDocument* sheet = record.sheet;
  for (int32_t row = 1; sheet != nullptr && row <= sheet->RowExtent(); ++row) {
    for (int32_t column = 1; column <= sheet->ColumnExtent(); ++column) {
      const SheetDataCell* cell = sheet->DataCellAt(row, column);
      if (cell == nullptr || cell->ContentKind() == kCellEmpty) continue;
      std::cout << "cell " << row << " " << column << " " << ProbeShownCalc(cell->EditText()) << "\n";
    }
  }
  // The sheet made by the read is released here, because the record does not own the sheet it
  // points to. PictDocCommand relies on the same rule when it points its record at a local sheet.
  delete sheet;
}

// Carries out one line and returns its reply. For most operations the word count is part of the
// match, so a wrong count falls through to the final "bad line". Words that are not numbers make
// std::stoi throw, which PictDocCommand catches.
std::string PictDocRun(PictDocumentRecord& record, QVSpreadSheetDocument& sheet, const std::vector<std::string>& w,
                const std::string& line) {
  const std::string& op = w[0];
  if (op == "cell" && w.size() >= 4) {
    const int32_t row = std::stoi(w[1]);
    const int32_t column = std::stoi(w[2]);
    if (row < 1 || row > 999 || column < 1 || column > 64) return "error: bad cell";
    return "code=" + std::to_string(sheet.SetTextAt(PictDocRest(line, 3).c_str(), row, column, 2));
  }
  if (op == "path") {
    record.path = PictDocRest(line, 1);
    return "code=0";
  }
  if ((op == "geometry" || op == "plotted") && w.size() == 2) {
    (op == "geometry" ? record.geometry : record.plotted) = static_cast<uint8_t>(std::stoi(w[1]));
    return "code=0";
  }
  if (op == "colour" && w.size() == 2) {
    // Base 16 accepts the digits with or without a leading 0x, so the colour as `read` prints it
    // can be typed back.
    record.colour = static_cast<uint16_t>(std::stoul(w[1], nullptr, 16));
    return "code=0";
  }
  if ((op == "start" || op == "step") && w.size() == 2) {
    if (!PictDocNumber(w[1], op == "start" ? &record.start : &record.step)) return "error: bad number";
    return "code=0";
  }
  if (op == "view" && w.size() == 1 + kViewWindowFieldCount) {
    // The numbers are stored one by one: if the fourth is refused, the first three are already in
    // the record.
    for (int i = 0; i < kViewWindowFieldCount; ++i)
      if (!PictDocNumber(w[static_cast<size_t>(i) + 1], &(record.view.*kViewWindowFields[i]))) return "error: bad number";
    return "code=0";
  }
  if (op == "formula" && w.size() >= 3) {
    const int n = std::stoi(w[1]);
    std::vector<uint8_t> attributes;
    // Everything is checked before the record is touched, so a refused line leaves the formula as
    // it was. The attribute word must decode to exactly 8 bytes, that is 16 hex digits.
    if (n < 1 || n > 5 || !ProbeFromHex(w[2], &attributes) || attributes.size() != 8) return "error: bad formula";
    StoredFunction& f = record.functions[n - 1];
    // TEXT may be missing; the formula's text is then empty.
    f.text = PictDocRest(line, 3);
    for (size_t i = 0; i < 8; ++i) f.attributes[i] = attributes[i];
    return "code=0";
  }
  if (op == "write" || op == "plain") return PictDocWritten(record, op == "plain");
  if ((op == "read" || op == "readplain") && w.size() == 2) {
    PictDocPrintRead(w[1], op == "readplain");
    // The result is already printed, and an empty reply keeps the command loop from adding a blank
    // line.
    return std::string();
  }
  if (op == "stat") return PictDocStat(sheet, w);
  if (op == "area" && w.size() == 2) {
    const PicturePlotPlotArea a = PicturePlotPlotAreaFor(w[1] != "0");
    return "area " + std::to_string(a.left) + " " + std::to_string(a.right) + " " + std::to_string(a.top) + " " +
           std::to_string(a.bottom) + " " + std::to_string(a.width) + " " + std::to_string(a.height);
  }
  if (op == "centre" && w.size() == 6) {
    // A local record, zeroed first, so `centre` does not change the document's own view window.
    ViewWindowRecord r{};
    if (!PictDocNumber(w[3], &r.ymin) || !PictDocNumber(w[4], &r.ymax) || !PictDocNumber(w[5], &r.ydot))
      return "error: bad number";
    CentreYRange(r, w[1] != "0", w[2] != "0");
    return "y " + PictDocText(r.ymin) + " " + PictDocText(r.ymax) + " " + PictDocText(r.ydot);
  }
  if (op == "sync" && w.size() == 6) {
    OBCD v[4];
    for (size_t i = 0; i < 4; ++i)
      if (!PictDocNumber(w[i + 2], &v[i])) return "error: bad number";
    const bool tall = w[1] != "0";
    ViewWindowRecord own{}, owner{};
    // The line gives xmin xmax ymin ymax, while the rectangle is built with both minimums first,
    // hence the crossed indexes: `sync 1 -5 5 -3 3` passes -5, -3, 5, 3.
    SyncViewWindowRecord(own, OBCDRect(v[0], v[2], v[1], v[3]), PicturePlotPlotAreaFor(tall), tall, &owner);
    return "window " + PictDocText(own.xmin) + " " + PictDocText(own.xmax) + " " + PictDocText(own.ymin) + " " +
           PictDocText(own.ymax) + " " + PictDocText(own.xdot) + " " + PictDocText(own.ydot) + "\nowner " +
           PictDocText(owner.ymin) + " " + PictDocText(owner.ymax) + " " + PictDocText(owner.ydot);
  }
  if (op == "clear" && w.size() == 1) {
    sheet.Clear();
    return "code=0";
  }
  if (op == "times" && w.size() == 4) {
    OBCD start{}, step{};
    if (!PictDocNumber(w[1], &start) || !PictDocNumber(w[2], &step)) return "error: bad number";
    const int32_t rows = std::stoi(w[3]);
    std::string out;
    // Stops at row 999 however many rows are asked for. The line break goes before each row but
    // the first, since the command loop ends the reply itself; with ROWS at 0 or less the reply is
    // empty and nothing is printed.
    for (int32_t row = 1; row <= rows && row <= 999; ++row)
      out += (row > 1 ? "\n" : "") + std::string("t ") + std::to_string(row) + " " + ProbeShownCalc(PictTimeText(start, step, row));
    return out;
  }
  return "error: bad line";
}

// Reads operations until the input ends. One sheet and one record last for the whole run, so
// fields set by earlier lines are what a later `write` stores. Bad lines are reported in the
// output and do not change the exit code.
int PictDocCommand(const std::vector<std::string>&) {
  if (!MathKernelReady()) return 1;
  QVSpreadSheetDocument sheet(1, 1);
  PictDocumentRecord record;
  // The record and the `cell`, `clear` and `stat` operations share this one sheet, so typed cells
  // appear in the written document.
  record.sheet = &sheet;
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) continue;
    std::string out;
    // A malformed or out-of-range number costs just its own line; reading goes on with the next
    // one.
    try {
      out = PictDocRun(record, sheet, words, line);
    } catch (const std::exception&) {
      out = "error: bad line";
    }
    if (!out.empty()) std::cout << out << "\n";
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(pictdoc, "pictdoc", "the Picture Plot document's stored form, one operation a line (see README)",
                PictDocCommand);
