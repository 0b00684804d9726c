// The notebook driven headless by scripts on a fresh calculator: Main's
// script fixture with the notebook registered and no work copy kept from an
// earlier run.
#pragma once

#include <string>
#include <vector>

#include "apps/main/notebook/notebook_frame.h"
#include "apps/main/tests/main_script_fixture.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "system/applications.h"

namespace notebookscript {

class NotebookTest : public mainscript::MainScriptTest {
 protected:
  void SetUp() override {
    MainScriptTest::SetUp();
    // A fresh calculator, as at the program's first start.
    InstallCalculatorServices();
    CreateDefaultSettings();
    McsCreateFolder("main", nullptr);
    RegisterWorksheafApplication();
    shell::SetCurrentApplicationIndex(kWorksheafApplicationIndex);
  }
  // No notebook kept from an earlier run.
  static void ForgetWorkCopies() {
    McsDeleteItem("@REV1", "WshfSave");
    McsDeleteItem("main", "WshfLoad");
    QVReadFlashFile work("Worksheaf Save.WSX", "main.SHF", 1);
    if (work.ItemExists()) work.DeleteItem();
  }
  // The dumps of a script run on a fresh notebook.
  static std::string All(const std::vector<std::string>& script) {
    ForgetWorkCopies();
    return RunLines(script, "end ", false);
  }
};

}  // namespace notebookscript
