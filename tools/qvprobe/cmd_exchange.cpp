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
// Transfers through the exchange tree, each under the progress runner (the
// destination's client commits at its end), "true" or "false":
//   target PATH                   the destination: a client over PATH (else
//                                 the source itself)
//   xcopy FOLDER NAME TOFOLDER    copies a variable into the destination's folder
//   xmove FOLDER NAME TOFOLDER    moves it
//   xcopyfolder FOLDER, xmovefolder FOLDER   a whole folder into the destination
//   xrename FOLDER NAME NEW       renames a variable through its object
//   answer N, name TEXT           queue the answer of the next question and
//                                 the text of the next name dialog
//   newfolder                     the new-folder dialog in the source's memory
// The computer's side:
//   sysfolder DIR                 "child NAME TYPE SIZE ATTR" for each entry
//   xdataclient FILE, addin FILE  the file's one child, then "header HEX" and
//                                 "data HEX" (or "false")
//   sysrename DIR NAME NEW, sysmkdir DIR NAME, sysrmdir DIR NAME,
//   sysdelete DIR NAME, sysstore DIR NAME DATAHEX   "true" or "false"
//
// The exchange tree (names may hold blanks, hence the arrows):
//   root computer|veltranes|state FILE|folder DIR   a root, numbered 1, 2,
//                                 ... in order, printing nothing ("false" for
//                                 a missing folder): "Computer" with "Active
//                                 Document" and the home folder; "Veltranes"
//                                 with the "Handheld Assistant" of the
//                                 per-user data folder; a state file; a folder
//   list PATH                     the object refreshed, then "item C0|C1|C2|C3"
//                                 (its columns) for each child in list order;
//                                 PATH is the root's number, then display
//                                 names, joined by "/"
//   copy SRC -> DST, move SRC -> DST   the document's transfer of SRC into
//                                 DST (a copy, or a move as cut and paste
//                                 make it) under the progress runner, which
//                                 commits DST; "true" or "false"
//   paste SRC -> DST              the paste command: refused ("false") unless
//                                 DST takes SRC, then DST's paste under the
//                                 progress runner, its commit and update 11
//   clear PATH                    Clear Contents of the Handheld Assistant
//   rename PATH -> NAME, mkdir PATH -> NAME, delete PATH, activate PATH,
//   commit PATH                   "true" or "false"
// With --state FILE the file is the current state file and the running
// calculator; --home DIR is the home folder (both held in memory only).
// Dialogs print one line each: "ask TITLE: MESSAGE -> N" (N queued, else 3),
// "error TITLE: TEXT", "message TEXT", "enter TITLE -> TEXT" (TEXT queued,
// else Cancel). A bad line prints "bad LINE". Hexadecimal output is upper
// case; an attribute of none prints "-". Exit code 0.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/clients/local_qwx_client.h"
#include "exchange/objects/active_document_root.h"
#include "exchange/objects/computer_root.h"
#include "exchange/objects/data_files.h"
#include "exchange/objects/handhelds_root.h"
#include "exchange/objects/qwx_object_functions.h"
#include "exchange/clients/system_qwx_client.h"
#include "exchange/objects/local_memory_object.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_folder_prompts.h"
#include "exchange/ui/qwx_progress.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "platform/files/folders.h"
#include "platform/files/wildcard.h"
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

// One package run into the destination object under the progress runner
// (the destination's paste, its commit, update 11).
bool Transfer(QWXObjectRef object, QWXObjectRef destination, int type) {
  if (!object || !destination) return false;
  QWXPackage package;
  package.SetTransferType(type);
  package.Add(object);
  return RunWithProgress(&package, destination, nullptr);
}

// A computer folder or file as the listing reports it.
class ProbeListing : public QWXObject {
 public:
  ProbeListing(const std::string& key, QWXClientOps* ops) : QWXObject(nullptr, QWXObjectRef(), key, nullptr), ops_(ops) {}
  int GetObjectType() const override { return kSystemFolder; }
  QWXObjectRef FindChild(const std::string&) override { return QWXObjectRef(); }
  std::string GetKeyName() const override { return KeyNameField(); }
  int GetIconIndex() const override { return QWXIcons::kFolderClosed; }
  QWXClientOps* GetChildClientOps() override { return ops_; }
  void UpdateItemInfo(const QWXItemInfo& info) override {
    std::printf("child %s %s %u %c\n", info.name.c_str(), info.typeKey.c_str(), info.size,
                info.attribute != 0 ? static_cast<char>(info.attribute) : '-');
  }

 private:
  QWXClientOps* ops_;
};

// A folder of the computer by its absolute path.
QWXObjectRef ComputerFolder(const std::string& dir, QWXClientOps* ops) {
  const std::string canonical = platform::CanonicalFolder(dir);
  return QWXObjectRef(new ProbeListing(canonical.empty() ? dir : canonical, ops));
}

// A computer entry below a folder object.
QWXObjectRef ComputerEntry(const QWXObjectRef& folder, const std::string& name, int type) {
  QWXObjectRef entry = type == QWXObjectTypes::kFolder
                           ? QWXObjectRef(new FolderQWXObject(nullptr, folder, name, nullptr))
                           : QWXObjectRef(new FileQWXObject(nullptr, folder, name, nullptr));
  folder->AddChild(entry, false, false);
  return entry;
}

void PrintBlock(const char* label, bool ok, const std::string& bytes) {
  if (ok) {
    std::printf("%s %s\n", label, UpperHex(bytes).c_str());
  } else {
    Answer(false);
  }
}

// A client of one file and its listing, header and data.
void ShowFileClient(SingleInterfaceQWXClient* client) {
  QWXObjectRef top(new ProbeListing("", client));
  client->ListChildren(QWXOperationContext(top));
  std::string header, data;
  const bool hasHeader = client->GetExportHeader(QWXOperationContext(top), header, 1);
  PrintBlock("header", hasHeader, header);
  const bool hasData = client->GetExportData(QWXOperationContext(top), data);
  PrintBlock("data", hasData, data);
}

class ExchangeSession {
 public:
  ExchangeSession(std::string statePath, QWXScriptedDialogs& dialogs)
      : statePath_(std::move(statePath)), dialogs_(dialogs) {}

  // One command; false for a line it cannot read.
  bool Run(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "answer" && w.size() == 2) {
      dialogs_.QueueAnswer(static_cast<uint32_t>(std::strtoul(w[1].c_str(), nullptr, 10)));
      return true;
    }
    if (c == "name" && w.size() >= 2) {
      dialogs_.QueueName(Rest(w, 1));
      return true;
    }
    if (RunComputerSide(w)) return true;
    if (c == "image" && w.size() == 2) {
      Open(new LocalQWXClient(w[1]), w[1], source_);
      client_ = sourceClient_;
      return true;
    }
    if (c == "running" && w.size() == 1) {
      auto* client = new LocalQWXClient();
      if (!statePath_.empty()) client->SetPath(statePath_);
      Open(client, "Active Document", source_);
      client_ = sourceClient_;
      return true;
    }
    if (c == "target" && w.size() == 2) {
      target_ = QWXObjectRef(new LocalMemoryQWXObject(new LocalQWXClient(w[1]), w[1]));
      return true;
    }
    if (client_ == nullptr) return false;
    if (RunTransfer(w)) return true;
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
  static std::string Rest(const std::vector<std::string>& w, size_t from) {
    std::string text;
    for (size_t i = from; i < w.size(); ++i) text += (i > from ? " " : "") + w[i];
    return text;
  }

  void Open(LocalQWXClient* client, const std::string& name, QWXObjectRef& tree) {
    sourceClient_ = client;
    tree = QWXObjectRef(new LocalMemoryQWXObject(client, name));
  }

  static QWXObjectRef MemoryPart(const QWXObjectRef& tree) { return static_cast<LocalMemoryQWXObject*>(tree.Get())->Main(); }

  QWXObjectRef Destination() const { return target_ ? target_ : source_; }


  bool RunTransfer(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if ((c == "xcopy" || c == "xmove") && w.size() == 4) {
      QWXObjectRef folder = ListedChild(MemoryPart(source_), w[1]);
      QWXObjectRef item = folder ? ListedChild(folder, w[2]) : QWXObjectRef();
      QWXObjectRef to = ListedChild(MemoryPart(Destination()), w[3]);
      Answer(Transfer(item, to, c == "xcopy" ? QWXPackage::kCopy : QWXPackage::kMove));
      return true;
    }
    if ((c == "xcopyfolder" || c == "xmovefolder") && w.size() == 2) {
      QWXObjectRef folder = ListedChild(MemoryPart(source_), w[1]);
      if (folder) folder->CreateChildren();
      Answer(Transfer(folder, Destination(), c == "xcopyfolder" ? QWXPackage::kCopy : QWXPackage::kMove));
      return true;
    }
    if (c == "xrename" && w.size() == 4) {
      QWXObjectRef folder = ListedChild(MemoryPart(source_), w[1]);
      QWXObjectRef item = ListedChild(folder, w[2]);
      Answer(item->Rename(w[3]));
      return true;
    }
    if (c == "newfolder" && w.size() == 1) {
      Answer(PromptNewFolder(nullptr, MemoryPart(source_)));
      return true;
    }
    return false;
  }

  bool RunComputerSide(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    if (c == "sysfolder" && w.size() == 2) {
      SystemQWXClient client(w[1]);
      if (!client.ListChildren(QWXOperationContext(ComputerFolder(w[1], &client)))) Answer(false);
      return true;
    }
    if (c == "xdataclient" && w.size() == 2) {
      ExportedDataQWXClient client(w[1]);
      ShowFileClient(&client);
      return true;
    }
    if (c == "addin" && w.size() == 2) {
      std::unique_ptr<SingleInterfaceQWXClient> client;
      if (platform::WildcardMatch(w[1], "*.lng")) {
        client = std::make_unique<LanguageAddinQWXClient>(w[1]);
      } else {
        client = std::make_unique<CompressedAddinQWXClient>(w[1]);
      }
      ShowFileClient(client.get());
      return true;
    }
    SystemQWXClient system;
    if (c == "sysrename" && w.size() == 4) {
      QWXObjectRef folder = ComputerFolder(w[1], &system);
      Answer(system.Rename(ComputerEntry(folder, w[2], QWXObjectTypes::kItem), w[3]));
      return true;
    }
    if (c == "sysmkdir" && w.size() == 3) {
      Answer(system.CreateFolder(QWXOperationContext(ComputerFolder(w[1], &system)), w[2]));
      return true;
    }
    if (c == "sysrmdir" && w.size() == 3) {
      QWXObjectRef folder = ComputerFolder(w[1], &system);
      Answer(system.DeleteFolder(ComputerEntry(folder, w[2], QWXObjectTypes::kFolder)));
      return true;
    }
    if (c == "sysdelete" && w.size() == 3) {
      QWXObjectRef folder = ComputerFolder(w[1], &system);
      Answer(system.DeleteItem(ComputerEntry(folder, w[2], QWXObjectTypes::kItem)));
      return true;
    }
    if (c == "sysstore" && w.size() == 4) {
      std::string data;
      if (!Hex(w[3], data)) return false;
      Answer(system.Store(QWXOperationContext(ComputerFolder(w[1], &system)), nullptr, &data, w[2]));
      return true;
    }
    return false;
  }

  std::string statePath_;
  QWXScriptedDialogs& dialogs_;
  QWXObjectRef source_, target_;
  LocalQWXClient* sourceClient_ = nullptr;  // owned by source_
  LocalQWXClient* client_ = nullptr;
};

// The exchange tree's lines: numbered roots and objects by their paths.
class ExchangeTree {
 public:
  // True when the line was one of the tree's (its answer printed).
  bool Run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::string rest;
    std::getline(in, rest);
    rest = Trim(rest);
    if (command == "root") return RunRoot(rest);
    std::string left, right;
    const bool arrow = Split(rest, left, right);
    // The memory client's lines of the same names take other forms
    // ("delete FOLDER NAME", "commit"): the tree's name a root first.
    if (!IsTreePath(arrow ? left : rest)) return false;
    if (command == "list") {
      QWXObjectRef object = Resolve(rest);
      if (!object) return Print(false);
      object->Refresh();
      std::vector<QWXObjectRef> children;
      for (const QWXObjectRef& child : object->Children())
        if (child->GetObjectType() != QWXObjectTypes::kDummy) children.push_back(child);
      std::stable_sort(children.begin(), children.end(),
                       [](const QWXObjectRef& a, const QWXObjectRef& b) { return CompareObjects(a, b) < 0; });
      for (const QWXObjectRef& child : children)
        std::printf("item %s|%s|%s|%s\n", Shown(child->GetColumnText(0)).c_str(), Shown(child->GetColumnText(1)).c_str(),
                    Shown(child->GetColumnText(2)).c_str(), Shown(child->GetColumnText(3)).c_str());
      return true;
    }
    if ((command == "copy" || command == "move") && arrow) {
      QWXObjectRef source = Resolve(left), destination = Resolve(right);
      if (!source || !destination) return Print(false);
      // The document's transfer of one object: under the progress runner, which commits the destination.
      return Print(command == "copy" ? QWExchangeDocument::TransferObject(source, destination)
                                     : Transfer(source, destination, QWXPackage::kMove));
    }
    if (command == "paste" && arrow) {
      QWXObjectRef source = Resolve(left), destination = Resolve(right);
      if (!source || !destination) return Print(false);
      QWXPackage check;
      check.Add(source);
      // Only what the destination takes, as the paste command allows.
      if (!destination->AcceptsPackage(check)) return Print(false);
      return Print(Transfer(source, destination, QWXPackage::kCopy));
    }
    if (command == "rename" && arrow) {
      QWXObjectRef object = Resolve(left);
      return Print(object && object->CanRename() && object->Rename(right));
    }
    if (command == "mkdir" && arrow) {
      QWXObjectRef object = Resolve(left);
      return Print(object && CreateChildFolder(nullptr, object, right));
    }
    if (command == "delete") {
      QWXObjectRef object = Resolve(rest);
      if (!object || !object->CanDelete() || !object->Delete()) return Print(false);
      QWXObjectRef parent = object->GetParent();
      object->Detach();
      if (parent) parent->Commit();
      return Print(true);
    }
    if (command == "activate") {
      QWXObjectRef object = Resolve(rest);
      QWXObjectRef root = object ? object->GetRoot() : QWXObjectRef();
      if (!object || !root || !root->IsComputerRoot()) return Print(false);
      const std::string path = ComputerPathOf(object);
      root->Notify(QWXUpdates::kActivate, object);
      return Print(!path.empty() && IsCurrentDocumentPath(path));
    }
    if (command == "clear") {
      QWXObjectRef object = Resolve(rest);
      return Print(object && object->CanDelete() && object->Delete());
    }
    if (command == "commit") {
      QWXObjectRef object = Resolve(rest);
      if (!object) return Print(false);
      object->Commit();
      return Print(true);
    }
    return false;
  }

 private:
  static bool Print(bool answer) {
    Answer(answer);
    return true;
  }
  static std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  static bool IsTreePath(const std::string& text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    return digits > 0 && (digits == text.size() || text[digits] == '/');
  }
  static bool Split(const std::string& text, std::string& left, std::string& right) {
    const size_t arrow = text.find(" -> ");
    if (arrow == std::string::npos) return false;
    left = Trim(text.substr(0, arrow));
    right = Trim(text.substr(arrow + 4));
    return true;
  }
  // A name as the probe prints it: the read-only mark as "[RO]".
  static std::string Shown(const std::string& text) {
    return text.size() >= 2 && text.compare(0, 2, "\xEE\x7B") == 0 ? "[RO]" + text.substr(2) : text;
  }

  bool RunRoot(const std::string& rest) {
    const size_t blank = rest.find(' ');
    const std::string kind = rest.substr(0, blank);
    const std::string argument = blank == std::string::npos ? std::string() : Trim(rest.substr(blank + 1));
    QWXObjectRef root;
    if (kind == "computer" && argument.empty()) {
      root = QWXObjectRef(new ComputerRootQWXObject(nullptr, "Computer"));
    } else if (kind == "veltranes" && argument.empty()) {
      root = QWXObjectRef(new VeltranesRootQWXObject(nullptr));
    } else if (kind == "state" && !argument.empty()) {
      root = QWXObjectRef(new RootQWXObject<BookmarkQWXObject>(nullptr, QWXObjectRef(), ScreenAbsolutePath(argument), nullptr));
    } else if (kind == "folder" && !argument.empty()) {
      const std::string folder = platform::CanonicalFolder(argument);
      if (folder.empty()) return Print(false);
      root = QWXObjectRef(new TempSystemFolderQWXObject(nullptr, QWXObjectRef(), folder, nullptr));
    } else {
      return false;
    }
    roots_.push_back(root);
    return true;
  }

  // The object of a path: the root's number, then display names.
  QWXObjectRef Resolve(const std::string& path) {
    size_t start = 0;
    size_t slash = path.find('/');
    const std::string number = path.substr(0, slash);
    char* end = nullptr;
    const unsigned long index = std::strtoul(number.c_str(), &end, 10);
    if (number.empty() || *end != '\0' || index == 0 || index > roots_.size()) return QWXObjectRef();
    QWXObjectRef object = roots_[index - 1];
    while (slash != std::string::npos && object) {
      start = slash + 1;
      slash = path.find('/', start);
      const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      object = FindChildByName(object, name);
    }
    return object;
  }

  std::vector<QWXObjectRef> roots_;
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
  if (!statePath.empty() && !LoadScreenStateFile(statePath, true, &error)) {
    std::fprintf(stderr, "qvprobe exchange: %s\n", error.c_str());
    return 2;
  }
  if (!statePath.empty()) SetCurrentDocumentPath(ScreenAbsolutePath(statePath));
  QWXScriptedDialogs dialogs([](const std::string& line) { std::printf("%s\n", line.c_str()); });
  QWXDialogRunnerScope installed(&dialogs);
  ExchangeSession session(statePath, dialogs);
  ExchangeTree tree;
  for (std::string line; std::getline(std::cin, line);) {
    if (tree.Run(line)) continue;
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty() || words[0][0] == '#') continue;
    if (!session.Run(words)) std::printf("bad %s\n", line.c_str());
  }
  return 0;
}

}  // namespace

QVPROBE_COMMAND(exchange, "exchange", "[--home DIR] [--state FILE] (the local exchange client, one command a line)",
                RunExchange);
