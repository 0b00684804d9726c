#include "host/veltrane_save_callback.h"

#include <utility>

VeltraneSaveCallback::VeltraneSaveCallback(FlashFileSystem& fs, StateSession session)
    : fs_(fs), session_(std::move(session)) {}

void VeltraneSaveCallback::Save() {
  if (!session_.path.empty()) SaveStateSession(fs_, session_);
}
