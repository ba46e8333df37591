#pragma once
// NoInternetDialog: the dialog the facade opens while the device has no
// network (and the no-network check is on). It shows one of its two layouts
// and offers to retry or to quit.
//
//   landscape, portrait     the two layouts; landscape only for a device held
//                           landscape-left, portrait for every other way
//   retry()                 with a network: closes the dialog through the facade
//                           (time scale back to 1); without: an event, a log line
//                           and a toast, and the dialog stays
//   quite()                 an event, then the application quits
//
// Without a facade the buttons still switch layouts and quit, but nothing is
// logged and the dialog's own object stays open.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class NoInternetDialog : public Behaviour {
 public:
  Ref<GameObject> landscape, portrait;

  void OnEnable() override;

  void retry();
  void quite();

 private:
  // The layout for the screen as it is held now.
  GameObject* Layout() const;
};

}  // namespace hunt
