// ElemoraSearchDialog: the list of all 118 elements, one line each (number,
// symbol, name in the current language, weight on the right), sorted by
// atomic number, symbol, name or weight from its Sort menu or tool strip. A
// re-sort keeps the selected element selected; OK makes it the chosen
// element, which the table window reads after a run that ended with 1002.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/dialogs/qv_dialog.h"

class PegTextButton;
class QVFileWindow;
class QVTabbedPanel;

namespace elemora {

class ElemoraSearchDialog : public QVDialog {
 public:
  explicit ElemoraSearchDialog(int current);

  int32_t HandleMessage(const PegMessage& message) override;
  void Resize(const PegRect& rect) override;

  uint16_t Chosen() const { return chosen_; }
  QVFileWindow* List() const { return list_; }
  void Dump(std::FILE* out) const;

 private:
  void Fill(uint16_t command);
  void ReadSelection();

  QVFileWindow* list_ = nullptr;
  PegTextButton* ok_ = nullptr;
  PegTextButton* cancel_ = nullptr;
  QVTabbedPanel* strip_ = nullptr;
  uint16_t chosen_ = 1;
};

// A line's main text: number, two blanks, the symbol, three blanks and one
// or two more for a two- or one-letter symbol, the name, two blanks.
std::string SearchLineText(int z);

}  // namespace elemora
