// LayoutInputs: one walk over a canvas's tree, written once and run two ways: recording its inputs
// into words, or comparing them against the recorded words.
#include "engine/ui/LayoutInputs.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRole.h"

namespace engine::ui {
namespace {

// The components whose fields the layout reads; everything else counts by identity and enabled state.
enum class Kind : std::uint32_t { Other, Rect, Group, Row, Element, Text };

Kind Classify(const Component& c) {
  const std::uint8_t role = RoleOf(c);
  if (role & kRoleRect) return Kind::Rect;
  if (role & kRoleGroup) return Kind::Group;
  if (role & kRoleRow) return Kind::Row;
  if (role & kRoleLayoutElement) return Kind::Element;
  if (role & kRoleText) return Kind::Text;
  return Kind::Other;
}

// Inputs go by in small blocks of words: one comparison of a block costs about what one of a
// word did, and a tree's worth of them is what a frame pays.
class RecordSink {
 public:
  explicit RecordSink(std::vector<std::uint32_t>& words) : words_(words) {}
  bool Block(const std::uint32_t* block, std::size_t count) {
    words_.insert(words_.end(), block, block + count);
    return true;
  }
  bool KindOf(const Component& c, Kind& kind) {
    kind = Classify(c);
    words_.push_back(static_cast<std::uint32_t>(kind));
    return true;
  }
  bool RectBlock(const std::uint32_t* block, std::size_t count, const UIRect&, const UIRect*, bool) {
    return Block(block, count);
  }

 private:
  std::vector<std::uint32_t>& words_;
};

// Reads the recorded words back: each block must match them, and kinds come from the record.
class ReadSink {
 public:
  explicit ReadSink(const std::vector<std::uint32_t>& words) : words_(words) {}
  bool Block(const std::uint32_t* block, std::size_t count) {
    if (words_.size() - at_ < count || std::memcmp(words_.data() + at_, block, count * sizeof *block) != 0) return false;
    at_ += count;
    return true;
  }
  // Only reached once the component's identity matched: the recorded kind is its kind.
  bool KindOf(const Component&, Kind& kind) {
    if (at_ >= words_.size()) return false;
    kind = static_cast<Kind>(words_[at_++]);
    return true;
  }
  bool AtEnd() const { return at_ == words_.size(); }

 protected:
  // Passes `count` words by; false past the end. `at` is where they start.
  bool Skip(std::size_t count, std::size_t& at) {
    if (words_.size() - at_ < count) return false;
    at = at_;
    at_ += count;
    return true;
  }

 private:
  const std::vector<std::uint32_t>& words_;
  std::size_t at_ = 0;
};

class CompareSink : public ReadSink {
 public:
  CompareSink(std::vector<std::uint32_t>& words, std::vector<LayoutInputs::Moved>& moved)
      : ReadSink(words), out_(words), moved_(moved) {}
  // A rect's placement that differs is noted, not a change of the canvas, where only it and its
  // subtree depend on it: not for the canvas's own rect (no parent) nor a rect its layout group places.
  // The record takes the placement as it now is; placing the rect may still change it (a moved
  // transform taken into anchoredPosition), which the next comparison finds once more, and then no more.
  bool RectBlock(const std::uint32_t* block, std::size_t count, const UIRect& rect, const UIRect* parent, bool inRow) {
    if (Block(block, count)) return true;
    std::size_t at = 0;
    if (!parent || inRow || !Skip(count, at)) return false;
    std::memcpy(out_.data() + at, block, count * sizeof *block);
    moved_.push_back({const_cast<UIRect*>(&rect), const_cast<UIRect*>(parent)});
    return true;
  }

 private:
  std::vector<std::uint32_t>& out_;
  std::vector<LayoutInputs::Moved>& moved_;
};

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }
std::uint32_t Bits(bool b) { return b ? 1u : 0u; }
template <typename E>
  requires std::is_enum_v<E>
std::uint32_t Bits(E e) {
  return static_cast<std::uint32_t>(e);
}
std::uint32_t Low(std::int64_t id) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(id)); }
std::uint32_t High(std::int64_t id) { return static_cast<std::uint32_t>(static_cast<std::uint64_t>(id) >> 32); }

template <typename Sink>
class Walk {
 public:
  explicit Walk(Sink& sink) : sink_(sink) {}

  bool CanvasInputs(const ui::Canvas& canvas, glm::vec2 window) {
    const glm::vec2 reference = canvas.referenceResolution;
    return Block(Bits(window.x), Bits(window.y), Bits(canvas.mode), Bits(reference.x), Bits(reference.y),
                 Bits(canvas.matchWidthOrHeight)) &&
           ObjectInputs(canvas.sceneObject(), false, nullptr);
  }

 private:
  template <typename... W>
  bool Block(W... words) {
    const std::uint32_t block[] = {static_cast<std::uint32_t>(words)...};
    return sink_.Block(block, sizeof...(W));
  }

  // `inRow`: the object's parent has a live layout group, which sizes it (by its text too).
  // `parent`: the rect the object's own rect is placed in (null for the canvas's object).
  bool ObjectInputs(const SceneObject& object, bool inRow, const UIRect* parent) {
    const bool active = object.ActiveInHierarchy();
    const std::int64_t id = object.InstanceId();
    if (!active) return Block(Low(id), High(id), Bits(false));  // the layout stops here, and so do its inputs
    const auto& components = object.Components();
    const Transform& transform = object.transform();
    if (!Block(Low(id), High(id), Bits(true), components.size(), transform.ChildCount())) return false;
    bool row = false;
    const UIRect* own = nullptr;  // the first rect, as the layout takes it
    for (const auto& component : components)
      if (!ComponentInputs(*component, inRow, parent, row, own)) return false;
    for (const Transform* child = transform.FirstChild(); child; child = child->NextSibling())
      if (!ObjectInputs(child->sceneObject(), row, own ? own : parent)) return false;
    return true;
  }

  bool ComponentInputs(const Component& c, bool inRow, const UIRect* parent, bool& row, const UIRect*& own) {
    const bool live = c.IsActiveAndEnabled();
    const std::int64_t id = c.InstanceId();
    Kind kind = Kind::Other;
    if (!Block(Low(id), High(id), Bits(live) | Bits(c.Enabled()) << 1) || !sink_.KindOf(c, kind)) return false;
    switch (kind) {
      case Kind::Rect: {
        const auto& r = static_cast<const UIRect&>(c);
        const bool first = !own && !c.IsBeingDestroyed();
        if (first) own = &r;
        const Transform& t = c.transform();
        const vec3& p = t.LocalPosition();
        const quat& q = t.LocalRotation();
        const vec3& s = t.LocalScale();
        const std::uint32_t block[] = {Bits(r.anchorMin.x), Bits(r.anchorMin.y), Bits(r.anchorMax.x), Bits(r.anchorMax.y),
                     Bits(r.pivot.x), Bits(r.pivot.y), Bits(r.anchoredPosition.x), Bits(r.anchoredPosition.y),
                     Bits(r.sizeDelta.x), Bits(r.sizeDelta.y), Bits(p.x), Bits(p.y), Bits(p.z), Bits(q.x),
                     Bits(q.y), Bits(q.z), Bits(q.w), Bits(s.x), Bits(s.y), Bits(s.z)};
        // Only the rect the layout places can move on its own; a second one is a change.
        return first ? sink_.RectBlock(block, std::size(block), r, parent, inRow) : sink_.Block(block, std::size(block));
      }
      case Kind::Group: {
        const auto& g = static_cast<const UIGroup&>(c);
        return Block(Bits(g.alpha), Bits(g.interactable), Bits(g.blocksPointer));
      }
      case Kind::Row: {
        const auto& h = static_cast<const HorizontalLayoutGroup&>(c);
        row = row || live;
        return Block(Bits(h.spacing), Bits(h.padding.x), Bits(h.padding.y), Bits(h.padding.z), Bits(h.padding.w),
                     Bits(h.childAlignment), Bits(h.controlChildWidth), Bits(h.controlChildHeight),
                     Bits(h.childForceExpandWidth), Bits(h.childForceExpandHeight));
      }
      case Kind::Element: {
        const auto& e = static_cast<const LayoutElement&>(c);
        return Block(Bits(e.ignoreLayout), Bits(e.preferredWidth), Bits(e.preferredHeight), Bits(e.flexibleWidth));
      }
      case Kind::Text: {
        if (!inRow) return true;  // elsewhere a text only draws into its rect
        const auto& text = static_cast<const Text&>(c);
        const auto version = static_cast<std::int64_t>(text.TextVersion());
        return Block(Low(version), High(version), Bits(text.fontSize), Bits(text.wrap), Bits(text.richText),
                     Bits(text.lineSpacing), Bits(text.horizontalAlignment), Bits(text.verticalAlignment));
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

LayoutInputs::Outcome LayoutInputs::Compare(const Canvas& canvas, glm::vec2 window, std::vector<Moved>& moved) {
  moved.clear();
  if (words_.empty()) return Outcome::Changed;
  CompareSink sink(words_, moved);
  if (!Walk<CompareSink>(sink).CanvasInputs(canvas, window) || !sink.AtEnd()) return Outcome::Changed;
  return moved.empty() ? Outcome::Same : Outcome::Moved;
}

}  // namespace engine::ui
