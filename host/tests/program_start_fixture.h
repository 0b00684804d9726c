// A fresh calculator as the program starts it: main memory with "main",
// every application registered, the services every layer takes from the
// layers above installed and the default records made, the icon menu
// current. Scripts then run through the program's own hooks, no fakes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/calculator_applications.h"
#include "host/calculator_run.h"
#include "storage/hooks/setup_services.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "testing/png_reader.h"
#include "testing/temp_folder.h"

namespace programstart {

// The first function colour and red; the rows of the graph area below an
// application's window in the split view.
inline constexpr uint16_t kBlue = 0x633F, kRed = 0xF986;
inline constexpr int kGraphTop = 290, kGraphBottom = 470;

class ProgramStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    McsCreateFolder("main", nullptr);
    RegisterCalculatorApplications();
    InstallCalculatorServices();
    CreateDefaultSettings();
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
  }
  void TearDown() override {
    shell::SetCurrentApplicationIndex(shell::kIconMenuIndex);
    shell::ResetApplications();
  }
  // What the script printed; it runs without errors or the watchdog.
  static std::string Run(const std::vector<std::string>& script) {
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0);
    EXPECT_FALSE(result.watchdog_fired);
    return text;
  }
  // What the script printed, and the LCD at its end in image.
  static std::string RunWithSnapshot(std::vector<std::string> script, qvtest::RgbImage& image) {
    qvtesting::TempFolder folder;
    script.push_back("snapshot lcd.png");
    std::FILE* out = std::tmpfile();
    const HeadlessResult result = RunHeadlessScript(script, folder.Path(""), nullptr, out);
    EXPECT_EQ(result.errors, 0);
    EXPECT_FALSE(result.watchdog_fired);
    std::string text;
    if (out != nullptr) {
      std::rewind(out);
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
      std::fclose(out);
    }
    EXPECT_TRUE(qvtest::ReadPngRgb(folder.Path("lcd.png"), image));
    return text;
  }
  // The pixels of one colour in a rectangle of the LCD.
  static int CountColour(const qvtest::RgbImage& image, uint16_t colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += image.Pixel565(x, y) == colour ? 1 : 0;
    return n;
  }
  static bool Has(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
  }
};

}  // namespace programstart
