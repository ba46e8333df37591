/*
 * Builds interface objects in layers: Panel creates the object and places its rectangle, and the
 * button, text and image helpers add their components to what it returns. Caption and Picture work
 * on a widget that already exists and read its size back from its rectangle, so that size must be
 * set before they are called.
 */
#include "content/Widgets.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/ui/RectTransform.hpp"

namespace hunt::content {

GameObject* Inactive(std::string name, Transform* parent) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  o->SetActive(false);
  return o;
}

GameObject* Panel(std::string name, GameObject& parent, Vector2 position, Vector2 size, bool active) {
  // An inactive panel is already off when callers add their components, so these wait for the
  // activation too.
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
  Image* face = o->AddComponent<Image>();
  face->setColor(looks::kButton);
  button->setTargetGraphic(face);
  return button;
}

// The font size follows from the height: 60 gives 30, while 20 is raised to 14 and 100 is held at
// 40. A fraction is cut off, so 61 also gives 30.
Text* MakeText(std::string name, GameObject& parent, Vector2 position, Vector2 size, std::string_view text,
               bool active) {
  Text* t = Panel(std::move(name), parent, position, size, active)->AddComponent<Text>();
  t->setText(text);
  t->setAlignment(TextAnchor::MiddleCenter);
  // Readable in its box: about half its height, within the usual sizes.
  t->setFontSize(static_cast<int>(std::clamp(size.y * 0.5f, 14.0f, 40.0f)));
  return t;
}

Image* MakeImage(std::string name, GameObject& parent, Vector2 position, Vector2 size, bool active) {
  return Backdrop(*Panel(std::move(name), parent, position, size, active));
}

Image* Backdrop(GameObject& panel) {
  Image* image = panel.AddComponent<Image>();
  image->setColor(looks::kPanel);
  return image;
}

Button* Caption(Button* button, std::string_view text) {
  const Vector2 size = RectTransform::Of(button->gameObject()).sizeDelta();
  MakeText("caption", button->gameObject(), {0, 0}, size, text);
  return button;
}

// The sprite is made for the rectangle's size at this moment, and `color` replaces the panel
// colour that Backdrop gave the image.
Image* Picture(Image* image, const std::string& sprite, Color color) {
  const Vector2 size = RectTransform::Of(image->gameObject()).sizeDelta();
  image->setSprite(Sprite(sprite, size));
  image->setColor(color);
  return image;
}

}  // namespace hunt::content
