/*
 * Adds the burn command to the file menu and takes it from the dialog to the result. askAndBurn()
 * opens a BurnDialog; on acceptance its request is completed with the subtitles and fonts folder
 * and handed to a BurnRun, whose finished signal leads to burnFinished(). The action is disabled
 * in between, so it cannot start a second burn while one runs.
 */
#include "burnexportaction.h"

#include "burndialog.h"
#include "burnrun.h"

#include "app/document.h"
#include "app/documentmedia.h"
#include "burn/burnscript.h"
#include "ui_Document.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

BurnExportAction::BurnExportAction(Document *window)
    : QObject(window), m_window(window),
      m_action(new QAction(QStringLiteral("导出压制视频…"), window))
{
    m_action->setObjectName(QStringLiteral("actionExportBurnedVideo"));
    connect(m_action, &QAction::triggered, this, &BurnExportAction::askAndBurn);
    // After 另存为…, with the other ways out of the window's lines.
    QMenu *file = window->ui()->menuFile;
    // If 另存为… is the last entry, value() past the end gives null, and insertAction with null
    // appends.
    const QList<QAction *> actions = file->actions();
    file->insertAction(actions.value(actions.indexOf(window->ui()->actionSaveAs) + 1), m_action);
}

QString BurnExportAction::openVideo() const
{
    const DocumentMedia *media = m_window->findChild<DocumentMedia *>();
    return media ? media->videoPath() : QString();
}

void BurnExportAction::askAndBurn()
{
    // open() returns at once, so the dialog must outlive this function; it is made on the heap and
    // deletes itself when closed.
    auto *dialog = new BurnDialog(openVideo(), m_window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        BurnRequest request = dialog->request();
        // The script is made from the lines as they are on acceptance, so later edits do not reach
        // this burn.
        request.assScript = BurnScript::assScriptOf(m_window->subtitles()->data());
        request.fontsFolder = BurnScript::fontsFolderBeside(m_window->filePath());
        m_action->setEnabled(false);
        auto *run = new BurnRun(request, m_window);
        // Connected before start(), so that a run ending right away is still reported and the
        // action enabled again.
        connect(run, &BurnRun::finished, this, &BurnExportAction::burnFinished);
        run->start();
    });
    dialog->open();
}

void BurnExportAction::burnFinished(const BurnOutcome &outcome, const QString &outputPath)
{
    // Done first, for every outcome, so that a failed or cancelled burn can be tried again.
    m_action->setEnabled(true);
    switch (outcome.status) {
    case BurnOutcome::Done:
        // No timeout is given, so the message stays until another replaces it. The seconds get one
        // decimal: 12.34 is shown as 12.3.
        m_window->statusBar()->showMessage(QStringLiteral("已导出压制视频 %1（%2 帧，用时 %3 秒）")
                                               .arg(outputPath)
                                               .arg(outcome.frames)
                                               .arg(outcome.seconds, 0, 'f', 1));
        return;
    case BurnOutcome::Stopped:
        m_window->statusBar()->showMessage(
            QStringLiteral("已取消压制，没有写出 %1").arg(outputPath));
        return;
    case BurnOutcome::Failed:
        m_window->statusBar()->showMessage(QStringLiteral("压制失败：%1").arg(outcome.error));
        QMessageBox::warning(m_window, QStringLiteral("压制失败"),
                             QStringLiteral("没有写出 %1：\n%2").arg(outputPath, outcome.error));
        return;
    }
}
