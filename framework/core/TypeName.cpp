/*
 * Demangles a type's name and strips its outer namespaces.
 */
#include "framework/core/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace Velmora {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                             std::free);
  // A name that does not demangle is used raw.
  std::string full = status == 0 && out ? std::string(out.get()) : std::string(type.name());
  // Drop the namespaces of the outer name only (template arguments keep theirs).
  int depth = 0;
  size_t start = 0;
  // In "Velmora::Foo<Game::Bar>" start becomes 9; the inner "::" sits at depth 1 and is skipped,
  // leaving "Foo<Game::Bar>".
  for (size_t i = 0; i < full.size(); ++i) {
    const char c = full[i];
    if (c == '<')
      ++depth;
    else if (c == '>')
      --depth;
    else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
      start = i + 2;
  }
  return full.substr(start);
}

}  // namespace Velmora
