/*
 * A registry of named options grouped by category, each reaching its live value through callbacks,
 * plus the visibility of the console that shows them. The Add methods go through Upsert; Refresh
 * copies live values into each option's shown field, and SetValue, SetBool and Press find an
 * option, run its callback and, for values, read the result back. PollGesture takes the input
 * state each frame and toggles the console on F1 or a completed tap gesture.
 */
#include "engine/debug/Console.h"

#include <algorithm>
#include <cmath>

namespace engine::debug {
namespace {
// std::clamp needs its low bound not above its high one, so a reversed range such as 10 to 5
// collapses to 10.
int ClampInt(int v, const std::optional<IntRange>& r) { return r ? std::clamp(v, r->min, std::max(r->min, r->max)) : v; }
float ClampFloat(float v, const std::optional<FloatRange>& r) {
  return r ? std::clamp(v, r->min, std::max(r->min, r->max)) : v;
}
}  // namespace

Console& Console::Get() {
  static Console console;
  return console;
}

// Registering here creates the layer list before this constructor finishes. Static objects are
// destroyed in reverse order, so the list still exists when the destructor of the shared console
// uses it.
Console::Console() { AddOverlayLayer(this); }

Console::~Console() {
  RemoveOverlayLayer(this);
  // An unregistered layer gets no more window calls, so the teardown runs here. It can therefore
  // follow an earlier teardown, or run when no window was ever created.
  OnWindowDestroyed();
}

// Registering an existing category and name again resets that option in place: it keeps its
// position, but its old callbacks, range, kind and owner are gone. Removing the former owner then
// no longer removes it.
Option& Console::Upsert(std::string_view category, std::string_view name, OptionKind kind, const void* owner) {
  auto cat = std::find_if(categories_.begin(), categories_.end(), [&](const Category& c) { return c.name == category; });
  if (cat == categories_.end()) {
    categories_.push_back(Category{std::string(category), {}});
    // push_back invalidates the iterator, so it is taken again.
    cat = categories_.end() - 1;
  }
  auto opt = std::find_if(cat->options.begin(), cat->options.end(), [&](const Option& o) { return o.name == name; });
  if (opt == cat->options.end()) {
    cat->options.emplace_back();
    opt = cat->options.end() - 1;
  }
  *opt = Option{};
  opt->category = std::string(category);
  opt->name = std::string(name);
  opt->kind = kind;
  opt->owner = owner;
  return *opt;
}

void Console::AddInt(std::string_view category, std::string_view name, std::function<int()> get,
                     std::function<void(int)> set, std::optional<IntRange> range, const void* owner) {
  Option& o = Upsert(category, name, OptionKind::Int, owner);
  o.getInt = std::move(get);
  o.setInt = std::move(set);
  o.intRange = range;
}

void Console::AddFloat(std::string_view category, std::string_view name, std::function<float()> get,
                       std::function<void(float)> set, std::optional<FloatRange> range, const void* owner) {
  Option& o = Upsert(category, name, OptionKind::Float, owner);
  o.getFloat = std::move(get);
  o.setFloat = std::move(set);
  o.floatRange = range;
}

void Console::AddBool(std::string_view category, std::string_view name, std::function<bool()> get,
                      std::function<void(bool)> set, const void* owner) {
  Option& o = Upsert(category, name, OptionKind::Bool, owner);
  o.getBool = std::move(get);
  o.setBool = std::move(set);
}

void Console::AddButton(std::string_view category, std::string_view name, std::function<void()> press,
                        const void* owner) {
  Upsert(category, name, OptionKind::Button, owner).press = std::move(press);
}

// The owner is only compared as an address. Passing null removes the options registered with a
// null owner. Categories left empty go too.
void Console::RemoveContainer(const void* owner) {
  for (Category& c : categories_) std::erase_if(c.options, [&](const Option& o) { return o.owner == owner; });
  std::erase_if(categories_, [](const Category& c) { return c.options.empty(); });
}

void Console::Clear() { categories_.clear(); }

// Both names must match exactly. The pointer is for immediate use, since adding, replacing or
// removing options can invalidate it or change what it points to.
const Option* Console::Find(std::string_view category, std::string_view name) const {
  for (const Category& c : categories_)
    if (c.name == category)
      for (const Option& o : c.options)
        if (o.name == name) return &o;
  return nullptr;
}

Option* Console::FindMutable(std::string_view category, std::string_view name) {
  return const_cast<Option*>(Find(category, name));
}

namespace {
// The value stored in shown follows the option's kind; without a getter it is zero or false.
void ReadShown(Option& o) {
  switch (o.kind) {
    case OptionKind::Int: o.shown = o.getInt ? o.getInt() : 0; break;
    case OptionKind::Float: o.shown = o.getFloat ? o.getFloat() : 0.f; break;
    case OptionKind::Bool: o.shown = o.getBool ? o.getBool() : false; break;
    case OptionKind::Button: o.shown = std::monostate{}; break;
  }
}
}  // namespace

// Getters run while both lists are being walked, so they must not add or remove options.
void Console::Refresh() {
  for (Category& c : categories_)
    for (Option& o : c.options) ReadShown(o);
}

// Returns false for an unknown option, a button, or an infinite or NaN value. True means the
// option was found, even if it has no setter.
bool Console::SetValue(std::string_view category, std::string_view name, double value) {
  Option* o = FindMutable(category, name);
  if (!o || !std::isfinite(value)) return false;
  // Setters may change the registry, so each works on a copy of what it needs.
  switch (o->kind) {
    case OptionKind::Int: {
      auto set = o->setInt;
      // Bounding to the int limits first keeps the conversion defined: 1e12 becomes 2147483647
      // before the option's own range applies. lround takes halves away from zero, so 2.5 becomes
      // 3.
      const double bounded = std::clamp(value, -2147483648.0, 2147483647.0);
      const int v = ClampInt(static_cast<int>(std::lround(bounded)), o->intRange);
      if (set) set(v);
      break;
    }
    case OptionKind::Float: {
      auto set = o->setFloat;
      const float v = ClampFloat(static_cast<float>(value), o->floatRange);
      if (set) set(v);
      break;
    }
    case OptionKind::Bool: return SetBool(category, name, value != 0.0);
    case OptionKind::Button: return false;
  }
  // The setter may have removed or moved the option, so it is looked up again. Reading through the
  // getter shows the value actually in force, not the one requested.
  if (Option* again = FindMutable(category, name)) ReadShown(*again);
  return true;
}

bool Console::SetBool(std::string_view category, std::string_view name, bool value) {
  Option* o = FindMutable(category, name);
  if (!o || o->kind != OptionKind::Bool) return false;
  auto set = o->setBool;
  if (set) set(value);
  if (Option* again = FindMutable(category, name)) ReadShown(*again);
  return true;
}

bool Console::Press(std::string_view category, std::string_view name) {
  Option* o = FindMutable(category, name);
  if (!o || o->kind != OptionKind::Button) return false;
  // The copy keeps the callback alive while it runs, even if pressing the button removes or
  // replaces its own option.
  auto press = o->press;
  if (press) press();
  return true;
}

void Console::Show() {
  // Values are refreshed even when the console is already visible; the event is raised only on a
  // real change.
  Refresh();
  if (visible_) return;
  visible_ = true;
  OnVisibilityChanged.Invoke(true);
}

void Console::Hide() {
  if (!visible_) return;
  // Set before the event, so handlers see the new state and a nested Hide does nothing.
  visible_ = false;
  OnVisibilityChanged.Invoke(false);
}

void Console::Toggle() { visible_ ? Hide() : Show(); }

void Console::SetGestureEnabled(bool enabled) {
  // Only the change from off to on resets the detector, so taps made while disabled do not count
  // towards opening the console.
  if (enabled && !gestureEnabled_) gesture_.Reset();
  gestureEnabled_ = enabled;
}

void Console::PollGesture(double time, bool f1Held, bool pointerHeld, float x, float y, float screenWidth,
                          float screenHeight) {
  // Only the frame where F1 goes down counts, so holding it toggles once. The held state is stored
  // even while the gesture is disabled, so enabling it with F1 down does not toggle.
  const bool f1Pressed = f1Held && !f1WasHeld_;
  f1WasHeld_ = f1Held;
  // A corner press the sheet took is a tap the pointer state below does not show.
  bool tapped = false;
  // Feeds the missed press now; the regular call below, with the pointer up, supplies its release.
  // If the pointer is still held, that call reports the press itself and the stored one is
  // dropped.
  if (sheetCornerPress_ && !pointerHeld)
    tapped = gesture_.Feed(time, true, sheetCornerPress_->first, sheetCornerPress_->second, screenWidth, screenHeight);
  sheetCornerPress_.reset();
  // The tap detector sees every frame so that enabling it mid-press does not count a tap.
  tapped = gesture_.Feed(time, pointerHeld, x, y, screenWidth, screenHeight) || tapped;
  if (!gestureEnabled_) return;
  // F1 and a tap in the same frame toggle once, not twice.
  if (f1Pressed || tapped) Toggle();
}

}  // namespace engine::debug
