# Every external library the project links, found once here and exposed as an
# imported target named dep::<name>. scripts/install-deps.sh installs them all.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
if(VELMORA_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(SPEEX REQUIRED IMPORTED_TARGET speex)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)

add_library(dep::luajit ALIAS PkgConfig::LUAJIT)
add_library(dep::speex ALIAS PkgConfig::SPEEX)
add_library(dep::ogg ALIAS PkgConfig::OGG)

# Header-only libraries: their headers are system headers, so their warnings are not ours.
add_library(dep_asio INTERFACE)
target_compile_definitions(dep_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(dep_asio INTERFACE Threads::Threads)
add_library(dep::asio ALIAS dep_asio)

add_library(dep_httplib INTERFACE)
# Debian's cpp-httplib keeps the implementation in a shared library, not in the header.
find_library(CPP_HTTPLIB_LIB NAMES cpp-httplib)
if(CPP_HTTPLIB_LIB)
  target_link_libraries(dep_httplib INTERFACE ${CPP_HTTPLIB_LIB})
endif()
target_link_libraries(dep_httplib INTERFACE Threads::Threads OpenSSL::SSL OpenSSL::Crypto)
add_library(dep::httplib ALIAS dep_httplib)

pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(dep::stb ALIAS PkgConfig::STB)

# lua-cjson and LPeg come as static Lua 5.1 C modules; LuaJIT provides the Lua API
# they call, so they link against it and no second Lua runtime comes in.
find_library(LUA_CJSON_LIB NAMES liblua5.1-cjson.a REQUIRED)
find_library(LUA_LPEG_LIB NAMES liblua5.1-lpeg.a REQUIRED)
add_library(dep_lua_modules INTERFACE)
target_include_directories(dep_lua_modules SYSTEM INTERFACE /usr/include/lua5.1)
target_link_libraries(dep_lua_modules INTERFACE ${LUA_CJSON_LIB} ${LUA_LPEG_LIB} PkgConfig::LUAJIT)
add_library(dep::lua_modules ALIAS dep_lua_modules)

add_library(dep::glm ALIAS glm::glm)
add_library(dep_json INTERFACE)
target_link_libraries(dep_json INTERFACE nlohmann_json::nlohmann_json)
add_library(dep::json ALIAS dep_json)

# One main for every test executable: it resets nothing itself; fixtures do. Its folder
# also holds the shared waiting helper (tests/support/StepUntil.h), which steps frames.
add_library(velmora_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
target_include_directories(velmora_test_main PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(velmora_test_main PUBLIC GTest::gtest GTest::gmock Threads::Threads engine_core)
