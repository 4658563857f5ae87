#pragma once
// InputSystem: the scene's Input phase. At the start of every frame it lets each input source
// queue what happens in this frame (by Time::FrameCount()), then applies the queue to Input.
//
// Install it before any other system that works in the Input phase (the UI's pointer test reads
// the applied input). Install on the one scene that runs the frame: Input is shared.
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

// Anything that produces input by frame number: a ScriptedInput, the bot.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Queues (Input::Queue) what happens in frame `frame`; called once per frame, frames rising.
  virtual void Feed(long long frame) = 0;
};

class InputSystem final : public SceneSystem {
 public:
  // The scene's input system, added the first time.
  static InputSystem* Install(Scene& scene);

  void Step(FramePhase phase) override;

  // Sources are fed in the order they were added; the system owns them.
  template <typename T>
  T* AddSource(std::unique_ptr<T> source) {
    T* raw = source.get();
    sources_.push_back(std::move(source));
    return raw;
  }
  void RemoveSource(const InputSource* source);
  std::size_t SourceCount() const { return sources_.size(); }

 private:
  std::vector<std::unique_ptr<InputSource>> sources_;
};

}  // namespace engine
