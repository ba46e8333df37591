/*
 * Names consent error codes; a value outside the enumerators reads "InternalError", the same as
 * the default code of ConsentError.
 */
#include "platform/outside/consent/Consent.hpp"

namespace hunt {

const char* ConsentErrorName(ConsentErrorCode code) {
  switch (code) {
    case ConsentErrorCode::InternalError:
      return "InternalError";
    case ConsentErrorCode::NetworkError:
      return "NetworkError";
    case ConsentErrorCode::InvalidOperation:
      return "InvalidOperation";
  }
  return "InternalError";
}

}  // namespace hunt
