/*
 * Feeds a UTF-16 text to expat as UTF-8 and turns expat's callbacks into handler calls with UTF-16
 * names and text. Parse converts the text, has Prepare bind the callbacks, and clears the state of
 * the last parse, since a refused text can leave elements open. Expat then drives the static
 * callbacks, which find their object through the user pointer. The stacks of saved texts and of
 * attributes grow at an element's start and shrink at its end. Handlers and entities stay
 * registered from one parse to the next.
 */
#include "mathml/import/xml_parser.h"

#include "storage/clipboard/utf8_sequence.h"

#include <expat.h>

#include <cstring>

bool Utf16ToUtf8(const std::u16string& text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      // The pair D835 DC65 gives 0x10000 + (0x35 << 10) + 0x65 = 0x1D465, written below as F0 9D
      // 91 A5. The increment steps over the second half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return true;
}

std::u16string Utf8ToUtf16(const char* text, size_t length) {
  return Utf8TextToUtf16(std::string_view(text, length));
}

XMLParser::~XMLParser() {
  if (parser_ != nullptr) XML_ParserFree(parser_);
}

// Each registration needs its own object, as the map deletes it: one handler under two names would
// be deleted twice. A handler that replaced itself during its own call would be deleted while
// running.
void XMLParser::RegisterHandler(const std::u16string& name, XMLHandler* handler) {
  handlers_[name].reset(handler);
}

void XMLParser::ClearHandlers() { handlers_.clear(); }

XMLParser::XMLHandler* XMLParser::FindHandler(const std::u16string& name) const {
  const auto it = handlers_.find(name);
  return it != handlers_.end() ? it->second.get() : nullptr;
}

void XMLParser::RegisterEntity(const std::u16string& name, char16_t character) { entities_[name] = character; }

void XMLParser::ClearEntities() { entities_.clear(); }

char16_t XMLParser::FindEntity(const std::u16string& name) const {
  const auto it = entities_.find(name);
  return it != entities_.end() ? it->second : 0;
}

bool XMLParser::Prepare() {
  if (parser_ == nullptr) {
    parser_ = XML_ParserCreate(nullptr);
  } else {
    XML_ParserReset(parser_, nullptr);
  }
  if (parser_ == nullptr) return false;
  // A reset drops the callbacks and the user pointer, so they are set anew for each parse.
  XML_SetStartElementHandler(parser_, OnStartElement);
  XML_SetEndElementHandler(parser_, OnEndElement);
  XML_SetCharacterDataHandler(parser_, OnCharacterData);
  XML_SetSkippedEntityHandler(parser_, OnSkippedEntity);
  XML_SetUserData(parser_, this);
  return true;
}

bool XMLParser::Parse(const std::u16string& text) {
  std::string bytes;
  // Text from the first NUL on is ignored.
  const size_t end = text.find(u'\0');
  if (!Utf16ToUtf8(end == std::u16string::npos ? text : text.substr(0, end), bytes)) return false;
  if (bytes.size() > static_cast<size_t>(INT32_MAX) || !Prepare()) return false;
  texts_.clear();
  text_.clear();
  attributes_.clear();
  // The final 1 marks the end of the input, so an element still open is an error rather than a
  // wait for more.
  return XML_Parse(parser_, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
}

void XMLParser::Stop() {
  if (parser_ != nullptr) XML_StopParser(parser_, XML_FALSE);
}

XMLParser::Attributes XMLParser::PopAttributes() {
  if (attributes_.empty()) return Attributes();
  Attributes top = std::move(attributes_.back());
  attributes_.pop_back();
  return top;
}

void XMLParser::OnStartElement(void* user, const char* name, const char** attributes) {
  auto* self = static_cast<XMLParser*>(user);
  if (self == nullptr) return;
  // Past the depth bound the text is refused at once, before any handler
  // does work that grows with the depth.
  if (self->texts_.size() >= kMaxDepth) {
    self->Stop();
    return;
  }
  Attributes map;
  // Expat passes names and values in turn, ended by a null: k, v, null is one attribute.
  for (const char** a = attributes; a != nullptr && a[0] != nullptr && a[1] != nullptr; a += 2)
    map[Utf8ToUtf16(a[0], std::strlen(a[0]))] = Utf8ToUtf16(a[1], std::strlen(a[1]));
  self->texts_.push_back(std::move(self->text_));
  self->text_.clear();
  const std::u16string element = Utf8ToUtf16(name, std::strlen(name));
  if (XMLHandler* handler = self->FindHandler(element)) handler->StartElement(element, map);
  self->attributes_.push_back(std::move(map));
}

void XMLParser::OnEndElement(void* user, const char* name) {
  auto* self = static_cast<XMLParser*>(user);
  if (self == nullptr) return;
  const Attributes attributes = self->PopAttributes();
  const std::u16string element = Utf8ToUtf16(name, std::strlen(name));
  // The handler must run while text_ is still this element's own; the parent's text comes back
  // after it. With 1, sep, 2 the end of sep restores "1", the blank makes it "1 ", and the next
  // data gives "1 2".
  if (XMLHandler* handler = self->FindHandler(element)) handler->EndElement(element, self->text_, attributes);
  if (!self->texts_.empty()) {
    self->text_ = std::move(self->texts_.back());
    self->texts_.pop_back();
  } else {
    self->text_.clear();
  }
  // <sep/> parts a number's text (a mantissa from its exponent, a numerator
  // from its denominator): the number's reader splits at a blank.
  if (element == u"sep") self->text_.push_back(u' ');
}

void XMLParser::OnCharacterData(void* user, const char* characters, int length) {
  auto* self = static_cast<XMLParser*>(user);
  if (self == nullptr || length <= 0) return;
  // Expat may deliver one run of text in several pieces, so each is appended. The length counts
  // bytes, and the data has no terminator.
  self->text_ += Utf8ToUtf16(characters, static_cast<size_t>(length));
}

void XMLParser::OnSkippedEntity(void* user, const char* name, int) {
  auto* self = static_cast<XMLParser*>(user);
  if (self == nullptr) return;
  const std::u16string entity = Utf8ToUtf16(name, std::strlen(name));
  if (const char16_t c = self->FindEntity(entity)) {
    self->text_.push_back(c);
  } else {
    self->text_ += entity;
  }
}
