// XMLParser: a thin layer over expat that hands a document's elements to
// handler objects looked up by element name. It keeps the character data
// written directly inside the element being read (a child's start saves the
// parent's text, its end puts it back), the attributes of every open
// element, and resolves the entity references that no DTD declares through
// a small name-to-character table (an unknown name arrives as its bare
// name). Debian's expat is its UTF-8 build: the UTF-16 text is converted to
// UTF-8 for the one parse call, and what the callbacks report back to
// UTF-16.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "algebra/core/runtime/tree_depth.h"

struct XML_ParserStruct;

class XMLParser {
 public:
  using Attributes = std::map<std::u16string, std::u16string>;
  // Elements nested deeper than this stop the parse (it fails): twice the
  // kernel's tree bound, room for the readers' own bounds and for the
  // elements they pass through.
  static constexpr size_t kMaxDepth = 2 * kCasMaxTreeDepth;

  class XMLHandler {
   public:
    virtual ~XMLHandler() = default;
    virtual void StartElement(const std::u16string& /*name*/, const Attributes& /*attributes*/) {}
    virtual void EndElement(const std::u16string& /*name*/, const std::u16string& /*text*/,
                            const Attributes& /*attributes*/) {}
  };

  XMLParser() = default;
  virtual ~XMLParser();
  XMLParser(const XMLParser&) = delete;
  XMLParser& operator=(const XMLParser&) = delete;

  // The registry owns its handlers; a second handler under a name replaces
  // (and deletes) the first.
  void RegisterHandler(const std::u16string& name, XMLHandler* handler);
  void ClearHandlers();
  XMLHandler* FindHandler(const std::u16string& name) const;
  void RegisterEntity(const std::u16string& name, char16_t character);
  void ClearEntities();
  // The entity's character, 0 when the name is not registered.
  char16_t FindEntity(const std::u16string& name) const;

  // Parses the whole text in one call; true when expat accepted it. A text
  // holding a lone surrogate is malformed: false without parsing.
  bool Parse(const std::u16string& text);
  // Called from a handler: the parse ends at once and Parse answers false.
  void Stop();

 private:
  bool Prepare();
  static void OnStartElement(void* user, const char* name, const char** attributes);
  static void OnEndElement(void* user, const char* name);
  static void OnCharacterData(void* user, const char* characters, int length);
  static void OnSkippedEntity(void* user, const char* name, int isParameterEntity);
  Attributes PopAttributes();

  XML_ParserStruct* parser_ = nullptr;
  std::map<std::u16string, std::unique_ptr<XMLHandler>> handlers_;
  std::deque<std::u16string> texts_;
  std::u16string text_;
  std::deque<Attributes> attributes_;
  std::map<std::u16string, char16_t> entities_;
};

// UTF-16 as UTF-8 (surrogate pairs joined); false for a lone surrogate.
bool Utf16ToUtf8(const std::u16string& text, std::string& out);
// UTF-8 as UTF-16; bytes that do not form a character become U+FFFD.
std::u16string Utf8ToUtf16(const char* text, size_t length);
