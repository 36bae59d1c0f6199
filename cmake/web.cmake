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
file(GLOB lm_services_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/platform/services/*.cpp")
list(FILTER lm_services_srcs EXCLUDE REGEX "/(sqlite_[a-z_]+|curl_http)\\.cpp$")
add_library(lm_services STATIC ${lm_services_srcs})
target_link_libraries(lm_services PUBLIC lm_engine)
target_link_libraries(lm_engine PUBLIC lm_services)  # font descriptors through the bounded reader

lm_web_library(lm_null src/platform/backends/null)
target_link_libraries(lm_null PUBLIC lm_engine lm_services)
lm_web_library(lm_web src/platform/backends/web)
target_link_libraries(lm_web PUBLIC lm_engine lm_services)

file(GLOB lm_web_app_srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/app/web/*.cpp")
add_executable(game ${lm_web_app_srcs} "${CMAKE_CURRENT_SOURCE_DIR}/src/app/config.cpp"
  "${CMAKE_CURRENT_SOURCE_DIR}/src/app/command_line.cpp")
set_target_properties(game PROPERTIES SUFFIX ".js")
target_link_libraries(game PRIVATE lm_game lm_web lm_null lm_automation lm_services lm_engine)
target_compile_definitions(game PRIVATE LM_VERSION="${PROJECT_VERSION}")

# The data the game reads, packed into game.data and mounted read-only at /data: images, sounds,
# bitmap fonts, levels, the built-in settings and the two faces the alerts are drawn in.
set(LM_WEB_STAGE "${CMAKE_CURRENT_BINARY_DIR}/stage")
set(LM_WEB_DATA_INPUTS)
foreach(d images sounds fonts levels)
  file(GLOB files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${d}/*")
  list(APPEND LM_WEB_DATA_INPUTS ${files})
endforeach()
set(LM_ALERT_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_custom_command(
  OUTPUT "${LM_WEB_STAGE}/.stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${LM_WEB_STAGE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${LM_WEB_STAGE}/alert-fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_CURRENT_SOURCE_DIR}/images" "${LM_WEB_STAGE}/images"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_CURRENT_SOURCE_DIR}/sounds" "${LM_WEB_STAGE}/sounds"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_CURRENT_SOURCE_DIR}/fonts" "${LM_WEB_STAGE}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_CURRENT_SOURCE_DIR}/levels" "${LM_WEB_STAGE}/levels"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/settings.json" "${LM_WEB_STAGE}/settings.json"
  COMMAND ${CMAKE_COMMAND} -E copy ${LM_ALERT_FONTS} "${LM_WEB_STAGE}/alert-fonts/"
  COMMAND ${CMAKE_COMMAND} -E touch "${LM_WEB_STAGE}/.stamp"
  DEPENDS ${LM_WEB_DATA_INPUTS} "${CMAKE_CURRENT_SOURCE_DIR}/settings.json"
  COMMENT "Staging the game's data for the browser")
add_custom_target(web_data DEPENDS "${LM_WEB_STAGE}/.stamp")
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
  "SHELL:-s EXPORTED_FUNCTIONS=['_main','_lexi_command','_lexi_wake']"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall','FS','UTF8ToString']"
  -lidbfs.js
  ${link_libs}
  "SHELL:--pre-js ${LM_WEB_JS}/pre.js"
  "SHELL:--preload-file ${LM_WEB_STAGE}@/data"
  "SHELL:--exclude-file ${LM_WEB_STAGE}/.stamp")
set_property(TARGET game APPEND PROPERTY LINK_DEPENDS "${LM_WEB_JS}/pre.js" ${LM_WEB_JS_LIBS})
