// The setup dialogs of the applications' menus (Basic Format, Graph Format,
// Advanced Format, Financial Format) and the Default Setup question. Each
// dialog shows the rows of its menu command from the setup table; OK stores
// the chosen values (setup bytes, or the "FinaForm" record for Financial
// Format), Cancel changes nothing. The framework's menu posts command
// message 3841 with the command after OK, so that open windows refresh.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PegThing;

namespace shell {

// The dialog's title message for a setup command, 0 for a command without a
// dialog here.
uint32_t SetupDialogTitle(uint16_t command);
// Runs the setup dialog of a menu command (1907 asks ConfirmDefaultSetup);
// answers 1002 when values were stored, 1003 (Cancel) otherwise.
uint16_t RunSetupDialog(uint16_t command);
// "Default Setup" / "Reset Setup Data?": on Yes or OK every setup byte goes
// back to its default and 1002 is answered; otherwise nothing changes.
uint16_t ConfirmDefaultSetup();

// What a setup dialog on the screen shows, in calculator text: its title and
// each row's name and shown value (a check box "On" or "Off"). False for a
// window that is no setup dialog.
struct SetupDialogView {
  std::string title;
  std::vector<std::pair<std::string, std::string>> fields;
};
bool DescribeSetupDialog(PegThing* window, SetupDialogView& view);

// The first control id of a dialog's rows: row n (from 0, in the table's
// order) has id kSetupFieldFirstId + n.
constexpr uint16_t kSetupFieldFirstId = 1200;

}  // namespace shell
