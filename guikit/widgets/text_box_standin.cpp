// Stands in for PegTextBox (the kit's multi-line text box); see the header.
#include "guikit/widgets/text_box_standin.h"

#include <cstring>
#include <string>
#include <vector>

#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"

namespace {

// The lines of text at width pixels (word wrap when wrap is set).
std::vector<std::string> BreakLines(const char* text, const PegFont* font, int width, bool wrap) {
  std::vector<std::string> lines;
  PegScreen* screen = PegGetScreen();
  std::string line;
  size_t last_space = std::string::npos;
  for (const char* p = text; p != nullptr && *p != 0; ++p) {
    if (*p == '\r' || *p == '\n') {
      if (*p == '\r' && p[1] == '\n') ++p;
      lines.push_back(line);
      line.clear();
      last_space = std::string::npos;
      continue;
    }
    line.push_back(*p);
    if (*p == ' ') last_space = line.size();
    if (wrap && screen != nullptr && screen->TextWidth(line.c_str(), font) >= width && line.size() > 1) {
      if (last_space != std::string::npos && last_space < line.size()) {
        lines.push_back(line.substr(0, last_space));
        line.erase(0, last_space);
      } else {
        char c = line.back();
        line.pop_back();
        lines.push_back(line);
        line.assign(1, c);
      }
      last_space = std::string::npos;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

PegMessageTextBox::PegMessageTextBox(const PegRect& rect, uint16_t id_value, uint16_t style_value, const char* text,
                                     uint16_t max_length)
    : PegWindow(rect, style_value), PegTextThing(text, 1, 8) {
  (void)max_length;
  id = id_value;
  type_code = 154;
  status &= static_cast<uint16_t>(~0x0244);
  if (font_ == nullptr) font_ = PegGetFont(8);
}

PegMessageTextBox::~PegMessageTextBox() = default;

int PegMessageTextBox::LineCount() {
  if (text_ == nullptr) return 1;
  return static_cast<int>(BreakLines(text_, font_, client.right - client.left - 4, (style & 0x0400) != 0).size());
}

void PegMessageTextBox::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  PegWindow::Draw();
  if (text_ != nullptr) {
    const int height = screen->TextHeight("A", font_) + 2;
    int y = client.top;
    const PegColor colour{colors[2], colors[0], 0};
    for (const std::string& line : BreakLines(text_, font_, client.right - client.left - 4, (style & 0x0400) != 0)) {
      if (y + height - 1 >= client.bottom) break;
      if (!line.empty()) DrawText(PegPackPoint(static_cast<int16_t>(client.left + 2), static_cast<int16_t>(y)),
                                  line.c_str(), colour, font_, -1);
      y += height;
    }
  }
  screen->EndDraw();
}
