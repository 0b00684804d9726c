// The choice of the cash-flow page's list: ListSelectionDialog ("Choose a
// list") with a QVListSelection of every list variable of the user folders
// and the system lists list1 to list6, each a ListPrompt that keeps the
// list's folder and item name (which need not be its display text).
#pragma once

#include <string>

#include "framework/dialogs/qv_dialog.h"
#include "guikit/widgets/lists/combo_box.h"

class ListPrompt : public PegComboBoxItemPrompt {
 public:
  ListPrompt(const char* text, const char* folder, const char* name, uint16_t id);
  std::string GetFolder() const { return folder_; }
  std::string GetName() const { return name_; }

 private:
  std::string folder_;
  std::string name_;
};

class QVListSelection : public PegComboBox {
 public:
  QVListSelection(const PegRect& rect, uint16_t id, uint16_t style);
  // The selected list's folder and name; false (nothing written) when no
  // item is selected.
  bool GetSelection(std::string* folder, std::string* name);
};

class ListSelectionDialog : public QVDialog {
 public:
  ListSelectionDialog(std::string* folder, std::string* name);
  ~ListSelectionDialog() override;
  int32_t HandleMessage(const PegMessage& message) override;

  QVListSelection* Selection() const { return selection_; }

 private:
  std::string* folder_;
  std::string* name_;
  QVListSelection* selection_ = nullptr;
};

constexpr uint16_t kListSelectionId = 3410;

// The dialog while it runs (for the screen dump), else null.
ListSelectionDialog* RunningListSelection();
