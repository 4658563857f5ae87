#pragma once
// ModifierValue: a float with an ordered list of add and multiply modifiers, some of which expire.
//
// - FinalValue = BaseValue run through every live modifier in insertion order (each works on the
//   running result: base 8 with [x2, +1] is 17, with [+1, x2] is 18).
// - The final value is recomputed by SetBaseValue, AddModifier, AddTimedModifier, KillAllModifiers and
//   Update. A result within the float tolerance of the stored FinalValue is not stored and raises no
//   event; otherwise OnValueChanged(newValue) is raised.
// - ChangeOperationValue, ResetOperationValue and Kill on a modifier do not recompute: the change
//   shows at the owner's next recomputation (normally its next Update). A killed modifier takes no
//   part in any computation and is removed by the next Update.
// - Update (once per frame by the owner): OnUpdate of every modifier, removal of killed ones from the
//   last to the first, then the recomputation.
// - Modifiers are shared with the caller (shared_ptr), so a handle stays valid after removal.
// - TimedModifier: kills itself on the first Update at or after its end time on the game clock.
//   Its duration is given to AddTimedModifier(operation, value, duration).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"

namespace TarselGames::Utilities {

class ModifierValue {
 public:
  enum class Operation { Add = 0, Multiply = 1 };

  class ModifierBase {
   public:
    virtual ~ModifierBase() = default;

    Operation OperationType() const { return _operationType; }
    float OperationValue() const { return _operationValue; }
    bool KillFlag() const { return _killFlag; }

    virtual void OnUpdate() {}
    void ChangeOperationValue(float value) { _operationValue = value; }
    void ResetOperationValue() { _operationValue = IdentityValue(_operationType); }
    void Kill() { _killFlag = true; }
    float ApplyModifier(float value) const;

    static float IdentityValue(Operation operation) { return operation == Operation::Add ? 0.f : 1.f; }

   protected:
    ModifierBase(Operation operation, std::optional<float> operationValue)
        : _operationType(operation), _operationValue(operationValue.value_or(IdentityValue(operation))) {}
    void SetKillFlag() { _killFlag = true; }

   private:
    Operation _operationType;
    float _operationValue;
    bool _killFlag = false;
  };

  class StandardModifier final : public ModifierBase {
   public:
    explicit StandardModifier(Operation operation, std::optional<float> operationValue = std::nullopt)
        : ModifierBase(operation, operationValue) {}
  };

  class TimedModifier final : public ModifierBase {
   public:
    // Ends `duration` seconds of game time from now.
    TimedModifier(Operation operation, std::optional<float> operationValue, float duration);
    void OnUpdate() override;
    double EndTime() const { return _endTime; }

   private:
    double _endTime;
  };

  explicit ModifierValue(float initialValue = 0.f) : _baseValue(initialValue), _finalValue(initialValue) {}
  ModifierValue(const ModifierValue&) = delete;
  ModifierValue& operator=(const ModifierValue&) = delete;

  float BaseValue() const { return _baseValue; }
  float FinalValue() const { return _finalValue; }
  int FinalValueAsInt() const;
  std::size_t ModifierCount() const { return _modifiers.size(); }

  void SetBaseValue(float baseValue);
  std::shared_ptr<StandardModifier> AddModifier(Operation operation, std::optional<float> operationValue = std::nullopt);
  std::shared_ptr<TimedModifier> AddTimedModifier(Operation operation, std::optional<float> operationValue,
                                                  float duration);
  void KillAllModifiers();
  void Update();

  engine::Event<float> OnValueChanged;

 private:
  void Recompute();

  float _baseValue;
  float _finalValue;
  std::vector<std::shared_ptr<ModifierBase>> _modifiers;
  // Update's snapshot, kept so that a steady frame allocates nothing; a nested Update (a modifier
  // reaching back into this value) takes its own.
  std::vector<std::shared_ptr<ModifierBase>> _updateSnapshot;
  bool _updating = false;
};

}  // namespace TarselGames::Utilities
