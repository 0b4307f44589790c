# What the Windows cross build takes from elsewhere than the target's own sysroot.

# GoogleTest from Debian's source package, compiled with the cross compiler. It defines the
# targets GTest::gtest and GTest::gtest_main that the test folders link.
set(FOTIVELA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${FOTIVELA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# nlohmann/json is header-only and the same on every target; its host package cannot be used
# as it is, since its include folder /usr/include would put the host's C library headers in
# front of the target's. A package of our own exposes only the nlohmann/ folder.
set(host_json_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_json_headers})
file(CREATE_LINK /usr/include/nlohmann ${host_json_headers}/nlohmann SYMBOLIC)
set(json_package ${CMAKE_BINARY_DIR}/cross-packages/nlohmann_json)
file(WRITE ${json_package}/nlohmann_jsonConfig.cmake
    "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
    "    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
    "    set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
    "        INTERFACE_INCLUDE_DIRECTORIES ${host_json_headers})\n"
    "endif()\n")
set(nlohmann_json_DIR ${json_package} CACHE PATH "" FORCE)
