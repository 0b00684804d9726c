/*
 * Gives each test newly set up item memory and default records, and swaps message boxes for a
 * recorder whose entries the tests can read. The base SetUp starts the kernel, installs the
 * service hooks and resets the Graph data; the script fixture then registers its applications on
 * top and undoes that before the base TearDown. Store writes a function directly, while Run drives
 * the application through a headless script.
 */
#include "apps/graphtable/tests/graph_table_fixture.h"

#include <cstring>

#include "algebra/core/runtime/shell_services.h"
#include "apps/graphtable/graph_table_application.h"
#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/sequence/sequence_application.h"
#include "framework/install_framework_services.h"
#include "host/calculator_run.h"
#include "platform/break_poll.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace graphtest {

namespace {

uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  GraphTableTest::Boxes().push_back(std::string(title) + "|" + text);
  return 1002;
}

}  // namespace

// The list is static and outlives each fixture object, so SetUp has to clear it.
std::vector<std::string>& GraphTableTest::Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

void GraphTableTest::SetUp() {
  CasResetDefaultSetupFlags();
  McsInitArena();
  ASSERT_TRUE(shell::StartAlgebraKernel());
  InstallFrameworkServices();
  shell::InstallSystemShell();
  InstallGraphWindowServices();
  graphtable::InstallGraphTableServices();
  shell::RecreateSystemDefaults();
  ASSERT_EQ(shell::ResetApplicationData("Graph"), 0);
  Boxes().clear();
  shell::SetBoxRunner(RecordBox);
}

void GraphTableTest::TearDown() {
  // Both hooks are global; resetting them here also covers a test that an assertion ended early
  // with its break poll still set.
  shell::SetBoxRunner(nullptr);
  platform::SetBreakPoll(nullptr);
}

void GraphTableScriptTest::SetUp() {
  GraphTableTest::SetUp();
  graphtable::RegisterGraphTableApplication();
  graphtable::RegisterSequenceApplication();
  shell::SetCurrentApplicationIndex(graphtable::kGraphTableApplicationIndex);
}

void GraphTableScriptTest::TearDown() {
  shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  shell::ResetApplications();
  GraphTableTest::TearDown();
}

std::string GraphTableScriptTest::Run(std::vector<std::string> script) {
  // The script is taken by value, so this insertion leaves the caller's list unchanged.
  script.insert(script.begin(), "launch GRAPH");
  HeadlessResult result;
  const std::string text = RunHeadlessScriptText(script, &result);
  EXPECT_EQ(result.errors, 0);
  EXPECT_FALSE(result.watchdog_fired);
  return text;
}

void Store(uint32_t number, uint16_t type, const char* text, uint16_t colour, const char* text2) {
  graphtable::GraphAttributes a;
  a.type = type;
  a.selected = 1;
  a.colour = colour;
  // A failed ASSERT returns from this helper only; the calling test is marked failed but runs on.
  ASSERT_EQ(graphtable::StoreGraphFunction(number, a, text, text2, nullptr), 0) << text;
}

}  // namespace graphtest
