// The progress pop-up of long storage work (storage/flash/screens/progress_popup.h):
// a kit progress window over the area the storage layer chose, shown
// without being modal and without taking the focus.
#include "apps/storage/storage_screens.h"

#include <string>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/windows/peg_progress_window.h"
#include "guikit/widgets/windows/qv_progress_bar.h"
#include "storage/flash/screens/progress_popup.h"

namespace {

constexpr uint16_t kProgressStyle = 4354;
constexpr uint16_t kBarStyle = 0x1100;

class StorageProgressPopup : public ProgressPopupWindow {
 public:
  // The window refers to its title and text: the pop-up keeps them, since
  // the request is gone before the window is drawn again (under a box the
  // work shows while the pop-up stays open).
  explicit StorageProgressPopup(const ProgressPopupRequest& request) : title_(request.title), text_(request.text) {
    PegPresentationManager* manager = PegGetPresentationManager();
    window_ = new PegProgressWindow(title_.c_str(), text_.c_str(), kProgressStyle, 0, nullptr, nullptr, kBarStyle);
    window_->RemoveStatus(kStatusAcceptsFocus);
    // Centred on the area the storage layer chose.
    const ProgressPopupRect& a = request.area;
    window_->CentreOnRect(PegRect::Make(static_cast<int16_t>(a.x0), static_cast<int16_t>(a.y0),
                                        static_cast<int16_t>(a.x1), static_cast<int16_t>(a.y1)),
                          3, false);
    if (manager != nullptr) manager->AddChild(window_, true);
    StorageProgressPopupTitles().push_back(title_);
  }
  ~StorageProgressPopup() override {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(window_);
    if (window_->parent != nullptr) window_->parent->RemoveChild(window_, true);
    delete window_;
  }
  void SetPercent(int percent) override {
    if (window_->ProgressBar() != nullptr) window_->ProgressBar()->SetValue(static_cast<uint16_t>(percent), true);
  }

 private:
  std::string title_;
  std::string text_;
  PegProgressWindow* window_ = nullptr;
};

ProgressPopupWindow* MakeStorageProgressPopup(const ProgressPopupRequest& request) {
  if (PegGetPresentationManager() == nullptr) return nullptr;
  return new StorageProgressPopup(request);
}

}  // namespace

std::vector<std::string>& StorageProgressPopupTitles() {
  static std::vector<std::string> titles;
  return titles;
}

void InstallStorageProgressPopup() { SetProgressPopupFactory(MakeStorageProgressPopup); }
