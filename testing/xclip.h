// Another program of the desktop for the desktop tests: xclip on the X11
// clipboard (CLIPBOARD), the display being the one DISPLAY names.
#pragma once

#include <cstdio>
#include <string>

namespace qvtest {

// xclip is installed (scripts/install-deps.sh installs it).
bool XclipInstalled();

// What `xclip -selection clipboard -o ARGS` prints (empty when it fails).
std::string XclipOutput(const std::string& args = std::string());

// xclip offers the bytes as the target, in the background until another
// program takes the clipboard; true once it lists the target.
bool XclipOffer(const std::string& target, const std::string& bytes);

// A hung program of the desktop (testing/hung_clipboard_owner.py): from
// construction it owns the clipboard and never answers a request; it ends
// with the object. Owns() is false when it could not take the clipboard.
class HungClipboardOwner {
 public:
  HungClipboardOwner();
  ~HungClipboardOwner();
  HungClipboardOwner(const HungClipboardOwner&) = delete;
  HungClipboardOwner& operator=(const HungClipboardOwner&) = delete;
  bool Owns() const { return owns_; }

 private:
  FILE* input_ = nullptr;
  bool owns_ = false;
};

}  // namespace qvtest
