// The Spreadsheet application on a headless kit run, the fixture of its
// command, file, module-window and chart-window tests: a kernel with the
// folders "system" and "main", the application's frame full-screen with the
// focus on the grid (Open), every message box recorded as "TITLE|TEXT" and
// answered with BoxAnswer() (OK unless a test says otherwise), and the host
// pump that answers modal windows; and a result window to stand beside the
// sheet. Header only: the tests that use it link the Spreadsheet
// application.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/spreadsheet/app/spreadsheet_application.h"
#include "apps/spreadsheet/app/spreadsheet_module_window.h"
#include "guikit/core/peg_message.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "platform/host_display.h"
#include "sheet/edit/sheet_stat_result_services.h"
#include "sheet/grid/spreadsheet_window.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace qvtest {

// A statistics result window beside the sheet (window kind 241), as the
// Statistics application's would stand.
class FakeResultWindow : public QVModuleWindow {
 public:
  explicit FakeResultWindow(QVMainFrame* frame) : QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame) {
    type_code = kSheetStatResultWindowKind;
  }
};

class SpreadsheetAppTest : public CasEntryTest {
 protected:
  void SetUp() override {
    CasEntryTest::SetUp();
    McsCreateFolder("system", nullptr);
    McsCreateFolder("main", nullptr);
    run = std::make_unique<KitRun>();
    Boxes().clear();
    BoxAnswer() = kButtonOk;
    shell::SetBoxRunner(RecordBox);
    platform::SetHostPump(&pump);
  }
  void TearDown() override {
    Close();
    platform::SetHostPump(nullptr);
    shell::SetBoxRunner(nullptr);
    run.reset();
    CasEntryTest::TearDown();
  }
  // The application's frame on screen, the grid focused; its module window.
  SpreadSheetModuleWindow* Open() {
    frame = new SpreadSheetApplication(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
    run->screen().EndDraw();
    run->manager().SetFocus(frame->Module()->Grid());
    run->Flush();
    return frame->Module();
  }
  void Close() {
    if (frame == nullptr) return;
    run->manager().RemoveChild(frame, false);
    run->queue().PurgeObject(frame);
    delete frame;
    frame = nullptr;
  }
  // The boxes shown so far, "TITLE|TEXT" each, and their texts alone.
  static std::vector<std::string>& Boxes() {
    static std::vector<std::string> boxes;
    return boxes;
  }
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const std::string& box : Boxes()) texts.push_back(box.substr(box.find('|') + 1));
    return texts;
  }
  static uint32_t& BoxAnswer() {
    static uint32_t answer = kButtonOk;
    return answer;
  }

  std::unique_ptr<KitRun> run;
  ModalAnswerPump pump;
  SpreadSheetApplication* frame = nullptr;

 private:
  static uint32_t RecordBox(const char* title, const char* text, uint16_t) {
    Boxes().push_back(std::string(title != nullptr ? title : "") + "|" + (text != nullptr ? text : ""));
    return BoxAnswer();
  }
};

}  // namespace qvtest
