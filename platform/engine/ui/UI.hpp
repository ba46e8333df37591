#pragma once
// The interface layer in one include: widgets (rect transforms, texts,
// images, sliders, buttons), their assets, events, and the immediate
// interface pass.

#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Event.hpp"
#include "platform/engine/ui/Font.hpp"
#include "platform/engine/ui/GUI.hpp"
#include "platform/engine/ui/GUIStyle.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/InterfaceSystem.hpp"
#include "platform/engine/ui/Material.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Slider.hpp"
#include "platform/engine/ui/Sprite.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/TextAnchor.hpp"
#include "platform/engine/ui/Texture2D.hpp"
