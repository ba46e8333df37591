/*
 * Maps each store error code to constant text that the caller must not free.
 */
#include "platform/outside/store/StoreOperation.hpp"

namespace hunt {

const char* StoreErrorName(StoreErrorCode code) {
  switch (code) {
    case StoreErrorCode::NoError:
      return "NoError";
    case StoreErrorCode::NetworkError:
      return "NetworkError";
    case StoreErrorCode::InvalidRequest:
      return "InvalidRequest";
    case StoreErrorCode::InternalError:
      return "InternalError";
    case StoreErrorCode::ApiNotAvailable:
      return "ApiNotAvailable";
    case StoreErrorCode::UpdateUnavailable:
      return "UpdateUnavailable";
    case StoreErrorCode::DownloadNotPresent:
      return "DownloadNotPresent";
  }
  // A number outside the enum reads as InternalError, so an unexpected code is never shown as
  // NoError.
  return "InternalError";
}

}  // namespace hunt
