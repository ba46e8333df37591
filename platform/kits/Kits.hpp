#pragma once
// The two kits game code extends: the first-person controller kit (view
// controller, motor, rifle holder, damage receiver) and the bullet kit
// (projectile, hit receiver). They know nothing of the game: game behaviour
// reaches them through their virtual hooks.

#include "platform/kits/DamageReceiver.hpp"
#include "platform/kits/HitReceiver.hpp"
#include "platform/kits/Motor.hpp"
#include "platform/kits/Projectile.hpp"
#include "platform/kits/RifleBase.hpp"
#include "platform/kits/RifleHolder.hpp"
#include "platform/kits/ViewController.hpp"
