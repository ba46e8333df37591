#pragma once
// ATTDialog: the explanation shown before the platform's tracking-
// authorization prompt, and the hand-over of the prompt's answer to the
// facade. The OK button logs; on an iPhone the build also hands the player to
// the platform's prompt, whose answer comes back through
// AuthorizationTrackingReceived. Android has no such prompt.
//
//   portrait, landscape                 the two layouts; portrait only for a
//                                       device held upright (not upside down)
//   OKClicked()                         the OK button: a log line
//   AuthorizationTrackingReceived(s)    the prompt's answer, passed to the facade

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace hunt {

class ATTDialog : public Behaviour {
 public:
  Ref<GameObject> portrait, landscape;

  void Start() override;

  void OKClicked();
  void AuthorizationTrackingReceived(int status);
};

}  // namespace hunt
