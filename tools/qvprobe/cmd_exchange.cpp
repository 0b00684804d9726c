// `qvprobe exchange [--home DIR] [--state FILE]`: the exchange layer's local
// client over a calculator memory, one command a line from standard input.
//
//   image PATH                    a client over the state file or image PATH
//   running                       a client over the running calculator (its
//                                 state read from --state FILE, which commit
//                                 writes)
//   folders                       "folder NAME COUNT L|U" for each folder
//   items FOLDER                  "item NAME SIZE TYPE L|U" for each variable
//   files [FOLDER]                "file NAME SIZE TYPE R|N" for each storage
//                                 folder, or each file of FOLDER
//   header FOLDER NAME            "header HEX" or "false"; data FOLDER NAME
//                                 "data HEX" or "false" (a variable);
//                                 fheader / fdata the same for a storage file
//   checkstore FOLDER NAME HEADERHEX   "checkstore true|false status=N"
//   store FOLDER NAME HEADERHEX DATAHEX, fstore FOLDER NAME HEADERHEX DATAHEX,
//   rename FOLDER NAME NEW, move FOLDER NAME TO, mkdir NAME, rmdir NAME,
//   delete FOLDER NAME            "true" or "false"
//   version                       "version major=M minor=N readonly=R"
//   commit                        writes a changed state file back; "commit"
//
// A message the client shows prints "error TITLE: TEXT"; a bad line prints
// "bad LINE". Hexadecimal output is upper case. Exit code 0.
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/clients/exchange_error_dialog.h"
#include "exchange/clients/local_qwx_client.h"
#include "storage/flash/home_folder.h"
#include "tools/qvprobe/probe_registry.h"
#include "tools/qvprobe/probe_text.h"
#include "tools/qvprobe/screen_state_file.h"

namespace {

std::string UpperHex(const std::string& bytes) {
  std::string hex = ProbeHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  for (char& c : hex)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
  return hex;
}

// A node of the probe's small tree: a container at the top that hands out
// one set of client operations, folders and items below it. Listings print
// what they report.
class ProbeObject : public QWXObject {
 public:
  ProbeObject(QWXObjectRef parent, const std::string& key, int type, const char* listing)
      : QWXObject(nullptr, parent, key, nullptr), type_(type), listing_(listing) {}
  int GetObjectType() const override { return type_; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  int GetIconIndex() const override { return QWXIcons::kFile; }
  QWXClientOps* GetChildClientOps() override { return ops_ != nullptr ? ops_ : QWXObject::GetChildClientOps(); }
  void UpdateItemInfo(const QWXItemInfo& info) override {
    if (listing_ == nullptr) return;
    const bool flash = std::string(listing_) == "file";
    std::printf("%s %s %u %s %c\n", listing_, info.name.c_str(), info.size, info.typeKey.c_str(),
                flash ? (info.attribute == 'L' ? 'R' : 'N') : info.attribute);
  }
  void SetOps(QWXClientOps* ops) { ops_ = ops; }

 private:
  int type_;
  const char* listing_;
  QWXClientOps* ops_ = nullptr;
};

QWXObjectRef Top(const char* listing = nullptr) {
  return QWXObjectRef(new ProbeObject(QWXObjectRef(), "", QWXObjectTypes::kDataParent, listing));
}
// Children are held by their parents, as in the tree.
QWXObjectRef Child(const QWXObjectRef& parent, const std::string& name, int type, const char* listing) {
  QWXObjectRef child(new ProbeObject(parent, name, type, listing));
  parent->AddChild(child, false, false);
  return child;
}
QWXObjectRef Folder(const QWXObjectRef& top, const std::string& name, const char* listing = nullptr) {
  return Child(top, name, QWXObjectTypes::kFolder, listing);
}
QWXObjectRef Item(const QWXObjectRef& folder, const std::string& name) {
  return Child(folder, name, QWXObjectTypes::kItem, nullptr);
}

bool Hex(const std::string& text, std::string& bytes) {
  std::vector<uint8_t> data;
  if (!ProbeFromHex(text, &data)) return false;
  bytes.assign(data.begin(), data.end());
  return true;
}

void Answer(bool answer) { std::printf("%s\n", answer ? "true" : "false"); }

class ExchangeSession {
 public:
  explicit ExchangeSession(std::string statePath) : statePath_(std::move(statePath)) {}

  // One command; false for a line it cannot read.
  bool Run(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "image" && w.size() == 2) {
      client_ = std::make_unique<LocalQWXClient>(w[1]);
      return true;
    }
    if (c == "running" && w.size() == 1) {
      client_ = std::make_unique<LocalQWXClient>();
      if (!statePath_.empty()) client_->SetPath(statePath_);
      return true;
    }
    if (client_ == nullptr) return false;
    std::unique_ptr<DualInterfaceQWXClientOps> mcs(client_->GetMCSOps()), flash(client_->GetFlashOps());
    if (c == "version" && w.size() == 1) {
      std::printf("version major=%d minor=%d readonly=%d\n", client_->GetMajorVersion(), client_->GetMinorVersion(),
                  client_->IsReadOnly() ? 1 : 0);
      return true;
    }
    if (c == "commit" && w.size() == 1) {
      client_->Commit();
      std::printf("commit\n");
      return true;
    }
    if (c == "folders" && w.size() == 1) {
      QWXObjectRef top = Top("folder");
      return mcs->ListChildren(QWXOperationContext(top)) || true;
    }
    if (c == "items" && w.size() == 2) {
      QWXObjectRef top = Top();
      mcs->ListChildren(QWXOperationContext(Folder(top, w[1], "item")));
      return true;
    }
    if (c == "files" && w.size() <= 2) {
      QWXObjectRef top = Top("file");
      flash->ListChildren(QWXOperationContext(w.size() == 2 ? Folder(top, w[1], "file") : top));
      return true;
    }
    if ((c == "header" || c == "data" || c == "fheader" || c == "fdata") && w.size() == 3) {
      QWXObjectRef top = Top();
      QWXObjectRef item = Item(Folder(top, w[1]), w[2]);
      QWXClientOps* ops = c[0] == 'f' ? static_cast<QWXClientOps*>(flash.get()) : mcs.get();
      std::string out;
      const bool header = c == "header" || c == "fheader";
      const bool ok = header ? ops->GetExportHeader(QWXOperationContext(item), out, 1)
                             : ops->GetExportData(QWXOperationContext(item), out);
      if (ok) {
        std::printf("%s %s\n", header ? "header" : "data", UpperHex(out).c_str());
      } else {
        Answer(false);
      }
      return true;
    }
    if (c == "checkstore" && w.size() == 4) {
      std::string header;
      if (!Hex(w[3], header)) return false;
      QWXObjectRef top = Top();
      uint8_t status = 0;
      const bool ok = mcs->CheckStore(QWXOperationContext(Folder(top, w[1])), &header, w[2], status, 0);
      std::printf("checkstore %s status=%u\n", ok ? "true" : "false", status);
      return true;
    }
    if ((c == "store" || c == "fstore") && w.size() == 5) {
      std::string header, data;
      if (!Hex(w[3], header) || !Hex(w[4], data)) return false;
      QWXObjectRef top = Top();
      QWXClientOps* ops = c == "fstore" ? static_cast<QWXClientOps*>(flash.get()) : mcs.get();
      Answer(ops->Store(QWXOperationContext(Folder(top, w[1])), &header, &data, w[2]));
      return true;
    }
    if (c == "rename" && w.size() == 4) {
      QWXObjectRef top = Top();
      Answer(mcs->Rename(Item(Folder(top, w[1]), w[2]), w[3]));
      return true;
    }
    if (c == "move" && w.size() == 4) {
      QWXObjectRef top = Top();
      Answer(mcs->Move(QWXOperationContext(Item(Folder(top, w[1]), w[2])), Folder(top, w[3])));
      return true;
    }
    if (c == "mkdir" && w.size() == 2) {
      QWXObjectRef top = Top();
      Answer(mcs->CreateFolder(QWXOperationContext(top), w[1]));
      return true;
    }
    if (c == "rmdir" && w.size() == 2) {
      QWXObjectRef top = Top();
      Answer(mcs->DeleteFolder(Folder(top, w[1])));
      return true;
    }
    if (c == "delete" && w.size() == 3) {
      QWXObjectRef top = Top();
      Answer(mcs->DeleteItem(Item(Folder(top, w[1]), w[2])));
      return true;
    }
    return false;
  }

 private:
  std::string statePath_;
  std::unique_ptr<LocalQWXClient> client_;
};

int RunExchange(const std::vector<std::string>& args) {
  std::string statePath;
  for (size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size() || (args[i] != "--home" && args[i] != "--state")) {
      std::fprintf(stderr, "usage: qvprobe exchange [--home DIR] [--state FILE]\n");
      return 2;
    }
    if (args[i] == "--home") SetHomeFolder(args[i + 1]);
    if (args[i] == "--state") statePath = args[i + 1];
  }
  std::string error;
  if (!statePath.empty() && !LoadScreenStateFile(statePath, &error)) {
    std::fprintf(stderr, "qvprobe exchange: %s\n", error.c_str());
    return 2;
  }
  ExchangeSession session(statePath);
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty() || words[0][0] == '#') continue;
    ClearShownExchangeErrors();
    if (!session.Run(words)) std::printf("bad %s\n", line.c_str());
    for (const std::string& shown : ShownExchangeErrors()) std::printf("error %s\n", shown.c_str());
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(exchange, "exchange", "[--home DIR] [--state FILE] (the local exchange client, one command a line)",
                RunExchange);
