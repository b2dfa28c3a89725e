#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

// Clicks the item of an open |menu| that reads |text|, as a user would.
inline void clickMenuItem(QMenu *menu, const QString &text)
{
    ASSERT_NE(menu, nullptr);
    for (QAction *action : menu->actions()) {
        if (action->text() == text) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(action).center());
            return;
        }
    }
    ADD_FAILURE() << "no item " << text.toStdString();
}

// Opens |menu| from the menu bar and clicks its item that reads |text|.
inline void chooseFromMenuBar(QMenuBar *bar, QMenu *menu, const QString &text)
{
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    clickMenuItem(menu, text);
}
