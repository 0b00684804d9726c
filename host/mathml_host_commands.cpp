/*
 * Runs the MathML copy, paste and export commands on the focus. QueueHostMathMLCommand posts the
 * command number to a static HostMathMLCommandThing, whose HandleMessage hands it to
 * RunHostMathMLCommand from the calculator's loop. An export goes through three steps in order:
 * the formula is taken, the name is obtained from the caller or the pop-up, and WriteExport checks
 * the name and writes the file.
 */
#include "host/mathml_host_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "framework/framework_services.h"
#include "framework/clipboard/qv_win_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"
#include "mathml/export/mathml_converter.h"
#include "mathml/export/mathml_exporter.h"
#include "mathml/unicode_converter.h"
#include "platform/files/folders.h"
#include "storage/flash/home_folder.h"
#include "system/input_popup.h"
#include "system/messages.h"

namespace {

constexpr int32_t kErrorInvalidFileName = 146;
constexpr int32_t kErrorCannotWrite = 47;
// Counts characters without the terminator, so buffers of this length add one.
constexpr uint16_t kExportNameLength = 255;

// Receives the queued host commands (never part of the window tree).
class HostMathMLCommandThing : public PegThing {
 public:
  HostMathMLCommandThing() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgCommand) return PegThing::HandleMessage(message);
    std::string name;
    const bool answered = !pendingNames.empty();
    if (answered) {
      name = pendingNames.front();
      pendingNames.erase(pendingNames.begin());
    }
    RunHostMathMLCommand(message.iData, message.iData == kCmdExportMathML && answered ? &name : nullptr);
    return 0;
  }
  std::vector<std::string> pendingNames;
};

HostMathMLCommandThing& CommandThing() {
  static HostMathMLCommandThing thing;
  return thing;
}

bool AcceptableName(const std::string& name) {
  // The two dots are refused anywhere in the name, so "a..b" fails as well as "..".
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

// The export's name from the one-line input pop-up; false on Cancel.
bool AskExportName(std::string& name) {
  // The zero fill together with the strncpy limit keeps the last byte zero, so the text is always
  // terminated.
  char buffer[kExportNameLength + 1] = {};
  std::strncpy(buffer, "formula.mml", kExportNameLength);
  // Any result other than 1002 counts as no answer and leaves name untouched.
  if (shell::RunInputPopup("Export MathML", "File Name", buffer, kExportNameLength, 0) != 1002) return false;
  // The pop-up edits calculator text, which has to become UTF-8 before it can serve as a file
  // name.
  name = Utf8FromCalcText(buffer);
  return true;
}

}  // namespace

namespace {

// The focus's formula as the bare element and as the element with the
// namespace, taken before anything can move the focus.
struct FocusFormula {
  std::u16string bare;
  std::u16string withNamespace;
  // Both forms are made up front because the file name, which decides between them, may be known
  // only after the pop-up. False when either conversion fails; the second is not tried after a
  // failed first.
  bool Take() {
    MathMLConverter converter;
    return converter.ConvertFocusCopy(bare, kMathMLPresentation, false) &&
           converter.ConvertFocusCopy(withNamespace, kMathMLPresentation, true);
  }
};

bool WriteExport(const std::string& name, const FocusFormula& formula) {
  const std::string home = GetHomeFolder();
  // An unset home folder is reported with the same error as a bad name, before any path is built.
  if (!AcceptableName(name) || home.empty()) {
    shell::ShowErrorBox(kErrorInvalidFileName, 0);
    return false;
  }
  const MathMLDocumentForm form = MathMLFormOfFileName(name);
  // Only the kBare form takes the element without the namespace; every other form takes the one
  // with it.
  const std::u16string& math = form == MathMLDocumentForm::kBare ? formula.bare : formula.withNamespace;
  // The file stays in the home folder: a name that is a symbolic link
  // leading out of it (or one that cannot be resolved) is refused, as the
  // flash drive's writes refuse it.
  const std::string root = platform::CanonicalFolder(home);
  std::string path;
  // ConfinePath supplies the path, which is used only when it returns 0. A home folder that is set
  // but cannot be resolved gives an empty root and ends here with error 47, not 146.
  if (root.empty() || platform::ConfinePath(root, {name}, true, path) != 0) {
    shell::ShowErrorBox(kErrorCannotWrite, 0);
    return false;
  }
  if (!MathMLExporter::WriteUtf8File(path, MathMLDocumentOf(form, math))) {
    shell::ShowErrorBox(kErrorCannotWrite, 0);
    return false;
  }
  return true;
}

}  // namespace

bool ExportFocusMathMLFile(const std::string& name) {
  FocusFormula formula;
  // A failed Take ends the export before WriteExport, so no error box appears.
  return formula.Take() && WriteExport(name, formula);
}

bool RunHostMathMLCommand(uint16_t command, const std::string* answeredName) {
  switch (command) {
    case kCmdCopySpecialContent: return CopyFocusToWindows(kExportContent);
    case kCmdCopySpecialPresentation: return CopyFocusToWindows(kExportPresentation);
    case kCmdCopySpecialCombined: return CopyFocusToWindows(kExportCombined);
    case kCmdPasteSpecial:
      PasteSpecial();
      return true;
    case kCmdExportMathML: {
      // Nothing to export asks nothing.
      FocusFormula formula;
      if (!formula.Take()) return false;
      std::string name;
      if (answeredName != nullptr) {
        name = *answeredName;
      } else if (!AskExportName(name)) {
        // Cancelling the pop-up ends the export without an error box and without touching any
        // file.
        return false;
      }
      return WriteExport(name, formula);
    }
    default: return false;
  }
}

void QueueHostMathMLCommand(uint16_t command, const std::string* answeredName) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  // The name is copied because the command runs later, when the caller's string may be gone. It is
  // stored only after the queue check, so a missing queue leaves no stray name behind.
  if (command == kCmdExportMathML && answeredName != nullptr) CommandThing().pendingNames.push_back(*answeredName);
  PegMessage message(kMsgCommand, &CommandThing());
  message.iData = command;
  queue->Push(message);
}
