// `qvprobe screen [--demo] [SCRIPT|-] [OUTDIR]`: runs a headless script (from
// the file, or from standard input when SCRIPT is "-" or missing) against the
// calculator as it boots (the icon menu) and writes the snapshots it asks for
// (relative to OUTDIR, else to the current folder). With --demo the framework
// demo is registered as a test application and started instead. Prints one line for each
// snapshot ("snapshot FILE WxH"), each bad line ("error line=N WHY: TEXT"),
// and finally "end snapshots=N errors=N watchdog=0|1".
// With --landscape the screen is the landscape window's, 528 x 320.
// With --follow the script's lines are read from standard input as the run
// goes: before each it prints `ready` and flushes what it printed, so that a
// driver can choose each line by what the last ones showed.
// With --state FILE the calculator's state is read from the state file FILE
// before the run (a missing file starts a fresh calculator) and saved back
// into it after the run. With --start FILE the calculator boots on the state
// file FILE and leaves it as it was (neither locked nor saved back), so that
// runs side by side start from one file.
// With --cases the script holds several cases, each ended by a line
// "--- case" (the last one's may be left out): each case runs in a child
// process forked once the calculator is set up, so that it starts from the
// same fresh calculator as a probe run of its own and prints the same lines,
// while the program's start and set-up are paid once. The cases share OUTDIR,
// --home and --state (each case reads the state file the one before it
// saved); the exit status is that of the first case that failed, else 0.
// A case may begin with lines ended by a line "--- shared": consecutive cases
// whose shared lines are the same run them once, in one child, which forks
// a child for each case's own lines as it is about to feed them (each prints
// what the shared lines printed and then its own, as a run of its own would).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/calculator_applications.h"
#include "host/calculator_run.h"
#include "host/demo/demo_application.h"
#include "host/scripted_pump.h"
#include "platform/host_display.h"
#include "exchange/objects/qwx_object_functions.h"
#include "storage/flash/home_folder.h"
#include "storage/hooks/setup_services.h"
#include "system/applications.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/screen_home_folders.h"
#include "tools/qvprobe/screen_state_file.h"

namespace {

// --start FILE: the state file is read and left as it was.
bool g_state_kept = false;

// The line that ends a case of a --cases script.
constexpr const char* kCaseEnd = "--- case";

// The line that ends the lines a case shares with its neighbours.
constexpr const char* kSharedEnd = "--- shared";

// A case of a --cases script: the lines it shares with the cases next to it,
// and its own.
struct ScreenCase {
  std::vector<std::string> shared;
  std::vector<std::string> own;
};

// The cases of a --cases script: the runs of lines between the case ends (a
// last case without its end line counts; nothing after the last end does).
std::vector<ScreenCase> SplitCases(const std::vector<std::string>& lines) {
  std::vector<ScreenCase> cases(1);
  for (const std::string& line : lines) {
    if (line == kCaseEnd) {
      cases.emplace_back();
    } else if (line == kSharedEnd && cases.back().shared.empty()) {
      cases.back().shared.swap(cases.back().own);
    } else {
      cases.back().own.push_back(line);
    }
  }
  if (cases.back().shared.empty() && cases.back().own.empty()) cases.pop_back();
  return cases;
}

// Forks: the child process calls child and gets 0; the parent waits for it
// and gets its exit status (128 and the signal when a signal ended it), 2
// when it could not be started.
template <typename Child>
int RunForked(Child child) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("qvprobe screen: fork");
    return 2;
  }
  if (pid == 0) {
    child();
    return 0;
  }
  int waited = 0;
  if (waitpid(pid, &waited, 0) != pid) {
    std::perror("qvprobe screen: waitpid");
    return 2;
  }
  return WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
}

// A case ended by a signal prints nothing of its own: its end line says so
// in its place, so that every case of the run has one.
void ReportCaseSignal(int code) {
  if (code < 128) return;
  std::printf("end signal=%d\n", code - 128);
  std::fflush(stdout);
}

}  // namespace

static int RunScreenCase(const std::vector<std::string>& lines, const std::string& out_dir,
                         const std::string& state_path, const std::string& home_dir,
                         const ScriptBranch* branch = nullptr);

static int RunScreen(const std::vector<std::string>& all) {
  std::vector<std::string> args = all;
  bool cases = false;
  bool demo = false;
  bool landscape = false;
  bool follow = false;
  for (bool more = true; more && !args.empty();) {
    more = args[0] == "--cases" || args[0] == "--demo" || args[0] == "--landscape" || args[0] == "--follow";
    if (args[0] == "--follow") follow = true;
    if (args[0] == "--cases") cases = true;
    if (args[0] == "--demo") demo = true;
    if (args[0] == "--landscape") landscape = true;
    if (more) args.erase(args.begin());
  }
  // --landscape: the calculator runs on the landscape LCD (528 x 320), as in
  // the desktop program's landscape window.
  if (landscape) {
    platform::SetWindowMode(platform::kWindowModeLandscapeLcd);
    platform::LcdWidth() = 528;
    platform::LcdHeight() = 320;
  }
  // --state FILE: the calculator's state is read from FILE before the boot and written back at the end.
  // --home DIR: the host's home folder (where exports are written); the two in either order.
  std::string state_path;
  std::string home_dir;
  for (int pass = 0; pass < 2; ++pass) {
    if (args.size() >= 2 && (args[0] == "--state" || args[0] == "--start")) {
      state_path = args[1];
      g_state_kept = args[0] == "--start";
      args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() >= 2 && args[0] == "--home") {
      home_dir = args[1];
      args.erase(args.begin(), args.begin() + 2);
    }
  }
  if (args.size() > 2) {
    std::fprintf(stderr, "usage: qvprobe screen [--cases|--follow] [--demo] [--landscape] [--state|--start FILE] [--home DIR] [SCRIPT|-] [OUTDIR]\n");
    return 2;
  }
  std::vector<std::string> lines;
  if (follow) {
    if (cases || !(args.empty() || args[0] == "-")) {
      std::fprintf(stderr, "qvprobe screen: --follow reads its lines from standard input, without --cases\n");
      return 2;
    }
  } else if (args.empty() || args[0] == "-") {
    for (std::string line; std::getline(std::cin, line);) lines.push_back(line);
  } else {
    std::ifstream in(args[0]);
    if (!in) {
      std::fprintf(stderr, "qvprobe screen: cannot read %s\n", args[0].c_str());
      return 2;
    }
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  const std::string out_dir = args.size() == 2 ? args[1] : std::string();
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  // The applications that exist take their places in the launcher's table.
  RegisterCalculatorApplications();
  if (demo) {
    RegisterDemoApplication();
    shell::SetCurrentApplicationIndex(kDemoApplicationIndex);
  }
  // The headless host's home folder (the MathML export writes there) is OUTDIR.
  if (!out_dir.empty() && GetHomeFolder().empty()) SetHomeFolder(out_dir);
  if (!home_dir.empty()) SetHomeFolder(home_dir);
  // A fresh calculator, as at the program's first start: the default records.
  InstallCalculatorServices();
  CreateDefaultSettings();
  if (cases) {
    const std::vector<ScreenCase> all_cases = SplitCases(lines);
    int status = 0;
    // Every case's run takes the screen made here, in the child it runs in.
    PrepareHeadlessScreen();
    for (size_t first = 0; first < all_cases.size();) {
      // The cases from first to last share their shared lines.
      size_t last = first + 1;
      while (last < all_cases.size() && !all_cases[first].shared.empty() &&
             all_cases[last].shared == all_cases[first].shared)
        ++last;
      bool in_child = false;
      int code = 0;
      if (all_cases[first].shared.empty()) {
        code = RunForked([&] { in_child = true; });
        if (in_child) return RunScreenCase(all_cases[first].own, out_dir, state_path, home_dir);
        ReportCaseSignal(code);
      } else {
        // One child runs the shared lines; about to feed the next line, it
        // forks a child for each case's own lines and ends with them.
        ScriptBranch branch;
        branch.at = all_cases[first].shared.size();
        branch.tail_snapshots = false;
        for (size_t k = first; k < last; ++k)
          branch.tail_snapshots = branch.tail_snapshots || ScriptHasSnapshotLine(all_cases[k].own);
        bool branched = false;
        branch.tail = [&]() -> std::vector<std::string> {
          int branch_status = 0;
          for (size_t k = first; k < last; ++k) {
            const int case_code = RunForked([&] { branched = true; });
            if (branched) return all_cases[k].own;
            ReportCaseSignal(case_code);
            if (branch_status == 0) branch_status = case_code;
          }
          _exit(branch_status);
        };
        code = RunForked([&] { in_child = true; });
        if (in_child) {
          const int case_code = RunScreenCase(all_cases[first].shared, out_dir, state_path, home_dir, &branch);
          if (branched) return case_code;
          // The shared lines ended the run before the cases' own lines.
          std::fprintf(stderr, "qvprobe screen: the run ended within the shared lines\n");
          std::fflush(stdout);
          _exit(2);
        }
      }
      if (status == 0) status = code;
      first = last;
    }
    DiscardPreparedHeadlessScreen();
    return status;
  }
  if (follow) {
    // Each line is read when the calculator asks for it, once what the
    // lines before it printed is written out and `ready` says so.
    ScriptBranch branch;
    branch.again = true;
    branch.tail = []() -> std::vector<std::string> {
      std::printf("ready\n");
      std::fflush(stdout);
      std::string line;
      if (!std::getline(std::cin, line)) return {};
      return {line};
    };
    return RunScreenCase(lines, out_dir, state_path, home_dir, &branch);
  }
  return RunScreenCase(lines, out_dir, state_path, home_dir);
}

// One run of the script on the calculator as set up: the state file read
// first (and its folders with --home), saved back at the end.
static int RunScreenCase(const std::vector<std::string>& lines, const std::string& out_dir,
                         const std::string& state_path, const std::string& home_dir, const ScriptBranch* branch) {
  std::string state_error;
  if (!state_path.empty() && !LoadScreenStateFile(state_path, !g_state_kept, &state_error)) {
    std::fprintf(stderr, "qvprobe screen: %s\n", state_error.c_str());
    return 2;
  }
  // The state file is the current one (held in memory; no settings file is
  // written); a file only started from is not.
  if (!state_path.empty() && !g_state_kept) SetCurrentDocumentPath(ScreenAbsolutePath(state_path));
  // Without a state file the home folder also holds the storage memory's folders.
  const bool homeStorage = state_path.empty() && !home_dir.empty();
  if (homeStorage && !LoadHomeStorageFolders(home_dir, &state_error)) {
    std::fprintf(stderr, "qvprobe screen: %s\n", state_error.c_str());
    return 2;
  }
  // A run that branches keeps what it prints in memory until it ends, so
  // that each branch prints what the lines before the branch printed (one
  // that reads its lines as it goes prints at once).
  char* text = nullptr;
  size_t size = 0;
  std::FILE* report = branch != nullptr && !branch->again ? open_memstream(&text, &size) : stdout;
  if (report == nullptr) {
    std::perror("qvprobe screen: open_memstream");
    return 2;
  }
  const HeadlessResult result = RunHeadlessScript(lines, out_dir, nullptr, report, branch);
  if (report != stdout) {
    std::fclose(report);
    std::fwrite(text, 1, size, stdout);
    std::free(text);
  }
  if (homeStorage && !SaveHomeStorageFolders(home_dir, &state_error))
    std::fprintf(stderr, "qvprobe screen: %s\n", state_error.c_str());
  if (!state_path.empty() && !g_state_kept && !SaveScreenStateFile(state_path, &state_error))
    std::fprintf(stderr, "qvprobe screen: %s\n", state_error.c_str());
  std::printf("end snapshots=%d errors=%d watchdog=%d\n", result.snapshots, result.errors,
              result.watchdog_fired ? 1 : 0);
  return result.watchdog_fired ? 1 : 0;
}

QVPROBE_COMMAND(screen, "screen", "[--cases|--follow] [--demo] [--landscape] [--state|--start FILE] [--home DIR] [SCRIPT|-] [OUTDIR] (runs a headless screen script, from stdin without SCRIPT; writes its PNG snapshots)",
                RunScreen);
