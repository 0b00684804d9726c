// The two combo boxes of the Program windows: ProgFolderComboBox lists the
// folders in which programs can be kept ("library" last), ProgFileComboBox
// the programs, text programs or functions of the current program folder.
// Each owns the table its items show; the selection is kept without moving
// the input focus.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/program/lists/prog_folder.h"
#include "guikit/widgets/lists/combo_box.h"

// Walks from the selected item onward and stops at the first item whose
// text equals text, leaving it selected; when none does, the selection it
// started from stays. True when one matched.
bool SelectComboItemByText(PegComboBox* box, const char* text);

// A combo box whose items show the texts of a table it owns.
class ProgListComboBox : public PegComboBox {
 public:
  ProgListComboBox(const PegRect& rect, uint16_t id, uint16_t style) : PegComboBox(rect, id, style) {}
  // Selects the item (null: none) and shows its text in the field, without
  // moving the focus.
  void SelectItem(PegThing* item);
  // The selected item's text, "" with none.
  const char* SelectedText();
  // The field's shown text.
  const char* ShownText();
  // New left and right edges and the bottom of the open drop-down; the box
  // shows closed.
  void Place(int16_t left, int16_t right, int16_t dropBottom);

 protected:
  // Removes the items and adds one item prompt per text (ids 1, 2, ...).
  void Refill(const std::vector<const char*>& texts);
};

class ProgFolderComboBox : public ProgListComboBox {
 public:
  ProgFolderComboBox(const PegRect& rect, uint16_t id, uint16_t style);
  // The table from ListProgramFolders (with "library"); the current program
  // folder selected (the first record when none matches).
  void Fill();
  const char* GetSelectedName() { return SelectedText(); }

 private:
  std::vector<ProgFolderRecord> folderTable_;
};

class ProgFileComboBox : public ProgListComboBox {
 public:
  ProgFileComboBox(const PegRect& rect, uint16_t id, uint16_t style, uint32_t kind);
  // Refills with the items of the kind, keeping keep selected (null or
  // empty: the present selection); 0, 95 when fewer names were found than
  // counted, or the folder's error.
  int32_t Fill(uint32_t kind, const char* keep);
  const char* GetSelectedName() { return SelectedText(); }
  uint32_t Count() const { return static_cast<uint32_t>(names_.size()); }

 private:
  std::vector<char> nameSlots_;  // 9-byte slots
  std::vector<const char*> names_;
};
