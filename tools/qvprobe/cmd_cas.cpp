// `qvprobe cas [--angle deg|rad|grad] [--complex] [--decimal] [--assistant] [--number]
// [--digits fix N|sci N|norm 1|norm 2] [--setup N=V]`: one entry a line as UTF-8, run
// through the guarded entry (as a statement, as the Main application's EXE
// runs it) and printed in the display form and number format, back in
// UTF-8 (\xHH for any byte, \\ for a backslash); an error prints "ERROR:"
// and its message. Entries on later lines see
// the variables stored by earlier ones, and ans is the previous result.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/entries/entry_text.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/runtime/heap.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/variables/variable_images.h"
#include "mathml/unicode_converter.h"
#include "platform/host_arena.h"
#include "storage/memory/main_memory.h"
#include "algebra/core/entries/number_results.h"
#include "algebra/core/entries/points/point_evaluation.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "statistics/core/install_statistics_engine.h"
#include "system/application_data.h"
#include "system/messages.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"

namespace {

// A PC keyboard types the Greek capital sigma where the calculator has its
// sum sign: "Σ(" is read as the sum command ("∑(").
std::string TypedSumSign(std::string line) {
  static const std::string kSigma = "\xCE\xA3(";
  static const std::string kSumSign = "\xE2\x88\x91(";
  for (size_t at = line.find(kSigma); at != std::string::npos; at = line.find(kSigma, at + kSumSign.size())) {
    line.replace(at, kSigma.size(), kSumSign);
  }
  return line;
}


// --number: each entry through the number-result entry instead of the
// statement path, printed as "re im" (or "image TEXT", or the error).
bool g_numberResults = false;
// --at NAME=VALUE [--limit]: each entry evaluated at the point through the
// point-evaluation entry, the limit taken where undefined with --limit.
std::string g_atName;
OBCD g_atValue{};
bool g_atLimit = false;

bool ReadOptions(const std::vector<std::string>& args) {
  size_t argc = args.size();
  for (size_t i = 0; i < argc; ++i) {
    const std::string& a = args[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? args[++i] : ""; };
    if (a == "--angle") {
      std::string u = next();
      int unit = u == "deg" ? 0 : u == "rad" ? 1 : u == "grad" ? 2 : -1;
      if (unit < 0) return false;
      CasShellSetSetupFlag(2, static_cast<uint8_t>(unit));
    } else if (a == "--complex") {
      CasShellSetSetupFlag(3, 2);
    } else if (a == "--setup") {
      // --setup N=V: setup byte N (0 to 54) holds V (0 to 255).
      std::string nv = next();
      size_t eq = nv.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == nv.size()) return false;
      char* end = nullptr;
      long index = std::strtol(nv.c_str(), &end, 10);
      if (end != nv.c_str() + eq || index < 0 || index > 54) return false;
      long value = std::strtol(nv.c_str() + eq + 1, &end, 10);
      if (*end != '\0' || value < 0 || value > 255) return false;
      CasShellSetSetupFlag(static_cast<uint32_t>(index), static_cast<uint8_t>(value));
    } else if (a == "--number") {
      g_numberResults = true;
    } else if (a == "--at") {
      std::string nv = next();
      size_t eq = nv.find('=');
      if (eq == std::string::npos || eq == 0 || !BcdFromText(nv.substr(eq + 1), &g_atValue)) return false;
      g_atName = nv.substr(0, eq);
    } else if (a == "--limit") {
      g_atLimit = true;
    } else if (a == "--assistant") {
      // Assistant mode: setup byte 5 set and Assistant mode made available.
      CasShellSetSetupFlag(5, 1);
      CasEnableAssistant();
    } else if (a == "--decimal") {
      CasShellSetSetupFlag(4, 1);
    } else if (a == "--digits") {
      std::string kind = next();
      int n = std::atoi(next().c_str());
      if (kind == "fix" && n >= 0 && n <= 9) {
        CasShellSetSetupFlag(0, 1);
      } else if (kind == "sci" && n >= 0 && n <= 10) {
        CasShellSetSetupFlag(0, 2);
      } else if (kind == "norm" && (n == 1 || n == 2)) {
        CasShellSetSetupFlag(0, 0);
      } else {
        return false;
      }
      CasShellSetSetupFlag(1, static_cast<uint8_t>(n));
    } else {
      return false;
    }
  }
  return true;
}

// The error line of a code as the window's error box words it: codes below
// 200 (the calculator's, such as 47 for a locked variable) through the
// shell's table, where the kernel's own table may have no text for them.
std::string ErrorLine(int code) {
  const int32_t id = code > 0 && code < 200 ? shell::ErrorCodeToMessageId(code) : 0;
  if (const char* text = id != 0 && id != 415 ? shell::GetMessageText(id) : nullptr) {
    const char* prefix = shell::GetMessageText(341);
    return std::string(prefix != nullptr ? prefix : "ERROR:") + text;
  }
  char message[64];
  CasErrorTextBounded(message, sizeof message, code);
  return message;
}

// The result text of one entry (calculator text); a result, not an error,
// becomes the answer of the next entry.
std::string RunEntry(const std::string& calcText) {
  std::string out;
  const int16_t code = CasRunEntryToText(calcText.c_str(), &out);
  if (code != 0) return ErrorLine(code);
  if (out.rfind("ERROR:", 0) != 0) CasStoreAnswerText(out.c_str());
  return out;
}

// A number record as "re im" in the decimal library's text.
std::string RecordText(const CasNumberRecord& record) {
  char re[64] = {}, im[64] = {};
  BcdToText(&record.re, re, sizeof re);
  BcdToText(&record.im, im, sizeof im);
  return std::string(re) + " " + im;
}

// The number record of one entry: "re im" in the decimal library's text,
// "image" and the display text for a result that is no number, or the error.
std::string RunNumberEntry(const std::string& calcText) {
  CasNumberRecord record;
  uint8_t* image = nullptr;
  uint32_t status = 0;
  uint32_t kind = CasEvaluateTextToNumber(calcText.c_str(), &record, &image, &status, 0);
  std::string out;
  if (kind == 0) {
    out = RecordText(record);
  } else if (kind == 1) {
    char* text = CasImageToDisplayText(image);
    out = std::string("image ") + (text != nullptr ? text : "");
  } else {
    out = ErrorLine(static_cast<int>(status));
  }
  CasHeapReset();
  return out;
}

// The number record of one entry evaluated at the --at point.
std::string RunPointEntry(const std::string& calcText) {
  std::vector<uint8_t> image(30720, 0), var(30720, 0);
  uint32_t code = CasEvaluateTextToImage(calcText.c_str(), image.data());
  if (code == 0) code = CasEvaluateTextToImage(CalcTextFromUtf8(g_atName).c_str(), var.data());
  CasNumberRecord record{g_atValue, {}};
  BcdFromInt32(0, &record.im);
  if (code == 0) code = CasEvaluateAtNumber(image.data(), var.data(), &record, g_atLimit ? 1 : 0);
  std::string out;
  if (code == 0) {
    out = RecordText(record);
  } else {
    out = ErrorLine(static_cast<int>(code));
  }
  CasHeapReset();
  return out;
}

int RunCas(const std::vector<std::string>& args) {
  CasResetDefaultSetupFlags();
  if (!ReadOptions(args)) {
    std::fprintf(stderr, "qvprobe cas: bad option\n");
    return 2;
  }
  McsInitArena();
  McsCreateFolder("@APLWORK", nullptr);
  // The table range variables of a fresh calculator (FStart, FEnd, FStep).
  shell::ResetTableRange();
  CasForgetArena();
  if (platform::HostAllocAlgebraArena() == nullptr) {
    std::fprintf(stderr, "qvprobe cas: no arena\n");
    return 1;
  }
  int code = CasGuard([] {
    AlgebraHeap();
    CasHeapReset();
  });
  if (code != 0 || CasOutputOpen() == 0) return 1;
  InstallStatisticsEngine();
  prog::InstallProgramInterpreter();
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // \xHH stands for any byte (the sequence names have no UTF-8 form) and
    // \\ for a backslash.
    std::string calc = ProbeUnescape(CalcTextFromUtf8(TypedSumSign(line)));
    std::string result = !g_atName.empty() ? RunPointEntry(calc)
                         : g_numberResults ? RunNumberEntry(calc)
                                           : RunEntry(calc);
    std::cout << Utf8FromCalcText(result.c_str()) << '\n';
  }
  CasOutputClose();
  return 0;
}

}  // namespace

QVPROBE_COMMAND(cas, "cas",
                "[--angle deg|rad|grad] [--complex] [--decimal] [--number] [--at NAME=VALUE [--limit]] [--digits fix N|sci N|norm 1|norm 2] "
                "[--setup N=V] (reads entries: 2+3, 1/3+1/6, 5=>a with the arrow U+21D2)",
                RunCas);
