// Stand-in for the exchange error dialog of the transfer layer (the modal
// "Error" box of the exchange window with its OK button): until that dialog
// exists, each message is recorded with its title, so that the probe and
// the tests can show what the user would be told.
#include "exchange/clients/exchange_error_dialog.h"

namespace {

std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}

}  // namespace

void ShowExchangeError(const std::string& title, const std::string& text) { Shown().push_back(title + ": " + text); }

const std::vector<std::string>& ShownExchangeErrors() { return Shown(); }

void ClearShownExchangeErrors() { Shown().clear(); }
