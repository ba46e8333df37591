#pragma once
// Scene-building helpers for interface objects: panels, buttons, texts and
// images under a parent, each named as the scripts find it. Positions are
// from the parent's centre, sizes in pixels.

#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt::content {

// The interface's looks: what a panel, a button and a caption are drawn in.
namespace looks {
inline constexpr Color kPanel{0.95f, 0.93f, 0.87f, 0.92f};
inline constexpr Color kButton{0.98f, 0.7f, 0.22f, 1};
inline constexpr Color kAccent{0.85f, 0.2f, 0.14f, 1};
inline constexpr Color kSplash{0.16f, 0.22f, 0.15f, 1};
}  // namespace looks

// An object built inactive: it wakes when something activates it.
GameObject* Inactive(std::string name, Transform* parent = nullptr);
// An interface rectangle of `size` at `position` from its parent's centre.
GameObject* Panel(std::string name, GameObject& parent, Vector2 position, Vector2 size, bool active = true);
// A button with its face; content binds what it does.
Button* MakeButton(std::string name, GameObject& parent, Vector2 position, Vector2 size = {160, 60},
                   bool active = true);
Text* MakeText(std::string name, GameObject& parent, Vector2 position, Vector2 size,
               std::string_view text = "", bool active = true);
Image* MakeImage(std::string name, GameObject& parent, Vector2 position, Vector2 size, bool active = true);
// A panel's own image, in the panel colour.
Image* Backdrop(GameObject& panel);
// A caption across the button's face, as a child text named "caption".
Button* Caption(Button* button, std::string_view text);
// An image drawn as one of the interface's pictures ("ring", "disc", "scope",
// "mark", or an animal's side view: "Deer", "Wolf") in `color`.
Image* Picture(Image* image, const std::string& sprite, Color color);

}  // namespace hunt::content
