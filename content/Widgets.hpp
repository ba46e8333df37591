#pragma once
// Scene-building helpers for interface objects: panels, buttons, texts and
// images under a parent, each named as the scripts find it. Positions are
// from the parent's centre, sizes in pixels.

#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/math/Vector2.hpp"

namespace hunt::content {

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

}  // namespace hunt::content
