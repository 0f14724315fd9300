# The layer check: small probe sources, each compiled with the include root of one folder
# of the layer table. A probe that breaks the table must fail to compile, and for the
# reason named; the control probes must compile, so the check itself can fail.

set(TARVO_PROBE_DIR ${PROJECT_BINARY_DIR}/layer-probes)
set(TARVO_PROBE_LIST "")
set(TARVO_MISSING "(No such file or directory|file not found)")

# expect: FAILS (output must match the regex) or COMPILES.
function(tarvo_layer_probe name folder expect code regex)
  set(source ${TARVO_PROBE_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled as part of src/${folder}.\n${code}\n" @ONLY)
  set(target layer_probe_${name})
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${source})
  tarvo_layer_target(${folder} folder_target)
  target_link_libraries(${target} PRIVATE ${folder_target})
  tarvo_layer_compile_as(${target} ${folder})
  set(TARVO_PROBE_LIST ${TARVO_PROBE_LIST} "${target}|${expect}|${regex}" PARENT_SCOPE)
endfunction()

tarvo_layer_probe(battle_includes_match battle FAILS
  "#include \"match/GameplayController.h\"" "match/GameplayController.h.*${TARVO_MISSING}|${TARVO_MISSING}.*match/GameplayController.h")
tarvo_layer_probe(engine_includes_battle engine FAILS
  "#include \"battle/Building.h\"" "battle/Building.h.*${TARVO_MISSING}|${TARVO_MISSING}.*battle/Building.h")
tarvo_layer_probe(bot_includes_sibling_economy bot FAILS
  "#include \"economy/Economy.h\"" "economy/Economy.h.*${TARVO_MISSING}|${TARVO_MISSING}.*economy/Economy.h")
tarvo_layer_probe(grid_includes_battle grid FAILS
  "#include \"battle/Building.h\"" "battle/Building.h.*${TARVO_MISSING}|${TARVO_MISSING}.*battle/Building.h")
tarvo_layer_probe(engine_includes_its_sqlite_store engine FAILS
  "#include \"engine/sqlite/SqlitePrefs.h\"" "engine/sqlite/SqlitePrefs.h.*${TARVO_MISSING}|${TARVO_MISSING}.*engine/sqlite/SqlitePrefs.h")
tarvo_layer_probe(battle_includes_sdl battle FAILS
  "#include <SDL2/SDL.h>" "SDL and stb belong to frontend/sdl only")
tarvo_layer_probe(match_includes_bare_sdl match FAILS
  "#include <SDL.h>" "SDL.h.*${TARVO_MISSING}|${TARVO_MISSING}.*SDL.h")
tarvo_layer_probe(engine_includes_sqlite engine FAILS
  "#include <sqlite3.h>" "SQLite belongs to engine/sqlite only")
tarvo_layer_probe(battle_includes_what_its_row_allows battle COMPILES
  "#include \"battle/Building.h\"\n#include \"engine/Ref.h\"\n#include \"extensions/MathExtensions.h\"" "")
tarvo_layer_probe(ui_includes_every_lower_folder ui COMPILES
  "#include \"bot/BotV3.h\"\n#include \"economy/Economy.h\"\n#include \"input/InputManager.h\"\n#include \"match/GameplayController.h\"\n#include \"skins/SkinManager.h\"" "")
tarvo_layer_probe(sqlite_store_includes_sqlite engine/sqlite COMPILES "#include <sqlite3.h>" "")
if(TARGET tarvo_frontend_sdl)
  tarvo_layer_probe(frontend_includes_sdl frontend/sdl COMPILES "#include <SDL.h>" "")
endif()

file(CONFIGURE OUTPUT ${TARVO_PROBE_DIR}/probes.cmake CONTENT "set(PROBES [==[${TARVO_PROBE_LIST}]==])\n" @ONLY)
add_test(NAME LayerTable.IncludesAgainstTheTableFailToCompile
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPROBE_FILE=${TARVO_PROBE_DIR}/probes.cmake
                 -P ${PROJECT_SOURCE_DIR}/cmake/RunLayerProbes.cmake)
# The probes build in this build directory: keep them away from other builds' runs.
set_tests_properties(LayerTable.IncludesAgainstTheTableFailToCompile PROPERTIES RUN_SERIAL TRUE)
