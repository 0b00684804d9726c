// The combo boxes of the calculation dialogs: a list of texts whose items
// (ids 1, 2, ...) keep their own signals to themselves, so that choosing
// one never ends a modal dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guikit/widgets/lists/combo_box.h"

// A combo box of texts (item ids 1, 2, ...), the given position selected
// and shown.
class CalcTextComboBox : public PegComboBox {
 public:
  CalcTextComboBox(const PegRect& rect, uint16_t id, const std::vector<std::string>& texts, int selected);
  int32_t HandleMessage(const PegMessage& message) override;
  int32_t Position() { return GetSelectedIndex(); }
  void SelectPosition(int32_t position);

 protected:
  // An empty combo box of the style; the subclass adds the items.
  CalcTextComboBox(const PegRect& rect, uint16_t id, uint16_t style);

 private:
  std::vector<std::string> texts_;
};
