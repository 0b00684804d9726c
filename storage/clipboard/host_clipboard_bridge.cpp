/*
 * Moves text, MathML and 1-bit pictures between the host clipboard and the calculator's own forms.
 * The reading functions hold the host clipboard open through a local OpenHostClipboard and fill
 * the caller's output only once every check has passed, so a false return leaves it as it was.
 * MathML goes from UTF-8 to UTF-16 and then to the parsers in ClipboardHooks, whose defaults
 * refuse everything. The loops over calculator text take a lead byte and its second byte together,
 * so that a second byte equal to CR or LF does not count as a line end.
 */
#include "storage/clipboard/host_clipboard_bridge.h"

#include "platform/desktop/host_clipboard.h"
#include "storage/clipboard/clipboard_services.h"
#include "storage/clipboard/utf8_sequence.h"

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;

// The cast matters where char is signed: byte 0xEC would there be -20 and never reach the lower
// bound.
bool IsLead(char c) {
  const auto b = static_cast<uint8_t>(c);
  return b >= 0xEC && b <= 0xEE;
}

}  // namespace

std::u16string HostTextToUtf16(const std::string& text) {
  return Utf8TextToUtf16(text);
}

std::string Utf16ToHostText(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // The bound is tested before text[i + 1] is read, so a high half at the very end falls to the
    // U+FFFD branch.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the ++i consumes the low half,
      // which would otherwise come round again as a lone one.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone half of a pair
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // The 16 bits are split 4, 6 and 6: U+20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

// Whether the MathML parsers read the host text; the formula goes to
// *formula unless that is null.
bool ParseMathML(void** formula) {
  OpenHostClipboard clipboard;
  std::string text;
  if (!clipboard.IsOpen() || !clipboard->ReadText(&text)) return false;
  const std::u16string unicode = HostTextToUtf16(text);
  return ClipboardHooks().parseContentMathML(unicode, formula) ||
         ClipboardHooks().parsePresentationMathML(unicode, formula);
}

}  // namespace

std::string WindowsTextToCalcText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
    const char c = text[i];
    if (IsLead(c)) {
      if (i + 1 >= text.size() || text[i + 1] == '\0') break;  // a lone lead byte at the end
      out.push_back(c);
      out.push_back(text[++i]);
    } else if (c == '\t') {
      out.push_back(' ');
    } else if (c == kCR && i + 1 < text.size() && text[i + 1] == kLF) {
      out.push_back(kCR);
      ++i;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool ReadWindowsText(std::string* out) {
  OpenHostClipboard clipboard;
  std::string text;
  if (!clipboard.IsOpen() || !clipboard->ReadText(&text)) return false;
  *out = WindowsTextToCalcText(text);
  return true;
}

bool HasWindowsMathML() { return ParseMathML(nullptr); }

void* ReadWindowsMathML() {
  void* formula = nullptr;
  return ParseMathML(&formula) ? formula : nullptr;
}

bool ReadWindowsBitmap(QVBitmapRecord* out) {
  OpenHostClipboard clipboard;
  platform::HostPicture picture;
  if (!clipboard.IsOpen() || !clipboard->HasPicture() || !clipboard->ReadPicture(&picture)) return false;
  // The record keeps 16-bit sizes: without this test a width of 65537 would be narrowed to 1.
  if (picture.width > 0xFFFF || picture.height > 0xFFFF) return false;
  QVBitmapRecord bitmap;
  bitmap.bitsPerPixel = 1;
  bitmap.width = static_cast<uint16_t>(picture.width);
  bitmap.height = static_cast<uint16_t>(picture.height);
  // The rows must fill exactly the plane that the record computes from its size and depth, so this
  // comes after those fields are set and before the pixels are moved in.
  if (picture.rows.size() != bitmap.PlaneSize()) return false;
  bitmap.pixels = std::move(picture.rows);
  *out = std::move(bitmap);
  return true;
}

bool ReadWindowsMetafile(QVBitmapRecord*) { return false; }

bool WriteWindowsBitmap(const QVBitmapRecord* picture, bool emptyFirst) {
  // Checked before Empty, so that a refused picture does not cost the host clipboard its present
  // contents.
  if (picture == nullptr || picture->pixels.size() != picture->PlaneSize()) return false;
  platform::HostClipboard& clipboard = platform::CurrentHostClipboard();
  if (emptyFirst) clipboard.Empty();
  platform::HostPicture out;
  out.width = picture->width;
  out.height = picture->height;
  out.rows = picture->pixels;
  return clipboard.WritePicture(out);
}

bool WinClipboardHasFormat(int format, bool baseAnswer) {
  switch (format) {
    case kClipFormatText: {
      OpenHostClipboard clipboard;
      return clipboard.IsOpen() && clipboard->HasText();
    }
    case kClipFormatFormula: return HasWindowsMathML();
    case kClipFormatMultiLineText: {
      std::string text;
      if (!ReadWindowsText(&text)) return false;
      // CR LF has already become CR here, but a lone LF survives the conversion and counts as a
      // line end too.
      for (size_t i = 0; i < text.size(); ++i) {
        if (IsLead(text[i])) {
          ++i;
        } else if (text[i] == kCR || text[i] == kLF) {
          return true;
        }
      }
      return false;
    }
    case kClipFormatPicture: {
      OpenHostClipboard clipboard;
      return clipboard.IsOpen() && clipboard->HasPicture();
    }
    default: return baseAnswer;
  }
}

bool CalcTextToWindowsLines(QVString& text) {
  const std::string in = text.Text();
  std::string out;
  // The worst case is a text of nothing but CRs, which doubles in size.
  out.reserve(in.size() * 2);
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (IsLead(in[i]) && i + 1 < in.size()) {
      out.push_back(in[++i]);
    } else if (in[i] == kCR) {
      out.push_back(kLF);
    }
  }
  if (out.size() > static_cast<size_t>(QVString::kMaxBytes)) return false;
  text.Assign(out.c_str());
  return true;
}

// The result can only shrink, so no length check is needed: A CR LF CR LF B becomes A CR CR B.
void WindowsLinesToCalcText(QVString& text) {
  const std::string in = text.Text();
  std::string out;
  for (size_t i = 0; i < in.size(); ++i) {
    out.push_back(in[i]);
    if (IsLead(in[i]) && i + 1 < in.size()) {
      out.push_back(in[++i]);
    } else if (in[i] == kCR && i + 1 < in.size() && in[i + 1] == kLF) {
      ++i;
    }
  }
  text.Assign(out.c_str());
}

void NormaliseTextLines(QVString& text) {
  const std::string in = text.Text();
  std::string out, line;
  auto flush = [&] {
    ClipboardHooks().normalizeLinearText(line);
    out += line;
    line.clear();
  };
  for (size_t i = 0; i < in.size(); ++i) {
    if (IsLead(in[i]) && i + 1 < in.size()) {
      line.push_back(in[i]);
      line.push_back(in[++i]);
    } else if (in[i] == kCR) {
      flush();
      out.push_back(kCR);
    } else {
      line.push_back(in[i]);
    }
  }
  // The last line has no CR after it and is flushed here; a text that is empty or ends in CR
  // therefore sends an empty line through the hook.
  flush();
  // A result past the limit is dropped whole and the text keeps its unnormalised lines.
  if (out.size() <= static_cast<size_t>(QVString::kMaxBytes)) text.Assign(out.c_str());
}
