/*
 * Runs a rifle's firing, bolt, reload, scope, sway and crosshair. Update drives gunState: 0 ready,
 * 1 cooling down, 2 working the bolt, 3 starting a reload, 4 reloading. Shoot needs state 0 and
 * spends AmmoIn; once that is empty, the bolt takes one from Clip, and an empty Clip is refilled
 * from AmmoPack. The screen's Total_Bullets is a separate count that ends the level or the turn.
 * The scope methods set just Zooming and IndexZoom, which UpdateGun turns into field of view and
 * sensitivity, while the fixed step moves the rifle.
 */
#include "game/shooting/Gun.hpp"

#include "game/hunt/GamePlay.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/GameServices.hpp"
#include "game/state/constant.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/random/Random.hpp"
#include "platform/engine/time/Time.hpp"
#include "platform/engine/ui/GUI.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/math/Mathf.hpp"

namespace hunt {
namespace {

constexpr int kAnimalsLayer = 3;

GamePlay* RifleScreen() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->gameplay.get() : nullptr;
}

// Points up and is subtracted where used, which puts the rifle one unit lower.
const Vector3 kOneDown{0, 1, 0};

// The screen's centre at `depth` in front of the camera, the pixel sizes
// halved as whole numbers.
Vector3 ScreenCentre(const Camera& camera, float depth) {
  const int halfWidth = camera.pixelWidth() / 2;
  const int halfHeight = camera.pixelHeight() / 2;
  return camera.ScreenToWorldPoint({static_cast<float>(halfWidth), static_cast<float>(halfHeight), depth});
}

}  // namespace

// --------------------------------------------------------------- life cycle

void Gun::Awake() {
  Transform& t = transform();
  // The rest pose must be read before the rifle is lowered below, because the sway returns to it.
  rotationTemp = t.localRotation();
  positionTemp = t.localPosition();
  // One unit low: the sway raises the rifle into place.
  t.setLocalPosition(positionTemp - kOneDown);
  audiosource = GetComponent<AudioSource>();
  FPSmotor = t.root().gameObject().GetComponentInChildren<ViewController>();
  Zooming = false;
  // The unzoomed field of view that UpdateGun eases back to.
  if (NormalCamera) fovTemp = NormalCamera->fieldOfView;
}

void Gun::Start() {
  if (!animation) animation = GetComponent<Animation>();
}

void Gun::OnEnable() {
  setCrosshairState(false);
  // Must come before the next line, which copies the value it sets: with GunIndex 2, zoom level 0
  // becomes 15. Each enabling therefore also replaces a level set by FourXReward.
  ChangeScopeValue();
  if (!ZoomFOVLists.empty()) ZoomFOVLists[0] = constant::zoomValue;
  AmmoIn = constant::ammoIn;
  FillBullets();
}

void Gun::FillBullets() {
  // The level's bullets are filled when the rifle first comes out on this
  // screen (the level has set them by then); putting the rifle away and
  // taking it out again must not refill them.
  if (bulletsFilled_) return;
  GamePlay* screen = RifleScreen();
  // Leaves before the flag is set, so the fill is tried again at the next enabling if the screen
  // was not there.
  if (!screen) return;
  bulletsFilled_ = true;
  screen->Total_Bullets = constant::ammoIn;
  screen->Bullets_Text_Update();
}

void Gun::ChangeScopeValue() {
  // A smaller field of view magnifies more, so rifle 3 has the strongest first zoom; other numbers
  // keep the value already stored.
  switch (constant::GunIndex) {
    case 1:
      constant::zoomValue = 20;
      break;
    case 2:
      constant::zoomValue = 15;
      break;
    case 3:
      constant::zoomValue = 10;
      break;
    default:
      break;
  }
}

void Gun::SetActive(bool active) {
  Active = active;
  gameObject().SetActive(active);
  Zooming = false;
  IndexZoom = 0;
  // Starts low again, so the rifle rises into place each time it is taken out.
  transform().setLocalPosition(positionTemp - kOneDown);
  if (NormalCamera) NormalCamera->fieldOfView = fovTemp;
}

void Gun::setCrosshairState(bool state) {
  if (MyCrosshair) MyCrosshair->SetActive(state);
}

// --------------------------------------------------------------- per frame

void Gun::Update() {
  UpdateGun();
  GamePlay* screen = RifleScreen();
  if (screen && screen->Total_Bullets <= 0 && constant::isGameStart) {
    if (constant::ModeNo == 1) {
      screen->FailedGame();
      game::LogProgression(FirebaseManager::LevelStatus::LevelFailed, FirebaseManager::LevelType::Classic,
                           screen->levelNo, FirebaseManager::LevelFailReason::OutOfMoves);
      // Ends the hunt, which keeps the failure from being reported again on the next frame.
      constant::isGameStart = false;
    } else if (constant::ModeNo == 2) {
      screen->TurnChange();
    }
  }
  if (Zooming) MarkTarget();
  // The reward's scope is no gain for a rifle whose first zoom is as narrow.
  if (FourXZoomButton && FourXZoomButton->activeSelf() && !FourXOffered()) FourXZoomButton->SetActive(false);
}

void Gun::MarkTarget() {
  if (!NormalCamera || !MyCrosshair || MyCrosshair->transform().childCount() == 0) return;
  if (!mark_) mark_ = MyCrosshair->transform().GetChild(0)->gameObject().GetComponent<Image>();
  const Camera& camera = *NormalCamera;
  // The ray starts 2 units ahead of the camera, so nearer objects do not affect the mark.
  const Vector3 origin = ScreenCentre(camera, 2.0f);
  RaycastHit hit;
  // A miss keeps the last colour.
  if (!Physics::Raycast(origin, camera.transform().forward(), hit)) return;
  if (!mark_ || !hit.collider) return;
  mark_->setColor(hit.collider->gameObject().layer() == kAnimalsLayer ? Color::red() : Color::white());
}

void Gun::UpdateGun() {
  // Runs before the Active test, so the weapon camera follows the scope on an inactive rifle as
  // well.
  if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->enabled())
    FPSmotor->ShowWeaponCamera(!Zooming);
  if (!Active) return;
  // The state machine runs with or without clips (a rifle without them
  // times its bolt and reload itself), so the rifle stays usable and the
  // scope steps below run every frame.
  RunStateMachine();
  if (FPSmotor) {
    // The zoomed value is recomputed further down, so a change of zoom level reaches the
    // sensitivity one frame later.
    const float sensitivity = Zooming ? MouseSensitiveZoom : MouseSensitive;
    FPSmotor->sensitivityXMultiplier = sensitivity;
    FPSmotor->sensitivityYMultiplier = sensitivity;
    FPSmotor->aimNoise = Zooming;
  }
  if (NormalCamera) {
    float& fov = NormalCamera->fieldOfView;
    if (Zooming) {
      if (!ZoomFOVLists.empty()) {
        const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
        const float level = ZoomFOVLists[static_cast<size_t>(Mathf::Clamp(IndexZoom, 0, last))];
        // Sensitivity shrinks with the field of view: level 20 gives 0.32 of MouseSensitive, level
        // 10 gives 0.16.
        MouseSensitiveZoom = level * (MouseSensitive * 0.16f / 10.0f);
        // Closes a tenth of the gap per frame, whatever the frame's length: from 60 toward 20 it
        // goes to 56, then 52.4.
        fov += (level - fov) / 10.0f;
      }
    } else {
      fov += (fovTemp - fov) / 10.0f;
    }
  }
  if (audiosource) audiosource->setPitch(Mathf::Max(Time::timeScale(), 0.5f));
}

bool Gun::HasClip(const std::string& clip) const { return animation && animation->GetClip(clip) != nullptr; }

void Gun::CrossFade(const std::string& clip) {
  if (HasClip(clip)) animation->CrossFade(clip, 0.5f, PlayMode::StopAll);
}

// Progress of the current bolt or reload, about 0 at its start and 1 at its end. A clip reports
// its own normalized time; otherwise the clock decides, so 1.6 s into a length of 2 gives 0.8. A
// length of 0 or less counts as finished at once.
float Gun::StateTime(const std::string& clip, float length) const {
  if (HasClip(clip)) {
    if (const AnimationState* state = (*animation)[clip]) return state->normalizedTime();
  }
  const double elapsed = Time::timeAsDouble() - stateStarted_;
  return length > 0 ? static_cast<float>(elapsed / length) : 1.0f;
}

void Gun::RunStateMachine() {
  const double now = Time::timeAsDouble();
  switch (gunState) {
    case 0:
      // While rounds are ready the machine rests here; Shoot and Reload move it on.
      if (AmmoIn >= 1) break;
      if (Clip <= 0) {
        gunState = 3;
        break;
      }
      CrossFade(BoltPose);
      // Start mark for StateTime when the rifle has no bolt clip.
      stateStarted_ = now;
      if (Zooming && FPSmotor) {
        FPSmotor->cameraRollOffset = {0, 0, 20};
        FPSmotor->verticalKick = 0.2f;
      }
      Play(SoundBoltStart);
      --Clip;
      gunState = 2;
      break;
    case 1:
      if (now >= static_cast<double>(cooldowntime) + static_cast<double>(CooldownTime)) gunState = 0;
      break;
    case 2: {
      const float t = StateTime(BoltPose, CooldownTime);
      // boltout limits this to one shell per bolt cycle; Shoot clears it for the next.
      if (t > BoltTime && Shell && ShellSpawn && !boltout) {
        EjectShell();
        boltout = true;
        if (Zooming && FPSmotor) {
          FPSmotor->cameraRollOffset = {0, 0, -5};
          FPSmotor->verticalKick = 0.1f;
        }
      }
      if (t > 0.9f) {
        // One unit of Clip buys constant::ammoIn shots: with that at 2, each bolt cycle readies
        // two.
        AmmoIn = constant::ammoIn;
        CrossFade(IdlePose);
        Play(SoundBoltEnd);
        gunState = 0;
      }
      break;
    }
    case 3:
      // A rifle with clips but no reload clip cannot reload; one without
      // clips reloads on its own clock.
      if ((animation && !HasClip(ReloadPose)) || (AmmoPack <= 0 && !InfinityAmmo)) {
        // Case 0 sends an empty rifle back here, so ammunition added later starts the reload
        // without a key press.
        gunState = 0;
        break;
      }
      CrossFade(ReloadPose);
      stateStarted_ = now;
      // A reload drops out of the scope.
      Zooming = false;
      Play(SoundReloadStart);
      gunState = 4;
      break;
    case 4:
      if (animation && !HasClip(ReloadPose)) {
        gunState = 0;
        break;
      }
      // Restarts the clip if something stopped it, since its progress is what ends this state.
      if (HasClip(ReloadPose) && !animation->IsPlaying(ReloadPose)) CrossFade(ReloadPose);
      if (StateTime(ReloadPose, ReloadTime) > 0.8f) {
        if (InfinityAmmo) {
          Clip = ClipSize;
        } else {
          // Clip is taken before AmmoPack is reduced: 7 in reserve with ClipSize 5 load 5 and
          // leave 2, and the next reload loads 2 and leaves 0.
          Clip = Mathf::Min(AmmoPack, ClipSize);
          AmmoPack = Mathf::Max(AmmoPack - ClipSize, 0);
        }
        if (Clip > 0) {
          CrossFade(IdlePose);
          Play(SoundReloadEnd);
        }
        gunState = 0;
      }
      break;
    default:
      gunState = 0;
      break;
  }
}

void Gun::FixedUpdate() { UpdateFixedGun(); }

void Gun::UpdateFixedGun() {
  if (!FPSmotor || !Active) return;
  // Half the rig's speed picks the sway: a velocity of 6 gives 3 and the wide, fast sway, while
  // below 2 the rifle is held still.
  const float speed = Mathf::Clamp(FPSmotor->velocity().magnitude() * 0.5f, 0.0f, 10.0f);
  float a = 0.1f, f = 1.0f;
  if (speed > 2) {
    a = 0.2f;
    f = 1.4f;
  } else if (speed < 1) {
    a = 0.05f;
    // At frequency 0 the cosine stays 1 and the sine 0, so the target is a fixed 0.01 to the side
    // of the rest position.
    f = 0;
  }
  const float t = Time::time();
  const float step = Time::fixedDeltaTime();
  Transform& rifle = transform();
  const Vector3 target{positionTemp.x + Mathf::Cos(f * t * 10) * 0.2f * a,
                       positionTemp.y + Mathf::Sin(f * t * 5) * 0.3f * a, positionTemp.z};
  // With a fixed step of 0.02 s the rifle covers 8% of the remaining distance per step, which also
  // lifts it from its lowered start.
  const float k = Mathf::Clamp01(step * 4);
  rifle.setLocalPosition(rifle.localPosition() + (target - rifle.localPosition()) * k);
  const Vector3 rest = rotationTemp.eulerAngles();
  const Vector2 turn = FPSmotor->rotationDelta();
  const Quaternion wanted =
      Quaternion::Euler(rest.x + turn.x, rest.y + turn.y, rest.z + FPSmotor->walkInput().x * 7);
  rifle.setLocalRotation(Quaternion::Lerp(rifle.localRotation(), wanted, step * 3));
}

void Gun::OnGUI() {
  if (!Active || !NormalCamera || !NormalCamera->enabled()) return;
  if (Zooming) {
    // The crosshair object appears in the scope only if a zoom crosshair image is set; without the
    // scope, CrosshairImg is drawn instead.
    setCrosshairState(static_cast<bool>(CrosshairZoom));
    return;
  }
  setCrosshairState(false);
  if (!CrosshairImg) return;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float tw = static_cast<float>(CrosshairImg.width()), th = static_cast<float>(CrosshairImg.height());
  GUI::setColor({1, 1, 1, 0.8f});
  GUI::DrawTexture(Rect(w * 0.5f - tw * 0.5f, h * 0.5f - th * 0.5f, tw, th), CrosshairImg);
  // The GUI colour is shared state; left at 0.8 alpha it would tint whatever is drawn next.
  GUI::setColor(Color::white());
}

// ---------------------------------------------------------------- shooting

void Gun::Play(const AudioClip& clip) {
  if (audiosource && clip) audiosource->PlayOneShot(clip);
}

void Gun::ShootAnimation() {
  if (!animation) return;
  // Stopped first, so a quick second shot plays the clip from its beginning.
  animation->Stop();
  animation->Play(ShootPose, PlayMode::StopAll);
}

void Gun::EjectShell() {
  if (!Shell || !ShellSpawn) return;
  GameObject* shell = Instantiate(Shell, ShellSpawn->position(), ShellSpawn->rotation());
  if (Rigidbody* body = shell->GetComponent<Rigidbody>()) {
    body->AddForce(ShellSpawn->right() * 2.0f);
    body->AddTorque(Random::rotation().eulerAngles() * 10.0f);
  }
  Destroy(shell, 5);
}

void Gun::Shoot() {
  // Refused until more than FireRate seconds have passed since the last shot, and during cooldown,
  // bolt or reload.
  if (!Active || !(Time::timeAsDouble() > static_cast<double>(timefire) + static_cast<double>(FireRate)) ||
      gunState != 0)
    return;
  if (AmmoIn >= 1) {
    if (FPSmotor) FPSmotor->verticalKick = KickPower;
    Play(SoundGunFire);
    for (int i = 0; i < BulletNum; ++i) {
      // Without a bullet prefab or camera nothing is spawned, yet the shot still counts: sound,
      // kick and ammunition go on as usual.
      if (!Bullets || !NormalCamera) continue;
      const Camera& camera = *NormalCamera;
      const Vector3 start = ScreenCentre(camera, 0.0f) + bulletSpownOffset;
      GameObject* bullet = Instantiate(Bullets, start, camera.transform().rotation());
      // The integer Range leaves out its upper end, so a Spread of 3 gives -3 to 2, scaled below
      // to thousandths of the forward direction.
      const int rx = Random::Range(-Spread, Spread);
      const int ry = Random::Range(-Spread, Spread);
      const int rz = Random::Range(-Spread, Spread);
      const Vector3 spread{(Offset.x + static_cast<float>(rx)) * 0.001f,
                           (Offset.y + static_cast<float>(ry)) * 0.001f, static_cast<float>(rz) * 0.001f};
      // Replaces the heading given at creation, so the spread and the player's Offset take effect
      // here.
      bullet->transform().setForward(camera.transform().forward() + spread);
      Destroy(bullet, LifeTimeBullet);
      if (MuzzleFX && MuzzlePoint) {
        GameObject* flash = Instantiate(MuzzleFX, MuzzlePoint->position(), MuzzlePoint->rotation());
        // Parented to the muzzle so the flash moves with the rifle; true keeps its world position.
        flash->transform().SetParent(MuzzlePoint.get(), true);
        Destroy(flash, 3);
      }
    }
    boltout = false;
    ShootAnimation();
    timefire = cooldowntime = Time::time();
    // Without SemiAuto the round is spent and the cooldown leads to the bolt; with it the state
    // stays 0, so FireRate alone paces the shots.
    if (!SemiAuto) {
      gunState = 1;
      --AmmoIn;
    } else {
      EjectShell();
    }
  }
  // Overrides the cooldown set above: with Clip empty, the reload begins at the next Update.
  if (Clip <= 0) gunState = 3;
}

// ------------------------------------------------------------------- scope

void Gun::Zoom() {
  // With an animator the switch comes half a second later, in waitToZoom; without one it is
  // immediate.
  if (parentAnimator) {
    if (!Zooming) setCrosshairState(false);
    StartCoroutine(waitToZoom());
    return;
  }
  Zooming = !Zooming;
  if (!Zooming) setCrosshairState(false);
}

Sequence Gun::waitToZoom() {
  zoomPending_ = true;
  parentAnimator->Rebind();
  co_await WaitForSeconds(0.5f);
  // Flips the value found after the wait, so a change made during the half second is taken into
  // account.
  Zooming = !Zooming;
  zoomPending_ = false;
}

void Gun::Zoom(bool iszoomout) {
  // True raises the scope and false lowers it, whatever the parameter's name suggests.
  Zooming = iszoomout;
  if (!Zooming) setCrosshairState(false);
}

void Gun::ZoomToggle() {
  Zooming = true;
  // With 3 levels, calls from level 0 go to 1, then 2, then out of the scope and back to 0. The
  // size is cast before 1 is taken off, so an empty list gives -1 instead of wrapping round.
  if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) {
    ++IndexZoom;
  } else {
    Zooming = false;
    IndexZoom = 0;
  }
}

void Gun::ZoomDelta(int plus) {
  if (!Active) return;
  // Stops at either end instead of wrapping; a plus of 0 steps down like a negative one.
  if (plus > 0) {
    if (IndexZoom < static_cast<int>(ZoomFOVLists.size()) - 1) ++IndexZoom;
  } else if (IndexZoom > 0) {
    --IndexZoom;
  }
}

void Gun::OffsetAdjust(Vector2 adj) { Offset = Offset + adj; }

void Gun::Reload() {
  if (gunState != 0) return;
  // Rounds still in Clip are dropped, not returned to AmmoPack.
  Clip = 0;
  gunState = 3;
  AmmoIn = constant::ammoIn;
}

// ---------------------------------------------------------------- 4x scope

void Gun::FourXZoom() {
  game::SetAdContext(game::AdContext::MainMenu);
  if (Zentavo* z = Zentavo::Instance()) {
    z->showRewardedVideoAds("FourXzoom",
                            [self = Ref<Gun>(this)] {
                              // The rifle may be gone when the video ends; the reward then does
                              // nothing.
                              if (self) self->FourXReward();
                            },
                            {});
  }
}

void Gun::FourXReward() {
  // Changes level 0 alone; if the scope is up on that level, UpdateGun eases to the new value over
  // the next frames.
  if (!ZoomFOVLists.empty()) ZoomFOVLists[0] = kFourXZoom;
  if (FourXZoomButton) FourXZoomButton->SetActive(false);
}

}  // namespace hunt
