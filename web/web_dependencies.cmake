# Stand-ins for the desktop libraries in the browser build. The engine's targets link
# them by the same names, so no engine CMake file needs to know where it is built.

# The game reports scene and script errors by exception.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Emscripten's C++ library lacks <coroutine>; web/compat supplies it from experimental.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Only the header folders themselves: the host's /usr/include would hide emscripten's
# own C library headers.
set(TF_HOST_HEADERS ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${TF_HOST_HEADERS})
foreach(folder glm nlohmann)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: run tools/web_setup.sh")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${TF_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${TF_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${TF_HOST_HEADERS})
# Debian's stb headers sit in a folder of their own.
add_library(PkgConfig::STB INTERFACE IMPORTED)
set_target_properties(PkgConfig::STB PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/stb)

# WebGL 2 behind the include the renderer uses for libepoxy.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/web/include)
# The renderer's one SDL call asks for the current context; the shim answers for WebGL.
# The SDL window and input back ends are not part of the browser build.
add_library(SDL2::SDL2 INTERFACE IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/web/include)
# Emscripten's OpenAL plays through Web Audio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)

# Bullet from Debian's source package, built by tools/web_setup.sh.
set(TF_WEB_BULLET ${PROJECT_SOURCE_DIR}/build/web-deps/bullet CACHE PATH
    "Bullet built for the browser")
if(NOT EXISTS ${TF_WEB_BULLET}/lib/libBulletDynamics.a)
    message(FATAL_ERROR "no Bullet for the browser in ${TF_WEB_BULLET}: run tools/web_setup.sh")
endif()
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${TF_WEB_BULLET}/include
    INTERFACE_LINK_LIBRARIES
    "${TF_WEB_BULLET}/lib/libBulletDynamics.a;${TF_WEB_BULLET}/lib/libBulletCollision.a;${TF_WEB_BULLET}/lib/libLinearMath.a")
