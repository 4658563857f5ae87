// The console's window side: Dear ImGui over the game's GL context.
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/debug/Console.h"

namespace engine::debug {
namespace {
// Phones are tall and dense: the default 13 px font is scaled with the window height.
float FontScaleFor(float displayHeight) { return std::clamp(displayHeight / 900.f, 1.f, 3.f); }

bool IsKeyboardEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }
}  // namespace

void Console::OnWindowCreated(SDL_Window* window, void* glContext) {
  if (imguiReady_ || !window) return;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini left in the working directory
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
    LogWarning("debug console: the SDL backend of Dear ImGui did not start; the console stays hidden in this window");
    ImGui::DestroyContext();
    return;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    LogWarning("debug console: the GL backend of Dear ImGui did not start; the console stays hidden in this window");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return;
  }
  imguiReady_ = true;
  window_ = window;
}

void Console::OnWindowDestroyed() {
  if (!imguiReady_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  imguiReady_ = false;
  window_ = nullptr;
}

bool Console::WantsPointerEvent(const SDL_Event& event) const {
  const ImGuiIO& io = ImGui::GetIO();
  // Dear ImGui's own answer lags a frame behind the pointer, so a press just beside the sheet would
  // be lost to the game; the answer here is where the event happens, unless a drag on the sheet is
  // still going on.
  const bool dragging = io.WantCaptureMouse && ImGui::IsAnyMouseDown();
  float x = 0.f, y = 0.f;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      x = static_cast<float>(event.motion.x);
      y = static_cast<float>(event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      x = static_cast<float>(event.button.x);
      y = static_cast<float>(event.button.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      int w = 0, h = 0;
      if (window_) SDL_GetWindowSize(window_, &w, &h);
      x = event.tfinger.x * static_cast<float>(w);
      y = event.tfinger.y * static_cast<float>(h);
      break;
    }
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    default: return false;
  }
  if (dragging) return true;
  if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERUP) return false;
  return x >= sheetMinX_ && x < sheetMaxX_ && y >= sheetMinY_ && y < sheetMaxY_;
}

bool Console::OnEvent(const SDL_Event& event) {
  if (!imguiReady_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!visible_) return false;
  const ImGuiIO& io = ImGui::GetIO();
  // F1 always reaches the game's input, so the key that opened the console also closes it.
  if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == SDLK_F1) return false;
  if (IsKeyboardEvent(event.type)) return io.WantCaptureKeyboard;
  if (!WantsPointerEvent(event)) return false;
  // A press taken here never reaches engine::Input; one in the gesture's corner is handed to the
  // gesture directly, or the taps that opened the console could not close it while it covers the
  // corner. A touch also comes as a mouse press from the touch: that copy is not a second tap.
  if (gestureEnabled_ && window_) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    float x = -1.f, y = -1.f;
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID) {
      x = static_cast<float>(event.button.x);
      y = static_cast<float>(event.button.y);
    } else if (event.type == SDL_FINGERDOWN) {
      x = event.tfinger.x * static_cast<float>(w);
      y = event.tfinger.y * static_cast<float>(h);
    }
    if (OpenGesture::InCorner(x, y, static_cast<float>(w), static_cast<float>(h))) sheetCornerPress_.emplace(x, y);
  }
  return true;
}

void Console::OnFrame() {
  if (!visible_) return;
  // A console first reached after the window opened missed OnWindowCreated: it joins the window
  // whose GL context is current, which is the one being drawn.
  if (!imguiReady_ && SDL_GL_GetCurrentWindow() && SDL_GL_GetCurrentContext())
    OnWindowCreated(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext());
  if (!imguiReady_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  DrawSheet();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Console::DrawSheet() {
  ImGuiIO& io = ImGui::GetIO();
  io.FontGlobalScale = FontScaleFor(io.DisplaySize.y);
  const float margin = 10.f;
  ImGui::SetNextWindowPos(ImVec2(margin, margin), ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(std::max(200.f, io.DisplaySize.x - 2 * margin), io.DisplaySize.y * 0.6f),
                           ImGuiCond_Appearing);
  bool open = true;
  // A setter or button may change the registry; their calls wait until the walk is over.
  std::vector<std::function<void()>> actions;
  const bool expanded = ImGui::Begin("Debug console", &open);
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  sheetMinX_ = pos.x;
  sheetMinY_ = pos.y;
  sheetMaxX_ = pos.x + size.x;
  sheetMaxY_ = pos.y + size.y;
  if (expanded) {
    if (categories_.empty()) ImGui::TextUnformatted("No options registered.");
    // Option names are long: the fields take the left 55 % and the names the rest.
    ImGui::PushItemWidth(-ImGui::GetWindowWidth() * 0.45f);
    for (Category& c : categories_) {
      ImGui::PushID(c.name.c_str());
      if (ImGui::CollapsingHeader(c.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        for (Option& o : c.options) {
          ImGui::PushID(o.name.c_str());
          const char* label = o.name.c_str();
          switch (o.kind) {
            case OptionKind::Int: {
              int v = o.getInt ? o.getInt() : 0;
              o.shown = v;
              const bool changed = o.intRange ? ImGui::SliderInt(label, &v, o.intRange->min, o.intRange->max)
                                              : ImGui::DragInt(label, &v, 0.2f);
              if (changed && o.setInt) actions.push_back([c = o.category, n = o.name, this, v] { SetValue(c, n, v); });
              break;
            }
            case OptionKind::Float: {
              float v = o.getFloat ? o.getFloat() : 0.f;
              o.shown = v;
              const bool changed = o.floatRange ? ImGui::SliderFloat(label, &v, o.floatRange->min, o.floatRange->max)
                                                : ImGui::DragFloat(label, &v, 0.05f);
              if (changed && o.setFloat)
                actions.push_back([c = o.category, n = o.name, this, v] { SetValue(c, n, v); });
              break;
            }
            case OptionKind::Bool: {
              bool v = o.getBool ? o.getBool() : false;
              o.shown = v;
              if (ImGui::Checkbox(label, &v) && o.setBool)
                actions.push_back([c = o.category, n = o.name, this, v] { SetBool(c, n, v); });
              break;
            }
            case OptionKind::Button:
              if (ImGui::Button(label, ImVec2(-1.f, 0.f)))
                actions.push_back([c = o.category, n = o.name, this] { Press(c, n); });
              break;
          }
          ImGui::PopID();
        }
      }
      ImGui::PopID();
    }
    ImGui::PopItemWidth();
  }
  ImGui::End();
  for (auto& action : actions) action();
  if (!open) Hide();
}

}  // namespace engine::debug
