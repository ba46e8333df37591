#include "content/Widgets.hpp"

#include <utility>

#include "platform/engine/ui/RectTransform.hpp"

namespace hunt::content {

GameObject* Inactive(std::string name, Transform* parent) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->SetActive(false);
  return o;
}

GameObject* Panel(std::string name, GameObject& parent, Vector2 position, Vector2 size, bool active) {
  GameObject* o = active ? GameObject::Create(std::move(name), &parent.transform())
                         : Inactive(std::move(name), &parent.transform());
  RectTransform& rect = RectTransform::Of(*o);
  rect.setAnchoredPosition(position);
  rect.setSizeDelta(size);
  return o;
}

Button* MakeButton(std::string name, GameObject& parent, Vector2 position, Vector2 size, bool active) {
  GameObject* o = Panel(std::move(name), parent, position, size, active);
  Button* button = o->AddComponent<Button>();
  button->setTargetGraphic(o->AddComponent<Image>());
  return button;
}

Text* MakeText(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string_view text,
               bool active) {
  Text* t = Panel(std::move(name), parent, position, size, active)->AddComponent<Text>();
  t->setText(text);
  t->setAlignment(TextAnchor::MiddleCenter);
  return t;
}

Image* MakeImage(std::string name, GameObject& parent, Vector2 position, Vector2 size, bool active) {
  return Panel(std::move(name), parent, position, size, active)->AddComponent<Image>();
}

}  // namespace hunt::content
