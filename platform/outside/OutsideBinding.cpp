/*
 * Hands out the bound service set, or throws std::logic_error while none is bound.
 */
#include "platform/outside/OutsideBinding.hpp"

#include <stdexcept>

namespace hunt {

OutsideSdks& OutsideBinding::sdks() const {
  if (!sdks_) throw std::logic_error("no outside services were handed to the application");
  return *sdks_;
}

}  // namespace hunt
