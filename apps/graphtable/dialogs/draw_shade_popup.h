// DrawShadePopUp: the graph window's "Draw Shade" dialog — the lower and
// upper function, x min and x max of the region to shade, and the line style
// and colour chosen through the style dialog. It changes nothing outside
// itself; the graph window reads the fields back after OK.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/dialogs/qv_dialog.h"

class PegBitmapButton;
class PegWindow;

namespace graphtable {

class LineEdit;

inline constexpr uint16_t kShadeStyleButtonId = 550;
inline constexpr uint16_t kShadeFirstFieldId = 800;  // lower, upper, x min, x max: 800 to 803
inline constexpr uint16_t kShadeStyleMessage = 0x2028;

// What OK leaves for the caller: the four texts, the style and the colour.
struct DrawShadeResult {
  std::string texts[4];
  int8_t style = 0;
  uint16_t colour = 0;
};

class DrawShadePopUp : public QVDialog {
 public:
  // result (may be null) is filled when OK closes the dialog.
  DrawShadePopUp(const char* lower, const char* upper, const char* xMin, const char* xMax, int8_t style,
                 uint16_t colour, DrawShadeResult* result = nullptr);
  ~DrawShadePopUp() override;

  int32_t HandleMessage(const PegMessage& message) override;

  // Field 0 to 3 (lower, upper, x min, x max) and its text.
  LineEdit* Field(int index) const { return fields_[index]; }
  std::string FieldText(int index) const;
  int8_t Style() const { return style_; }
  uint16_t Colour() const { return colour_; }
  // `shade style=S colour=HHHH focus=ID`, then `field ID TEXT` for 800-803.
  void Dump(std::FILE* out) const;

 private:
  void RefreshStyleButton();
  void OpenStyleDialog();

  LineEdit* fields_[4] = {};
  int8_t style_ = 0;
  uint16_t colour_ = 0;
  PegBitmapButton* styleButton_ = nullptr;
  PegWindow* panel_ = nullptr;
  DrawShadeResult* result_ = nullptr;
};

bool DumpDrawShadePopUp(PegThing* dialog, std::FILE* out);

}  // namespace graphtable
