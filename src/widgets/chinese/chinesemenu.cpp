/*
 * Adds a submenu to the window's tools menu and ties its three actions to the text tools. Each
 * tool hands back the number of lines it changed, and report() turns that into a status bar
 * message. The object is a child of the window, so its connections end with it at the latest.
 */
#include "chinesemenu.h"

#include "conversiondialog.h"
#include "punctuationdialog.h"

#include "app/document.h"
#include "chinese/rowbreaker.h"
#include "chinese/textchangestep.h"
#include "document/subtitledocument.h"
#include "rules/qualitychecksettings.h"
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
    QAction *conversion = menu->addAction(QStringLiteral("简繁转换…"));
    conversion->setObjectName(QStringLiteral("actionConvertChinese"));
    connect(conversion, &QAction::triggered, this,
            [this] { report(QStringLiteral("简繁转换"), ConversionDialog::run(m_window)); });
    QAction *breakRows = menu->addAction(QStringLiteral("智能断行"));
    breakRows->setObjectName(QStringLiteral("actionBreakWideRows"));
    // The selection is read when the action fires; with nothing selected the list is empty and
    // every line is taken.
    connect(breakRows, &QAction::triggered, this,
            [this] { breakWideRows(m_window->selectedRows()); });
}

void ChineseMenu::correctPunctuation()
{
    report(QStringLiteral("标点修正"), PunctuationDialog::run(m_window));
}

void ChineseMenu::breakWideRows(const std::vector<int> &rows)
{
    SubtitleDocument *document = m_window->subtitles();
    // Loaded on each run, so that changed limits count from the next use without rebuilding the
    // menu.
    const QualityCheckSettings limits = QualityCheckSettings::load();
    const RowBreaker breaker(limits.maxRowWidth, limits.latinWidth);
    const std::vector<TextChange> changes = changedTexts(
        document->array(), rows, [&](const QString &text) { return breaker.broken(text); });
    report(QStringLiteral("智能断行"),
           applyTextChanges(*document, changes, QStringLiteral("智能断行")));
}

void ChineseMenu::report(const QString &tool, int changed)
{
    // Zero also comes back from a cancelled dialog, which therefore gives the same message as a
    // run that found nothing. The message goes away after 5000 ms.
    m_window->statusBar()->showMessage(
        changed > 0 ? QStringLiteral("%1：修改了 %2 行").arg(tool).arg(changed)
                    : QStringLiteral("%1：没有要修改的字幕").arg(tool),
        5000);
}
