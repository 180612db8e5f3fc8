# Dependencies point down: app > combat, battle, inventory, progression, shop > ui > core > engine.
# Fails, naming each offending line, when a folder includes one of the layers above it.
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckLayers.cmake
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers: SOURCE_DIR not set")
endif()

set(above_subsystems "app|devtools")
set(above_ui "combat|battle|inventory|progression|shop|${above_subsystems}")
set(above_core "ui|${above_ui}")
set(above_engine "core|${above_core}")
set(rules
  "engine=${above_engine}"
  "core=${above_core}"
  "ui=${above_ui}"
  "combat=${above_subsystems}" "battle=${above_subsystems}" "inventory=${above_subsystems}"
  "progression=${above_subsystems}" "shop=${above_subsystems}")

set(problems 0)
foreach(rule ${rules})
  string(REPLACE "=" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
    foreach(hit ${hits})
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${source}")
      message(SEND_ERROR "${rel}: ${folder}/ may not include a layer above it: ${hit}")
      math(EXPR problems "${problems} + 1")
    endforeach()
  endforeach()
endforeach()
if(problems GREATER 0)
  message(FATAL_ERROR "CheckLayers: ${problems} include(s) point up")
endif()
message(STATUS "CheckLayers: every include points down")
