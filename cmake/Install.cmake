# Installing the game: bin/balloon-sky, its assets and generated assets under share/balloon-sky/,
# and the desktop entry, icons and metainfo where desktops look for them. The game finds its
# assets from its own folder (AssetFolders), so an installed prefix can be moved; the build tree
# lays them out the same way beside build/balloon-sky (assets/ links to the sources).
set(BALLOON_SKY_APP_ID org.balloonsky.BalloonSky)
set(BALLOON_SKY_SCREENSHOT_URL "https://balloonsky.example/screenshots" CACHE STRING
  "Where the published screenshots (dist/screenshots/*.png) live, for the metainfo")

file(CREATE_LINK "${BALLOON_SKY_ASSETS_DIR}" "${CMAKE_BINARY_DIR}/assets" SYMBOLIC)
configure_file("${CMAKE_SOURCE_DIR}/dist/${BALLOON_SKY_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/dist/${BALLOON_SKY_APP_ID}.metainfo.xml" @ONLY)

set(game_data "${CMAKE_INSTALL_DATADIR}/balloon-sky")
install(TARGETS balloon-sky RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Test fixtures and the renderer's demo are developer content.
install(DIRECTORY "${BALLOON_SKY_ASSETS_DIR}/" DESTINATION "${game_data}/assets"
  PATTERN "README.md" EXCLUDE
  REGEX "/templates/test$" EXCLUDE
  REGEX "/sprites/demo$" EXCLUDE
  REGEX "/scenes/(demo|test-[^/]*)\\.xml$" EXCLUDE)
install(DIRECTORY "${BALLOON_SKY_GENERATED_DIR}/" DESTINATION "${game_data}/generated-assets")

install(FILES "${CMAKE_SOURCE_DIR}/dist/${BALLOON_SKY_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/dist/${BALLOON_SKY_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_SOURCE_DIR}/dist/balloon-sky.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${BALLOON_SKY_APP_ID}.svg")
foreach(size ${BALLOON_SKY_ICON_SIZES})
  install(FILES "${BALLOON_SKY_GENERATED_DIR}/icons/balloon-sky-${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${BALLOON_SKY_APP_ID}.png")
endforeach()
