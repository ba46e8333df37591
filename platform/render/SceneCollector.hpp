#pragma once
// SceneCollector: reads one frame's worth of the engine through its public
// API and writes it into a DrawList: the cameras, every enabled mesh and
// model renderer of an active object, terrains, the sky and fog; then the
// interface: every canvas (a root object with a RectTransform) with its
// images, texts, sliders and buttons, the immediate interface pass, the
// latest toast, and the ads on screen.
//
//   SceneCollector(models)          the animal models to pose
//   Collect(engine, frame, list)    fills `list` for `frame`
//
// Canvases are laid out at their own size and scaled to fit the frame,
// centred (letterboxed), as a phone's landscape screen would be. Buttons
// under the pointer are lighter, pressed ones darker, ones that are not
// interactable faded. Images name their pictures by sprite: "scope",
// "crosshair", "disc", "ring", "mark", and "Deer" or "Wolf" for the animal's
// side view; other sprites, and none, are plain rectangles of the colour.
//
// The collector keeps what it needs between frames (the posed parts'
// storage) and allocates nothing once a steady scene has been seen.

#include <vector>

#include "platform/render/AnimalModels.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Renderer.hpp"

namespace hunt {

class Engine;
class GameObject;
class Graphic;
struct SceneData;

class SceneCollector {
 public:
  explicit SceneCollector(AnimalModels models = AnimalModels::BuiltIn()) : models_(std::move(models)) {}

  void Collect(Engine& engine, const Frame& frame, DrawList& list);

  // The picture a sprite or texture name asks for.
  static UiItem::Picture PictureNamed(const std::string& name);

  // Where a banner or medium rectangle, and the full-screen ad's close
  // button, are drawn in a frame: where a click on them lands.
  struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const {
      return px >= x && px < x + width && py >= y && py < y + height;
    }
  };
  static Box BannerBox(const ScreenAd& ad, int frameWidth, int frameHeight);
  static Box AdCloseBox(int frameWidth, int frameHeight);

 private:
  struct Canvas {
    float left = 0, top = 0;  // the canvas rectangle's top-left, in the root's space
    float scale = 1;          // frame pixels per canvas unit
    float offsetX = 0, offsetY = 0;
  };
  struct Tint {
    const Graphic* graphic;
    Color factor;
  };

  void CollectWorld(GameObject& object, DrawList& list);
  void CollectCanvas(GameObject& root, const Frame& frame, DrawList& list);
  void CollectWidgets(GameObject& object, const GameObject& root, const Canvas& canvas, const Frame& frame,
                      DrawList& list);
  void CollectInterfacePass(Engine& engine, const Frame& frame, DrawList& list);
  void CollectToast(Engine& engine, const Frame& frame, DrawList& list);
  void CollectAds(const Frame& frame, DrawList& list);

  AnimalModels models_;
  std::vector<SceneData*> scenes_;
  std::vector<PosedPart> parts_;
  std::vector<Tint> tints_;
};

}  // namespace hunt
