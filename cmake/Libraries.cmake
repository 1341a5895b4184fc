# The engine layer and the game, one library per folder; the arrows follow the subsystems' dependencies.
# Backend libraries (SDL, Box2D, cereal, pugixml) are private to the platform libraries that wrap them.
math(EXPR BALLOON_SKY_VERSION_CODE "${PROJECT_VERSION_MAJOR} * 10000 + ${PROJECT_VERSION_MINOR} * 100 + ${PROJECT_VERSION_PATCH}")

# The engine's core, one way: basic utilities; the scene runtime, which runs object trees; data
# loading, which reads files into object trees and hands them to the runtime.
bs_library(bs_platform_base platform/base)
bs_library(bs_platform_scene platform/scene bs_platform_base)
bs_library(bs_platform_loading platform/loading bs_platform_scene BACKENDS pugixml::pugixml)
target_compile_definitions(bs_platform_loading PUBLIC
  BALLOON_SKY_ASSETS_DIR="${BALLOON_SKY_ASSETS_DIR}"
  BALLOON_SKY_GENERATED_DIR="${BALLOON_SKY_GENERATED_DIR}")
# The whole core, for the libraries above it.
bs_library(bs_platform platform bs_platform_base bs_platform_scene bs_platform_loading)
target_compile_definitions(bs_platform INTERFACE
  BALLOON_SKY_VERSION="${PROJECT_VERSION}"
  BALLOON_SKY_VERSION_CODE=${BALLOON_SKY_VERSION_CODE})
bs_library(bs_input platform/input bs_platform)
bs_library(bs_physics platform/physics bs_platform BACKENDS box2d::box2d pugixml::pugixml)
bs_library(bs_render platform/render bs_platform BACKENDS SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf pugixml::pugixml)
bs_library(bs_audio platform/audio bs_platform BACKENDS SDL2::SDL2 SDL2_mixer::SDL2_mixer)
target_link_libraries(bs_audio PRIVATE ${CMAKE_DL_LIBS})
bs_library(bs_tween platform/tween bs_platform)
bs_library(bs_ui platform/ui bs_platform bs_render bs_input BACKENDS pugixml::pugixml)
bs_library(bs_behaviour platform/behaviour bs_platform bs_render bs_tween BACKENDS pugixml::pugixml)
bs_library(bs_serialize platform/serialize bs_platform BACKENDS cereal::cereal)
bs_library(bs_app platform/app bs_platform bs_input bs_render bs_audio BACKENDS SDL2::SDL2 SDL2_image::SDL2_image)
target_compile_definitions(bs_app PRIVATE BALLOON_SKY_DATA_FROM_BIN="${BALLOON_SKY_DATA_FROM_BIN}")
target_link_libraries(bs_app PRIVATE ${CMAKE_DL_LIBS})

bs_library(bs_data data bs_platform bs_serialize)
bs_library(bs_progression progression bs_platform bs_data)
bs_library(bs_pool playfield/pool bs_platform bs_render)
bs_library(bs_camera_effects playfield/effects bs_platform bs_render)
bs_library(bs_playfield_utilities playfield/utilities bs_platform bs_render bs_ui)
bs_library(bs_camera playfield/camera bs_platform bs_physics bs_render)
bs_library(bs_spawning playfield/spawning bs_platform bs_data bs_physics bs_render bs_pool bs_camera)
bs_library(bs_core core bs_platform bs_data bs_progression bs_input bs_render bs_audio bs_tween bs_camera_effects bs_ui)
bs_library(bs_balloons balloons bs_platform bs_physics bs_render bs_audio bs_input bs_tween bs_behaviour bs_core bs_progression bs_pool)
bs_library(bs_time time bs_platform bs_data)
bs_library(bs_sky sky bs_platform bs_render bs_tween bs_ui bs_behaviour bs_core bs_time bs_camera)
bs_library(bs_screens screens bs_platform bs_ui bs_core bs_balloons bs_sky)
# The game scene's start-up sits on top, where it sees everything it starts.
bs_library(bs_startup startup bs_platform bs_render bs_core bs_spawning bs_camera_effects bs_time bs_screens bs_sky)

# The explicit list of every registered type and the engine's systems, linked into the game, the
# tools, the tests and the benchmarks.
add_library(bs_game STATIC src/GameModules.cpp)
target_include_directories(bs_game PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(bs_game PUBLIC bs_platform bs_input bs_physics bs_render bs_audio bs_tween bs_ui
  bs_behaviour bs_serialize bs_app bs_progression bs_data bs_pool bs_camera_effects bs_playfield_utilities
  bs_camera bs_spawning bs_time bs_core bs_balloons bs_sky bs_screens bs_startup)
add_dependencies(bs_game bs_backend_include_check)
