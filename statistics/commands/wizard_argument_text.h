// The labels and help texts of the distribution commands' arguments, read
// from the calculation table for the Interactive menu's distribution dialog.
#pragma once

#include <cstdint>

// The label (help false: the label message's text, else the plain label)
// or the help message's text of argument index of the command with item id
// commandId (637 to 657, 673 to 677); the index counts the arguments shown
// in every mode and in the summary-numbers mode. Null for other ids, a
// negative index or one past the command's last argument.
const char* StatWizardArgumentText(uint16_t commandId, int index, bool help);
