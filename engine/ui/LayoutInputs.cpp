// LayoutInputs: one walk over a canvas's tree, written once and run two ways: recording its inputs
// into words, or comparing them against the recorded words.
#include "engine/ui/LayoutInputs.h"

#include <bit>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {
namespace {

// The components whose fields the layout reads; everything else counts by identity and enabled state.
enum class Kind : std::uint32_t { Other, Rect, Group, Row, Element, Text };

Kind Classify(const Component& c) {
  const std::uint32_t kinds = UIKindsOf(c);
  if (kinds & kUIRect) return Kind::Rect;
  if (kinds & kUIGroup) return Kind::Group;
  if (kinds & kUIRow) return Kind::Row;
  if (kinds & kUILayoutElement) return Kind::Element;
  if (kinds & kUIText) return Kind::Text;
  return Kind::Other;
}

class RecordSink {
 public:
  explicit RecordSink(std::vector<std::uint32_t>& words) : words_(words) {}
  bool Word(std::uint32_t w) {
    words_.push_back(w);
    return true;
  }
  bool KindOf(const Component& c, Kind& kind) {
    kind = Classify(c);
    return Word(static_cast<std::uint32_t>(kind));
  }

 private:
  std::vector<std::uint32_t>& words_;
};

class CompareSink {
 public:
  explicit CompareSink(const std::vector<std::uint32_t>& words) : words_(words) {}
  bool Word(std::uint32_t w) { return at_ < words_.size() && words_[at_++] == w; }
  // Only reached once the component's identity matched: the recorded kind is its kind.
  bool KindOf(const Component&, Kind& kind) {
    if (at_ >= words_.size()) return false;
    kind = static_cast<Kind>(words_[at_++]);
    return true;
  }
  bool AtEnd() const { return at_ == words_.size(); }

 private:
  const std::vector<std::uint32_t>& words_;
  std::size_t at_ = 0;
};

template <typename Sink>
class Walk {
 public:
  explicit Walk(Sink& sink) : sink_(sink) {}

  bool CanvasInputs(const ui::Canvas& canvas, glm::vec2 window) {
    return Vec2(window) && Word(static_cast<std::uint32_t>(canvas.mode)) && Vec2(canvas.referenceResolution) &&
           Float(canvas.matchWidthOrHeight) && ObjectInputs(canvas.sceneObject(), false);
  }

 private:
  bool Word(std::uint32_t w) { return sink_.Word(w); }
  bool Flag(bool b) { return Word(b ? 1u : 0u); }
  bool Float(float f) { return Word(std::bit_cast<std::uint32_t>(f)); }
  bool Vec2(const glm::vec2& v) { return Float(v.x) && Float(v.y); }
  bool Vec3(const glm::vec3& v) { return Float(v.x) && Float(v.y) && Float(v.z); }
  bool Id(std::int64_t id) {
    const auto u = static_cast<std::uint64_t>(id);
    return Word(static_cast<std::uint32_t>(u)) && Word(static_cast<std::uint32_t>(u >> 32));
  }

  // `inRow`: the object's parent has a live layout group, which sizes it (by its text too).
  bool ObjectInputs(const SceneObject& object, bool inRow) {
    const bool active = object.ActiveInHierarchy();
    if (!Id(object.InstanceId()) || !Flag(active)) return false;
    if (!active) return true;  // the layout stops here, and so do its inputs
    const auto& components = object.Components();
    if (!Word(static_cast<std::uint32_t>(components.size()))) return false;
    bool row = false;
    for (const auto& component : components)
      if (!ComponentInputs(*component, inRow, row)) return false;
    const Transform& transform = object.transform();
    if (!Word(static_cast<std::uint32_t>(transform.ChildCount()))) return false;
    for (const Transform* child = transform.FirstChild(); child; child = child->NextSibling())
      if (!ObjectInputs(child->sceneObject(), row)) return false;
    return true;
  }

  bool ComponentInputs(const Component& c, bool inRow, bool& row) {
    const bool live = c.IsActiveAndEnabled();
    Kind kind = Kind::Other;
    if (!Id(c.InstanceId()) || !Flag(live) || !Flag(c.Enabled()) || !sink_.KindOf(c, kind)) return false;
    switch (kind) {
      case Kind::Rect: {
        const auto& r = static_cast<const UIRect&>(c);
        const Transform& t = c.transform();
        const quat& q = t.LocalRotation();
        return Vec2(r.anchorMin) && Vec2(r.anchorMax) && Vec2(r.pivot) && Vec2(r.anchoredPosition) &&
               Vec2(r.sizeDelta) && Vec3(t.LocalPosition()) && Float(q.x) && Float(q.y) && Float(q.z) &&
               Float(q.w) && Vec3(t.LocalScale());
      }
      case Kind::Group: {
        const auto& g = static_cast<const UIGroup&>(c);
        return Float(g.alpha) && Flag(g.interactable) && Flag(g.blocksPointer);
      }
      case Kind::Row: {
        const auto& h = static_cast<const HorizontalLayoutGroup&>(c);
        row = row || live;
        return Float(h.spacing) && Vec2({h.padding.x, h.padding.y}) && Vec2({h.padding.z, h.padding.w}) &&
               Word(static_cast<std::uint32_t>(h.childAlignment)) && Flag(h.controlChildWidth) &&
               Flag(h.controlChildHeight) && Flag(h.childForceExpandWidth) && Flag(h.childForceExpandHeight);
      }
      case Kind::Element: {
        const auto& e = static_cast<const LayoutElement&>(c);
        return Flag(e.ignoreLayout) && Float(e.preferredWidth) && Float(e.preferredHeight) && Float(e.flexibleWidth);
      }
      case Kind::Text: {
        if (!inRow) return true;  // elsewhere a text only draws into its rect
        const auto& text = static_cast<const Text&>(c);
        return Id(static_cast<std::int64_t>(text.TextVersion())) && Float(text.fontSize) && Flag(text.wrap) &&
               Flag(text.richText) && Float(text.lineSpacing) &&
               Word(static_cast<std::uint32_t>(text.horizontalAlignment)) &&
               Word(static_cast<std::uint32_t>(text.verticalAlignment));
      }
      case Kind::Other:
        return true;
    }
    return true;
  }

  Sink& sink_;
};

}  // namespace

void LayoutInputs::Record(const Canvas& canvas, glm::vec2 window) {
  words_.clear();
  RecordSink sink(words_);
  Walk<RecordSink>(sink).CanvasInputs(canvas, window);
}

bool LayoutInputs::Unchanged(const Canvas& canvas, glm::vec2 window) const {
  if (words_.empty()) return false;
  CompareSink sink(words_);
  return Walk<CompareSink>(sink).CanvasInputs(canvas, window) && sink.AtEnd();
}

}  // namespace engine::ui
