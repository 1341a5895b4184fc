# The web build: the game compiled by emscripten into build-web/site/, a page that phones and
# desktop browsers play and can install. Its files are preloaded into the module's file system at
# the paths the desktop build reads them from.
# The generated assets (sounds, default settings) come from the native build's tools.
set(BALLOON_SKY_WEB_GENERATED_DIR "${CMAKE_SOURCE_DIR}/build/generated-assets" CACHE PATH
  "The native build's generated-assets folder")
set(site "${CMAKE_BINARY_DIR}/site")
file(MAKE_DIRECTORY "${site}")
set_target_properties(balloon-sky PROPERTIES OUTPUT_NAME "index" SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${site}")

set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
# The page carries only the glyphs the game can show: the Latin letters of its languages, punctuation,
# arrows and symbols, and every other character its data files hold. It keeps the font's path, so
# the game finds it where the desktop build does.
set(web_font "${CMAKE_BINARY_DIR}/font/DejaVuSans.ttf")
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS "${BALLOON_SKY_ASSETS_DIR}/*.xml" "${BALLOON_SKY_ASSETS_DIR}/*.strings")
add_custom_command(OUTPUT "${web_font}"
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/scripts/web/subset-font.py" "${font}" "${web_font}" ${font_texts}
  DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web/subset-font.py" ${font_texts}
  COMMENT "Subsetting the font for the web")
add_custom_target(web-font DEPENDS "${web_font}")
add_dependencies(balloon-sky web-font)

# The sounds travel as Ogg Vorbis, a ninth of their WAVs' size; the game finds "sounds/x.wav" as
# "sounds/x.ogg". A fixed stream serial keeps rebuilds identical. The window icons stay out: a
# page has none (its icons are the site's, below).
find_program(BALLOON_SKY_OGGENC oggenc REQUIRED)
file(GLOB wav_sounds CONFIGURE_DEPENDS "${BALLOON_SKY_WEB_GENERATED_DIR}/sounds/*.wav")
if(NOT wav_sounds)
  message(FATAL_ERROR
    "No sounds in ${BALLOON_SKY_WEB_GENERATED_DIR}/sounds: build the native build's soundgen-assets first")
endif()
set(web_sounds_dir "${CMAKE_BINARY_DIR}/sounds")
set(web_sounds "")
foreach(wav IN LISTS wav_sounds)
  get_filename_component(sound "${wav}" NAME_WE)
  set(ogg "${web_sounds_dir}/${sound}.ogg")
  add_custom_command(OUTPUT "${ogg}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${web_sounds_dir}"
    COMMAND "${BALLOON_SKY_OGGENC}" --quiet --quality 4 --serial 1 --output "${ogg}" "${wav}"
    DEPENDS "${wav}"
    COMMENT "Encoding ${sound} for the web"
    VERBATIM)
  list(APPEND web_sounds "${ogg}")
endforeach()
add_custom_target(web-sounds DEPENDS ${web_sounds})
add_dependencies(balloon-sky web-sounds)
# Emscripten's list settings do not survive CMake's quoting; a response file carries them.
file(WRITE "${CMAKE_BINARY_DIR}/web-link-flags.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n"
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_bs_web_quit\",\"_bs_web_storage_result\",\"_bs_test_snapshot\",\"_bs_test_element\"]\n"
  "-sEXPORTED_RUNTIME_METHODS=[\"UTF8ToString\",\"ccall\"]\n")
target_link_options(balloon-sky PRIVATE
  "@${CMAKE_BINARY_DIR}/web-link-flags.rsp"
  -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=1MB -lidbfs.js -sMINIFY_HTML=0
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/pixel-ratio.js"
  "SHELL:--preload-file ${BALLOON_SKY_ASSETS_DIR}@/assets"
  "SHELL:--preload-file ${BALLOON_SKY_WEB_GENERATED_DIR}/settings.dat@/generated-assets/settings.dat"
  "SHELL:--preload-file ${web_sounds_dir}@/generated-assets/sounds"
  "SHELL:--preload-file ${web_font}@${font}")
# The scenes outside the build list (benchmarks, tests, demos) and notes for developers stay out.
foreach(pattern "*/scenes/bench-*" "*/scenes/demo.xml" "*/scenes/engine-check.xml" "*/scenes/playground.xml"
    "*/scenes/test-*" "*/scenes/ui-demo.xml" "*/layouts/ui-demo.*" "*/graphs/demo.xml" "*/templates/test/*"
    "*/sprites/demo/*" "*/README.md")
  target_link_options(balloon-sky PRIVATE "SHELL:--exclude-file ${pattern}")
endforeach()

# The app's icons as palette PNGs: half the bytes of the rendered ones, and alike to the eye once
# dithered. Without their dates, so that rebuilds stay identical.
find_program(BALLOON_SKY_CONVERT convert REQUIRED)
set(site_icons "")
foreach(icon balloon-sky-256 balloon-sky-512 balloon-sky-maskable-512)
  set(site_icon "${site}/icons/${icon}.png")
  add_custom_command(OUTPUT "${site_icon}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${site}/icons"
    COMMAND "${BALLOON_SKY_CONVERT}" "${BALLOON_SKY_WEB_GENERATED_DIR}/icons/${icon}.png" -strip
            -dither FloydSteinberg -colors 256 "${site_icon}"
    DEPENDS "${BALLOON_SKY_WEB_GENERATED_DIR}/icons/${icon}.png"
    COMMENT "Packing the ${icon} icon for the web"
    VERBATIM)
  list(APPEND site_icons "${site_icon}")
endforeach()
add_custom_target(web-icons DEPENDS ${site_icons})
add_dependencies(balloon-sky web-icons)

# SDL's renderer needs no WebGL extension; enabling every one the browser offers held up the first
# frame by a twentieth of a second on a slowed CPU.
target_link_options(balloon-sky PRIVATE -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0)

set_property(TARGET balloon-sky APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html"
  "${CMAKE_SOURCE_DIR}/web/pixel-ratio.js" "${web_font}" ${web_sounds} ${site_icons})

# The page's companions: the runtime script, the app manifest and its scalable icon, and a service
# worker whose cache is named after the build's contents, so a new build replaces the old offline copy.
add_custom_command(TARGET balloon-sky POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/web/web-runtime.js"
          "${CMAKE_SOURCE_DIR}/web/manifest.webmanifest" "${site}/"
  COMMAND "${CMAKE_COMMAND}" -E copy "${CMAKE_SOURCE_DIR}/dist/balloon-sky.svg" "${site}/icons/"
  COMMAND "${CMAKE_COMMAND}" -DSITE=${site} -P "${CMAKE_SOURCE_DIR}/cmake/WebStablePackageId.cmake"
  COMMAND "${CMAKE_COMMAND}" -DSITE=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/service-worker.js.in
          -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
  VERBATIM)
