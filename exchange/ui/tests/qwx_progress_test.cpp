// The progress runner and its scopes: nested scopes end the dialog once,
// with 1 when the outermost was marked done and 2 when it was left early;
// the target commits either way and hears update 11 only on success;
// Cancel only says so. The new-folder flow's name clash and the rename
// dialog that closes when its object goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/objects/qwx_listeners.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/objects/tests/null_client_ops.h"
#include "exchange/ui/qwx_folder_prompts.h"
#include "exchange/ui/qwx_progress.h"
#include "exchange/ui/qwx_scripted_dialogs.h"
#include "exchange/objects/local_memory_object.h"

namespace {

// A root that pastes by running nested scopes, and counts commits and updates.
class PasteTarget : public RootQWXObject<DummyQWXObject> {
 public:
  PasteTarget() : RootQWXObject<DummyQWXObject>(nullptr, QWXObjectRef(), "target", nullptr) {}
  bool Paste(QWXStatus* status, QWXPackage*) override {
    QWXStatusScope outer(status);
    status->SetTitle("Copying To \"x\"");
    {
      QWXStatusScope inner(status);
      inner.MarkDone();
    }
    posts_at_inner_end = posted;
    if (cancelDuring) static_cast<QWXProgressDialog*>(status)->Cancel();
    if (finish) outer.MarkDone();
    return finish;
  }
  void Commit() override { ++commits; }

  bool finish = true;
  bool cancelDuring = false;
  int commits = 0;
  int posted = 0;
  int posts_at_inner_end = -1;
};

class UpdateCounter : public QWXObjectListener {
 public:
  void OnUpdate(int, QWXObjectRef) override { ++count; }
  int count = 0;
};

// Counts the end codes posted to a dialog.
class ProgressRunnerDialogs : public QWXScriptedDialogs {
 public:
  int RunProgress(QWXProgressDialog& dialog) override {
    const int code = QWXScriptedDialogs::RunProgress(dialog);
    message = dialog.Message();
    return code;
  }
  std::string message;
};

TEST(ProgressRunner, EndsOnceWithTheOutermostScope) {
  ProgressRunnerDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  auto* target = new PasteTarget;
  QWXObjectRef ref(target);
  UpdateCounter finished;
  ref->AddListener(QWXUpdates::kTransferFinished, &finished);
  QWXPackage package;
  EXPECT_TRUE(RunWithProgress(&package, ref, nullptr));
  EXPECT_EQ(target->commits, 1);
  EXPECT_EQ(finished.count, 1);
  EXPECT_EQ(QWXStatusScope::Depth(), 0);
  // Left without MarkDone: ends with 2, still commits, no update.
  target->finish = false;
  EXPECT_FALSE(RunWithProgress(&package, ref, nullptr));
  EXPECT_EQ(target->commits, 2);
  EXPECT_EQ(finished.count, 1);
  // Cancel says so and does not stop the operation.
  target->finish = true;
  target->cancelDuring = true;
  EXPECT_TRUE(RunWithProgress(&package, ref, nullptr));
  EXPECT_EQ(dialogs.message, "Cancelling operation");
  ref->RemoveListener(QWXUpdates::kTransferFinished, &finished);
}

// A status that counts what is posted to it.
class PostCountingStatus : public QWXStatus {
 public:
  void SetTitle(const std::string&) override {}
  void SetMessage(const std::string&, bool) override {}
  void PostEnd(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

TEST(ProgressRunner, OnlyTheOutermostScopePosts) {
  PostCountingStatus status;
  {
    QWXStatusScope outer(&status);
    {
      QWXStatusScope inner(&status);
      inner.MarkDone();
    }
    EXPECT_TRUE(status.codes.empty());
    outer.MarkDone();
  }
  { QWXStatusScope early(&status); }
  { QWXStatusScope none(nullptr); }
  EXPECT_EQ(status.codes, (std::vector<int>{1, 2}));
}

// A folder whose client makes folders and allows plain names.
class PromptFolderOps : public NullClientOps {
 public:
  std::string GetNewFolderName() override { return "NewFolde"; }
  int GetMaxNameLength() override { return 8; }
  bool IsValidName(const std::string& name) override { return name.find(' ') == std::string::npos; }
  bool CreateFolder(const QWXOperationContext&, const std::string& name) override {
    made.push_back(name);
    return true;
  }
  std::vector<std::string> made;
};

class PromptFolder : public RootQWXObject<InterfaceQWXObject<DummyQWXObject>> {
 public:
  explicit PromptFolder(PromptFolderOps* ops) : RootQWXObject<InterfaceQWXObject<DummyQWXObject>>(nullptr, QWXObjectRef(), "f", nullptr, ops) {}
  QWXObjectRef FindChild(const std::string& name) override {
    QWXObjectFactoryTemplate<DummyQWXObject> factory;
    return CreateChild(name, nullptr, &factory, false, false, false);
  }
  std::string GetNewFolderName() const override { return "NewFolde"; }
  int GetChildNameLimit() const override { return 8; }
  bool IsValidChildName(const std::string& name) const override { return name.find(' ') == std::string::npos; }
};

TEST(FolderPrompts, NewFolderRefusesBadAndExistingNames) {
  QWXScriptedDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  auto* ops = new PromptFolderOps;
  QWXObjectRef folder(new PromptFolder(ops));
  dialogs.QueueName("a b");
  dialogs.QueueName("work");
  EXPECT_TRUE(PromptNewFolder(nullptr, folder));
  EXPECT_EQ(ops->made, std::vector<std::string>{"work"});
  // An existing name: said, nothing made.
  dialogs.QueueName("work");
  EXPECT_FALSE(PromptNewFolder(nullptr, folder));
  EXPECT_EQ(ops->made.size(), 1u);
  EXPECT_EQ(dialogs.Lines(), (std::vector<std::string>{"message Invalid folder name",
                                                       "enter Create New Folder -> a b (refused)",
                                                       "enter Create New Folder -> work",
                                                       "enter Create New Folder -> work",
                                                       "error Error: Folder work already exists"}));  // shown as display text: the line feed goes
  // No name entered: Cancel.
  EXPECT_FALSE(PromptNewFolder(nullptr, folder));
}

TEST(FolderPrompts, RenameDialogClosesWhenItsObjectGoes) {
  QWXScriptedDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  QWXObjectRef folder(new PromptFolder(new PromptFolderOps));
  QWXObjectRef child = folder->FindChild("x");
  {
    QWXRenameObjectDialog dialog(child);
    dialogs.QueueName("y");
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.Name(), "y");
  }
  QWXRenameObjectDialog dialog(child);
  child->Detach();
  dialogs.QueueName("z");
  EXPECT_EQ(dialog.DoModal(), 2);
}

TEST(FolderPrompts, FileChoosersCheckWhatWasChosen) {
  QWXScriptedDialogs dialogs;
  QWXDialogRunnerScope installed(&dialogs);
  std::string path;
  dialogs.QueueName("/tmp/notes.txt");
  PromptForFile(nullptr, "Activate Document", "/tmp", "*.qvz", "Virtual Veltrane Files (*.qvz)|*.qvz||",
                "Virtual Veltrane", path);
  EXPECT_EQ(path, "");
  EXPECT_EQ(dialogs.Lines().back(), "error Error: notes.txt is not a valid Virtual Veltrane file");
  dialogs.QueueName("/tmp/s.QVZ");
  PromptForFile(nullptr, "Activate Document", "/tmp", "*.qvz", "", "Virtual Veltrane", path);
  EXPECT_EQ(path, "/tmp/s.QVZ");
  // An add-in of another kind is refused; no choice does nothing.
  QWXObjectRef target(new PasteTarget);
  dialogs.QueueName("/tmp/tool.qza");
  EXPECT_FALSE(InstallAddin(target));
  EXPECT_EQ(dialogs.Lines().back(), "error Error: tool.qza is not a valid Veltrane Add-in file");
  EXPECT_FALSE(InstallAddin(target));
  EXPECT_EQ(dialogs.Lines().back(), "choose Install Add-in -> Cancel");
  // The home folder: Cancel leaves the path; a folder that exists is taken.
  QWXSetHomeFolderDialog cancelled("/home/old");
  EXPECT_EQ(cancelled.DoModal(), 2);
  EXPECT_EQ(cancelled.Path(), "/home/old");
  QWXSetHomeFolderDialog chosen("/home/old");
  dialogs.QueueName("/no/such/folder");
  dialogs.QueueName("/tmp");
  EXPECT_EQ(chosen.DoModal(), 1);
  EXPECT_EQ(chosen.Path(), "/tmp");
}

}  // namespace
