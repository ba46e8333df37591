/*
 * Turns SDL events into what the game reads: keys, buttons and axis moves on the input, a pointer
 * position in frame coordinates, and clicks on buttons, sliders and ads. A left press goes to the
 * first taker of ad, button, slider and firing, and LeftDown records the last three in pressed_,
 * dragged_ or firing_. Later motion and the release act on that record, so a new press has to
 * clear it first. Handle moves the pointer before it calls the press and release steps, since they
 * read it.
 */
#include "app/desktop/DesktopControls.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "app/ScreenAds.hpp"
#include "app/desktop/DesktopInput.hpp"
#include "app/desktop/DesktopWindow.hpp"
#include "app/desktop/ScreenPicker.hpp"
#include "platform/device/DeviceSystem.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/render/SceneCollector.hpp"
#include "platform/sim/FullScreenAd.hpp"
#include "platform/sim/OutsideWorld.hpp"

namespace hunt::app {
namespace {

// Relies on both enums running in order: SDLK_c is two past SDLK_a and so becomes KeyCode::A + 2.
// Unlisted keys become None.
KeyCode KeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  switch (key) {
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

// The first of these buttons that is on screen and takes a click.
Button* FirstClickable(std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    GameObject* o = GameObject::Find(name);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (b && o->activeInHierarchy() && b->enabled() && b->interactable()) return b;
  }
  return nullptr;
}

}  // namespace

void DesktopControls::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_.id()) break;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // The release of a held key or button may go to another window, so holds end here;
        // clearing pressed_ keeps a later release from clicking.
        input_.ReleaseAll();
        firing_ = false;
        pressed_ = 0;
        dragged_ = nullptr;
        engine_.System<DeviceSystem>().SetFocus(false);
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.System<DeviceSystem>().SetFocus(true);
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer_.present = false;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      // Auto-repeat of a held key is not a new press.
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F11) {
        if (down) window_.ToggleFullscreen();
        break;
      }
      if (event.key.keysym.sym == SDLK_ESCAPE && down) Escape();
      input_.Key(KeyOf(event.key.keysym.sym), down);
      break;
    }
    case SDL_MOUSEMOTION:
      MovePointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      Drag();
      if (firing_) {
        input_.Move("Mouse X", static_cast<float>(event.motion.xrel) * kLookPerPixel);
        // SDL counts y downwards, so a move up by 5 pixels (yrel -5) gives a positive 5 *
        // kLookPerPixel.
        input_.Move("Mouse Y", static_cast<float>(-event.motion.yrel) * kLookPerPixel);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      MovePointer(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointer_.down = down;
        input_.Key(KeyCode::Mouse0, down);
        if (down) {
          LeftDown();
        } else {
          LeftUp();
        }
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        input_.Key(KeyCode::Mouse1, down);
        input_.Button("Zoom", down);
      } else if (event.button.button == SDL_BUTTON_MIDDLE) {
        input_.Key(KeyCode::Mouse2, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      // One step per event, whatever the distance: a y of 3 gives 1.0.
      if (event.wheel.y != 0) input_.Move("Mouse ScrollWheel", event.wheel.y > 0 ? 1.0f : -1.0f);
      break;
    default:
      break;
  }
}

void DesktopControls::MovePointer(float windowX, float windowY) {
  const Letterbox::Point p = window_.ToFrame(windowX, windowY);
  // Outside the frame only present turns false; the position is still stored, so a slider drag can
  // go on past the edge.
  pointer_.present = window_.letterbox().Contains(p);
  pointer_.x = p.x;
  pointer_.y = p.y;
}

void DesktopControls::LeftDown() {
  pressed_ = 0;
  firing_ = false;
  dragged_ = nullptr;
  if (!pointer_.present || ClickAd()) return;
  const Letterbox box = window_.letterbox();
  const ScreenPicker::Picked picked =
      ScreenPicker::At(engine_, box.width, box.height, pointer_.x, pointer_.y);
  if (picked.button) {
    // The id is kept instead of a pointer, so nothing dangles if the button goes before the
    // release; 0 stands for no button.
    pressed_ = picked.button->gameObject().GetInstanceID();
    return;
  }
  if (picked.slider) {
    dragged_ = picked.slider;
    dragLeft_ = picked.sliderLeft;
    dragRight_ = picked.sliderRight;
    Drag();
    return;
  }
  firing_ = true;
  input_.Button("PressedForShoot", true);
}

void DesktopControls::Drag() {
  // With the track from 100 to 300, a pointer at 150 sets 0.25 and one at 350 is clamped to 1. A
  // track without width is refused, as it would divide by zero.
  if (!dragged_ || dragRight_ <= dragLeft_) return;
  dragged_->setNormalizedValue(std::clamp((pointer_.x - dragLeft_) / (dragRight_ - dragLeft_), 0.0f, 1.0f));
}

void DesktopControls::LeftUp() {
  dragged_ = nullptr;
  if (firing_) input_.Button("PressedForShoot", false);
  firing_ = false;
  // Taken and cleared before any click, so that no return path leaves an old press behind.
  const int pressed = pressed_;
  pressed_ = 0;
  if (!pressed || !pointer_.present) return;
  // A click is a press and a release on the same button, as on a phone.
  const Letterbox box = window_.letterbox();
  Button* b = ScreenPicker::ButtonAt(engine_, box.width, box.height, pointer_.x, pointer_.y);
  if (b && b->gameObject().GetInstanceID() == pressed) b->Click();
}

// True means an ad took the press and LeftDown must stop there. A full-screen ad takes presses
// anywhere, though only its close box acts; a banner takes those inside its box.
bool DesktopControls::ClickAd() {
  auto* world = engine_.FindSystem<OutsideWorld>();
  if (!world) return false;
  ScreenAdsOf(engine_, ads_);
  const Letterbox box = window_.letterbox();
  // Front to back: the full-screen ad covers everything.
  for (auto ad = ads_.rbegin(); ad != ads_.rend(); ++ad) {
    if (ad->kind == ScreenAd::Kind::FullScreen) {
      if (SceneCollector::AdCloseBox(box.width, box.height).Contains(pointer_.x, pointer_.y)) {
        if (FullScreenAdControl* control = world->fullScreenAdOnScreen()) control->Close();
      }
      return true;
    }
    if (SceneCollector::BannerBox(*ad, box.width, box.height).Contains(pointer_.x, pointer_.y)) {
      world->ClickBanner(ad->format);
      return true;
    }
  }
  return false;
}

void DesktopControls::Escape() {
  // One press clicks at most one button: resume is tried only when the pause button cannot take a
  // click.
  if (Button* b = FirstClickable({"PauseButton", "ResumeBtnPressed"})) b->Click();
}

}  // namespace hunt::app
