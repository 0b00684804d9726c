// The calculator clipboards' formats, texts and stored form.
#include "framework/clipboard/qv_clipboard.h"

#include <memory>
#include <new>

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "storage/clipboard/clipboard_services.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// Turns clipboard content into text, a bitmap or a stored record, and builds a clipboard back from
// that record. Callers ask HasFormat first; GetData then dispatches on the format to virtual
// getters, so a subclass supplies its content by overriding those. Math objects are handled
// through the shared table behind ClipboardMathHooks, which starts out filled with these
// do-nothing functions. Write and Read must keep the same layout: version, kind, body.
void NoLinearText(QVCountedObject*, QVString& out, bool* plainString) {
  out = QVString();
  if (plainString != nullptr) *plainString = true;
}
bool NotMultiLine(QVCountedObject*) { return false; }
void WriteNothing(QVCountedObject*, QVWriteFile&) {}
bool ReadNothing(QVReadFile&, QVCountedRef&) { return false; }
void RenderNothing(QVCountedObject*, bool, QVBitmap& out) { out.Clear(); }

// The math object's linear text, normalised unless it is a plain string.
void MathText(QVCountedObject* object, QVString& out) {
  bool plain = false;
  ClipboardMathHooks().linearText(object, out, &plain);
  if (plain) return;
  std::string line = out.Text();
  // The text from the hook stays as it is when no normaliser is installed or the normaliser
  // returns false.
  if (ClipboardHooks().normalizeLinearText != nullptr && ClipboardHooks().normalizeLinearText(line))
    out = QVString(line.c_str());
}

// The count is in bytes, not characters, and no terminator is stored; an empty text is just the
// count 0.
void WriteString(QVWriteFile& file, const QVString& text) {
  const uint32_t length = static_cast<uint32_t>(text.ByteLength());
  file.WriteU32(length);
  if (length > 0) file.WriteBytes(text.Text(), length);
}

bool ReadString(QVReadFile& file, QVString& out) {
  const uint32_t length = file.ReadU32();
  if (!file.IsOk()) return false;
  // The count is bounded before it sizes the allocation: 0xFFFFFFFF, for instance, would make
  // length + 1 wrap to 0.
  if (length > static_cast<uint32_t>(QVString::kMaxBytes) || !file.LengthFits(length)) {
    file.SetFormatError();
    return false;
  }
  std::unique_ptr<char[]> bytes(new (std::nothrow) char[length + 1]);
  if (!bytes) {
    file.SetMemoryFullError();
    return false;
  }
  if (file.ReadBytes(bytes.get(), length) != length) return false;
  bytes[length] = 0;
  out = QVString(bytes.get());
  return file.IsOk();
}

}  // namespace

// Steps over two-byte characters whole: in 0xEC 0x0D the 0x0D belongs to the character and is no
// line end.
bool ClipTextHasLineEnd(const char* text) {
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p != 0; ++p) {
    if (IsClipLeadByte(*p)) {
      // A lead byte right before the terminator has no second byte; skipping two here would run
      // past the end of the text.
      if (p[1] == 0) break;
      ++p;
      continue;
    }
    if (*p == 13 || *p == 10) return true;
  }
  return false;
}

// Remembers where the last character that is not a line end stops, so line ends inside the text
// survive: "AB" CR LF gives 2, "A" CR "B" gives 3, and a text of line ends alone gives 0.
size_t ClipTextLengthBeforeFinalLineEnds(const char* text) {
  size_t kept = 0;
  const auto* start = reinterpret_cast<const uint8_t*>(text);
  for (const uint8_t* p = start; *p != 0; ++p) {
    if (IsClipLeadByte(*p) && p[1] != 0) {
      ++p;
    } else if (*p == 13 || *p == 10) {
      continue;
    }
    kept = static_cast<size_t>(p - start) + 1;
  }
  return kept;
}

ClipboardMathServices& ClipboardMathHooks() {
  // Built on the first call, so the table is ready however early it is asked for. Callers use the
  // entries without a null test, so whoever replaces them must fill in each one.
  static ClipboardMathServices services{NoLinearText, NotMultiLine, WriteNothing, ReadNothing, RenderNothing};
  return services;
}

QVClipboard::~QVClipboard() { delete content_; }

bool QVClipboard::HasFormat(int format) const { return format == kClipObject && content_ != nullptr; }

std::string QVClipboard::GetText() const {
  QVString text;
  if (HasFormat(kClipText)) GetText(text);
  return text.Text();
}

// The caller must pass the type that belongs to the format, since the casts cannot check it. Both
// math formats end in GetMathInput and both text formats in GetText.
void QVClipboard::GetData(void* out, int format) const {
  if (out == nullptr) return;
  switch (format) {
    case kClipText:
    case kClipMultiLineText:
      GetText(*static_cast<QVString*>(out));
      break;
    case kClipMathInput:
    case kClipMultiLineMath:
      GetMathInput(*static_cast<QVCountedRef*>(out));
      break;
    case kClipObject:
      GetObject(*static_cast<QVClipContent**>(out));
      break;
    case kClipBitmap:
      RenderMathBitmap(*static_cast<QVBitmap*>(out));
      break;
    default:
      break;
  }
}

void QVClipboard::GetText(QVString& out) const {
  out = QVString();
  QVCountedRef math;
  // The multi-line format is asked first because a math clipboard of several lines reports both
  // math formats.
  if (HasFormat(kClipMultiLineMath))
    GetData(&math, kClipMultiLineMath);
  else if (HasFormat(kClipMathInput))
    GetMathInput(math);
  else
    return;
  if (math.Raw() != nullptr) MathText(math.Raw(), out);
}

void QVClipboard::GetTextConverted(QVString& out) const {
  GetText(out);
  std::string text = out.Text();
  size_t i = 0;
  while (i < text.size()) {
    const uint8_t byte = static_cast<uint8_t>(text[i]);
    // A two-byte character is passed over whole, so a second byte of 9, 10 or 13 is neither
    // blanked nor taken as a line end. "A" TAB "B" CR "C" becomes "A B".
    if (IsClipLeadByte(byte) && i + 1 < text.size()) {
      i += 2;
      continue;
    }
    if (byte == 13 || byte == 10) {
      text.resize(i);
      break;
    }
    if (byte == 9) text[i] = ' ';
    ++i;
  }
  out = QVString(text.c_str());
}

void QVClipboard::GetMathInput(QVCountedRef&) const {}

void QVClipboard::SetObject(QVClipContent* content) {
  // Setting the object already held must do nothing: the delete below would leave content_
  // pointing at freed memory.
  if (content == content_) return;
  delete content_;
  content_ = content;
}

QVClipContent* QVClipboard::GetObject(QVClipContent*& out) const {
  // Hands out what Copy returns, so content_ itself stays owned by this clipboard.
  out = content_ != nullptr ? content_->Copy() : nullptr;
  return out;
}

void QVClipboard::RenderMathBitmap(QVBitmap& out) const {
  // Cleared first, so that each early way out leaves an empty bitmap rather than an old picture.
  out.Clear();
  QVCountedRef math;
  bool multiLine = false;
  if (HasFormat(kClipMultiLineMath)) {
    GetData(&math, kClipMultiLineMath);
    multiLine = true;
  } else if (HasFormat(kClipMathInput)) {
    GetMathInput(math);
  } else {
    return;
  }
  if (math.Raw() != nullptr) ClipboardMathHooks().render(math.Raw(), multiLine, out);
}

void QVClipboard::Write(QVWriteFile& file) const {
  file.WriteU16(kClipDataVersion);
  QVCountedRef math;
  uint16_t mathKind = 0;
  // The order decides what is kept. A math clipboard also offers text and a bitmap, so testing
  // those first would store a formula as its text or picture.
  if (HasFormat(kClipMultiLineMath)) {
    GetData(&math, kClipMultiLineMath);
    mathKind = kClipKindMultiLineMath;
  } else if (HasFormat(kClipMathInput)) {
    GetMathInput(math);
    mathKind = kClipKindMath;
  }
  if (mathKind != 0) {
    // QVMathInputClipboard reports kClipMathInput even without an object; storing the empty kind
    // keeps a null pointer from reaching the write hook.
    if (math.Raw() == nullptr) {
      file.WriteU16(kClipKindEmpty);
      return;
    }
    file.WriteU16(mathKind);
    ClipboardMathHooks().write(math.Raw(), file);
    return;
  }
  if (HasFormat(kClipText)) {
    QVString text;
    GetText(text);
    file.WriteU16(kClipKindText);
    WriteString(file, text);
    return;
  }
  if (HasFormat(kClipBitmap)) {
    QVBitmap bitmap;
    GetData(&bitmap, kClipBitmap);
    file.WriteU16(kClipKindBitmap);
    bitmap.Write(file, 3);
    return;
  }
  file.WriteU16(kClipKindEmpty);
}

QVClipboard* QVClipboard::Read(QVReadFile& file) {
  const uint16_t version = file.ReadU16();
  // Another version gives null without setting an error on the stream.
  if (!file.IsOk() || version != kClipDataVersion) return nullptr;
  const uint16_t kind = file.ReadU16();
  if (!file.IsOk()) return nullptr;
  switch (kind) {
    case kClipKindText: {
      QVString text;
      if (!ReadString(file, text)) return nullptr;
      return new (std::nothrow) QVTextClipboard(text);
    }
    case kClipKindMath:
    case kClipKindMultiLineMath: {
      QVCountedRef math;
      if (!ClipboardMathHooks().read(file, math) || !file.IsOk() || math.Raw() == nullptr) return nullptr;
      // Both math kinds come back as the same class; whether the input is multi-line is asked of
      // the object again in HasFormat.
      return new (std::nothrow) QVMathInputClipboard(math);
    }
    case kClipKindBitmap: {
      QVBitmap bitmap;
      bitmap.Read(file);
      if (!file.IsOk()) return nullptr;
      return new (std::nothrow) QVBitmapClipboard(bitmap);
    }
    case kClipKindEmpty:
      return new (std::nothrow) QVClipboard;
    default:
      // An unknown kind yields an empty clipboard, not null, so only the stream's error tells it
      // from a stored empty one.
      file.SetMessageError(kStreamErrorUnknownType);
      return new (std::nothrow) QVClipboard;
  }
}

bool QVTextClipboard::HasFormat(int format) const {
  if (format == kClipText) return true;
  // Found by scanning at each call: "1" CR "2" offers formats 0 and 8, "12" only format 0.
  if (format == kClipMultiLineText) return ClipTextHasLineEnd(text_.Text());
  return QVClipboard::HasFormat(format);
}

// Format 12 does not survive storing: Write sees the text format, and Read makes a plain
// QVTextClipboard.
bool QVKeyboardClipboard::HasFormat(int format) const {
  return format == kClipKeyboardText || QVTextClipboard::HasFormat(format);
}

bool QVMathInputClipboard::HasFormat(int format) const {
  switch (format) {
    case kClipText:
    case kClipMathInput:
    case kClipBitmap:
      return true;
    case kClipMultiLineText:
    case kClipMultiLineMath:
      return math_.Raw() != nullptr && ClipboardMathHooks().isMultiLine(math_.Raw());
    default:
      return QVClipboard::HasFormat(format);
  }
}

void QVMathInputClipboard::GetText(QVString& out) const {
  if (math_.Raw() != nullptr) MathText(math_.Raw(), out);
}

// An empty bitmap offers no format, so Write stores it as an empty clipboard.
bool QVBitmapClipboard::HasFormat(int format) const { return format == kClipBitmap && !bitmap_.IsEmpty(); }

// Replaces the base dispatch, which would try to draw the bitmap from math input that this class
// does not have.
void QVBitmapClipboard::GetData(void* out, int format) const {
  if (format != kClipBitmap || out == nullptr || bitmap_.IsEmpty()) return;
  static_cast<QVBitmap*>(out)->CopyFrom(bitmap_);
}

QVClipboard* CurrentClipboard() {
  PegPresentationManager* manager = PegGetPresentationManager();
  return manager != nullptr ? dynamic_cast<QVClipboard*>(manager->GetClipboard()) : nullptr;
}

void SendKeyOutputToFocus(PegThing* key, const char* text) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // A focus can only come from a manager, so past this test manager is not null either.
  if (focus == nullptr || text == nullptr || text[0] == 0) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  const bool twoByte = IsClipLeadByte(bytes[0]) && bytes[1] != 0;
  const size_t first = twoByte ? 2 : 1;
  if (bytes[first] == 0) {
    PegMessage typed(kMsgKey, focus, key);
    // A two-byte character travels as one key code with the lead byte high: 0xEC 0x41 becomes
    // 0xEC41, while a single "A" stays 0x41.
    typed.SetKey(0, static_cast<uint16_t>(twoByte ? bytes[0] << 8 | bytes[1] : bytes[0]));
    focus->HandleMessage(typed);
    return;
  }
  PegClipboard* held = manager->ExchangeClipboard(new QVKeyboardClipboard(text));
  PegMessage paste(kMsgPaste, focus, key);
  paste.iData = kMsgPaste;
  // Handled directly, so the receiver has read the keyboard clipboard before the swap below takes
  // it away.
  focus->HandleMessage(paste);
  PegSwapClipboard(held);  // the user's clipboard is current again
  delete held;             // the keyboard clipboard
}
