# Precompiled headers shared by every target of a kind.
#
# Most of a translation unit's time goes into parsing Qt, GoogleTest and the
# standard library. Three small object libraries each compile one header set
# once; every other target reuses that artefact (REUSE_FROM), so the build
# parses those headers three times in place of once per source file:
#
#   sora_pch_engine   QtCore, QtGui and the standard library: the engine's
#                     libraries, which must not see the widgets
#   sora_pch_program  the above and QtWidgets: the subsystems, the program,
#                     the tools and the benchmarks
#   sora_pch_tests    the above and GoogleTest: every test program
#
# GCC uses a precompiled header only when the macros it read are defined as
# when it was made and the code model (-fPIC) is the same; CMake adds
# -Winvalid-pch, so with -Werror a mismatch stops the build rather than
# slowing it silently. Every target of a kind is therefore compiled with its
# set's Qt module macros and -fPIC (which Qt asks of its users anyway), also
# where it uses fewer modules. QtTest stays out of the sets: it reads
# per-target macros (QT_TESTCASE_BUILDDIR).

option(SORA_PCH "Share precompiled Qt, standard library and GoogleTest headers between targets" ON)

set(SORA_PCH_STD_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstring> <deque> <functional> <map> <memory>
  <optional> <set> <string> <unordered_map> <utility> <vector>)
set(SORA_PCH_ENGINE_HEADERS
  <QByteArray> <QColor> <QDataStream> <QDir> <QFile> <QFileInfo> <QHash> <QImage> <QList>
  <QMatrix4x4> <QObject> <QPainter> <QPoint> <QPointF> <QRect> <QSaveFile> <QSize> <QString>
  <QStringList> <QTemporaryDir> <QTextStream> <QTimer> <QVector3D>)
set(SORA_PCH_WIDGET_HEADERS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMenu> <QMessageBox>
  <QMouseEvent> <QPushButton> <QRadioButton> <QSpinBox> <QTreeWidget> <QVBoxLayout> <QWidget>)

set(SORA_PCH_ANCHOR ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)

# The macros of the Qt modules that some target of a kind links: every target
# of that kind is compiled with all of them.
# QT_NO_DEBUG is Qt's own for every configuration but Debug.
set(SORA_PCH_ENGINE_MACROS QT_CORE_LIB QT_GUI_LIB QT_OPENGL_LIB $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
set(SORA_PCH_PROGRAM_MACROS ${SORA_PCH_ENGINE_MACROS} QT_WIDGETS_LIB QT_OPENGLWIDGETS_LIB QT_MULTIMEDIA_LIB
    QT_NETWORK_LIB)
set(SORA_PCH_TESTS_MACROS ${SORA_PCH_PROGRAM_MACROS} QT_TESTLIB_LIB)

# Compiles `target` with the macros and code model of the set of `kind`.
function(sora_pch_align target kind)
  target_compile_definitions(${target} PRIVATE ${SORA_PCH_${kind}_MACROS})
  target_compile_options(${target} PRIVATE -fPIC)
endfunction()

function(sora_pch_make_sets)
  add_library(sora_pch_engine OBJECT ${SORA_PCH_ANCHOR})
  target_link_libraries(sora_pch_engine PRIVATE Qt6::Core Qt6::Gui)
  sora_pch_align(sora_pch_engine ENGINE)
  target_precompile_headers(sora_pch_engine PRIVATE ${SORA_PCH_STD_HEADERS} ${SORA_PCH_ENGINE_HEADERS})

  add_library(sora_pch_program OBJECT ${SORA_PCH_ANCHOR})
  target_link_libraries(sora_pch_program PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
  sora_pch_align(sora_pch_program PROGRAM)
  target_precompile_headers(sora_pch_program PRIVATE
    ${SORA_PCH_STD_HEADERS} ${SORA_PCH_ENGINE_HEADERS} ${SORA_PCH_WIDGET_HEADERS})

  if(SORA_BUILD_TESTS)
    add_library(sora_pch_tests OBJECT ${SORA_PCH_ANCHOR})
    target_link_libraries(sora_pch_tests PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest)
    sora_pch_align(sora_pch_tests TESTS)
    # The test programs' optimisation level (the top-level CMakeLists.txt).
    target_compile_options(sora_pch_tests PRIVATE ${SORA_TEST_COMPILE_OPTIONS})
    target_precompile_headers(sora_pch_tests PRIVATE
      ${SORA_PCH_STD_HEADERS} ${SORA_PCH_ENGINE_HEADERS} ${SORA_PCH_WIDGET_HEADERS} <gtest/gtest.h>)
  endif()
endfunction()

# Every C++ library and program defined in `dir` and below.
function(sora_pch_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    sora_pch_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# True in `out` when `target` links Qt, itself or through the project's own
# libraries. The plain C++ libraries (engine/geometry) and their tests link
# none: they get no header set, so Qt stays out of their code.
function(sora_pch_links_qt target out)
  set(todo ${target})
  set(seen)
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(libraries ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(library ${libraries} ${interface})
      if(library AND NOT library MATCHES "^\\$<")
        list(APPEND todo ${library})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Gives each library and program of the build the header set of its kind.
function(sora_pch_apply)
  if(NOT SORA_PCH)
    return()
  endif()
  sora_pch_make_sets()
  sora_pch_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    if(target MATCHES "^sora_pch_")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    sora_pch_links_qt(${target} links_qt)
    if(NOT links_qt)
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${source_dir})
    if(where MATCHES "^tests(/|$)")
      set(kind TESTS)
    elseif(where MATCHES "^engine(/|$)")
      set(kind ENGINE)
    else()
      set(kind PROGRAM)
    endif()
    string(TOLOWER ${kind} set_name)
    sora_pch_align(${target} ${kind})
    target_precompile_headers(${target} REUSE_FROM sora_pch_${set_name})
  endforeach()
endfunction()
