#pragma once
// PlayerWallet: the game's one soft currency ("money"). A plain object owned by its creator (the
// game manager owns the main wallet for the whole run); main thread only.
//
// - The balance lives in the preferences store under the wallet's key when it is saved (read on
//   every access; a missing key reads as the initial amount), otherwise in memory (starting at 0).
// - Every change goes through one operation: changes below 0.000001 are ignored; the balance is
//   clamped at 0; OnCurrencyChanged(wallet, transaction) is raised after the new balance is stored,
//   only when the effective change is at least 0.000001.
// - A store write that fails changes nothing: the balance stays as stored, an error is logged and no
//   event is raised (money is neither lost nor invented). A change that is not a finite number is
//   refused the same way, so a bad value can never reach the save.
// - Raw incomes are multiplied by IncomeMultiplier (set by the income upgrade).
// - The text builders write the currency icon as an inline sprite tag "<sprite=N>".
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"

namespace game {

class PlayerWallet {
 public:
  enum class IconPlacement { Before = 0, After = 1 };
  enum class CurrencyAnimation { None = 0, Text = 1, Blast = 2 };

  struct IncomeData {
    IncomeData(std::string sourceID, float amount, bool isRawIncome)
        : SourceID(std::move(sourceID)), Amount(amount), IsRawIncome(isRawIncome) {}
    std::string SourceID;
    float Amount = 0.f;
    bool IsRawIncome = false;
    bool IsValidIncomeData() const { return Amount >= 0.f; }
  };

  struct TransactionData {
    std::string SourceID;
    float StartAmount = 0.f;
    float ChangeAmount = 0.f;
    float FinalAmount = 0.f;
    bool IsIncremented = false;
    PlayerWallet::CurrencyAnimation CurrencyAnimation = PlayerWallet::CurrencyAnimation::None;
    std::optional<engine::vec2> ScreenPosition;
    bool IsValidTransactionData() const { return !SourceID.empty(); }
  };

  PlayerWallet(std::string dataPrefKey, int initialAmount, int iconIndex, bool isDataSaved);
  PlayerWallet(const PlayerWallet&) = delete;
  PlayerWallet& operator=(const PlayerWallet&) = delete;

  float CurrencyAmount() const;
  // False (and logged) when the store refused the write; the balance is then unchanged.
  bool SetCurrencyAmount(float amount);
  float IncomeMultiplier() const { return _incomeMultiplier; }
  void SetIncomeMultiplier(float multiplier) { _incomeMultiplier = multiplier; }
  const std::string& DataPrefKey() const { return _dataPrefKey; }

  void AddCurrency(const IncomeData& income);
  void AddCurrencyWithBlast(const IncomeData& income, const engine::vec3& worldPosition);
  void AddCurrencyWithBlast(const IncomeData& income, const engine::vec2& screenPosition);
  void AddCurrencyWithSimpleAnim(const IncomeData& income, const engine::vec3& worldPosition);
  void AddCurrencyWithSimpleAnim(const IncomeData& income, const engine::vec2& screenPosition);
  bool HaveEnoughBalance(int price) const;
  // False, with nothing changed, when the balance is short or the new balance cannot be stored.
  bool TryPurchase(int price, std::string_view sourceID);
  void SetExactCurrency(float newAmount);
  void ResetCurrencyAmount() { SetExactCurrency(0.f); }

  std::string CreateTextWithIcon(int value, bool isRawValue, IconPlacement placement, bool useKiloFormat);
  std::string CreateTextWithIcon(float value, bool isRawValue, IconPlacement placement);

  float FinalIncomeAmount(const IncomeData& income) const {
    return income.IsRawIncome ? income.Amount * _incomeMultiplier : income.Amount;
  }

  engine::Event<PlayerWallet&, const TransactionData&> OnCurrencyChanged;

 private:
  // False when the change was refused (a store that cannot be written, a value that is not finite).
  bool ChangeCurrency(float changeAmount, std::string_view sourceID, CurrencyAnimation animation,
                      std::optional<engine::vec2> screenPosition);
  // The main camera's screen point of a world position (x and y); empty without a camera.
  static std::optional<engine::vec2> ToScreenPosition(const engine::vec3& worldPosition);
  void AppendIcon(bool before);

  const std::string _dataPrefKey;
  const int _initialAmount;
  const int _iconIndex;
  const bool _isDataSaved;
  std::string _stringBuilder;
  float _incomeMultiplier = 1.f;
  mutable float _currencyAmount = 0.f;
};

}  // namespace game
