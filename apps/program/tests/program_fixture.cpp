/*
 * Builds a working calculator for each program test and takes it down afterwards. SetUp prepares
 * the memory, the algebra kernel and the installed services before it makes the kit run and
 * registers the application. Launch is a separate step, and it must come before Click or Send,
 * because both go through the loader it finds. Boxes the shell shows end up in a static list, and
 * a static answer replies to them.
 */
#include "apps/program/tests/program_fixture.h"

#include "algebra/core/entries/number_results.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/program/interpreter/install_interpreter.h"
#include "apps/program/prog_loader.h"
#include "apps/program/program_application.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "host/script_text.h"
#include "mathml/unicode_converter.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/messages.h"

namespace progtest {

namespace {

// Returns at once and waits for no button, so the code that shows a box carries on within the same
// call.
uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  ProgramTest::Boxes().push_back(std::string(title) + "|" + text);
  return ProgramTest::BoxAnswer();
}

}  // namespace

std::vector<std::string>& ProgramTest::Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

uint32_t& ProgramTest::BoxAnswer() {
  static uint32_t answer = kButtonOk;
  return answer;
}

void ProgramTest::SetUp() {
  CasResetDefaultSetupFlags();
  McsInitArena();
  ASSERT_TRUE(shell::StartAlgebraKernel());
  InstallStatisticsEngine();
  prog::InstallProgramInterpreter();
  InstallFrameworkServices();
  shell::InstallSystemShell();
  // The list and the answer are statics that outlive a test, so both are reset here.
  Boxes().clear();
  BoxAnswer() = kButtonOk;
  shell::SetBoxRunner(RecordBox);
  shell::SetProgPausedFlag(0);
  kit_ = std::make_unique<qvtest::KitRun>();
  RegisterProgramApplication();
}

void ProgramTest::Launch() {
  LaunchProgramApplication(&kit_->manager());
  loader_ = FindProgLoader();
  ASSERT_NE(loader_, nullptr);
}

void ProgramTest::TearDown() {
  // The kit goes first, while the box runner and the registrations it ran with are still in place.
  kit_.reset();
  shell::SetBoxRunner(nullptr);
  shell::ResetApplications();
  shell::SetProgPausedFlag(0);
}

void ProgramTest::Store(const char* name, uint32_t type, const std::string& text, const char* folder) {
  uint32_t errorPos = 0;
  // A failed ASSERT returns only from Store, so the calling test goes on.
  ASSERT_EQ(StoreScriptProgram(folder, name, type, text, &errorPos), 0) << text;
}

void ProgramTest::Click(uint16_t id) {
  PegMessage message(PegSignalType(id, kSignalClicked), loader_);
  message.iData = id;
  loader_->HandleMessage(message);
}

void ProgramTest::Send(uint16_t type) { loader_->HandleMessage(PegMessage(type, loader_)); }

std::string ProgramTest::Var(const char* folder, const char* name) {
  char* text = CasVariableText(folder, name);
  // The text is copied into a string before the algebra heap is reset.
  std::string out = text != nullptr ? Utf8FromCalcText(text) : "missing";
  CasHeapReset();
  return out;
}

std::string ProgramTest::Dump() { return DumpWith(DumpProgramWindow); }

std::string ProgramTest::DumpWith(bool (*dump)(std::FILE*)) {
  std::FILE* out = std::tmpfile();
  dump(out);
  // A stream that was written must be repositioned before it is read.
  std::rewind(out);
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
  std::fclose(out);
  return text;
}

QVMainFrame* ProgramTest::Frame() const { return GetMainFrame(); }

}  // namespace progtest
