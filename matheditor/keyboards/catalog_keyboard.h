// The catalog keyboard: an alphabetical list of the functions, system
// variables, commands and user functions, filtered by category (a combo
// box) and jumped through by initial letter (a grid of letter keys with
// page keys); INPUT, or choosing a line, types the selected entry into the
// input focus, and EXE works like the keypad's EXE key. CATKeyboard is the
// portrait form, HCATKeyboard the landscape form.
#pragma once

#include <cstdint>

#include "framework/controls/qv_list_box.h"
#include "matheditor/keyboards/soft_keyboard.h"

class CatListBoxContents;
class PegPrompt;
class QVComboBox;
class QVKey;
class QVKeyGrid;
class QVTextKey;

// The catalog's list: a QVListBox whose contents the catalog reaches.
class CatListBox : public QVListBox {
 public:
  using QVListBox::QVListBox;
  CatListBoxContents* Contents() const;
};

class CATKeyboard : public QVKeyboard {
 public:
  explicit CATKeyboard(const PegRect& rect);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;

  // Category: 0 functions, 1 system variables, 2 commands, 3 user
  // functions, 4 all (0xFFFFFFFF: none, an empty list).
  uint32_t Category() const { return category_; }
  uint16_t LetterPage() const { return letter_page_; }
  uint16_t LetterPageCount() const { return letter_page_count_; }
  QVKey* PrevLettersKey() const { return prev_letters_; }
  QVKey* NextLettersKey() const { return next_letters_; }
  QVKeyGrid* LetterGrid() const { return letter_grid_; }
  CatListBox* CommandList() const { return command_list_; }
  QVComboBox* CategoryBox() const { return category_box_; }
  QVKey* InputKey() const { return input_key_; }
  QVTextKey* ExeKey() const { return exe_key_; }
  QVTextKey* InsertKey() const { return insert_key_; }

 protected:
  CATKeyboard(const PegRect& rect, bool portrait);

 private:
  void Build();
  void ShowLetterPage();
  void UpdateArrows();
  void DrawSeparator();
  void LoadCategory();
  void JumpToLetter(uint8_t letter);
  void InsertSelected();

  uint32_t portrait_;
  uint32_t category_ = 4;
  QVTextKey* insert_key_ = nullptr;
  QVKey* prev_letters_ = nullptr;
  QVKeyGrid* letter_grid_ = nullptr;
  QVKey* next_letters_ = nullptr;
  CatListBox* command_list_ = nullptr;
  QVKey* input_key_ = nullptr;
  QVTextKey* exe_key_ = nullptr;
  QVComboBox* category_box_ = nullptr;
  PegPrompt* form_label_ = nullptr;
  uint16_t letter_page_ = 0;
  uint16_t letter_page_count_ = 5;
  // The category names of the combo box, then a null end.
  const char* category_names_[6] = {};
};

class HCATKeyboard : public CATKeyboard {
 public:
  explicit HCATKeyboard(const PegRect& rect);
};

// The catalog for a keypad page: CATKeyboard in portrait, else HCATKeyboard.
CATKeyboard* NewCatalogKeyboard(const PegRect& rect, bool portrait);
