#pragma once

#include <string>
#include <vector>

namespace Velmora {

// Inspector markers: carry no behaviour at run time.
struct EnumLabelAttribute {
  std::string Label;
  std::vector<int> EnumOrder;
};
struct LayerAttribute {};
struct LayerMaskAttribute {};
struct TagAttribute {};
struct PropertyModificationRecord {};

}  // namespace Velmora
