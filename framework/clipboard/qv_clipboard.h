// Folder framework/clipboard: the calculator clipboards and their stored
// form, the 1-bit bitmap they carry, the bridge to the host clipboard (copy
// capture, dropped text, the rich copy and its format splitter). It calls
// the GUI kit, the storage clipboard and stream, the platform's clipboard,
// the documents' counted objects and the framework services.
//
// The calculator's own clipboards: objects that hand out their content in
// numbered formats (text, math input, bitmap, ...). The kit's presentation
// manager holds the current one; widgets that copy install one, widgets that
// paste ask it for the format they prefer. The stored form keeps the current
// clipboard between runs in the main-memory item "ClipData".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/documents/counted_object.h"
#include "framework/clipboard/qv_bitmap.h"
#include "guikit/core/kit_clipboard.h"
#include "storage/objects/qv_string.h"

class PegThing;
class QVReadFile;
class QVWriteFile;

// Format codes, the same in every clipboard of the program.
enum : uint16_t {
  kClipText = 0,
  kClipMathInput = 1,
  kClipObject = 2,
  kClipMultiLineText = 8,
  kClipMultiLineMath = 9,
  kClipBitmap = 11,
  kClipKeyboardText = 12,
};

// Kinds of the stored form.
constexpr uint16_t kClipKindText = 0;
constexpr uint16_t kClipKindMath = 1;
constexpr uint16_t kClipKindMultiLineMath = 9;
constexpr uint16_t kClipKindBitmap = 11;
constexpr uint16_t kClipKindEmpty = 0xFFFF;
constexpr uint16_t kClipDataVersion = 1;
constexpr uint8_t kClipDataItemType = 78;
inline constexpr const char* kClipDataItem = "ClipData";
inline constexpr const char* kClipDataFolder = "@APLWORK";

// The content object behind format 2 (application clipboards define it).
class QVClipContent {
 public:
  virtual ~QVClipContent() = default;
  virtual QVClipContent* Copy() const = 0;
};

// What the clipboards need of the 2D math objects, installed by that layer
// (InstallMathObjectServices). Without it a math input has no text, is one
// line and is stored as an empty clipboard.
struct ClipboardMathServices {
  // The object's linear text; *plainString tells a plain string (whose text
  // is not normalised).
  void (*linearText)(QVCountedObject* object, QVString& out, bool* plainString);
  bool (*isMultiLine)(QVCountedObject* object);
  void (*write)(QVCountedObject* object, QVWriteFile& file);
  // Reads a math object into out; false when none could be read.
  bool (*read)(QVReadFile& file, QVCountedRef& out);
  // Draws the object at its natural size into out (multi-line input in box
  // display); out stays empty when nothing is drawn.
  void (*render)(QVCountedObject* object, bool multiLine, QVBitmap& out);
};
ClipboardMathServices& ClipboardMathHooks();

class QVClipboard : public PegClipboard {
 public:
  QVClipboard() = default;
  QVClipboard(const QVClipboard&) = delete;
  QVClipboard& operator=(const QVClipboard&) = delete;
  ~QVClipboard() override;

  bool HasFormat(int format) const override;
  // The kit's view: the text of format 0.
  std::string GetText() const override;

  // Fills out (a QVString, a QVCountedRef, a QVClipContent* or a QVBitmap
  // by format); unknown formats do nothing.
  virtual void GetData(void* out, int format) const;
  virtual void GetText(QVString& out) const;
  // The text up to its first line end, tabs made blanks.
  virtual void GetTextConverted(QVString& out) const;
  virtual void GetMathInput(QVCountedRef& out) const;
  virtual QVClipContent* GetObject(QVClipContent*& out) const;
  virtual int32_t Reserved7(int32_t) const { return 0; }
  virtual const char* FormatName(int32_t) const { return ""; }
  // The object carried as format 2 (owned; a previous one is deleted).
  void SetObject(QVClipContent* content);

  // The math input drawn into a new 1-bit bitmap (empty without math input).
  void RenderMathBitmap(QVBitmap& out) const;

  // The stored form: version 1, a kind and its body.
  void Write(QVWriteFile& file) const;
  // A new clipboard, or null for another version or a body that cannot be read.
  static QVClipboard* Read(QVReadFile& file);

 protected:
  QVClipContent* content_ = nullptr;
};

class QVTextClipboard : public QVClipboard {
 public:
  explicit QVTextClipboard(const char* text) : text_(text) {}
  explicit QVTextClipboard(const QVString& text) : text_(text) {}
  bool HasFormat(int format) const override;
  using QVClipboard::GetText;
  void GetText(QVString& out) const override { out = text_; }

 private:
  QVString text_;
};

// A text typed on a key rather than copied by the user (format 12).
class QVKeyboardClipboard : public QVTextClipboard {
 public:
  using QVTextClipboard::QVTextClipboard;
  bool HasFormat(int format) const override;
};

class QVMathInputClipboard : public QVClipboard {
 public:
  explicit QVMathInputClipboard(const QVCountedRef& math) : math_(math) {}
  bool HasFormat(int format) const override;
  using QVClipboard::GetText;
  void GetText(QVString& out) const override;
  void GetMathInput(QVCountedRef& out) const override { out = math_; }

 private:
  QVCountedRef math_;
};

class QVBitmapClipboard : public QVClipboard {
 public:
  QVBitmapClipboard() = default;
  explicit QVBitmapClipboard(const QVBitmap& bitmap) : bitmap_(bitmap) {}
  QVBitmapClipboard(const QVBitmap& source, const PegRect& rect) { bitmap_.CopyRect(source, rect); }
  bool HasFormat(int format) const override;
  void GetData(void* out, int format) const override;

 private:
  QVBitmap bitmap_;
};

// The clipboard kept in "ClipData" when what it holds cannot be read (a
// formula the reader refuses, a record cut short): nothing to paste, and a
// paste of it says the data is damaged; the stored item stays as it is.
class QVUnreadClipboard : public QVClipboard {};

// True for a byte that starts a two-byte calculator character.
inline bool IsClipLeadByte(uint8_t byte) { return byte >= 0xEC && byte <= 0xEE; }
// True when the text holds a CR or LF byte that is not the second byte of a
// two-byte character.
bool ClipTextHasLineEnd(const char* text);
// The length of the text without the line ends that close it (a text of
// one line copied with its line end is still one line).
size_t ClipTextLengthBeforeFinalLineEnds(const char* text);

// The output of a soft-keyboard key delivered to the input focus: one
// character as a key message, a longer text as a paste (message 35, the key
// as source) from a keyboard clipboard that is current only for that
// message, so that the receiver tells typed text (format 12) from a user's
// paste. Nothing without a focus or for an empty text.
void SendKeyOutputToFocus(PegThing* key, const char* text);

// The kit's current clipboard as a calculator clipboard (null when there is
// none or it is another kind of object).
QVClipboard* CurrentClipboard();

// Stores the clipboard in "ClipData" (null removes the item; an unread
// clipboard leaves it as it is); true when written without error.
bool SaveClipData(const PegClipboard* clipboard);
// The clipboard stored in "ClipData" (an unread clipboard when the item
// cannot be read), or null when there is none.
QVClipboard* LoadClipData();
