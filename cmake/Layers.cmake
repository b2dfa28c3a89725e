# The three libraries depend one way: core <- editing <- widgets. Each one has its
# own include root, so a source sees only its own layer's headers and those below
# it. Qt's umbrella include folder would still let a core source write
# <QtGui/QColor>, so the layers below Gui and Widgets also get guard folders whose
# qtguiglobal.h / qtwidgetsglobal.h stop the build (see cmake/layerguard).

set(CUELINE_LAYER_GUARD ${CMAKE_SOURCE_DIR}/cmake/layerguard)

# Applies the include rules of |layer| (core, editing or widgets) to the sources of
# |target|: the libraries themselves, the tests of each layer and the layer probes.
function(cueline_layer_rules target layer)
    if(layer STREQUAL "core")
        target_include_directories(${target} BEFORE PRIVATE
            ${CUELINE_LAYER_GUARD}/nogui ${CUELINE_LAYER_GUARD}/nowidgets)
    elseif(layer STREQUAL "editing")
        target_include_directories(${target} BEFORE PRIVATE ${CUELINE_LAYER_GUARD}/nowidgets)
    endif()
endfunction()
