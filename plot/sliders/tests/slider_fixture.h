// A fresh calculator for the slider tests: the shell installed, main memory
// with its default records, and the graph functions served from a table of
// typed texts (tokenised as Graph & Table stores them).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "algebra/core/input/tokeniser.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/sliders/slider_records.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"

// One entry of the table that plays the graph functions. The defaults already describe a selected
// function, so a test sets just the parts it cares about.
struct FakeGraphFunction {
  uint16_t type = 3123;
  std::string text, second;
  uint16_t colour = 0x633F;
  uint8_t selected = 1;
};

// The map is a function-local static, so the capture-free lookup installed by SetUp and the tests'
// Function() reach the same one. It outlives a single test, which is why both SetUp and TearDown
// empty it.
inline std::map<int32_t, FakeGraphFunction>& FakeGraphFunctions() {
  static std::map<int32_t, FakeGraphFunction> functions;
  return functions;
}

// A text the tokeniser refuses comes back as "" with no failure raised, so a mistyped function
// shows up in a test as one with no text.
inline std::string Tokens(const std::string& text) {
  std::vector<uint8_t> out(4096, 0);
  uint32_t length = 0, pos = 0;
  if (TokeniseText(text.c_str(), out.data(), &length, &pos) != 0) return "";
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

class SliderFixture : public qvtest::CasEntryTest {
 protected:
  void SetUp() override {
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    qvtest::CasEntryTest::SetUp();
    shell::RecreateSystemDefaults();
    FakeGraphFunctions().clear();
    GraphAppServices services;
    // The table is consulted at each call, so functions added after SetUp are found too. An
    // unknown number answers false and leaves the outputs untouched; a null output is skipped.
    services.findGraphFunctionByNumber = [](int32_t number, std::string* text, std::string* second,
                                            GraphFunctionInfo* info) {
      auto it = FakeGraphFunctions().find(number);
      if (it == FakeGraphFunctions().end()) return false;
      if (text != nullptr) *text = Tokens(it->second.text);
      if (second != nullptr) *second = Tokens(it->second.second);
      if (info != nullptr) {
        info->typeCode = it->second.type;
        info->selected = it->second.selected;
        info->colour = it->second.colour;
      }
      return true;
    };
    services.getCurrentGraphSheet = [] { return uint8_t{0}; };
    SetGraphAppServices(services);
  }
  void TearDown() override {
    ResetGraphAppServices();
    FakeGraphFunctions().clear();
    qvtest::CasEntryTest::TearDown();
  }
  // A second call with the same number replaces the whole entry. The selected mark is not a
  // parameter and so stays at its default of 1.
  static void Function(int32_t number, const std::string& text, uint16_t type = 3123, uint16_t colour = 0x633F,
                       const std::string& second = "") {
    FakeGraphFunction f;
    f.type = type;
    f.text = text;
    f.second = second;
    f.colour = colour;
    FakeGraphFunctions()[number] = f;
  }
  // ASSERT_EQ returns from this helper alone: on a failure the test is marked failed, but its body
  // runs on.
  void StoreNumber(const char* name, const char* value) {
    const OBCD x = qvtest::Num(value);
    ASSERT_EQ(McsCreateNumberVariable(folder_, name, &x), 0);
  }
  std::string Variable(const char* name) {
    OBCD x{};
    if (McsReadNumberVariable(folder_, name, &x) != 0) return "missing";
    return qvtest::Text(x);
  }
  // strncpy copies at most 8 bytes and adds no terminator after a name of 8 or more.
  static SliderRecord Record(const char* name, const char* value, const char* minimum, const char* maximum,
                             const char* step) {
    SliderRecord r;
    std::strncpy(r.name, name, 8);
    r.value = qvtest::Num(value);
    r.minimum = qvtest::Num(minimum);
    r.maximum = qvtest::Num(maximum);
    r.step = qvtest::Num(step);
    return r;
  }
  static std::string T(const OBCD& x) { return qvtest::Text(x); }
};
