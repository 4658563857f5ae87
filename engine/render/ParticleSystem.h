#pragma once
// ParticleSystem: CPU particles (sparks, trails, confetti, money blasts). Simulation runs in Update
// on game time, with or without a renderer, so counts can be checked headless; only drawing needs GL.
//
// Emission: rateOverTime particles per second while playing within its duration (looping restarts
// the duration), plus bursts at given times of each cycle. Emit(n) adds n at once, playing or not.
// Each particle: lifetime, speed along a direction picked in the shape (a cone around the object's
// forward axis, or a sphere), size and colour at birth; colour multiplied by the colour-over-
// lifetime gradient; gravity pulls along -y (9.81 x gravityModifier). Local simulation keeps the
// particles in the object's space (they move with it); world simulation leaves them where emitted.
// Play/Stop/Clear act on child systems too when withChildren is set. Stop ends emission; when the
// last particle dies after a stop (or after the end of a non-looping cycle) the stop action runs:
// None, Disable (deactivates the object) or Destroy (destroys the object, deferred).
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Component.h"

namespace engine {

// Colour and alpha keys at times 0..1, linearly interpolated; no keys: white.
struct Gradient {
  struct ColorKey {
    float time;
    glm::vec3 color;
  };
  struct AlphaKey {
    float time;
    float alpha;
  };
  std::vector<ColorKey> colorKeys;
  std::vector<AlphaKey> alphaKeys;
  glm::vec4 Evaluate(float t) const;
};

// A value picked uniformly between min and max at each particle's birth.
struct RangeFloat {
  float min = 1.f, max = 1.f;
  RangeFloat() = default;
  RangeFloat(float value) : min(value), max(value) {}  // NOLINT: a constant reads as the value
  RangeFloat(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

enum class SimulationSpace { Local, World };
enum class StopAction { None, Disable, Destroy };
enum class EmitShape { Cone, Sphere };

struct Burst {
  float time = 0.f;
  int count = 10;
};

struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  glm::vec4 startColor;
  float size;
  float age;
  float lifetime;
};

class ParticleSystem final : public Component {
 public:
  // Main
  float duration = 1.f;
  bool looping = true;
  bool playOnAwake = true;
  RangeFloat startLifetime{1.f};
  RangeFloat startSpeed{3.f};
  RangeFloat startSize{0.2f};
  glm::vec4 startColor{1.f};
  glm::vec4 startColorMax{-1.f};  // x < 0: no range; otherwise each particle picks between the two
  float gravityModifier = 0.f;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  StopAction stopAction = StopAction::None;
  // Emission
  float rateOverTime = 10.f;
  std::vector<Burst> bursts;
  // Shape
  EmitShape shape = EmitShape::Cone;
  float coneAngle = 25.f;  // degrees from the forward axis
  float radius = 0.f;      // particles start within this distance of the centre
  // Over lifetime
  Gradient colorOverLifetime;
  float endSizeMultiplier = 1.f;  // size scales linearly to this at the end of life

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Room for `count` particles up front, for a system fed by Emit alone (its settings promise no
  // peak), so its hits never grow the buffer mid-run.
  void Reserve(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && !stopped_; }
  bool IsAlive() const;  // playing or has particles left
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Particle positions are in the object's space for local simulation, world space otherwise.
  glm::vec3 ToWorld(const glm::vec3& particlePosition) const;
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  // A system under a UI canvas is drawn by the UI in the canvas's order, not by the 3D pass: the UI
  // marks it each layout.
  void MarkDrawnByCanvas();
  bool DrawnByCanvasThisFrame() const;

  // Advances by `dt` seconds (Update calls it with the frame's game time).
  void Simulate(float dt);

  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  template <typename F>
  void ForEachSystem(bool withChildren, F f);
  void Spawn(int count);
  int PeakParticleCount() const;
  void FinishIfDone();

  std::vector<Particle> particles_;
  float time_ = 0.f;         // within the current cycle
  float emitCarry_ = 0.f;    // fractional particles owed by the rate
  std::size_t nextBurst_ = 0;
  bool playing_ = false;
  bool stopped_ = false;     // emission ended, waiting for particles to die
  bool started_ = false;
  Random random_;
  long long canvasFrame_ = -1;
};

}  // namespace engine
