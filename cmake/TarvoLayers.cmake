# Layers as a compiler fact. Every folder of src/ is one library that sees only its own
# headers and those of the folders its row of the layer table (src/CMakeLists.txt) reaches.
# Each library gets an include root of its own, ${build}/include/<library>, holding links
# to exactly those headers, so "#include "battle/Building.h"" keeps its spelling and an
# include against the table is a missing file. The window and database headers are
# replaced by #error stubs for every folder not allowed to use them.

set(TARVO_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(TARVO_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# "engine/sqlite" -> "tarvo_engine_sqlite"
function(tarvo_layer_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} tarvo_${name} PARENT_SCOPE)
endfunction()

# Stubs that stand in front of the system copies of headers a folder may not use.
function(tarvo_write_stubs dir message)
  foreach(header ${ARGN})
    file(CONFIGURE OUTPUT ${dir}/${header} CONTENT "#error \"${message}\"\n" @ONLY)
  endforeach()
endfunction()

function(tarvo_make_stub_roots)
  find_path(TARVO_SDL2_HEADER_DIR SDL.h PATH_SUFFIXES SDL2)
  find_path(TARVO_STB_HEADER_DIR stb_image_write.h PATH_SUFFIXES stb)
  set(sdl_headers SDL2/SDL.h SDL2/SDL_ttf.h)
  if(TARVO_SDL2_HEADER_DIR)
    file(GLOB found RELATIVE ${TARVO_SDL2_HEADER_DIR} ${TARVO_SDL2_HEADER_DIR}/*.h)
    list(TRANSFORM found PREPEND SDL2/)
    list(APPEND sdl_headers ${found})
  endif()
  if(TARVO_STB_HEADER_DIR)
    file(GLOB found RELATIVE ${TARVO_STB_HEADER_DIR} ${TARVO_STB_HEADER_DIR}/*.h)
    list(TRANSFORM found PREPEND stb/)
    list(APPEND sdl_headers ${found})
  endif()
  list(REMOVE_DUPLICATES sdl_headers)
  tarvo_write_stubs(${TARVO_INCLUDE_ROOT}/stubs-window
                    "SDL and stb belong to frontend/sdl only (see the layer table in src/CMakeLists.txt)" ${sdl_headers})
  tarvo_write_stubs(${TARVO_INCLUDE_ROOT}/stubs-sqlite
                    "SQLite belongs to engine/sqlite only (see the layer table in src/CMakeLists.txt)"
                    sqlite3.h sqlite3ext.h)
endfunction()

# The folder itself and every folder its row reaches, lowest rows having been declared first.
function(tarvo_layer_reach folder uses out)
  set(reach ${folder})
  foreach(used ${uses})
    get_property(known GLOBAL PROPERTY TARVO_LAYER_REACH_${used} SET)
    if(NOT known)
      message(FATAL_ERROR "Layer table: ${folder} uses ${used}, which has no row above it")
    endif()
    get_property(used_reach GLOBAL PROPERTY TARVO_LAYER_REACH_${used})
    list(APPEND reach ${used_reach})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

# Links every header of the reached folders into the folder's include root; the root is
# made anew at each configure so a header that moved or a row that shrank leaves nothing behind.
function(tarvo_layer_include_root folder reach)
  tarvo_layer_target(${folder} target)
  set(root ${TARVO_INCLUDE_ROOT}/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(seen ${reach})
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${TARVO_SOURCE_ROOT}/${seen} ${TARVO_SOURCE_ROOT}/${seen}/*.h)
    foreach(header ${headers})
      get_filename_component(dir ${root}/${seen}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${TARVO_SOURCE_ROOT}/${seen}/${header} ${root}/${seen}/${header} SYMBOLIC)
    endforeach()
  endforeach()
endfunction()

# One row of the layer table: the library of src/<folder>, which may use the listed folders.
function(tarvo_layer folder)
  set(uses ${ARGN})
  tarvo_layer_reach(${folder} "${uses}" reach)
  set_property(GLOBAL PROPERTY TARVO_LAYER_REACH_${folder} ${reach})
  set_property(GLOBAL PROPERTY TARVO_LAYER_USES_${folder} ${uses})
  tarvo_layer_include_root(${folder} "${reach}")

  tarvo_layer_target(${folder} target)
  set(used_targets "")
  foreach(used ${uses})
    tarvo_layer_target(${used} used_target)
    list(APPEND used_targets ${used_target})
  endforeach()
  # A planned folder, or one with headers only, is an interface library until it has sources.
  file(GLOB sources CONFIGURE_DEPENDS ${TARVO_SOURCE_ROOT}/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${used_targets})
    tarvo_layer_compile_as(${target} ${folder})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${used_targets})
  endif()
endfunction()

# Compiles a target with a folder's view of the sources: its include root and the stubs.
# The layer probes in tests/ use this too, so they see exactly what the folder sees.
function(tarvo_layer_compile_as target folder)
  tarvo_layer_target(${folder} folder_target)
  target_include_directories(${target} PRIVATE ${TARVO_INCLUDE_ROOT}/${folder_target})
  if(NOT folder IN_LIST TARVO_WINDOW_FOLDERS)
    target_include_directories(${target} PRIVATE ${TARVO_INCLUDE_ROOT}/stubs-window)
  endif()
  if(NOT folder IN_LIST TARVO_SQLITE_FOLDERS)
    target_include_directories(${target} PRIVATE ${TARVO_INCLUDE_ROOT}/stubs-sqlite)
  endif()
endfunction()
