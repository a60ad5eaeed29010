# Fails when a layer includes what only a higher layer may use. From the bottom: model (the
# standard library alone), drawing (QtGui), publish (above drawing), library (the session,
# below the window), viewer (the window's widgets); cli stands beside viewer and app on top.
function(check_folder folder pattern what)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} hits REGEX "${pattern}")
    if(hits)
      message(SEND_ERROR "${file} includes ${what}: ${hits}")
    endif()
  endforeach()
endfunction()

set(widgets "^#include <(QtWidgets|QWidget|QApplication|QMainWindow|QDialog|QMessageBox)")
check_folder(model "^#include <Q|^#include <qt|^#include \"(drawing|publish|library|viewer|cli|app)/"
             "Qt or a higher layer")
check_folder(drawing "${widgets}|^#include \"(publish|library|viewer|cli|app)/"
             "widgets or a higher layer")
check_folder(publish "${widgets}|^#include \"(library|viewer|cli|app)/" "widgets or a higher layer")
check_folder(library "${widgets}|^#include \"(viewer|cli|app)/" "widgets or a higher layer")
check_folder(cli "${widgets}|^#include \"(viewer|app)/" "widgets, the window or the program")
check_folder(viewer "^#include \"(cli|app)/" "the command line or the program")
