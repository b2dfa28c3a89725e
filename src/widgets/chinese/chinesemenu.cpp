#include "chinesemenu.h"

#include "punctuationdialog.h"

#include "app/document.h"
#include "ui_Document.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

ChineseMenu::ChineseMenu(Document *window) : QObject(window), m_window(window)
{
    QMenu *menu = window->ui()->menuTools->addMenu(QStringLiteral("中文(&C)"));
    menu->setObjectName(QStringLiteral("menuChinese"));
    QAction *punctuation = menu->addAction(QStringLiteral("标点修正…"));
    punctuation->setObjectName(QStringLiteral("actionCorrectPunctuation"));
    connect(punctuation, &QAction::triggered, this, &ChineseMenu::correctPunctuation);
}

void ChineseMenu::correctPunctuation()
{
    const int changed = PunctuationDialog::run(m_window);
    if (changed > 0)
        m_window->statusBar()->showMessage(QStringLiteral("标点修正：修改了 %1 行").arg(changed),
                                           5000);
}
