// The exchange layer's error dialog (title, one OK button) through which
// the clients report what they cannot do themselves ("Folder %s is not
// empty", "Unable to save changes to %s", ...).
#pragma once

#include <string>
#include <vector>

void ShowExchangeError(const std::string& title, const std::string& text);

// The dialogs shown so far, "TITLE: TEXT" each (the probe and tests read
// them), and their clearing.
const std::vector<std::string>& ShownExchangeErrors();
void ClearShownExchangeErrors();
