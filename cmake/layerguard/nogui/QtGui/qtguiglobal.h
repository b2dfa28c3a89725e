// Every Qt Gui header includes this one first. The core library's include path
// finds this file ahead of Qt's, so a core source that reaches for Qt Gui does
// not compile.
#error "cueline_core must not include Qt Gui headers: move the code to src/editing or src/widgets"
