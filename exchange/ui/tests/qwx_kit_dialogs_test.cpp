// The kit's exchange dialogs in a headless kit run: the progress dialog
// runs its operation from the message it posts itself and ends with the
// code the outermost scope posts; a conflict question answers Overwrite
// for Enter and Cancel for Esc; the error box closes with OK.
#include <gtest/gtest.h>

#include "exchange/objects/qwx_listeners.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_progress.h"
#include "guikit/core/peg_message.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"

namespace {

class KitPasteTarget : public RootQWXObject<DummyQWXObject> {
 public:
  KitPasteTarget() : RootQWXObject<DummyQWXObject>(nullptr, QWXObjectRef(), "target", nullptr) {}
  bool Paste(QWXStatus* status, QWXPackage*) override {
    ++pastes;
    QWXStatusScope scope(status);
    status->SetMessage("Copying \"A\" to \"main\"", true);
    if (finish) scope.MarkDone();
    return finish;
  }
  void Commit() override { ++commits; }
  bool finish = true;
  int pastes = 0;
  int commits = 0;
};

// Presses a key once the dialog waits for input (the queue ran empty),
// then stands by as the kit run's watchdog.
class KeyPump : public platform::HostPump {
 public:
  KeyPump(qvtest::KitRun& run, uint16_t code) : run_(run), code_(code), previous_(platform::GetHostPump()) {
    platform::SetHostPump(this);
  }
  ~KeyPump() override { platform::SetHostPump(previous_); }
  void PumpOne() override {
    if (code_ != 0) {
      PegMessage key(kMsgKey);
      key.SetKey(code_);
      code_ = 0;
      run_.queue().Push(key);
      return;
    }
    watchdog_.PumpOne();
  }

 private:
  qvtest::KitRun& run_;
  uint16_t code_;
  platform::HostPump* previous_;
  qvtest::WatchdogPump watchdog_;
};


TEST(KitDialogs, ProgressRunsTheOperationInsideItsLoop) {
  qvtest::KitRun run;
  SetQWXDialogRunner(nullptr);
  auto* target = new KitPasteTarget;
  QWXObjectRef ref(target);
  QWXPackage package;
  EXPECT_TRUE(RunWithProgress(&package, ref, nullptr));
  EXPECT_EQ(target->pastes, 1);
  EXPECT_EQ(target->commits, 1);
  target->finish = false;
  EXPECT_FALSE(RunWithProgress(&package, ref, nullptr));
  EXPECT_EQ(target->commits, 2);
  EXPECT_FALSE(run.WatchdogFired());
}

TEST(KitDialogs, ConflictQuestionsAnswerByTheirButtons) {
  qvtest::KitRun run;
  {
    KeyPump enter(run, kKeyEnter);
    EXPECT_EQ(QWXKitDialogs().AskConflict(kQWXOverwriteDialog, "Overwrite Existing File?", "Overwrite file \"A\"?"),
              1u);
  }
  {
    KeyPump esc(run, kKeyEsc);
    EXPECT_EQ(QWXKitDialogs().AskConflict(kQWXLockedDialog, "Locked File", "Can't overwrite"), 3u);
  }
  KeyPump enter(run, kKeyEnter);
  QWXKitDialogs().ShowError("Error", "Insufficient space");
  EXPECT_FALSE(run.WatchdogFired());
}

}  // namespace
