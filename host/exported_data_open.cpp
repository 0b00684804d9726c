#include "host/exported_data_open.h"

#include <deque>
#include <string>

#include "exchange/exported_data_file.h"
#include "framework/framework_services.h"
#include "exchange/exported_data_import.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_thing.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

// Receives the queued opens (never part of the window tree).
class ExportedDataOpenThing : public PegThing {
 public:
  ExportedDataOpenThing() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgCommand || pending.empty()) return PegThing::HandleMessage(message);
    const std::string path = pending.front();
    pending.pop_front();
    OpenExportedDataFile(path);
    return 0;
  }
  std::deque<std::string> pending;
};

ExportedDataOpenThing& OpenThing() {
  static ExportedDataOpenThing thing;
  return thing;
}

}  // namespace

bool IsExportedDataPath(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return end == ".qxz";
}

void QueueExportedDataOpen(const std::string& path) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  OpenThing().pending.push_back(path);
  queue->Push(PegMessage(kMsgCommand, &OpenThing()));
}

bool OpenExportedDataFile(const std::string& path) {
  if (platform::WindowMode() == platform::kWindowModeLandscapeLcd) return false;
  exchange::ForgetExportedDataOrigin();
  exchange::ExportedDataRecord record;
  // A file that is not whole exported data, or whose item cannot be
  // stored, is said so rather than left without a word.
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!exchange::ReadExportedDataFile(record, path)) {
    shell::ShowMessageBox("Veltrane Manager", ("\"" + name + "\" is damaged: it holds no item that can be read").c_str(),
                          shell::kBoxStyleError);
    return false;
  }
  if (!exchange::ImportExportedData(record)) {
    shell::ShowMessageBox("Veltrane Manager", ("Unable to install \"" + record.name + "\" from \"" + name + "\"").c_str(),
                          shell::kBoxStyleError);
    return false;
  }
  exchange::RememberExportedDataOrigin(path, record);
  exchange::FinishExportedDataOpen(record);
  // The next run of the application starts with the item: the one chosen,
  // else the current one again.
  shell::SwitchToApplication(shell::CurrentApplicationIndex());
  return true;
}
