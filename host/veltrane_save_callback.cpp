/*
 * Each save reads the session anew and does nothing without session or path.
 */
#include "host/veltrane_save_callback.h"

VeltraneSaveCallback::VeltraneSaveCallback(FlashFileSystem& fs, const StateSession* session)
    : fs_(fs), session_(session) {}

void VeltraneSaveCallback::Save() {
  if (session_ != nullptr && !session_->path.empty()) SaveStateSession(fs_, *session_);
}
