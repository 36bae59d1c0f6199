# The browser build, configured by emscripten's toolchain (scripts/web.sh): the engine, the game,
# the automation driver and the services tied to no backend, with the browser backend and a wiring
# of its own. Nothing of SDL, SQLite or libcurl: the browser gives drawing, sound, storage and the
# network itself.
set(LM_WEB_INCLUDE "${CMAKE_CURRENT_BINARY_DIR}/include")
# Debian's header-only libraries, seen on their own: the system include folder holds glibc's
# headers, which must not mix with emscripten's.
file(MAKE_DIRECTORY "${LM_WEB_INCLUDE}")
foreach(lib nlohmann stb)
  if(NOT EXISTS "${LM_WEB_INCLUDE}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${LM_WEB_INCLUDE}/${lib}" SYMBOLIC)
  endif()
endforeach()

# --- Size before speed ------------------------------------------------------------------------
# A first visit downloads the program before anything shows: -Os (after the build type's -O3 on
# every command line, so it wins) makes game.wasm a fifth smaller.
add_compile_options(-Os)
add_link_options(-Os)

# A library of the platform: it includes from the platform's own root (see CMakeLists.txt), never src/.
function(lm_web_library name)
  set(srcs)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND srcs ${found})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${LM_PLATFORM_ROOT}")
  target_include_directories(${name} SYSTEM PUBLIC "${LM_WEB_INCLUDE}")
endfunction()

lm_web_library(lm_engine ${LM_ENGINE_DIRS})
lm_web_library(lm_automation src/platform/automation)
target_link_libraries(lm_automation PUBLIC lm_engine)
file(GLOB_RECURSE lm_game_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/game/*.cpp")
add_library(lm_game STATIC ${lm_game_srcs})
target_include_directories(lm_game PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/src")
target_link_libraries(lm_game PUBLIC lm_engine lm_services)

# The services with no outside library behind them; the SQLite store and the libcurl client stay
# on the desktop.
file(GLOB lm_services_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/services/*.cpp"
     "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/services/stores/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/services/local/*.cpp")
list(FILTER lm_services_srcs EXCLUDE REGEX "/(sqlite_[a-z_]+|curl_http)\\.cpp$")
add_library(lm_services STATIC ${lm_services_srcs})
target_link_libraries(lm_services PUBLIC lm_engine)
target_link_libraries(lm_engine PUBLIC lm_services)  # font descriptors through the bounded reader

lm_web_library(lm_draw src/platform/draw)
target_link_libraries(lm_draw PUBLIC lm_engine)
lm_web_library(lm_null src/platform/backends/null)
target_link_libraries(lm_null PUBLIC lm_engine lm_services lm_draw)
lm_web_library(lm_web src/platform/backends/web src/platform/backends/web/gl)
target_link_libraries(lm_web PUBLIC lm_engine lm_services lm_draw)

file(GLOB lm_web_app_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/app/web/*.cpp")
add_executable(game ${lm_web_app_srcs} "${CMAKE_CURRENT_SOURCE_DIR}/src/app/config.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/src/app/command_line.cpp")
set_target_properties(game PROPERTIES SUFFIX ".js")
target_link_libraries(game PRIVATE lm_game lm_web lm_null lm_automation lm_services lm_engine)
target_compile_definitions(game PRIVATE LM_VERSION="${PROJECT_VERSION}")

# --- The data the game reads in the page ----------------------------------------------------
# Made for the page from the shipped files, which the desktop build and the package keep as they
# are: the images and glyph atlases recompressed by zopflipng (the same pixels, a quarter to a half
# smaller), the sounds as MP3 (every browser's decodeAudioData takes it; SDL_mixer keeps the WAVs)
# and the alert faces cut to the characters an alert can show (web/alert_faces.py). web/assemble.py
# then packs them by when the page needs them; stage-files.txt lists what belongs to this build.
set(LM_WEB_STAGE "${CMAKE_CURRENT_BINARY_DIR}/page-data")
find_program(LM_ZOPFLIPNG zopflipng REQUIRED)
find_program(LM_LAME lame REQUIRED)
set(LM_SYSTEM_PYTHON /usr/bin/python3)  # Debian's own, which has python3-fonttools
set(LM_WEB_STAGED)
function(lm_web_stage rel)  # rel: the path in the data; ARGN: the command that makes it, then DEPENDS ...
  set(LM_WEB_STAGED ${LM_WEB_STAGED} "${rel}" PARENT_SCOPE)
  get_filename_component(dir "${LM_WEB_STAGE}/${rel}" DIRECTORY)
  add_custom_command(OUTPUT "${LM_WEB_STAGE}/${rel}" COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}" ${ARGN} VERBATIM)
endfunction()
# zopflipng keeps an output that is already there when it is smaller: a changed image must not meet
# its old copy. One iteration: half the time of its default for a percent more bytes.
function(lm_web_png src rel)
  lm_web_stage("${rel}" COMMAND ${CMAKE_COMMAND} -E rm -f "${LM_WEB_STAGE}/${rel}"
               COMMAND sh -c "\"$0\" -y --iterations=1 \"$1\" \"$2\" >/dev/null" "${LM_ZOPFLIPNG}" "${src}" "${LM_WEB_STAGE}/${rel}"
               DEPENDS "${src}")
  set(LM_WEB_STAGED ${LM_WEB_STAGED} PARENT_SCOPE)
endfunction()
function(lm_web_copy src rel)
  lm_web_stage("${rel}" COMMAND ${CMAKE_COMMAND} -E copy "${src}" "${LM_WEB_STAGE}/${rel}" DEPENDS "${src}")
  set(LM_WEB_STAGED ${LM_WEB_STAGED} PARENT_SCOPE)
endfunction()

file(GLOB web_images CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/images/*.png")
foreach(f ${web_images})
  get_filename_component(name "${f}" NAME)
  # icon.png is the desktop window's icon; the page has icons of its own.
  if(NOT name STREQUAL "icon.png")
    lm_web_png("${f}" "images/${name}")
  endif()
endforeach()
# The descriptors the game's charsets name (src/game/ui/charsets.cpp); MongolianBaitiLarge is
# drawn by none of them, and its 200 KB atlas stays on the desktop.
foreach(font MongolianBaiti MongolianBaitiWhite MongolianBaitiWhiteLarge)
  lm_web_copy("${CMAKE_CURRENT_SOURCE_DIR}/fonts/${font}.fnt" "fonts/${font}.fnt")
  lm_web_png("${CMAKE_CURRENT_SOURCE_DIR}/fonts/${font}.png" "fonts/${font}.png")
endforeach()
file(GLOB web_sounds CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/sounds/*.wav")
foreach(f ${web_sounds})
  get_filename_component(stem "${f}" NAME_WE)
  lm_web_stage("sounds/${stem}.mp3" COMMAND "${LM_LAME}" --quiet --noreplaygain -V 2 "${f}" "${LM_WEB_STAGE}/sounds/${stem}.mp3"
               DEPENDS "${f}")
endforeach()
# The cut is checked to hold every character of the game's texts: its code's strings and the levels.
file(GLOB_RECURSE web_texts CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/game/*" "${CMAKE_CURRENT_SOURCE_DIR}/levels/*")
foreach(face DejaVuSans DejaVuSans-Bold)
  set(src "/usr/share/fonts/truetype/dejavu/${face}.ttf")
  lm_web_stage("alert-fonts/${face}.ttf"
               COMMAND "${LM_SYSTEM_PYTHON}" "${CMAKE_CURRENT_SOURCE_DIR}/web/alert_faces.py" "${src}" "${LM_WEB_STAGE}/alert-fonts/${face}.ttf"
                       "${CMAKE_CURRENT_SOURCE_DIR}/src/game" "${CMAKE_CURRENT_SOURCE_DIR}/levels"
               DEPENDS "${src}" "${CMAKE_CURRENT_SOURCE_DIR}/web/alert_faces.py" ${web_texts})
endforeach()
# The faces' licence travels with the cut faces, as the Bitstream Vera licence asks of every copy.
lm_web_copy("${CMAKE_CURRENT_SOURCE_DIR}/licenses/DejaVu-fonts.txt" "alert-fonts/DejaVu-fonts.txt")
file(GLOB web_levels CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/levels/*")
foreach(f ${web_levels})
  get_filename_component(name "${f}" NAME)
  lm_web_copy("${f}" "levels/${name}")
endforeach()
lm_web_copy("${CMAKE_CURRENT_SOURCE_DIR}/settings.json" "settings.json")
list(JOIN LM_WEB_STAGED "\n" staged_lines)
file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/stage-files.txt" CONTENT "${staged_lines}\n")
list(TRANSFORM LM_WEB_STAGED PREPEND "${LM_WEB_STAGE}/")
add_custom_target(web_data ALL DEPENDS ${LM_WEB_STAGED})
add_dependencies(game web_data)

set(LM_WEB_JS "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/backends/web/js")
file(GLOB LM_WEB_JS_LIBS CONFIGURE_DEPENDS "${LM_WEB_JS}/library_*.js")
set(link_libs)
foreach(lib ${LM_WEB_JS_LIBS})
  list(APPEND link_libs "--js-library=${lib}")
endforeach()
target_link_options(game PRIVATE
  "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=33554432"
  "SHELL:-s FETCH=1"
  "SHELL:-s MIN_WEBGL_VERSION=1"
  "SHELL:-s MAX_WEBGL_VERSION=1"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_lexi_command','_lexi_wake','_lexi_reduced_motion']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString']"
  "SHELL:-s FORCE_FILESYSTEM=1"
  ${link_libs}
  "SHELL:--pre-js ${LM_WEB_JS}/pre.js")
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS "${LM_WEB_JS}/pre.js" ${LM_WEB_JS_LIBS})
