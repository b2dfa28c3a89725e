#pragma once

#include "popoverdriver.h"

#include <QTest>

namespace PopoverDriver {

// Escape pressed in the open popover, as a user closes it from the keyboard.
inline void pressEscape()
{
    Popover *popover = openPopover();
    if (!popover)
        return;
    QWidget *focus = popover->focusWidget();
    QTest::keyClick(focus ? focus : popover, Qt::Key_Escape);
    QCoreApplication::processEvents();
}

} // namespace PopoverDriver
