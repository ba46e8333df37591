/*
 * Keeps a registry of named game fields, each with a kind, a getter and a setter, so that scripts
 * can read and write them as text. Write parses the text by the field's kind before the setter
 * sees it, while Read just calls the getter. BuildGameState fills the registry; its hand-written
 * accessors look up the engine or the scene at each call, so they can be registered before either
 * exists.
 */
#include "app/GameState.hpp"

#include "game/state/GameManager.hpp"
#include "game/state/constant.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/text/TextParse.hpp"

namespace hunt::app {

void GameState::Add(std::string name, GameValueKind kind, Getter get, Setter set) {
  for (Field& f : fields_) {
    // A name already present is replaced in its old place, so names stay unique and names() keeps
    // its order.
    if (f.name == name) {
      f = Field{std::move(name), kind, std::move(get), std::move(set)};
      return;
    }
  }
  fields_.push_back(Field{std::move(name), kind, std::move(get), std::move(set)});
}

const GameState::Field* GameState::Find(std::string_view name) const {
  for (const Field& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::vector<std::string> GameState::names() const {
  std::vector<std::string> out;
  for (const Field& f : fields_) out.push_back(f.name);
  return out;
}

Result<GameValue> GameState::Read(std::string_view name) const {
  const Field* f = Find(name);
  if (!f) return Result<GameValue>::Error("no game-state field '" + std::string(name) + "'");
  return f->get();
}

// A failed parse returns before the setter runs, so the field keeps its value.
Status GameState::Write(std::string_view name, std::string_view text) {
  const Field* f = Find(name);
  if (!f) return Status::Error("no game-state field '" + std::string(name) + "'");
  const std::string quoted = "'" + std::string(text) + "'";
  switch (f->kind) {
    case GameValueKind::Bool: {
      bool b = false;
      if (!TryParseBool(text, b))
        return Status::Error(std::string(name) + " takes true or false, not " + quoted);
      return f->set(b);
    }
    case GameValueKind::Integer: {
      int64_t i = 0;
      if (!TryParseInt64(text, i))
        return Status::Error(std::string(name) + " takes a whole number, not " + quoted);
      // Whole numbers travel as double, so "12" reaches the setter as 12.0; beyond 2^53 not every
      // integer survives exactly.
      return f->set(static_cast<double>(i));
    }
    case GameValueKind::Number: {
      double d = 0;
      if (!TryParseDouble(text, d))
        return Status::Error(std::string(name) + " takes a number, not " + quoted);
      return f->set(d);
    }
    case GameValueKind::Text:
      return f->set(std::string(text));
  }
  return {};
}

GameState BuildGameState() {
  GameState state;
  // Every field of the process-wide game state, in place: a script may set
  // them before start, as they live for the whole process.
  constant::Fields(
      [&state](const char* name, auto& field) { state.Bind(std::string("constant.") + name, field); });
  // The stored count of won challenges, which the game reads as a property.
  state.Add(
      "constant.Multiplayer_Level_No", GameValueKind::Integer,
      [] {
        // Without an engine there is no store to read, so the answer is 0.
        return GameValue(Engine::currentOrNull() ? static_cast<double>(constant::Multiplayer_Level_No())
                                                 : 0.0);
      },
      [](const GameValue& v) {
        if (!Engine::currentOrNull())
          return Status::Error(
              "constant.Multiplayer_Level_No is a stored setting: set it after start, or use pref");
        // The Integer kind makes Write pass a double, hence std::get<double> and the cast back to
        // int.
        constant::setMultiplayer_Level_No(static_cast<int>(std::get<double>(v)));
        return Status{};
      });
  // The registry belongs to the gameplay scene: without one there is no scope to press.
  state.Add(
      "GameManager.isZoomPressed", GameValueKind::Bool,
      [] { return GameValue(GameManager::instance ? GameManager::instance->isZoomPressed : false); },
      [](const GameValue& v) {
        // Checked on each write, as the instance can come and go with scenes; reading without one
        // gives false.
        if (!GameManager::instance)
          return Status::Error("GameManager.isZoomPressed needs the gameplay scene, and none is loaded");
        GameManager::instance->isZoomPressed = std::get<bool>(v);
        return Status{};
      });
  return state;
}

}  // namespace hunt::app
