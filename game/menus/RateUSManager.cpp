#include "game/menus/RateUSManager.hpp"

#include "services/facade/Zentavo.hpp"

namespace hunt {
namespace {
constexpr const char* kNotNow = "Not Now";
constexpr const char* kSubmit = "Submit";
}  // namespace

void RateUSManager::OnEnable() {
  for (const Ref<GameObject>& star : filledStars)
    if (star) star->SetActive(false);
  mIndex = 0;
  if (CloseBtn) {
    // The close button keeps its listener when the layout closes; dropping
    // it first keeps one per layout however often the dialog opens.
    CloseBtn->onClick.RemoveListener(this, &RateUSManager::closePanel);
    CloseBtn->onClick.AddListener(this, &RateUSManager::closePanel);
  }
  if (NotNowBtn) NotNowBtn->onClick.AddListener(this, &RateUSManager::closeButtonPressed);
  SetCaption(kNotNow);
}

void RateUSManager::OnDisable() {
  if (NotNowBtn) NotNowBtn->onClick.RemoveAllListeners();
}

void RateUSManager::onRateClicked(int index) {
  mIndex = index;
  for (size_t i = 0; i < filledStars.size(); ++i)
    if (filledStars[i]) filledStars[i]->SetActive(static_cast<int>(i) < index);
  SetCaption(kSubmit);
}

void RateUSManager::Close() {
  gameObject().SetActive(false);
  if (parentObj) parentObj->SetActive(false);
}

void RateUSManager::closePanel() { Close(); }

void RateUSManager::closeButtonPressed() {
  Close();
  // "Not Now": nothing is recorded, and the facade may ask again later.
  if (Caption() != kSubmit) return;
  Zentavo* facade = Zentavo::Instance();
  if (!facade) return;
  facade->logEvent("UserRatedInGame");
  facade->setUserReviewValue(1);
  if (mIndex < 4) {
    facade->logEvent("BadRatingGiven");
  } else {
    facade->openReviewDialogByGoogle();
    facade->logEvent("GoodRatingGiven");
  }
}

void RateUSManager::SetCaption(const char* caption) {
  caption_ = caption;
  if (NotNowButtonTxt) NotNowButtonTxt->setText(caption);
}

const std::string& RateUSManager::Caption() const {
  return NotNowButtonTxt ? NotNowButtonTxt->text() : caption_;
}

}  // namespace hunt
