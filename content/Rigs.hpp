#pragma once
// The hunters' rigs: the player's (one per career level) and the computer
// opponent's. A rig is a walker with a head that pitches, the view camera on
// it, the weapon camera, and the first-person rifle with its six parts.
//
//   BuildRig(name, opponent, setup)    an inactive rig
//   BulletPrefab(damage, speed)        the rifle's projectile

#include <string>
#include <vector>

#include "content/HuntContent.hpp"
#include "game/shooting/FPSInputController.hpp"
#include "game/shooting/Gun.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Prefab.hpp"
#include "platform/engine/render/MeshRenderer.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Material.hpp"
#include "platform/engine/ui/Texture2D.hpp"

namespace hunt::content {

struct RigSetup {
  const HuntContent* content = nullptr;
  Prefab bullet, shell, muzzleFlash;
  Ref<GameObject> crosshair;  // the scope overlay
  Ref<GameObject> fourX;      // the 4x scope offer
  Ref<Image> scopeBar;        // the scope's timer bar
  std::vector<Ref<GameObject>> screenAnimals;
  Material rifleLook;
  Texture2D crosshairImage, scopeImage;
  // Names for the six rifle parts, or empty for the parts' own names.
  std::vector<std::string> partNames;
};

struct Rig {
  GameObject* root = nullptr;
  Gun* gun = nullptr;
  FPSInputController* input = nullptr;
  std::vector<MeshRenderer*> rifleParts;
};

Rig BuildRig(std::string name, bool opponent, const RigSetup& setup);

Prefab BulletPrefab(int damage, float speed);
Prefab ShellPrefab();
Prefab MuzzleFlashPrefab();

}  // namespace hunt::content
