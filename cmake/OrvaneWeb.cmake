# The browser build (emscripten): fmt, spdlog and nlohmann-json are header-only, taken from the
# host's Debian headers through a folder that holds only them (the rest of /usr/include must not
# leak into the wasm sysroot).
include_guard(GLOBAL)

set(ORVANE_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ORVANE_WEB_HEADERS})
foreach(dir fmt spdlog nlohmann)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${ORVANE_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(orvane_web_headers INTERFACE)
target_include_directories(orvane_web_headers SYSTEM INTERFACE ${ORVANE_WEB_HEADERS})
target_compile_definitions(orvane_web_headers INTERFACE FMT_HEADER_ONLY SPDLOG_FMT_EXTERNAL
                                                        SPDLOG_NO_THREAD_ID)
add_library(fmt::fmt-header-only ALIAS orvane_web_headers)
add_library(spdlog::spdlog_header_only ALIAS orvane_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS orvane_web_headers)

# libc++ 13 keeps coroutines experimental; exceptions as wasm exceptions.
add_compile_options(-fwasm-exceptions -fcoroutines-ts -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
