// The notebook's end of a hot link: the linked expression of a hot-link
// strip (LinkableMathString, type 506) and the link client that publishes
// it as text and takes the other side's value into it (QVHotLinkMathClient,
// type 504). Both live in the notebook document's list of linked objects and
// its stream; the strip holds a counted reference to its string.
#pragma once

#include <cstdint>

#include "framework/documents/qv_hot_link.h"
#include "storage/objects/qv_string.h"

class QVExpression;

constexpr uint32_t kLinkableMathStringType = 506;
constexpr uint32_t kHotLinkMathClientType = 504;
// The Geometry side's client.
constexpr uint32_t kHotLinkGeometryClientType = 503;

class LinkableMathString : public QVLinkableObject {
 public:
  LinkableMathString() = default;
  explicit LinkableMathString(const QVString& text) : text_(text) {}

  // Type code 506, then the text.
  int Write(QVWriteFile& file) override;
  int Read(QVReadFile& file) override;
  uint32_t TypeCode() const override { return kLinkableMathStringType; }

  // The text becomes the expression's display text.
  void SetFromExpression(const QVExpression& expression);
  // The text parsed (mode 0).
  QVExpression GetExpression() const;
  void GetText(QVString& out) const { out = text_; }
  const QVString& Text() const { return text_; }
  void SetText(const QVString& text) { text_ = text; }

 private:
  QVString text_;
};

class QVHotLinkMathClient : public QVHotLinkClient {
 public:
  QVHotLinkMathClient() = default;
  QVHotLinkMathClient(QVDocument* owner, LinkableMathString* linked) : QVHotLinkClient(owner, linked) {}

  uint32_t TypeCode() const override { return kHotLinkMathClientType; }
  // 0 taken over, 1 refused (no value, or neither text nor a math object),
  // 2 equal to the linked expression already.
  int ApplyValue() override;
  // A text clipboard of the linked string's text.
  QVClipboard* MakeValue() override;
  // False without a value, or when the value's text differs as an
  // expression from the linked one.
  bool IsInSync() override;
  QVHotLinkClient* Clone() override;

  LinkableMathString* LinkedString() const { return static_cast<LinkableMathString*>(Linked()); }
};

// The linear text a link value carries (a math object's linear text, else
// its plain text); false when it carries neither.
bool LinkValueText(const QVClipboard* value, QVString& out);
