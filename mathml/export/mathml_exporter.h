// MathMLExporter: the formula of the focused calculator window as a MathML
// file in UTF-8 without a byte-order mark: the bare `math` element, an XML
// document with the MathML 2.0 document type, or an XHTML 1.1 page. The
// formula is what the focus copies (MathMLConverter::ConvertFocusCopy).
#pragma once

#include <string>

class MathMLExporter {
 public:
  virtual ~MathMLExporter() = default;

  // Each converts the focus's copy with the flags and writes the document;
  // false, and no file touched, when there is nothing to convert.
  bool WriteMathFile(const std::string& path, int flags);
  bool WriteXmlFile(const std::string& path, int flags);
  bool WriteXhtmlFile(const std::string& path, int flags);

  // The text as UTF-8, each UTF-16 unit by itself, written beside the
  // target and renamed over it: false on any failure, which leaves an
  // existing file as it was.
  static bool WriteUtf8File(const std::string& path, const std::u16string& text);
};

// The document texts around a converter text (which ends in "</math>\n").
std::u16string MathMLXmlDocument(const std::u16string& math);
std::u16string MathMLXhtmlDocument(const std::u16string& math);

// Document forms chosen by a file name's extension, compared without
// regard to case: "xhtml", "xml", anything else the bare form.
enum class MathMLDocumentForm { kBare, kXml, kXhtml };
MathMLDocumentForm MathMLFormOfFileName(const std::string& name);
// The document of the form for the converter text made with (kBare) or
// without (the others) the namespace.
std::u16string MathMLDocumentOf(MathMLDocumentForm form, const std::u16string& math);

// The converter's MathML writer installed into the clipboard bridge's
// hooks, so that Copy Special puts MathML on the host clipboard.
void InstallMathMLExport();
