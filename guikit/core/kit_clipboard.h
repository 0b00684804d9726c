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

// A clipboard holding one text. Stands in for the framework's text clipboard
// until that is built; the manager makes one for pending and temporary texts.
class PegTextClipboard : public PegClipboard {
 public:
  explicit PegTextClipboard(std::string text) : text_(std::move(text)) {}
  bool HasFormat(int format) const override { return format == 0; }
  std::string GetText() const override { return text_; }

 private:
  std::string text_;
};
