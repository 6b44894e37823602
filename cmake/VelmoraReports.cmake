# Printed reports are registered explicitly: a logic library that owns reports declares its
# registrar here (its header and function), and velmora_program_reports() generates the one
# registerProgramReports() that the program, velmora-cli and the tests call. A static
# initialiser would be dropped by the linker from a static library nobody references.
function(velmora_report_registrar target header function)
  set_property(GLOBAL APPEND PROPERTY VELMORA_REPORT_REGISTRARS "${target}|${header}|${function}")
endfunction()

function(velmora_program_reports)
  get_property(registrars GLOBAL PROPERTY VELMORA_REPORT_REGISTRARS)
  set(INCLUDES "")
  set(CALLS "")
  set(targets "")
  foreach(r IN LISTS registrars)
    string(REPLACE "|" ";" parts "${r}")
    list(GET parts 0 target)
    list(GET parts 1 header)
    list(GET parts 2 function)
    list(APPEND targets ${target})
    string(APPEND INCLUDES "#include \"${header}\"\n")
    string(APPEND CALLS "    ${function}();\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/program_reports/program_reports.cpp CONTENT [[
// Generated: registers the printed reports of every subsystem built into the program.
#include "reports/catalogue.h"
@INCLUDES@
namespace reports {
void registerProgramReports()
{
    static bool done = false;
    if (done)
        return;
    done = true;
@CALLS@}
}  // namespace reports
]] @ONLY)
  add_library(velmora_program_reports STATIC ${CMAKE_BINARY_DIR}/program_reports/program_reports.cpp)
  target_link_libraries(velmora_program_reports PUBLIC velmora_reports ${targets})
endfunction()
