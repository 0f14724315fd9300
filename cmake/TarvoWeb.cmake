# The browser build: emscripten has no packages of its own here, so the header-only
# libraries come from Debian's copies, seen through a folder holding only them (the
# rest of /usr/include is the host's C library and must stay out of sight).
set(TARVO_BUILD_FRONTEND OFF CACHE BOOL "" FORCE)
set(TARVO_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(TARVO_WEB_HEADERS ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${TARVO_WEB_HEADERS})
foreach(dir nlohmann fmt spdlog)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "The web build needs /usr/include/${dir} (scripts/web installs it)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${TARVO_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${TARVO_WEB_HEADERS})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${TARVO_WEB_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_include_directories(spdlog::spdlog SYSTEM INTERFACE ${TARVO_WEB_HEADERS})
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
