// The kit's view of a clipboard object. The presentation manager holds the
// current one; the framework's clipboards derive from PegClipboard.
#pragma once

#include <string>

class PegClipboard {
 public:
  virtual ~PegClipboard() = default;
  // Format 0 is text.
  virtual bool HasFormat(int format) const = 0;
  virtual std::string GetText() const = 0;
};

// A clipboard holding one text: what the manager makes for pending and
// temporary texts until the framework installs its own text clipboard.
class PegTextClipboard : public PegClipboard {
 public:
  explicit PegTextClipboard(std::string text) : text_(std::move(text)) {}
  bool HasFormat(int format) const override { return format == 0; }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};

// The framework's side of the kit's clipboard: the text clipboard the
// manager makes for texts, the export of a newly installed clipboard to
// the host's clipboard, and the clipboard a paste takes (the framework's
// takes the host's newer text first, and nothing while the host holds
// something newer that cannot be taken). The defaults make a
// PegTextClipboard, export nothing and paste the manager's clipboard; the
// framework installs its own when the program starts.
struct KitClipboardServices {
  PegClipboard* (*MakeTextClipboard)(const char* text);
  void (*ExportClipboard)(PegClipboard* clipboard);
  PegClipboard* (*ClipboardForPaste)();
};
KitClipboardServices& KitClipboardHooks();

// The user's Paste command (Paste of a menu or a tool bar, the desktop's
// Ctrl+V) before its paste message goes to the focus: the clipboard a paste
// takes becomes the kit's current one, so the desktop's newer text is what
// is pasted. False when there is nothing to paste (an empty clipboard, or
// the desktop holding something newer that cannot be taken).
bool KitTakeClipboardForPaste();
