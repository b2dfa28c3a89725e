// Every Qt Widgets header includes this one first. The core and editing libraries
// find this file ahead of Qt's, so their sources cannot reach for widgets.
#error                                                                                             \
    "cueline_core and cueline_editing must not include Qt Widgets headers: move the code to src/widgets"
