// The `qvprobe stat` lines of the Program statistics commands:
//   cmd KEYWORD ARGS  runs the command's handler on ARGS as typed in a
//                     program line (UTF-8; a command of the Statistics
//                     application on its token text, its results those of
//                     the calculation "STATCALC" names) and prints
//                     code=N statcalc=T,0xD statans=V HHHH=VALUE ...
//                     (each result of the folder "system" by its token, in
//                     storage order; statcalc=none or statans=none when
//                     absent), then ` leftover=...` when "prg_k1".."prg_k4"
//                     or "stmp" remain in "@APLWORK"
//   lockresult HHHH   stores 0 as the result variable of token HHHH and
//                     locks it (unlockresult HHHH unlocks it) -> code=N
//   calctable R       record R of the calculation table:
//                     args=A results=B offset=O choice=C handler=NAME
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_records.h"
#include "statistics/commands/app_command_table.h"

#include "mathml/unicode_converter.h"
#include "numbers/obcd_text.h"
#include "statistics/commands/app_services.h"
#include "statistics/commands/calc_table.h"
#include "statistics/commands/command_frame.h"
#include "statistics/commands/stat_commands.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "tools/qvprobe/stat_ops.h"

namespace statprobe {

namespace {

std::string NumberText(const char* folder, const char* name) {
  OBCD value;
  if (McsReadNumberVariable(folder, name, &value) != 0) return "none";
  char text[64];
  BcdToText(&value, text, sizeof text);
  return text;
}

// A Statistics application command runs on the token text of the line, as
// the interpreter hands it over: the arguments tokenised behind the command
// token, read through the interpreter's token services.
bool RunAppCommand(const StatAppCommandEntry& entry, const std::string& arguments, uint16_t* code) {
  // The whole line is tokenised as a program line is; when the tokeniser's
  // own argument-count check refuses it, the arguments alone, so that the
  // handler's answer to such counts shows.
  const std::string text = CalcTextFromUtf8(entry.keyword + (" " + arguments));
  std::vector<uint8_t> tokens(text.size() * 2 + 64, 0);
  uint32_t length = 0, errorPos = 0;
  std::string statement;
  if (TokeniseText(text.c_str(), tokens.data(), &length, &errorPos) == 0 && length >= 2 &&
      tokens[0] == (entry.token >> 8) && tokens[1] == (entry.token & 0xFF)) {
    statement.assign(reinterpret_cast<const char*>(tokens.data()) + 2, length - 2);
  } else {
    const std::string alone = CalcTextFromUtf8(arguments);
    length = 0;
    if (alone.find_first_not_of(' ') != std::string::npos &&
        TokeniseText(alone.c_str(), tokens.data(), &length, &errorPos) != 0)
      return false;
    statement.assign(reinterpret_cast<const char*>(tokens.data()), length);
  }
  // The table installed before is put back as it was: the services keep the
  // pointer, so a copy on this frame would dangle once the function returns.
  const ProgServices* saved = &ProgGetServices();
  ProgInstallServices(&prog::ProgTokenTextServices());
  *code = entry.handler(statement.c_str());
  ProgInstallServices(saved);
  return true;
}

void RunCommand(const std::string& keyword, const std::string& arguments) {
  const StatCommandEntry* entry = StatFindCommand(keyword.c_str());
  const StatAppCommandEntry* appEntry = entry == nullptr ? StatFindAppCommand(keyword.c_str()) : nullptr;
  if (entry == nullptr && appEntry == nullptr) return (void)std::printf("error=unknown command\n");
  uint16_t code = 0;
  if (entry != nullptr) {
    std::string text = CalcTextFromUtf8(arguments);
    code = entry->handler(text.c_str());
  } else if (!RunAppCommand(*appEntry, arguments, &code)) {
    return (void)std::printf("error=bad arguments\n");
  }
  std::string line = "code=" + std::to_string(code);
  uint32_t words[2];
  if (McsReadItemData(kStatSystemFolder, kStatCalcName, 0, sizeof words, words) == 0) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " statcalc=%u,0x%X", words[0], words[1]);
    line += buffer;
  } else {
    line += " statcalc=none";
  }
  line += " statans=" + NumberText(kStatSystemFolder, kStatAnswerName);
  std::vector<uint16_t> tokens;
  if (entry != nullptr) {
    uint32_t count = 0;
    const uint16_t* last = StatLastResultTokens(&count);
    tokens.assign(last, last + count);
  } else {
    // A list calculation's results in the order the runner stores them.
    const StatStoredTable table = StatStoredVariables(static_cast<int16_t>(StatCalcGetType()));
    for (int i = 0; i < table.count; ++i) tokens.push_back(table.vars[i].token);
  }
  for (uint16_t token : tokens) {
    std::string value = NumberText(kStatSystemFolder, StatResultName(token).text);
    if (value == "none") continue;
    char name[8];
    std::snprintf(name, sizeof name, " %04X=", token);
    line += name + value;
  }
  std::string leftover;
  for (const char* name : {"prg_k1", "prg_k2", "prg_k3", "prg_k4", "stmp", "staHCALX", "staHCALY", "staHCALF"}) {
    uint8_t type = 0;
    uint8_t *record = nullptr, *data = nullptr;
    uint32_t size = 0;
    if (McsFindItem("@APLWORK", name, &type, &record, &data, &size) == 0)
      leftover += (leftover.empty() ? "" : ",") + std::string(name);
  }
  if (!leftover.empty()) line += " leftover=" + leftover;
  std::printf("%s\n", line.c_str());
}

void RunCalcTable(const std::string& word) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || std::stoul(word) >= 57)
    return (void)std::printf("error=bad record\n");
  const StatCalcRecord& r = kStatCalcTable[std::stoul(word)];
  std::string handler = "none";
  uint32_t count = 0;
  const StatCommandEntry* table = StatCommandTable(&count);
  for (uint32_t i = 0; i < count && r.handler != nullptr; ++i)
    if (table[i].handler == r.handler) {
      handler = std::string("StatCmd") + table[i].keyword;
      break;
    }
  std::printf("args=%u results=%u offset=%u choice=%u handler=%s\n", r.argumentCount, r.resultCount,
              r.resultOffset, r.modeChoice, handler.c_str());
}

}  // namespace

bool RunStatCommandLine(const std::string& line) {
  bool lock = line.rfind("lockresult ", 0) == 0;
  if (lock || line.rfind("unlockresult ", 0) == 0) {
    std::string hex = line.substr(lock ? 11 : 13);
    if (hex.size() != 4 || hex.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos)
      return std::printf("error=bad token\n"), true;
    std::string held = StatResultName(static_cast<uint16_t>(std::stoul(hex, nullptr, 16))).text;
    int32_t code = 0;
    if (lock) {
      OBCD zero{};
      code = McsStoreSystemNumber(held.c_str(), &zero);
    }
    if (code == 0) code = McsSetItemFlags(kStatSystemFolder, held.c_str(), lock ? 1 : 0);
    std::printf("code=%d\n", code);
    return true;
  }
  if (line.rfind("cmd ", 0) == 0) {
    size_t start = line.find_first_not_of(' ', 4);
    if (start == std::string::npos) return std::printf("error=no command\n"), true;
    size_t end = line.find(' ', start);
    std::string keyword = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    RunCommand(keyword, end == std::string::npos ? std::string() : line.substr(end + 1));
    return true;
  }
  if (line.rfind("calctable ", 0) == 0) {
    RunCalcTable(line.substr(10));
    return true;
  }
  return false;
}

}  // namespace statprobe
