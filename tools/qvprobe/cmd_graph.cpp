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
// Numbers are read and printed as `qvprobe bcd` does. A bad line prints
// `error: ...` and the probe goes on.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/obcd_text.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "tools/qvprobe/probe_registry.h"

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

// Runs one line; an error message for a bad one.
std::string RunLine(const std::vector<std::string>& w, GraphPlotEngine& engine) {
  const std::string& op = w[0];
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
  McsInitArena();
  shell::RecreateSystemDefaults();
  shell::ResetGraphViewDefaults();
  ForgetKeptViewWindows();
  GraphPlotEngine engine(nullptr);
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) continue;
    std::string problem;
    try {
      problem = RunLine(words, engine);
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
