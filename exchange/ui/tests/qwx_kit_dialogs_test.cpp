// The kit's exchange dialogs in a headless kit run: the progress dialog
// runs its operation from the message it posts itself and ends with the
// code the outermost scope posts; a conflict question answers Overwrite
// for Enter and Cancel for Esc; the error box closes with OK.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exchange/objects/qwx_listeners.h"
#include "exchange/objects/qwx_package.h"
#include "exchange/ui/qwx_dialogs.h"
#include "exchange/ui/qwx_folder_prompts.h"
#include "exchange/ui/qwx_glyph_cache.h"
#include "exchange/ui/qwx_message_line.h"
#include "exchange/ui/qwx_progress.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_window.h"
#include "platform/host_display.h"
#include "testing/kit_fixture.h"

namespace {

class KitPasteTarget : public RootQWXObject<DummyQWXObject> {
 public:
  KitPasteTarget() : RootQWXObject<DummyQWXObject>(nullptr, QWXObjectRef(), "target", nullptr) {}
  bool Paste(QWXStatus* status, QWXPackage*) override {
    ++pastes;
    if (!scoped) return false;
    QWXStatusScope scope(status);
    status->SetMessage("Copying \"A\" to \"main\"", true);
    if (finish) scope.MarkDone();
    return finish;
  }
  void Commit() override { ++commits; }
  bool finish = true;
  bool scoped = true;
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
  // An operation that opens no status scope posts nothing: the dialog still ends.
  target->scoped = false;
  EXPECT_FALSE(RunWithProgress(&package, ref, nullptr));
  EXPECT_EQ(target->pastes, 3);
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

// The inked columns of a row band of the surface, as strings of 0 and 1.
std::vector<std::string> InkColumns(qvtest::KitRun& run, int left, int right, int top, int bottom) {
  std::vector<std::string> columns;
  for (int x = left; x <= right; ++x) {
    std::string column;
    for (int y = top; y <= bottom; ++y) column += run.Pixel(x, y) != 0xFFFF ? '1' : '0';
    columns.push_back(column);
  }
  return columns;
}

// Where the ink starts and ends in the columns (-1 when none).
std::pair<int, int> InkSpan(const std::vector<std::string>& columns) {
  int first = -1, last = -1;
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    if (columns[i].find('1') != std::string::npos) {
      if (first < 0) first = i;
      last = i;
    }
  return {first, last};
}

TEST(KitDialogs, MessageLinesAreCentredAndCutWithTheEllipsis) {
  qvtest::KitRun run;
  QWXGlyphCache cache;
  ASSERT_TRUE(cache.SetResourceLibrary("Regular16"));
  QWXGlyphCache::SetCurrent(&cache);
  auto* window = new PegWindow(PegRect::Make(0, 0, 319, 527), kFramePlain);
  run.manager().AddChild(window);
  const int left = 20, right = 219, top = 100, bottom = 116;
  auto draw = [&](const std::string& text) {
    auto* line = new QWXMessageLine(PegRect::Make(left, top, right, bottom), text);
    window->AddChild(line);
    run.DrawAll();
    auto columns = InkColumns(run, left, right, top, bottom);
    window->RemoveChild(line, false);
    delete line;
    return columns;
  };
  // A short message: its ink lies about the middle of the line.
  int width = 0, height = 0;
  cache.Acquire("main");
  cache.LoadPending();
  cache.MeasureText("main", width, height);
  const auto shortSpan = InkSpan(draw("main"));
  const int start = (right - left) / 2 - width / 2;
  EXPECT_GE(shortSpan.first, start);
  EXPECT_LE(shortSpan.second, start + width);
  // A long one fills the line from its left edge and ends in the ellipsis glyph.
  const auto ellipsis = draw("\xEE\x8F");
  const auto e = InkSpan(ellipsis);
  ASSERT_GE(e.first, 0);
  const auto longColumns = draw(std::string(200, 'W'));
  const auto l = InkSpan(longColumns);
  EXPECT_LT(l.first, 4);
  ASSERT_GE(l.second - (e.second - e.first), 0);
  for (int i = 0; i <= e.second - e.first; ++i)
    EXPECT_EQ(longColumns[l.second - (e.second - e.first) + i], ellipsis[e.first + i]) << i;
  cache.Release("main");
  QWXGlyphCache::SetCurrent(nullptr);
}

// Removes an object once the dialog waits for input.
class RemovingPump : public platform::HostPump {
 public:
  explicit RemovingPump(QWXObjectRef object) : object_(std::move(object)), previous_(platform::GetHostPump()) {
    platform::SetHostPump(this);
  }
  ~RemovingPump() override { platform::SetHostPump(previous_); }
  void PumpOne() override {
    if (object_) {
      object_->Detach();
      object_ = QWXObjectRef();
      return;
    }
    watchdog_.PumpOne();
  }

 private:
  QWXObjectRef object_;
  platform::HostPump* previous_;
  qvtest::WatchdogPump watchdog_;
};

class KitRenameRoot : public RootQWXObject<DummyQWXObject> {
 public:
  KitRenameRoot() : RootQWXObject<DummyQWXObject>(nullptr, QWXObjectRef(), "root", nullptr) {}
  QWXObjectRef FindChild(const std::string& name) override {
    QWXObjectFactoryTemplate<DummyQWXObject> factory;
    return CreateChild(name, nullptr, &factory, false, false, false);
  }
};

TEST(KitDialogs, RenameDialogClosesWhenItsObjectIsRemoved) {
  qvtest::KitRun run;
  SetQWXDialogRunner(nullptr);
  QWXObjectRef root(new KitRenameRoot);
  QWXObjectRef child = root->FindChild("x");
  QWXRenameObjectDialog dialog(child);
  RemovingPump removing(child);
  EXPECT_EQ(dialog.DoModal(), 2);
  EXPECT_FALSE(child->GetParent());
  EXPECT_FALSE(run.WatchdogFired());
}

}  // namespace
