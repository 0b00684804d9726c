/*
 * Wraps a converted formula in one of three document forms and writes it as UTF-8. The three write
 * methods differ only in the form they hand to Export, which converts first, then builds the
 * document text, then writes the file. They do not look at the path's extension; a caller that
 * wants the form to follow the name asks MathMLFormOfFileName beforehand.
 */
#include "mathml/export/mathml_exporter.h"

#include <cctype>

#include "mathml/export/mathml_converter.h"
#include "platform/files/files.h"

namespace {

// XML allows this declaration only at the very start of a document, so both builders begin with
// it. The encoding it names has to agree with the bytes WriteUtf8File produces.
constexpr char16_t kXmlDeclaration[] = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// UTF-8 of each UTF-16 unit by itself.
std::string Utf8Bytes(const std::u16string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) {
    if (unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      // Two bytes carry 5 and 6 bits: U+00E9 gives C3 A9.
      bytes.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      // Three bytes carry 4, 6 and 6 bits: U+2211 gives E2 88 91.
      bytes.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return bytes;
}

bool Export(const std::string& path, int flags, MathMLDocumentForm form) {
  MathMLConverter converter;
  std::u16string math;
  if (!converter.ConvertFocusCopy(math, flags, form != MathMLDocumentForm::kBare)) return false;
  return MathMLExporter::WriteUtf8File(path, MathMLDocumentOf(form, math));
}

}  // namespace

std::u16string MathMLXmlDocument(const std::u16string& math) {
  std::u16string text = kXmlDeclaration;
  text += u"<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
          u"\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">\n";
  return text + math;
}

std::u16string MathMLXhtmlDocument(const std::u16string& math) {
  std::u16string text = kXmlDeclaration;
  text += u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\" "
          u"\"http://www.w3.org/TR/MathML2/dtd/xhtml-math11-f.dtd\">\n";
  text += u"<html xmlns=\"http://www.w3.org/1999/xhtml\">\n";
  text += u"<head>\n<title>Veltrane Manager MathML</title>\n</head>\n<body>\n<p>\n";
  // The closing p tag lands on its own line only because the converter text ends in a line feed.
  text += math;
  text += u"</p>\n</body>\n</html>\n";
  return text;
}

MathMLDocumentForm MathMLFormOfFileName(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  // Only the part after the last dot counts: "a.b.XML" gives "xml" once lowered. A name without a
  // dot, or ending in one, gives an empty extension and so the bare form.
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "xhtml") return MathMLDocumentForm::kXhtml;
  if (extension == "xml") return MathMLDocumentForm::kXml;
  return MathMLDocumentForm::kBare;
}

std::u16string MathMLDocumentOf(MathMLDocumentForm form, const std::u16string& math) {
  switch (form) {
    case MathMLDocumentForm::kXml: return MathMLXmlDocument(math);
    case MathMLDocumentForm::kXhtml: return MathMLXhtmlDocument(math);
    default: return math;
  }
}

bool MathMLExporter::WriteMathFile(const std::string& path, int flags) {
  return Export(path, flags, MathMLDocumentForm::kBare);
}

bool MathMLExporter::WriteXmlFile(const std::string& path, int flags) {
  return Export(path, flags, MathMLDocumentForm::kXml);
}

bool MathMLExporter::WriteXhtmlFile(const std::string& path, int flags) {
  return Export(path, flags, MathMLDocumentForm::kXhtml);
}

bool MathMLExporter::WriteUtf8File(const std::string& path, const std::u16string& text) {
  const std::string bytes = Utf8Bytes(text);
  return platform::WriteWholeFile(path, bytes.data(), bytes.size());
}
