// velmora-lua-api: writes the list of the Lua surface (docs/lua-api.md) or checks it.
//   velmora-lua-api --output FILE   writes the list
//   velmora-lua-api --check FILE    exit 1 (with the first difference) when FILE is not the list
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/lua-api/LuaApiList.h"

int main(int argc, char** argv) {
  if (argc != 3 || (std::string_view(argv[1]) != "--output" && std::string_view(argv[1]) != "--check")) {
    std::fputs("usage: velmora-lua-api --output FILE | --check FILE\n", stderr);
    return 2;
  }
  const std::string path = argv[2];
  const std::string list = LuaApi::Markdown();
  if (std::string_view(argv[1]) == "--output") {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << list;
    if (!out.flush()) {
      std::fprintf(stderr, "velmora-lua-api: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("velmora-lua-api: wrote %s\n", path.c_str());
    return 0;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (auto diff = LuaApi::FirstDifference(text.str(), list)) {
    std::fprintf(stderr,
                 "velmora-lua-api: %s is not the registry's list (%s); regenerate it with "
                 "cmake --build --preset debug --target lua-api-doc\n",
                 path.c_str(), diff->c_str());
    return 1;
  }
  return 0;
}
