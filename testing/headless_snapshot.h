// The LCD as a headless screen script leaves it: the script runs with a
// snapshot at its end in a temporary folder (what it prints is dropped),
// and the picture is read back. False when no picture was written.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "host/calculator_run.h"
#include "testing/png_reader.h"
#include "testing/temp_folder.h"

namespace qvtest {

inline bool SnapshotAfterScript(std::vector<std::string> script, RgbImage& image) {
  qvtesting::TempFolder folder;
  script.push_back("snapshot lcd.png");
  std::FILE* out = std::tmpfile();
  RunHeadlessScript(script, folder.Path(""), nullptr, out);
  if (out != nullptr) std::fclose(out);
  return ReadPngRgb(folder.Path("lcd.png"), image);
}

}  // namespace qvtest
