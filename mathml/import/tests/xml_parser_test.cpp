// The XML parser over expat: handlers by element name, the character data
// each element receives, attributes, entity references and malformed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mathml/import/xml_parser.h"

namespace {

struct Recorded {
  std::vector<std::u16string> events;
};

// Writes its calls into a log it does not own and counts its deletion, so a test can see when the
// registry frees it. The destructor touches only the counter: a counter must outlive the parser,
// while the log may go first.
class RecordingHandler : public XMLParser::XMLHandler {
 public:
  RecordingHandler(Recorded* log, int* deleted = nullptr) : log_(log), deleted_(deleted) {}
  ~RecordingHandler() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  void StartElement(const std::u16string& name, const XMLParser::Attributes& attributes) override {
    std::u16string event = u"start " + name;
    // The map yields attributes sorted by name, not in the order they were written.
    for (const auto& [key, value] : attributes) event += u" " + key + u"=" + value;
    log_->events.push_back(event);
  }
  void EndElement(const std::u16string& name, const std::u16string& text, const XMLParser::Attributes&) override {
    log_->events.push_back(u"end " + name + u" [" + text + u"]");
  }

 private:
  Recorded* log_;
  int* deleted_;
};

// Naming an external DTD that is not read makes expat report an undeclared entity as skipped;
// without it the reference would be an error.
constexpr char16_t kDoctype[] = u"<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\">";

TEST(XMLParserTest, ElementsReceiveTheirOwnTextOnly) {
  Recorded log;
  XMLParser parser;
  parser.RegisterHandler(u"a", new RecordingHandler(&log));
  parser.RegisterHandler(u"b", new RecordingHandler(&log));
  // No handler is registered for c, yet its w must not leak into a, whose own x and z join across
  // both children.
  ASSERT_TRUE(parser.Parse(u"<a k='v'>x<b>y</b>z<c>w</c></a>"));
  EXPECT_EQ(log.events, (std::vector<std::u16string>{u"start a k=v", u"start b", u"end b [y]", u"end a [xz]"}));
}

TEST(XMLParserTest, EntitiesArriveAsText) {
  Recorded log;
  XMLParser parser;
  parser.RegisterHandler(u"a", new RecordingHandler(&log));
  parser.RegisterEntity(u"pi", 0x03C0);
  ASSERT_TRUE(parser.Parse(std::u16string(kDoctype) + u"<a>&lt;b&gt;&amp;&#x3C0;&pi;&alpha;</a>"));
  EXPECT_EQ(log.events.back(), u"end a [<b>&\u03C0\u03C0alpha]");
  EXPECT_EQ(parser.FindEntity(u"pi"), 0x03C0);
  EXPECT_EQ(parser.FindEntity(u"alpha"), 0);
}

TEST(XMLParserTest, NamesMatchExactlyAndAHandlerIsReplaced) {
  Recorded log;
  int deleted = 0;
  XMLParser parser;
  parser.RegisterHandler(u"mi", new RecordingHandler(&log, &deleted));
  parser.RegisterHandler(u"mi", new RecordingHandler(&log, &deleted));
  EXPECT_EQ(deleted, 1);
  // Names are compared with their prefix, so m:mi does not reach the handler of mi.
  ASSERT_TRUE(parser.Parse(u"<m:mi xmlns:m='urn:x'>x</m:mi>"));
  EXPECT_TRUE(log.events.empty());
  parser.ClearHandlers();
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(parser.FindHandler(u"mi"), nullptr);
}

TEST(XMLParserTest, MalformedTextIsRefused) {
  XMLParser parser;
  EXPECT_FALSE(parser.Parse(u"<a><b"));
  EXPECT_FALSE(parser.Parse(u"<a>x</b>"));
  EXPECT_FALSE(parser.Parse(std::u16string(u"<a>") + char16_t(0xD800) + u"</a>"));
  // The second half before the first counts as two lone surrogates, not as a pair.
  EXPECT_FALSE(parser.Parse(std::u16string(u"<a>") + char16_t(0xDC00) + char16_t(0xD800) + u"</a>"));
  // A parser parses again after a failure; a pair of surrogates is one character.
  Recorded log;
  parser.RegisterHandler(u"a", new RecordingHandler(&log));
  ASSERT_TRUE(parser.Parse(u"<a>\U0001D465</a>"));
  EXPECT_EQ(log.events.back(), u"end a [\U0001D465]");
}

// Each entity is ten times the one before, so e9 stands for 10 * 10^9 = 10^10 characters, from a
// text of under 600. The parser class counts no expansion itself: the refusal is expat's.
TEST(XMLParserTest, EntityExpansionBombIsRefused) {
  std::u16string bomb = u"<!DOCTYPE a [<!ENTITY e0 'xxxxxxxxxx'>";
  for (int i = 1; i <= 9; ++i) {
    bomb += u"<!ENTITY e" + std::u16string(1, char16_t(u'0' + i)) + u" '";
    for (int k = 0; k < 10; ++k) bomb += u"&e" + std::u16string(1, char16_t(u'0' + i - 1)) + u";";
    bomb += u"'>";
  }
  bomb += u"]><a>&e9;</a>";
  XMLParser parser;
  EXPECT_FALSE(parser.Parse(bomb));
}

// Nesting past the bound stops the parse at once; at the bound it is read,
// and the parser parses again afterwards.
TEST(XMLParserTest, NestingPastTheDepthBoundIsRefused) {
  auto nested = [](size_t depth) {
    std::u16string text;
    for (size_t i = 0; i < depth; ++i) text += u"<a>";
    for (size_t i = 0; i < depth; ++i) text += u"</a>";
    return text;
  };
  XMLParser parser;
  Recorded log;
  parser.RegisterHandler(u"a", new RecordingHandler(&log));
  EXPECT_FALSE(parser.Parse(nested(100000)));
  // The stop comes at the start of element kMaxDepth + 1, before its handler runs and before any
  // element has ended, so the log holds just the starts of the first kMaxDepth. The accepted text
  // below logs a start and an end for each element.
  EXPECT_EQ(log.events.size(), XMLParser::kMaxDepth);
  log.events.clear();
  EXPECT_TRUE(parser.Parse(nested(XMLParser::kMaxDepth)));
  EXPECT_EQ(log.events.size(), 2 * XMLParser::kMaxDepth);
}

}  // namespace
