// What the desktop window tests share: the runs of a test's steps headless
// and in the window, and a home directory of its own for every test.
#include "host/tests/desktop/desktop_test_support.h"

#include <utility>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "exchange/home_folder_services.h"
#include "system/applications.h"
#include "testing/flash_home.h"
#include "testing/temp_folder.h"

namespace {

// Every test gets a home directory of its own: the program makes its home
// folder (and keeps its state file) in the user's documents, which are the
// home directory when no desktop folders are set. The home folder the
// program found is forgotten with the directory: kept, a later test's
// headless run would use (and make again) the folder of the test before.
class OwnHomeDirectory : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_ = std::make_unique<qvtesting::TempFolder>();
    setenv("HOME", folder_->Path("").c_str(), 1);
    exchange::ResetHomeFolderCache();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (saved_ != nullptr) setenv("HOME", saved_->c_str(), 1);
    folder_.reset();
    exchange::ResetHomeFolderCache();
  }
  static std::unique_ptr<std::string> saved_;

 private:
  std::unique_ptr<qvtesting::TempFolder> folder_;
};

std::unique_ptr<std::string> OwnHomeDirectory::saved_;

const bool kOwnHomeDirectories = [] {
  if (const char* home = std::getenv("HOME")) OwnHomeDirectory::saved_ = std::make_unique<std::string>(home);
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnHomeDirectory);
  return true;
}();

}  // namespace

namespace desktoptest {

DesktopInput Call(std::function<void()> call, int application) {
  DesktopInput input;
  input.action = DesktopInput::kCall;
  input.call = std::move(call);
  input.application = application;
  return input;
}

namespace {

// The launch and the measure of FindInHeadlessRun: a launcher is a plain
// function, so they are handed over here.
ApplicationLauncher g_launch = nullptr;
const std::function<PegPoint()>* g_find = nullptr;
PegPoint g_found{-1, -1};

void LaunchAndFind(PegPresentationManager* manager) {
  g_launch(manager);
  g_found = (*g_find)();
}

}  // namespace

PegPoint IconPoint(int applicationIndex) {
  int x = -1, y = -1;
  if (!IconCentre(applicationIndex, &x, &y)) return PegPoint{-1, -1};
  return PegPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

PegPoint FindInHeadlessRun(ApplicationLauncher launch, const std::function<PegPoint()>& find) {
  g_launch = launch;
  g_find = &find;
  g_found = PegPoint{-1, -1};
  {
    qvtesting::FlashHome fresh;
    RunHeadlessScript({}, fresh.Outside(""), LaunchAndFind, nullptr);
  }
  g_find = nullptr;
  return g_found;
}

PegPoint HeadlessToolbarButtonCentre(ApplicationLauncher launch, uint16_t id) {
  return FindInHeadlessRun(launch, [id] { return ActiveToolbarButtonCentre(id); });
}

::testing::AssertionResult RunHeadlessSnapshot(const std::vector<std::string>& script, const std::string& png,
                                               HeadlessRun* run, ApplicationLauncher launch,
                                               const std::function<void()>& after) {
  bool read = false;
  {
    qvtesting::FlashHome fresh;
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    std::FILE* report = std::tmpfile();
    run->result = RunHeadlessScript(script, fresh.Outside(""), launch, report);
    run->report = ReportText(report);
    read = qvtest::ReadPngRgb(fresh.Outside("") + "/" + png, run->snapshot);
    if (after) after();
  }
  if (!read) return ::testing::AssertionFailure() << "the snapshot " << png << " was not read\n" << run->report;
  if (run->result.snapshots != 1 || run->result.errors != 0)
    return ::testing::AssertionFailure() << run->result.snapshots << " snapshots, " << run->result.errors
                                         << " errors\n" << run->report;
  return ::testing::AssertionSuccess();
}

DesktopResult RunInWindow(const DesktopOptions& options) {
  qvtesting::TempFolder home;
  setenv("XDG_CONFIG_HOME", home.Path("").c_str(), 1);
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  DesktopResult result = RunDesktopCalculator(options);
  unsetenv("XDG_CONFIG_HOME");
  return result;
}

DesktopResult RunInWindow(const std::vector<DesktopInput>& inputs, ApplicationLauncher launch) {
  DesktopOptions options = WindowRunOptions();
  options.inputs = inputs;
  options.launcher = launch;
  return RunInWindow(options);
}

::testing::AssertionResult WindowRan(const DesktopResult& result, int inputs) {
  if (result.status != 0) return ::testing::AssertionFailure() << "status " << result.status << ": " << result.error;
  if (result.inputs_delivered != inputs)
    return ::testing::AssertionFailure() << result.inputs_delivered << " of " << inputs << " inputs delivered";
  return ::testing::AssertionSuccess();
}

void ExpectWindowShowsHeadless(const std::vector<DesktopInput>& inputs, const HeadlessRun& headless,
                               const WindowComparison& comparison) {
  const DesktopResult result = RunInWindow(inputs, comparison.launch);
  shell::ResetApplications();
  if (comparison.result != nullptr) *comparison.result = result;
  ASSERT_TRUE(WindowRan(result, static_cast<int>(inputs.size())));
  ASSERT_EQ(result.lcd_width, headless.snapshot.width);
  ASSERT_EQ(result.lcd_height, headless.snapshot.height);
  if (comparison.areas.empty()) ExpectSameWholeLcd(result, headless.snapshot);
  for (const PegRect& area : comparison.areas) ExpectSameLcd(result, headless.snapshot, area);
}

}  // namespace desktoptest
