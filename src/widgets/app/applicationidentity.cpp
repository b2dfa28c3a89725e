#include "applicationidentity.h"

#include <QApplication>
#include <QIcon>

void setApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Cueline"));
    QApplication::setApplicationDisplayName(QStringLiteral("Cueline"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.cueline.Cueline"));
    // PNG, not the SVG: Qt reads SVG only through a plugin the package need not bring.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/org.cueline.Cueline.png").arg(size));
    QApplication::setWindowIcon(icon);
}
