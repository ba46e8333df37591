#pragma once
// OutsideBinding: the set of outside services the running application uses.
// Whoever owns the services (the application's host, a test's fixture) binds
// them before anything asks; the application's services then reach them here
// and never learn what stands behind the interfaces.
//
//   Bind(sdks)   from now on; the set must outlive the binding or be unbound
//   Unbind()
//   bound()      whether a set is bound
//   sdks()       the bound set; std::logic_error when none is
//
// One per engine (an engine system that does no work in the frame).

#include "platform/engine/core/Engine.hpp"
#include "platform/outside/OutsideSdks.hpp"

namespace hunt {

class OutsideBinding final : public EngineSystem {
 public:
  static constexpr int kOrder = SystemOrder::kDevice + 1;

  void Bind(OutsideSdks& sdks) { sdks_ = &sdks; }
  void Unbind() { sdks_ = nullptr; }
  bool bound() const { return sdks_ != nullptr; }
  OutsideSdks& sdks() const;

 private:
  OutsideSdks* sdks_ = nullptr;
};

}  // namespace hunt
