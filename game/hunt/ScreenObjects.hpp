#pragma once
// Small steps on the gameplay screen's optional objects and texts: each does
// nothing when the scene left the reference empty.

#include <string>
#include <string_view>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt::screen {

inline void Show(const Ref<GameObject>& o, bool show) {
  if (o) o->SetActive(show);
}
inline void Show(const Ref<Text>& t, bool show) {
  if (t) t->gameObject().SetActive(show);
}
inline void Write(const Ref<Text>& t, std::string_view text) {
  if (t) t->setText(text);
}
inline std::string TextOf(const Ref<Text>& t) { return t ? t->text() : std::string(); }

}  // namespace hunt::screen
