# Screens of a subsystem kept in folders of their own (<name>/<sub> building velmora_<name>_<sub>,
# with <name>/<sub>/register.h declaring <name>::<sub>::registerScreens()) are built, linked into
# velmora_<name> and registered by the generated <name>::registerSubfolderScreens().
function(velmora_screen_subfolders name)
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  set(SUB_INCLUDES "")
  set(SUB_CALLS "")
  foreach(sub IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${sub} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
      if(TARGET velmora_${name}_${sub} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/register.h)
        target_link_libraries(velmora_${name} PUBLIC velmora_${name}_${sub})
        string(APPEND SUB_INCLUDES "#include \"${name}/${sub}/register.h\"\n")
        string(APPEND SUB_CALLS "    ${name}::${sub}::registerScreens();\n")
      endif()
    endif()
  endforeach()
  set(NAME ${name})
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/subfolder_screens.cpp CONTENT [[
// Generated: registers the screens of the subsystem's subfolders.
@SUB_INCLUDES@
namespace @NAME@ {
void registerSubfolderScreens()
{
@SUB_CALLS@}
}  // namespace @NAME@
]] @ONLY)
  target_sources(velmora_${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/subfolder_screens.cpp)
endfunction()

# The tests of those subfolders: every tests/<name>/<sub> with a CMakeLists.txt.
function(velmora_test_subfolders)
  file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(sub IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${sub} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()
