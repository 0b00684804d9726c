// HexEditor ("Hex san"): the hidden converter the list editor opens when the
// access text is typed on a column's formula row. A typed number or
// expression shows as its integer part in decimal and in hexadecimal, with
// the number of figures and the grouping chosen from its two menus.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "apps/statistics/listeditor/hex_conversion.h"
#include "framework/dialogs/qv_dialog.h"

class ListLineEditor;
class PegRadioButton;
class PegTextButton;

inline constexpr uint16_t kHexLineId = 100;
inline constexpr uint16_t kHexDecRadioId = 110;
inline constexpr uint16_t kHexHexRadioId = 111;
inline constexpr uint16_t kHexSuffixButtonId = 120;

class HexEditor : public QVDialog {
 public:
  HexEditor();

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // Converts the input line into the two output lines; false (with the
  // error shown and both outputs emptied) when it does not convert.
  bool Convert();

  ListLineEditor* Input() const { return input_; }
  const char* DecimalText() const;
  const char* HexText() const;
  uint16_t Figures() const { return figures_; }
  uint16_t Spacing() const { return spacing_; }

 private:
  // The hexadecimal line from the kept digits and the menus' choices.
  void FormatHex();
  void SetOutputs(const std::string& decimal, const std::string& hex);

  ListLineEditor* input_ = nullptr;
  ListLineEditor* decimal_ = nullptr;
  ListLineEditor* hex_ = nullptr;
  PegRadioButton* dec_radio_ = nullptr;
  PegTextButton* suffix_ = nullptr;
  uint16_t figures_ = kHexFiguresAuto;
  uint16_t spacing_ = kHexSpacingNone;
  HexResult last_;
  bool have_digits_ = false;
};

// Runs the converter modally.
void RunHexEditor();
// `hex input=TEXT dec=TEXT hex=TEXT figures=ID spacing=ID` for a HexEditor
// on the screen; false for any other window.
bool DumpHexEditor(PegThing* window, std::FILE* out);
