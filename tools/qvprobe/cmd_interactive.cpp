// qvprobe interactive: the text rules of Main's Interactive menu, one case a
// line, its cells separated by tabs (each cell calculator text with \xHH for
// any byte and \\ for a backslash):
//   extract TEXT                  -> the selected part of a marked line text
//   args FIELD...                 -> the argument text (",", closing ")")
//   join SEPARATOR FIELD...       -> the fields joined with " SEPARATOR "
//   define PREFIX FIELD...        -> the Define text
//   fourier POSITION FIELD...     -> the argument text with the Fourier
//                                    popup's convention digit put last
//   tail POSITION FIELD...        -> the argument text with invNormCDf's
//                                    tail (box position 0 to 2) put first
// Output, one line each: the result as hex bytes (empty for an empty text),
// or "error" for an unknown line.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "apps/main/interactive_dialog.h"
#include "apps/main/interactive_distribution_popup.h"
#include "apps/main/interactive_fourier_popup.h"
#include "apps/main/interactive_menu.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

std::vector<std::string> TabCells(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    cells.push_back(ProbeUnescape(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start)));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

int RunInteractive(const std::vector<std::string>&) {
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::vector<std::string> cells = TabCells(line);
    const std::string& op = cells[0];
    std::string result;
    bool known = true;
    auto fields = [&](size_t from) {
      std::vector<const char*> out;
      for (size_t i = from; i < cells.size(); ++i) out.push_back(cells[i].c_str());
      return out;
    };
    if (op == "extract" && cells.size() == 2) {
      result = ExtractSelectedText(QVString(cells[1].c_str())).Text();
    } else if (op == "args") {
      result = InteractiveArgumentText(fields(1), nullptr);
    } else if (op == "join" && cells.size() >= 2) {
      result = InteractiveArgumentText(fields(2), cells[1].c_str());
    } else if (op == "define" && cells.size() >= 2) {
      result = InteractiveDefineText(fields(2), cells[1].c_str());
    } else if ((op == "fourier" || op == "tail") && cells.size() >= 2) {
      const int position = std::atoi(cells[1].c_str());
      const std::string arguments = InteractiveArgumentText(fields(2), nullptr);
      result = op == "fourier" ? FourierFinishedArguments(arguments, position)
                               : DistributionTailArguments(arguments, position);
    } else {
      known = false;
    }
    if (known) {
      std::cout << ProbeHex(reinterpret_cast<const uint8_t*>(result.data()), result.size()) << "\n";
    } else {
      std::cout << "error\n";
    }
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(interactive, "interactive",
                "(reads Interactive text cases, tab-separated: extract TEXT | args FIELD... | join SEP FIELD... | "
                "define PREFIX FIELD... | fourier POS FIELD... | tail POS FIELD... -> the text as hex)",
                RunInteractive);
