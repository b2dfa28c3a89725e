// The document's file on disk: noticing when another program changed it.
#include "document.h"

#include "ui_Document.h"

#include "session/documentsession.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>

void Document::watchFile()
{
    m_session->watchFile();
}

void Document::tellFileWrittenAgain()
{
    statusBar()->showMessage(
        QStringLiteral("“%1”已被删除或移走，已按当前内容重新写入").arg(displayName()), 10000);
}

Document::DiskChangeChoice Document::askAboutChangeOnDisk(const QString &change)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("文件已在外部更改"),
                    QStringLiteral("“%1”在打开或上次保存之后被改动过。").arg(displayName()),
                    QMessageBox::NoButton, this);
    box.setInformativeText(change + QStringLiteral("\n覆盖它会丢掉那些改动。"));
    QPushButton *overwrite = box.addButton(QStringLiteral("覆盖"), QMessageBox::DestructiveRole);
    QPushButton *saveAs = box.addButton(QStringLiteral("另存为"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Pressing Enter picks this button, so a reflex does not overwrite the other program's
    // changes.
    box.setDefaultButton(saveAs);
    // exec() runs a nested event loop in which further changes on disk can still be reported. The
    // flag makes fileChangedOnDisk() return then, instead of stacking a second box on this one.
    m_askingAboutDisk = true;
    box.exec();
    m_askingAboutDisk = false;
    // Overwriting needs an explicit click: Esc or closing the box falls through to Cancel.
    if (box.clickedButton() == overwrite)
        return DiskChangeChoice::Overwrite;
    return box.clickedButton() == saveAs ? DiskChangeChoice::SaveAs : DiskChangeChoice::Cancel;
}

void Document::fileChangedOnDisk()
{
    // An empty text means there is no difference to report. A file that no longer exists is passed
    // over as well, since there would be nothing to reload.
    const QString change = m_session->changeOnDisk();
    // With unsaved edits the user decides at 保存, where nothing is lost either way.
    if (change.isEmpty() || m_askingAboutDisk || isEdited() || !FileStamp::of(filePath()).exists)
        return;
    offerReload(change);
}

// fileChangedOnDisk() calls this only when the window has no unsaved edits, so accepting the
// reload does not throw away typed work.
void Document::offerReload(const QString &change)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("文件已在外部更改"),
                    QStringLiteral("“%1”被其他程序改动过。要重新载入吗？").arg(displayName()),
                    QMessageBox::NoButton, this);
    box.setInformativeText(change);
    QPushButton *reload = box.addButton(QStringLiteral("重新载入"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("保留当前内容"), QMessageBox::RejectRole);
    box.setDefaultButton(reload);
    m_askingAboutDisk = true;
    box.exec();
    m_askingAboutDisk = false;
    if (box.clickedButton() == reload)
        reloadFromDisk();
}

void Document::reloadFromDisk()
{
    // The file is read completely before adoptFile() replaces anything, so a failed read shows a
    // warning and leaves the current lines as they were.
    OpenedSubtitle opened = readSubtitleFile(filePath());
    if (!opened.ok()) {
        QMessageBox::warning(this, QStringLiteral("无法重新载入"),
                             QStringLiteral("无法读取“%1”：%2").arg(displayName(), opened.error));
        return;
    }
    adoptFile(filePath(), std::move(opened));
}
