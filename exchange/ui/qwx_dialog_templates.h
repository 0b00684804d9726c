// The exchange dialogs' templates: for each dialog id its caption (control
// 0) and its controls in order, each with its id, kind ("message" the
// owner-drawn message line, "button", "check", "group", "static", "edit",
// "progress") and text. Generated from exchange/data/exchange_dialogs.tsv.
#pragma once

#include <string>
#include <vector>

struct QWXDialogControl {
  int dialog;
  int control;
  const char* kind;
  const char* text;
};

// The controls of a dialog after its caption (none for an unknown id).
std::vector<QWXDialogControl> QWXDialogTemplate(int dialog);
std::string QWXDialogCaption(int dialog);
