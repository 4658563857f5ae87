#pragma once
// Console: the in-game debug console, an option sheet drawn with Dear ImGui over the game.
//
// Options:
// - AddInt / AddFloat (optional range: a slider, otherwise a drag field), AddBool, AddButton, each in a
//   category; categories and their options keep registration order. Values are read through the
//   getters, so the sheet always shows live values: Refresh() (also run by Show) re-reads them into
//   Sheet(), and a visible window reads them every frame. Writes go through the setters, clamped to
//   the range. A name registered twice in one category replaces the first (same place).
// - Each option may carry an owner key; RemoveContainer(owner) drops that owner's options, Clear()
//   drops all.
// - SetValue / SetBool / Press drive the options without a window (tests, scripted runs).
// Visibility: Show / Hide / Toggle; OnVisibilityChanged fires once per actual change.
// Open gesture (off until SetGestureEnabled(true)): F1 toggles; three quick taps in the top-left
// corner toggle (OpenGesture). ConsoleSystem (a SceneSystem for FramePhase::Input, added after the
// input system) polls engine::Input for it every frame; PollGesture takes the inputs directly.
// Window: the console is an OverlayLayer registered with AddOverlayLayer on first Get(); reached only
// after the window opened, it joins the current GL window at its first visible frame. While visible
// it consumes the keyboard events Dear ImGui wants (never F1), pointer presses and moves over its
// window, and the rest of a drag that began on it; a press beside the sheet reaches the game.
// The sheet covers the gesture's corner, so the presses it takes there still count as gesture taps:
// the open gesture closes the console too.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Overlay.h"
#include "engine/debug/OpenGesture.h"

namespace engine::debug {

struct IntRange {
  int min = 0;
  int max = 0;
};
struct FloatRange {
  float min = 0.f;
  float max = 0.f;
};

enum class OptionKind { Int, Float, Bool, Button };

struct Option {
  std::string category;
  std::string name;
  OptionKind kind = OptionKind::Button;
  const void* owner = nullptr;
  std::function<int()> getInt;
  std::function<void(int)> setInt;
  std::optional<IntRange> intRange;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::optional<FloatRange> floatRange;
  std::function<bool()> getBool;
  std::function<void(bool)> setBool;
  std::function<void()> press;
  // Last value read by Refresh (int, float or bool as the kind says; unused for buttons).
  std::variant<std::monostate, int, float, bool> shown;
};

struct Category {
  std::string name;
  std::vector<Option> options;
};

class Console final : public OverlayLayer {
 public:
  static Console& Get();
  ~Console() override;

  void AddInt(std::string_view category, std::string_view name, std::function<int()> get,
              std::function<void(int)> set, std::optional<IntRange> range = std::nullopt,
              const void* owner = nullptr);
  void AddFloat(std::string_view category, std::string_view name, std::function<float()> get,
                std::function<void(float)> set, std::optional<FloatRange> range = std::nullopt,
                const void* owner = nullptr);
  void AddBool(std::string_view category, std::string_view name, std::function<bool()> get,
               std::function<void(bool)> set, const void* owner = nullptr);
  void AddButton(std::string_view category, std::string_view name, std::function<void()> press,
                 const void* owner = nullptr);
  void RemoveContainer(const void* owner);
  void Clear();

  const std::vector<Category>& Sheet() const { return categories_; }
  const Option* Find(std::string_view category, std::string_view name) const;
  void Refresh();
  // False when no such option or the kind does not match.
  bool SetValue(std::string_view category, std::string_view name, double value);
  bool SetBool(std::string_view category, std::string_view name, bool value);
  bool Press(std::string_view category, std::string_view name);

  void Show();
  void Hide();
  void Toggle();
  bool IsVisible() const { return visible_; }
  Event<bool> OnVisibilityChanged;

  void SetGestureEnabled(bool enabled);
  bool IsGestureEnabled() const { return gestureEnabled_; }
  // One frame of the open gesture: F1 held, pointer held and where, screen size, unscaled time.
  void PollGesture(double time, bool f1Held, bool pointerHeld, float x, float y, float screenWidth,
                   float screenHeight);

  // OverlayLayer (called by the window platform only).
  void OnWindowCreated(SDL_Window* window, void* glContext) override;
  bool OnEvent(const SDL_Event& event) override;
  void OnFrame() override;
  void OnWindowDestroyed() override;
  bool HasWindow() const { return imguiReady_; }

 private:
  Console();
  Option& Upsert(std::string_view category, std::string_view name, OptionKind kind, const void* owner);
  Option* FindMutable(std::string_view category, std::string_view name);
  void DrawSheet();
  bool WantsPointerEvent(const SDL_Event& event) const;

  std::vector<Category> categories_;
  bool visible_ = false;
  bool gestureEnabled_ = false;
  bool f1WasHeld_ = false;
  OpenGesture gesture_;
  bool imguiReady_ = false;
  SDL_Window* window_ = nullptr;
  float sheetMinX_ = 0.f, sheetMinY_ = 0.f, sheetMaxX_ = 0.f, sheetMaxY_ = 0.f;  // window pixels, last frame
  // A corner press the sheet took (so engine::Input never saw it), for the next PollGesture.
  std::optional<std::pair<float, float>> sheetCornerPress_;
};

}  // namespace engine::debug
