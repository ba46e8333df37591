/*
 * Applies fog and sky once per activation, then derives the angle from absolute time, so nothing
 * accumulates between frames.
 */
#include "game/effects/RotateSkybox.hpp"

#include "platform/engine/render/RenderSettings.hpp"
#include "platform/engine/time/Time.hpp"

namespace hunt {

void RotateSkybox::OnEnable() {
  RenderSettings::setFogColor(FogColor);
  if (Skybox) RenderSettings::setSkybox(Skybox);
}

void RotateSkybox::Update() { RenderSettings::skybox().SetFloat("_Rotation", Time::time() * Speed); }

}  // namespace hunt
