#pragma once
// RemoteConfigHelper: binds an authored object's public fields to remote configuration by name.
//
// ApplyRemoteConfigForInstance(instance, autoRemoteConfig, namePrefix, source) walks T::Fields() in
// declaration order. A field is skipped when it is marked kDiscardRemoteConfig, or when
// autoRemoteConfig is false and it is not marked kRemoteConfigParameter. Its key is its name, or
// namePrefix + name for fields marked kNamePrefixRemoteConfig (the owner passes its prefix, for
// example an upgrade item's class name or a sound's name). The current value is always the default,
// so a key without a remote value keeps the field as it is.
//
// Numbers and bools use the typed getters; texts take the answer. Arrays of numbers and bools travel
// as text: the elements joined by '_', numbers in the invariant form, bools as 1 and 0. An empty
// answer gives an empty array; otherwise the answer is split at every '_', white space is removed
// from each piece and each piece is read as the element type (a bool piece as an integer, true
// exactly when 1). A piece that is not a number of that type (an empty piece included) leaves that
// field unchanged with one warning naming the key; the other fields are still bound.
// A value outside the field's range (FieldRange: what the game can play with) is refused the same
// way: "remote config 'KEY': 1e+07 is outside the allowed range 0 to 1000; the value stays 15".
// A value of the wrong type (an array or object for any field, "yes" for a bool) leaves the field as
// it is, with one warning naming the key, the type expected and the value (the source gives it).
// Materials, vectors, colours and other kinds are never bound.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/remote/RemoteConfig.h"
#include "game/core/config/FieldTable.h"

namespace game {

class RemoteConfigHelper {
 public:
  static constexpr char ArraySeperatorChar = '_';

  template <typename T>
  static void ApplyRemoteConfigForInstance(T& instance, bool autoRemoteConfig, std::string_view namePrefix = {},
                                           const engine::RemoteConfig& source = engine::RemoteConfig::Main()) {
    for (const FieldInfo<T>& field : T::Fields()) {
      const std::string key = field.Has(kNamePrefixRemoteConfig) ? std::string(namePrefix) + std::string(field.name)
                                                                   : std::string(field.name);
      // A setting that is not bound this run is still a known name, not a typo.
      if (field.Has(kDiscardRemoteConfig) || (!autoRemoteConfig && !field.Has(kRemoteConfigParameter))) {
        source.NoteKnownKey(key);
        continue;
      }
      std::visit([&](auto member) { BindMember(instance, member, field.range, key, source); }, field.member);
    }
  }

  // The text form of an array ("2_4", "3_2_1.5", bools as "1_0").
  template <typename E>
  static std::string ToArrayText(const std::vector<E>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text.push_back(ArraySeperatorChar);
      text += ToInvariantText(static_cast<E>(values[i]));
    }
    return text;
  }

  // Reads the text form; on a bad piece returns nothing and names the piece in `badPiece`.
  template <typename E>
  static std::optional<std::vector<E>> ParseArrayText(std::string_view text, std::string& badPiece) {
    std::vector<E> values;
    if (text.empty()) return values;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find(ArraySeperatorChar, start);
      const std::string piece = RemoveWhiteSpace(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
      std::optional<E> value = ParsePiece<E>(piece);
      if (!value) {
        badPiece = piece;
        return std::nullopt;
      }
      values.push_back(*value);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return values;
  }

  static std::string ToInvariantText(bool value) { return value ? "1" : "0"; }
  static std::string ToInvariantText(int value);
  static std::string ToInvariantText(long long value);
  static std::string ToInvariantText(float value);   // shortest text that reads back the same float
  static std::string ToInvariantText(double value);

  static std::optional<int> ParseInt(std::string_view piece);
  static std::optional<long long> ParseLong(std::string_view piece);
  static std::optional<float> ParseFloat(std::string_view piece);
  static std::optional<double> ParseDouble(std::string_view piece);

 private:
  static std::string RemoveWhiteSpace(std::string_view text);
  static void WarnOutOfRange(std::string_view key, std::string_view problem, std::string_view kept);
  static void WarnBadPiece(std::string_view key, std::string_view answer, std::string_view piece,
                           std::string_view arrayName, std::string_view elementName, std::string_view kept);

  template <typename E>
  static std::optional<E> ParsePiece(std::string_view piece) {
    if constexpr (std::is_same_v<E, bool>) {
      auto v = ParseInt(piece);
      return v ? std::optional<bool>(*v == 1) : std::nullopt;
    } else if constexpr (std::is_same_v<E, int>) {
      return ParseInt(piece);
    } else if constexpr (std::is_same_v<E, long long>) {
      return ParseLong(piece);
    } else if constexpr (std::is_same_v<E, float>) {
      return ParseFloat(piece);
    } else {
      return ParseDouble(piece);
    }
  }
  template <typename E>
  static constexpr std::string_view ElementName() {
    if constexpr (std::is_same_v<E, bool>) return "a bool (0 or 1)";
    else if constexpr (std::is_same_v<E, int>) return "an int";
    else if constexpr (std::is_same_v<E, long long>) return "a long";
    else if constexpr (std::is_same_v<E, float>) return "a float";
    else return "a double";
  }
  template <typename E>
  static constexpr std::string_view ArrayName() {
    if constexpr (std::is_same_v<E, bool>) return "an array of bools (a text like \"1_0\")";
    else if constexpr (std::is_same_v<E, int>) return "an array of ints (a text like \"2_4\")";
    else if constexpr (std::is_same_v<E, long long>) return "an array of longs (a text like \"2_4\")";
    else if constexpr (std::is_same_v<E, float>) return "an array of floats (a text like \"1.5_2\")";
    else return "an array of doubles (a text like \"1.5_2\")";
  }

  template <typename T, typename M>
  static void BindMember(T& instance, M member, const FieldRange& range, const std::string& key,
                         const engine::RemoteConfig& source) {
    if constexpr (std::is_same_v<M, OtherField>) {
      return;
    } else {
      using V = std::remove_reference_t<decltype(instance.*member)>;
      // Materials, vectors and colours: remote values cannot carry them.
      if constexpr (kIsRemoteKind<V>) BindValue(instance.*member, range, key, source);
    }
  }

  template <typename V>
  static void BindValue(V& value, const FieldRange& range, const std::string& key, const engine::RemoteConfig& source) {
    std::optional<V> answer;
    if constexpr (std::is_same_v<V, bool>) {
      answer = source.GetBool(key, value);
    } else if constexpr (std::is_same_v<V, int>) {
      answer = source.GetInt(key, value);
    } else if constexpr (std::is_same_v<V, long long>) {
      answer = source.GetLong(key, value);
    } else if constexpr (std::is_same_v<V, float>) {
      answer = source.GetFloat(key, value);
    } else if constexpr (std::is_same_v<V, double>) {
      answer = source.GetDouble(key, value);
    } else if constexpr (std::is_same_v<V, std::string>) {
      answer = source.Get(key, value);
    } else if constexpr (IsNumberArray<V>::value) {
      using E = typename V::value_type;
      const std::string current = ToArrayText(value);
      const std::string text = source.Get(key, current, ArrayName<E>());
      std::string badPiece;
      answer = ParseArrayText<E>(text, badPiece);
      if (!answer) WarnBadPiece(key, text, badPiece, ArrayName<E>(), ElementName<E>(), current);
    }
    if (!answer || *answer == value) return;
    if (auto problem = RangeProblem(range, *answer)) {
      WarnOutOfRange(key, *problem, ValueText(value));
      return;
    }
    value = std::move(*answer);
  }

  template <typename V>
  static std::string ValueText(const V& value) {
    if constexpr (IsNumberArray<V>::value) return "\"" + ToArrayText(value) + "\"";
    else if constexpr (std::is_same_v<V, std::string>) return "\"" + value + "\"";
    else return ToInvariantText(value);
  }

  template <typename V>
  struct IsNumberArray : std::false_type {};
  template <typename E>
  struct IsNumberArray<std::vector<E>>
      : std::bool_constant<std::is_same_v<E, bool> || std::is_same_v<E, int> || std::is_same_v<E, long long> ||
                           std::is_same_v<E, float> || std::is_same_v<E, double>> {};
};

}  // namespace game
