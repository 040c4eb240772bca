# Runs cmake/IncludeCheck.cmake on small trees: a sound one that must pass, and the same tree with
# one bad include (or one bad table row) each, which must fail naming the file, line and rule.
#
#   cmake -DCHECKER=<IncludeCheck.cmake> -DWORK=<scratch folder> -P IncludeCheckTest.cmake
cmake_minimum_required(VERSION 3.25)

set(FAILURES 0)

# A tree with two ladders: engine core < render < ui, game core < enemies; relative includes
# going down, library headers in an engine source and a detail/ header.
function(write_sound_tree root)
  file(REMOVE_RECURSE "${root}")
  set(table_head "| module | may include | what it is |\n|---|---|---|\n")
  file(WRITE "${root}/engine/README.md" "# engine/\n\n${table_head}"
       "| `core` | | objects |\n| `render` | `core` | meshes |\n| `ui` | `core`, `render` | canvases |\n"
       "\nAfter the table.\n")
  file(WRITE "${root}/engine/core/Object.h" "#pragma once\n#include <vector>\n")
  file(WRITE "${root}/engine/render/Mesh.h" "#pragma once\n#include \"engine/core/Object.h\"\n")
  file(WRITE "${root}/engine/render/detail/GlDevice.h" "#pragma once\n#include <epoxy/gl.h>\n")
  file(WRITE "${root}/engine/render/Mesh.cpp"
       "#include \"engine/render/Mesh.h\"\n\n#include <SDL.h>\n#include \"detail/GlDevice.h\"\n")
  file(WRITE "${root}/engine/ui/Canvas.h" "#pragma once\n#include \"../render/Mesh.h\"\n")
  file(WRITE "${root}/game/README.md" "# game/\n\n| folder | may include | what it is |\n|---|---|---|\n"
       "| `core` | | pickups |\n| `enemies` | `core` | enemies |\n\n| behaviour | file |\n|---|---|\n"
       "| enemy | `enemies/Enemy` |\n")
  file(WRITE "${root}/game/core/Pickup.h" "#pragma once\n#include <engine/ui/Canvas.h>\n")
  file(WRITE "${root}/game/enemies/Enemy.h" "#pragma once\n#include \"../core/Pickup.h\"\n")
  file(WRITE "${root}/app/main.cpp" "#include \"game/enemies/Enemy.h\"\n")
endfunction()

function(run_checker root out_rc out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${root} -P "${CHECKER}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

# expect_failure(<case> <file> <content> <message regex>): the sound tree with <file> written as
# <content> (or gone, for "(removed)") must fail with a line matching the regex.
function(expect_failure name file content expected)
  set(root "${WORK}/${name}")
  write_sound_tree("${root}")
  if(content STREQUAL "(removed)")
    file(REMOVE "${root}/${file}")
  else()
    file(WRITE "${root}/${file}" "${content}")
  endif()
  run_checker("${root}" rc text)
  if(rc EQUAL 0)
    message(SEND_ERROR "${name}: the check passed, expected a failure matching: ${expected}")
    math(EXPR FAILURES "${FAILURES} + 1")
  elseif(NOT text MATCHES "${expected}")
    message(SEND_ERROR "${name}: expected a line matching\n  ${expected}\nbut the check said:\n${text}")
    math(EXPR FAILURES "${FAILURES} + 1")
  else()
    message(STATUS "${name}: fails as it should")
  endif()
  set(FAILURES ${FAILURES} PARENT_SCOPE)
endfunction()

write_sound_tree("${WORK}/sound")
run_checker("${WORK}/sound" rc text)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "sound tree: the check failed:\n${text}")
  math(EXPR FAILURES "${FAILURES} + 1")
endif()

# The five shapes that used to slip by.
expect_failure(relative-up engine/core/Time.h "#pragma once\n\n#include \"../render/Mesh.h\"\n"
  "engine/core/Time.h:3: includes \"\\.\\./render/Mesh\\.h\" \\(engine/render/Mesh\\.h\\): core may include no other module \\(engine/README\\.md\\)")
expect_failure(angle-up engine/render/Camera.cpp "#include <vector>\n#include <engine/ui/Canvas.h>\n"
  "engine/render/Camera\\.cpp:2: includes <engine/ui/Canvas\\.h>: render may include only core \\(engine/README\\.md\\)")
expect_failure(engine-includes-game engine/ui/Button.cpp "#include \"game/core/Pickup.h\"\n"
  "engine/ui/Button\\.cpp:1: includes \"game/core/Pickup\\.h\": engine/ includes only engine/")
expect_failure(game-includes-stb game/enemies/Enemy.cpp "#include \"game/enemies/Enemy.h\"\n#include <stb/stb_truetype.h>\n"
  "game/enemies/Enemy\\.cpp:2: includes <stb/stb_truetype\\.h>: library headers belong in engine sources and detail/ headers only")
expect_failure(game-ladder-up game/core/Coin.h "#pragma once\n#include \"game/enemies/Enemy.h\"\n"
  "game/core/Coin\\.h:2: includes \"game/enemies/Enemy\\.h\": core may include no other folder \\(game/README\\.md\\)")

# The other rules.
expect_failure(game-relative-up game/core/Coin.cpp "#include \"../enemies/Enemy.h\"\n"
  "game/core/Coin\\.cpp:1: includes \"\\.\\./enemies/Enemy\\.h\" \\(game/enemies/Enemy\\.h\\): core may include no other folder")
expect_failure(game-includes-app game/enemies/Boss.h "#include \"app/main.cpp\"\n"
  "game/enemies/Boss\\.h:1: includes \"app/main\\.cpp\": game/ includes only engine/ and game/")
expect_failure(app-includes-sdl app/Window.cpp "#include <SDL2/SDL.h>\n"
  "app/Window\\.cpp:1: includes <SDL2/SDL\\.h>: library headers belong")
expect_failure(quoted-library-header game/core/Save.cpp "#include \"sqlite3.h\"\n"
  "game/core/Save\\.cpp:1: includes \"sqlite3\\.h\": library headers belong")
expect_failure(public-header-includes-library engine/render/Texture.h "#pragma once\n#include <epoxy/gl.h>\n"
  "engine/render/Texture\\.h:2: includes <epoxy/gl\\.h>: library headers belong")
expect_failure(public-header-includes-detail engine/render/Texture.h "#pragma once\n#include \"detail/GlDevice.h\"\n"
  "engine/render/Texture\\.h:2: includes \"detail/GlDevice\\.h\" \\(engine/render/detail/GlDevice\\.h\\): detail/ headers are for engine sources")
expect_failure(game-includes-detail game/core/Draw.cpp "#include \"engine/render/detail/GlDevice.h\"\n"
  "game/core/Draw\\.cpp:1: includes \"engine/render/detail/GlDevice\\.h\": detail/ headers are for engine sources")
expect_failure(public-header-names-library-type engine/render/Texture.h
  "#pragma once\n// GLuint in a comment is fine\nclass btRigidBody;\n"
  "engine/render/Texture\\.h:3: names btRigidBody: library types belong")
expect_failure(table-names-higher-rung engine/README.md
  "| module | may include | what it is |\n|---|---|---|\n| `core` | `render` | x |\n| `render` | `core` | x |\n| `ui` | `render` | x |\n"
  "engine/README\\.md: `core` may include `render`, which is not a lower rung of the ladder")
expect_failure(folder-without-row engine/audio/Mixer.h "#pragma once\n"
  "engine/audio: has no row in the ladder table of engine/README\\.md")
expect_failure(no-table game/README.md "# game/\n"
  "game/README\\.md: no ladder table")
expect_failure(no-readme game/README.md "(removed)"
  "game/README\\.md: missing")

if(FAILURES GREATER 0)
  message(FATAL_ERROR "${FAILURES} include check case(s) went wrong")
endif()
