// The desktop's clipboard on X11 (the CLIPBOARD selection), with text and
// pictures. What this program copies it offers itself, from a window of its
// own on a connection of its own that a thread serves, so that other
// programs can paste it at any time (also while a calculation runs): UTF-8
// text (UTF8_STRING, text/plain;charset=utf-8, STRING as Latin-1) and a
// picture as image/png. What another program offers is asked for through a
// second connection, on the caller's thread, waiting at most a second for
// an answer; a program that does not answer is not asked again for three
// seconds while its claim of the clipboard lasts (a later program given its
// window id makes a claim of its own), so that a paste from it ends within
// about a second. The offer ends with the program (or when another program
// takes the clipboard).
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/host_clipboard.h"

namespace platform {

class X11Clipboard {
 public:
  // The process's X11 clipboard, opened at the first call on the display
  // DISPLAY names; null when none can be opened.
  static X11Clipboard* Instance();
  ~X11Clipboard();
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  bool HasText();
  bool HasPicture();
  // UTF-8 text; false when the clipboard holds none.
  bool ReadText(std::string* out);
  // False when the clipboard holds no picture or one that cannot be read.
  bool ReadPicture(HostPicture* out);
  // Why what another program holding the clipboard offers could not be
  // taken at the last reading (it did not answer, sent more than this
  // program takes, or sent a picture that is refused); kNone when it was
  // taken or this program holds the clipboard.
  OfferRefusal RefusedOffer();
  // Offers nothing (this program owns the empty clipboard).
  void Empty();
  // Each adds its part to what this program offers, keeping the other part
  // when this program offers already.
  bool WriteText(const std::string& text);
  bool WritePicture(const HostPicture& picture);

 private:
  struct Impl;
  explicit X11Clipboard(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// True for the display connections the clipboard opened (an Xlib Display);
// their errors are the clipboard's own.
bool IsClipboardConnection(const void* display);

}  // namespace platform
