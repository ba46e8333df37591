#pragma once
// RateUSManager: one layout of the star rating dialog the facade opens after
// the configured level. The player picks stars, then submits with the lower
// button (or leaves with "Not Now" or the close button).
//
//   filledStars         filled star i shows the i+1-th star (index 0 first)
//   NotNowButtonTxt     caption of the lower button: "Not Now", or "Submit" once a star is picked
//   NotNowBtn, CloseBtn the lower button and the close button
//   parentObj           the dialog's outer object, closed with this layout
//   mIndex              the number of stars picked
//
//   onRateClicked(n)    n stars filled, caption "Submit" (the empty stars call it)
//   closePanel()        closes the layout and the dialog; records nothing
//   closeButtonPressed() closes, and after a pick records the rating: the
//                        player has rated; under 4 stars a bad rating, from 4
//                        the store's own review flow and a good rating
//
// Each opening starts afresh: no star filled, mIndex 0, caption "Not Now".
// The lower button's listeners are this layout's only while it is open; the
// close button keeps exactly one of this layout's.

#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Button.hpp"
#include "platform/engine/ui/Text.hpp"

namespace hunt {

class RateUSManager : public Behaviour {
 public:
  std::vector<Ref<GameObject>> filledStars;
  Ref<Text> NotNowButtonTxt;
  Ref<Button> NotNowBtn, CloseBtn;
  Ref<GameObject> parentObj;
  int mIndex = 0;

  void OnEnable() override;
  void OnDisable() override;

  void onRateClicked(int index);
  void closePanel();
  void closeButtonPressed();

 private:
  void SetCaption(const char* caption);
  // The caption as shown, or as it would be without a caption text.
  const std::string& Caption() const;
  void Close();

  std::string caption_;
};

}  // namespace hunt
