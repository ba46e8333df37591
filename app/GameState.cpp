#include "app/GameState.hpp"

#include "platform/engine/text/TextParse.hpp"

namespace hunt::app {

void GameState::Add(std::string name, GameValueKind kind, Getter get, Setter set) {
  for (Field& f : fields_) {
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

Status GameState::Write(std::string_view name, std::string_view text) {
  const Field* f = Find(name);
  if (!f) return Status::Error("no game-state field '" + std::string(name) + "'");
  const std::string quoted = "'" + std::string(text) + "'";
  switch (f->kind) {
    case GameValueKind::Bool: {
      bool b = false;
      if (!TryParseBool(text, b))
        return Status::Error(std::string(name) + " takes true or false, not " + quoted);
      f->set(b);
      break;
    }
    case GameValueKind::Integer: {
      int64_t i = 0;
      if (!TryParseInt64(text, i))
        return Status::Error(std::string(name) + " takes a whole number, not " + quoted);
      f->set(static_cast<double>(i));
      break;
    }
    case GameValueKind::Number: {
      double d = 0;
      if (!TryParseDouble(text, d))
        return Status::Error(std::string(name) + " takes a number, not " + quoted);
      f->set(d);
      break;
    }
    case GameValueKind::Text:
      f->set(std::string(text));
      break;
  }
  return {};
}

GameState BuildGameState() {
  // The game's `constant` fields join here as the game is built.
  return GameState{};
}

}  // namespace hunt::app
