#pragma once
// Gun: the rifle of the hunting screen. It fires projectiles from the centre
// of the view, keeps its magazine and bolt cycle, drives the scope (zoom
// levels as field-of-view values, the look sensitivity while zoomed, the
// crosshair), sways with the player's movement, plays its sounds, and
// watches the level's bullets: when none are left it fails the career level
// or passes the challenge turn. It also offers the 4x scope for a rewarded
// advertisement while the first zoom level is wider than the reward's.
//
// gunState: 0 ready, 1 cooling down, 2 working the bolt, 3 reload
// requested, 4 reloading. The bolt and the reload follow the rifle's clips
// when it has a clip-animation component; a rifle without clips times them
// on its own clock (the bolt lasts CooldownTime, the reload ReloadTime), so
// it stays usable either way.

#include <string>
#include <vector>

#include "platform/engine/animation/Animation.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Prefab.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Texture2D.hpp"
#include "platform/kits/RifleBase.hpp"
#include "platform/kits/ViewController.hpp"
#include "platform/math/Quaternion.hpp"

namespace hunt {

class Gun : public RifleBase {
 public:
  // The first zoom level the 4x scope reward gives.
  static constexpr float kFourXZoom = 15;

  bool Active = true;
  Vector3 bulletSpownOffset = Vector3::zero();
  Prefab Bullets;
  float LifeTimeBullet = 5;
  Prefab Shell;
  Ref<Transform> ShellSpawn;
  Ref<Transform> MuzzlePoint;
  Prefab MuzzleFX;
  float FireRate = 0.2f;
  float KickPower = 10;
  std::vector<float> ZoomFOVLists;
  int IndexZoom = 0;
  Vector2 Offset = Vector2::zero();
  float CooldownTime = 0.8f;
  float BoltTime = 0.35f;
  float ReloadTime = 1.6f;  // a reload without a clip to time it
  Texture2D CrosshairImg;
  Texture2D CrosshairZoom;
  bool HideGunWhileZooming = true;
  AudioClip SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart, SoundReloadEnd;
  float MouseSensitive = 1;
  bool Zooming = false;
  bool SemiAuto = false;
  bool InfinityAmmo = true;
  int BulletNum = 1;
  int Spread = 0;
  int Clip = 30;
  int ClipSize = 30;
  int AmmoIn = 1;
  int AmmoPack = 90;
  int AmmoPackMax = 90;
  float MouseSensitiveZoom = 0.5f;
  bool boltout = false;
  float timefire = 0;
  int gunState = 0;
  Ref<AudioSource> audiosource;
  float cooldowntime = 0;
  Quaternion rotationTemp = Quaternion::identity();
  Vector3 positionTemp = Vector3::zero();
  std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
  Ref<ViewController> FPSmotor;
  Ref<Animation> animation;
  Ref<Animator> parentAnimator;
  Ref<GameObject> MyCrosshair;
  Ref<GameObject> FourXZoomButton;

  // ---- life cycle ----
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnGUI() override;

  // ---- the rifle's operations, in the order of its virtual table ----
  virtual void UpdateFixedGun();
  virtual void UpdateGun();
  void ZoomDelta(int plus) override;
  void Reload() override;
  void Zoom() override;
  void Zoom(bool iszoomout) override;
  void ZoomToggle() override;
  void OffsetAdjust(Vector2 adj) override;
  virtual void ShootAnimation();
  void Shoot() override;

  void SetActive(bool active) final;
  void FourXZoom();
  bool scopeRaised() const override { return Zooming || zoomPending_; }
  // The 4x scope is worth offering: the first zoom level is wider than the reward's.
  bool FourXOffered() const { return !ZoomFOVLists.empty() && ZoomFOVLists[0] > kFourXZoom; }

 private:
  void setCrosshairState(bool state);
  void ChangeScopeValue();
  void FillBullets();
  void FourXReward();
  void EjectShell();
  void Play(const AudioClip& clip);
  void RunStateMachine();
  // The normalised time of a clip-driven state: the clip's when the rifle
  // has it, else the state's own clock over `length`.
  float StateTime(const std::string& clip, float length) const;
  void CrossFade(const std::string& clip);
  bool HasClip(const std::string& clip) const;
  void MarkTarget();
  Sequence waitToZoom();

  bool zoomPending_ = false;
  bool bulletsFilled_ = false;
  Ref<Image> mark_;          // the scope overlay's target mark
  double stateStarted_ = 0;  // game time the bolt or the reload began
};

}  // namespace hunt
