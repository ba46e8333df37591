#pragma once
// GameState: the game's process-wide state fields that scripts may write
// (`set constant.ModeNo 2`) and check (`expect state constant.ModeNo 2`), by
// their dotted name. The game registers its fields; the registry only reads
// and writes them through what was registered.
//
//   Bind(name, field)             an int, float, bool or std::string field, read and written in place
//   Add(name, kind, get, set)     any other field, through accessors; the setter may refuse
//   Has(name), names()            what is registered (names in registration order)
//   Read(name)                    the value; refused for an unknown name
//   Write(name, text)             text converted to the field's kind, then set; refused for an
//                                 unknown name or text that is not of the kind
//
// Kinds: Bool ("true"/"false" in any case), Integer (a whole number),
// Number (any number), Text (the text as is).
//
// BuildGameState() is the build's registry: the game's fields, as the game
// provides them.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/Status.hpp"

namespace hunt::app {

using GameValue = std::variant<bool, double, std::string>;

enum class GameValueKind { Bool, Integer, Number, Text };

class GameState {
 public:
  using Getter = std::function<GameValue()>;
  using Setter = std::function<Status(const GameValue&)>;

  template <class T>
  void Bind(std::string name, T& field);
  void Add(std::string name, GameValueKind kind, Getter get, Setter set);

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  std::vector<std::string> names() const;
  Result<GameValue> Read(std::string_view name) const;
  Status Write(std::string_view name, std::string_view text);

 private:
  struct Field {
    std::string name;
    GameValueKind kind;
    Getter get;
    Setter set;
  };
  const Field* Find(std::string_view name) const;

  std::vector<Field> fields_;
};

// The build's game-state fields.
GameState BuildGameState();

template <class T>
void GameState::Bind(std::string name, T& field) {
  GameValueKind kind = GameValueKind::Text;
  Getter get;
  Setter set;
  if constexpr (std::is_same_v<T, bool>) {
    kind = GameValueKind::Bool;
    get = [&field] { return GameValue(field); };
    set = [&field](const GameValue& v) {
      field = std::get<bool>(v);
      return Status{};
    };
  } else if constexpr (std::is_arithmetic_v<T>) {
    kind = std::is_integral_v<T> ? GameValueKind::Integer : GameValueKind::Number;
    get = [&field] { return GameValue(static_cast<double>(field)); };
    set = [&field, name](const GameValue& v) {
      const double d = std::get<double>(v);
      if constexpr (std::is_integral_v<T>) {
        if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max())))
          return Status::Error(name + " does not hold a number that large");
      }
      field = static_cast<T>(d);
      return Status{};
    };
  } else {
    static_assert(std::is_same_v<T, std::string>, "Bind takes a bool, integer, float or std::string field");
    get = [&field] { return GameValue(field); };
    set = [&field](const GameValue& v) {
      field = std::get<std::string>(v);
      return Status{};
    };
  }
  Add(std::move(name), kind, std::move(get), std::move(set));
}

}  // namespace hunt::app
