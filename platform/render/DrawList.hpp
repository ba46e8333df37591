#pragma once
// DrawList: what one frame shows, gathered from the engine and independent
// of any graphics API: the views, the world's primitives and terrains, the
// sky and fog, and the interface as screen-space items in drawing order.
// SceneCollector fills it; a backend draws it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/render/Mesh.hpp"
#include "platform/engine/ui/TextAnchor.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Matrix4.hpp"

namespace hunt {

class TerrainData;

// One camera's view of the world. The first one clears to the sky; later ones
// only clear depth and draw over it (the first-person rifle's camera).
struct ViewItem {
  Vector3 eye;
  Quaternion rotation;
  float fieldOfView = 60;
  float nearPlane = 0.3f;
  float farPlane = 1000;
};

// A unit primitive placed in the world.
struct WorldItem {
  MeshKind kind = MeshKind::Box;
  int variant = 0;  // capsule proportions
  Matrix4 model;
  Color color;
  bool unlit = false;  // glows: muzzle flashes, markers
  Vector3 center;      // bounding sphere, world
  float radius = 0;
};

struct TerrainItem {
  const TerrainData* data = nullptr;
  Vector3 origin;
  Color base;
};

// One thing on the interface, in frame pixels from the top-left. Quads are
// given by their four corners (top-left, top-right, bottom-right,
// bottom-left) so that rotated and scaled widgets draw as they are.
struct UiItem {
  enum class Kind {
    Fill,     // the quad in its colour
    Picture,  // a named picture drawn in code (see `picture`)
    Text,     // `text` laid out in the quad
    Model,    // an animal model's side view fitted into the quad
  };
  enum class Picture { None, Scope, Crosshair, Disc, Ring, Mark };
  Kind kind = Kind::Fill;
  Vector2 corners[4];
  Color color;
  Picture picture = Picture::None;
  float fill = 1;    // Fill: the part shown from the left, in [0, 1]
  std::string text;  // Text: the string; Model: the model's name
  float fontPixels = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;

  float left() const { return corners[0].x; }
  float top() const { return corners[0].y; }
  float width() const { return corners[1].x - corners[0].x; }
  float height() const { return corners[3].y - corners[0].y; }
};

struct DrawList {
  int width = 0, height = 0;
  Color background{0.08f, 0.09f, 0.1f, 1};  // behind everything when there is no sky
  bool sky = false;
  Color skyColor;
  float skyRotation = 0;  // degrees, about the vertical
  bool fog = false;
  Color fogColor;
  float fogDensity = 0;
  Color ambient;
  std::vector<ViewItem> views;
  std::vector<WorldItem> world;
  std::vector<TerrainItem> terrains;
  std::vector<UiItem> ui;
  size_t uiCount = 0;  // slots of `ui` in use: their strings are kept for the next frame

  UiItem& NextUi() {
    if (uiCount == ui.size()) ui.emplace_back();
    UiItem& item = ui[uiCount++];
    item.picture = UiItem::Picture::None;
    item.fill = 1;
    item.wrap = true;
    item.text.clear();
    return item;
  }
  void Clear() {
    views.clear();
    world.clear();
    terrains.clear();
    uiCount = 0;
    sky = fog = false;
  }
};

}  // namespace hunt
