// A fresh calculator for the Graph & Table tests: main memory after the
// reset of section "Graph", the kernel, the shell with the boxes recorded
// ("title|text"), the graph window's and the application's services.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace graphtest {

class GraphTableTest : public ::testing::Test {
 public:
  static std::vector<std::string>& Boxes();

 protected:
  void SetUp() override;
  void TearDown() override;
};

// The same calculator with Graph & Table registered and current, for the
// screen scripts: Run launches it first and answers what the script
// printed (no errors, no watchdog).
class GraphTableScriptTest : public GraphTableTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  static std::string Run(std::vector<std::string> script);
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }
};

// Stores a typed text as function number of the type, selected, in the
// colour; asserts the store succeeded.
void Store(uint32_t number, uint16_t type, const char* text, uint16_t colour = 0x633F, const char* text2 = nullptr);

}  // namespace graphtest
