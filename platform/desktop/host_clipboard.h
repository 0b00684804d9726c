// The host's clipboard as the calculator sees it: text and a 1-bit picture.
// The desktop's clipboard carries both on X11, UTF-8 text only elsewhere
// (there it has no picture, and reading one gives nothing). The in-memory clipboard serves the headless
// host and the tests, with a text slot and a picture slot. Every operation
// between Open and Close; a clipboard that cannot be opened answers nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Why an offer of another program was not taken: it did not answer, its
// text is larger than this program takes (kMaxHostTransferBytes), or its
// picture is refused (not a whole picture, too large, damaged).
enum class OfferRefusal { kNone, kUnanswered, kTooLarge, kPicture };

// The most this program takes from another one (a picture's PNG, a text).
constexpr size_t kMaxHostTransferBytes = size_t{64} << 20;

// A 1-bit picture: rows of (width + 7) / 8 bytes, the first pixel in the top
// bit; a set bit is a black pixel.
struct HostPicture {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rows;
};

class HostClipboard {
 public:
  virtual ~HostClipboard() = default;
  // false when the clipboard cannot be opened now.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool HasText() const = 0;
  virtual bool HasPicture() const = 0;
  // The text's bytes; false when there is none.
  virtual bool ReadText(std::string* out) = 0;
  // false when there is no picture.
  virtual bool ReadPicture(HostPicture* out) = 0;
  // Why another program's text or picture that holds the clipboard could
  // not be taken at its last reading (kNone: nothing refused). What is
  // refused is newer than what this program holds, and not to be replaced
  // by it.
  virtual OfferRefusal RefusedOffer() const { return OfferRefusal::kNone; }
  virtual void Empty() = 0;
  virtual bool WriteText(const std::string& text) = 0;
  virtual bool WritePicture(const HostPicture& picture) = 0;
};

// A clipboard in memory; SetOpenable (false) makes it refuse to open.
class MemoryClipboard : public HostClipboard {
 public:
  bool Open() override;
  void Close() override { open_ = false; }
  bool HasText() const override { return hasText_; }
  bool HasPicture() const override { return hasPicture_; }
  bool ReadText(std::string* out) override;
  bool ReadPicture(HostPicture* out) override;
  void Empty() override;
  bool WriteText(const std::string& text) override;
  bool WritePicture(const HostPicture& picture) override;
  void SetOpenable(bool openable) { openable_ = openable; }
  bool IsOpen() const { return open_; }
  OfferRefusal RefusedOffer() const override { return refusal_; }
  // What another program offers, as the desktop's clipboard takes it: a
  // text over kMaxHostTransferBytes, or PNG bytes that DecodePngAsPicture
  // refuses, are refused (nothing to read, RefusedOffer tells why) until
  // this program writes the clipboard.
  void OfferForeignText(const std::string& text);
  void OfferForeignPng(const std::string& png);

 private:
  bool openable_ = true;
  bool open_ = false;
  bool hasText_ = false;
  bool hasPicture_ = false;
  OfferRefusal refusal_ = OfferRefusal::kNone;
  std::string text_;
  HostPicture picture_;
};

// The desktop's clipboard while the desktop window is up (SDL2's video
// subsystem): on X11 text and pictures (platform/desktop/x11_clipboard.h); on
// another desktop SDL2's clipboard, UTF-8 text only, no picture.
class DesktopClipboard : public HostClipboard {
 public:
  bool Open() override;
  void Close() override {}
  bool HasText() const override;
  bool HasPicture() const override;
  bool ReadText(std::string* out) override;
  bool ReadPicture(HostPicture* out) override;
  OfferRefusal RefusedOffer() const override;
  void Empty() override;
  bool WriteText(const std::string& text) override;
  bool WritePicture(const HostPicture& picture) override;
};

// The clipboard in use: the one installed, else a process-wide in-memory one.
HostClipboard& CurrentHostClipboard();
// Installs a clipboard (null: the in-memory default again).
void SetHostClipboard(HostClipboard* clipboard);

}  // namespace platform
