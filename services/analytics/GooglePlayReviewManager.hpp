#pragma once
// GooglePlayReviewManager: the store's in-app review flow: a review request
// prepared once the providers start, and launched at most once when the
// facade asks, with app-open ads suspended around it.
//
//   Instance()          the component in the loaded scenes, or null
//   loadData()          prepare the request (when the review is enabled)
//   ShowRateUsDialog()  launch it; false when disabled, unprepared or used

#include <optional>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/outside/store/StoreReview.hpp"

namespace hunt {

class GooglePlayReviewManager : public Behaviour {
 public:
  static inline Ref<GooglePlayReviewManager> _Instance;
  static GooglePlayReviewManager* Instance();

  bool EnableInAppReview = true;
  bool _reviewManager = false;  // the service client exists
  std::optional<ReviewInfo> _playReviewInfo;

  void Awake() override;
  void loadData();
  bool ShowRateUsDialog();
  Sequence loadAppReviewDialog();
  Sequence showInAppReview();
  void log(const std::string& msg);
};

}  // namespace hunt
