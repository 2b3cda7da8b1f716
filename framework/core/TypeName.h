#pragma once
// Short (unqualified) type names, as the engine shows them: "Game::AudioManager" and
// "Velmora::Foo<int>" become "AudioManager" and "Foo<int>".

#include <string>
#include <typeinfo>

namespace Velmora {

std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& ShortTypeName() {
  static const std::string name = ShortTypeName(typeid(T));
  return name;
}

}  // namespace Velmora
