// The records of the Interactive tables (apps/main/generated/
// interactive_tables.h, made from apps/main/data/).
#pragma once

#include <cstdint>

enum InteractiveAction : uint8_t {
  kInteractiveWrap = 0,     // wraps the selection, or asks the one argument
  kInteractiveGeneric = 1,  // the field dialog built from its layout rows
  kInteractivePopup = 2,    // a dialog class of its own
};

// Items first to last: what they do, the prompt of the argument pop-up of a
// wrap item (-1 none) and the bottom of a dialog's rectangle.
struct InteractiveActionRow {
  uint16_t first;
  uint16_t last;
  InteractiveAction action;
  int32_t prompt;
  int16_t height;
};

// The field id of a row that holds only a heading prompt.
constexpr uint16_t kInteractiveHeadingRow = 0;

// One row of a generic dialog, in argument order: the field id, its prompt
// message id, and its initial text (the selection, else defaultText).
struct InteractiveFieldRow {
  uint16_t command;
  uint16_t field;
  int32_t prompt;
  bool takesSelection;
  const char* defaultText;
};

// The dialog classes of the mode popups.
enum InteractivePopupKind : uint8_t {
  kPopupDiff,
  kPopupIntegral,
  kPopupFMinFMax,
  kPopupList1,
  kPopupList2,
  kPopupSolve,
  kPopupDsolve,
  kPopupLaplace,
};

// A radio button or a prompt/field row of a mode popup, for the item id
// command: the object id, the message id of its text or prompt, the field's
// initial text (the selection, else defaultText), the modes that show the
// row (bit m for mode m; for a radio button the mode it turns on) and its
// offset from the field area's client corner.
struct InteractivePopupRow {
  uint16_t command;
  InteractivePopupKind popup;
  bool radio;
  uint16_t id;
  int32_t text;
  bool takesSelection;
  const char* defaultText;
  uint8_t modes;
  int16_t x;
  int16_t y;
};

// A field of the financial popup, in argument order: its label's message
// id (-1 none), its row (a field from 6 has its label on the row above) and
// extent, and its initial text (field 810 takes the selection).
struct InteractiveFinancialRow {
  uint16_t command;
  uint16_t field;
  int32_t label;
  int16_t row;
  int16_t left;
  int16_t right;
  const char* defaultText;
};
