#pragma once
// RenderSettings: how the loaded world is drawn as a whole: fog, the sky and
// the ambient light. A hunting ground sets them when it is built; they stay
// until the next ground sets its own.
//
//   RenderSettings::fog(), setFog(on)                 off by default
//   RenderSettings::fogColor(), setFogColor(c)        grey by default
//   RenderSettings::fogDensity(), setFogDensity(d)    exponential fog, per metre
//   RenderSettings::skybox(), setSkybox(material)     none: a plain background
//   RenderSettings::ambientLight(), setAmbientLight(c)
//
// The settings belong to the running engine (RenderSettingsSystem), so one
// run or test never sees another's.

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/ui/Material.hpp"
#include "platform/math/Color.hpp"

namespace hunt {

class RenderSettingsSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kInterface;

  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.01f;
  Material skybox;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
};

class RenderSettings {
 public:
  static bool fog() { return Settings().fog; }
  static void setFog(bool on) { Settings().fog = on; }
  static Color fogColor() { return Settings().fogColor; }
  static void setFogColor(Color color) { Settings().fogColor = color; }
  static float fogDensity() { return Settings().fogDensity; }
  static void setFogDensity(float density) { Settings().fogDensity = density < 0 ? 0 : density; }
  static const Material& skybox() { return Settings().skybox; }
  static void setSkybox(Material material) { Settings().skybox = std::move(material); }
  static Color ambientLight() { return Settings().ambientLight; }
  static void setAmbientLight(Color color) { Settings().ambientLight = color; }

 private:
  static RenderSettingsSystem& Settings() { return Engine::current().System<RenderSettingsSystem>(); }
};

}  // namespace hunt
