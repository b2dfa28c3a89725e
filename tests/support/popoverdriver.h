#pragma once

#include "app/document.h"
#include "ui_Document.h"
#include "window/popover.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <utility>

// Drives a document window's popovers the way a user does: a click on the button
// that opens one, then a click outside it that closes it.
namespace PopoverDriver {

// A shown document window holding lines with the given texts and effects.
inline std::unique_ptr<Document> documentWith(const std::vector<std::pair<QString, QString>> &lines)
{
    auto document = std::make_unique<Document>();
    document->setAttribute(Qt::WA_DeleteOnClose, false);
    document->windowControllerDidLoadNib();
    LineList list;
    for (const auto &[text, effect] : lines) {
        SubtitleModel line;
        line.setFromTime(QStringLiteral("00:00:01,000"));
        line.setToTime(QStringLiteral("00:00:02,000"));
        line.setSubtitleString(text);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(effect);
        list.append(line);
    }
    document->subtitles()->setArray(list);
    document->show();
    return document;
}

// The popover on screen, or null when none is open.
inline Popover *openPopover()
{
    return qobject_cast<Popover *>(QApplication::activePopupWidget());
}

// Clicks |button| and gives the editor of the popover it opened.
template <typename Editor> Editor *open(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    Popover *popover = openPopover();
    return popover ? qobject_cast<Editor *>(popover->content()) : nullptr;
}

// A click on the window far from the popover (which opens near the top row).
inline void clickOutside(QWidget *window)
{
    const QPoint corner(window->width() - 4, window->height() - 4);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, corner);
    QCoreApplication::processEvents();
}

} // namespace PopoverDriver
