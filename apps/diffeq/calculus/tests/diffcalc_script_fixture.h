// The differential calculus from the icon menu, run headless through
// `qvprobe screen` scripts: a fresh main memory with "main" and "@APLWORK",
// Degrees and Real, the application registered; message boxes are recorded
// as "TITLE|TEXT" and answered with Answer().
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/diffcalc_application.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/setup_flags.h"
#include "testing/app_script_fixture.h"

namespace diffcalc {

class DiffCalcScript : public qvtest::AppScriptTest {
 protected:
  void SetUp() override {
    StartApplication(RegisterDiffCalcApplication, kDiffCalcApplicationIndex);
    uint8_t index = 0;
    McsCreateFolder(kWorkFolder, &index);
    // Degrees and Real, as the setup of a fresh calculator has them.
    shell::SetSetupFlag(2, 0);
    shell::SetSetupFlag(3, 1);
  }
  static std::string Run(const std::vector<std::string>& script) { return RunScript(script); }
  // The keys that type an ASCII text.
  static std::vector<std::string> Type(const std::string& text) {
    std::vector<std::string> keys;
    for (char c : text) keys.push_back("key " + std::to_string(static_cast<unsigned char>(c)));
    return keys;
  }
  static std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }
  static std::string Text(const char* folder, const char* name) {
    QVString text;
    ReadTextVariable(folder, name, text);
    return text.Text();
  }
  static bool Exists(const char* folder, const char* name) {
    return McsFindItem(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsOk;
  }
  static void StoreNumbers(const char* folder, std::initializer_list<const char*> names) {
    OBCD one{};
    BcdFromInt16(1, &one);
    for (const char* name : names) ASSERT_EQ(McsCreateNumberVariable(folder, name, &one), 0) << name;
  }
};

}  // namespace diffcalc
