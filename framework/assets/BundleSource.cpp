/*
 * Gives a fetch its defaults: one shared empty address, and a result in place before the first
 * Poll.
 */
#include "framework/assets/BundleSource.h"

namespace Velmora {

const std::string& BundleFetch::Address() const {
  static const std::string none;
  return none;
}

std::shared_ptr<BundleFetch> BundleFetch::Ended(SourceResult<BundleLocation> result) {
  auto fetch = std::make_shared<BundleFetch>();
  fetch->result_ = std::move(result);
  return fetch;
}

}  // namespace Velmora
