#include "plot/graphwindow/conics/graph_stored_conic.h"

#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/input/keyword_table.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"

namespace {

constexpr int32_t kStoredConicNoItem = 49;
constexpr int32_t kStoredConicSyntax = 2;
constexpr uint32_t kStoredConicTextSize = kTextTokenLimit;

// The item's text; false when it is absent or has no NUL within its size
// (a damaged state file), so nothing past the item is ever read.
bool StoredEquation(std::string* tokens) {
  uint8_t* data = nullptr;
  uint32_t size = 0;
  if (McsFindItem("system", kConicsEquationItem, nullptr, nullptr, &data, &size) != 0 || data == nullptr) return false;
  const void* end = std::memchr(data, 0, size);
  if (end == nullptr) return false;
  tokens->assign(reinterpret_cast<const char*>(data), static_cast<const uint8_t*>(end) - data);
  return true;
}

// The token text with its keywords spelt out; false for a text that
// cannot be read or is too long.
bool NamedText(const std::string& tokens, std::string* text) {
  std::vector<char> buffer(kStoredConicTextSize, 0);
  uint32_t length = 0;
  if (DetokeniseText(reinterpret_cast<const uint8_t*>(tokens.c_str()), buffer.data(), &length) != 0 ||
      length >= kStoredConicTextSize)
    return false;
  text->assign(buffer.data(), length);
  return true;
}

// The text to draw with its keywords spelt out: the stored equation's, or
// the modified one in its place (the stored equation must exist all the
// same); false after the error was shown.
bool ConicTextToDraw(const std::string* modified, std::string* text) {
  std::string stored;
  if (!StoredEquation(&stored)) {
    shell::ShowErrorBox(kStoredConicNoItem, 0);
    return false;
  }
  if (!NamedText(modified != nullptr ? *modified : stored, text)) {
    shell::ShowErrorBox(kStoredConicSyntax, 0);
    return false;
  }
  return true;
}

}  // namespace

uint32_t DrawStoredConic(GraphWindow& window) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 1;
  engine->ClearDrawnGraphs();
  std::string text;
  if (!ConicTextToDraw(nullptr, &text)) return 1;
  // DrawConicGraph classifies, appends the records, shows a failure and draws.
  return window.DrawConicGraph(text.c_str()) == 0 ? 0 : 1;
}

uint32_t DrawModifiedConic(GraphWindow& window, const std::string& tokens) {
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr) return 1;
  engine->ClearDrawnGraphs();
  std::string text;
  if (!ConicTextToDraw(&tokens, &text)) return 1;
  return window.DrawConicWithValues(text.c_str()) == 0 ? 0 : 1;
}
