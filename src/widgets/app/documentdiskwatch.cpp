// The document's file on disk: noticing when another program changed it.
#include "document.h"

#include "ui_Document.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>

void Document::watchFile()
{
    m_diskStamp = FileStamp::of(filePath());
    if (!m_diskWatcher) {
        m_diskWatcher = new QFileSystemWatcher(this);
        connect(m_diskWatcher, &QFileSystemWatcher::fileChanged, this,
                &Document::fileChangedOnDisk);
    }
    // A file replaced by a rename (as every careful writer saves) is a new file:
    // the watch on the old one is gone.
    if (!m_diskWatcher->files().isEmpty())
        m_diskWatcher->removePaths(m_diskWatcher->files());
    if (m_diskStamp.exists)
        m_diskWatcher->addPath(filePath());
}

QString Document::changeOnDisk() const
{
    if (filePath().isEmpty())
        return {};
    return FileStamp::of(filePath()).changeSince(m_diskStamp);
}

// A file removed (or moved away) since it was read or saved: writing it again loses
// nothing, so 保存 writes it without asking.
bool Document::fileRemovedFromDisk() const
{
    return !filePath().isEmpty() && m_diskStamp.exists && !FileStamp::of(filePath()).exists;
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
    box.setDefaultButton(saveAs);
    m_askingAboutDisk = true;
    box.exec();
    m_askingAboutDisk = false;
    if (box.clickedButton() == overwrite)
        return DiskChangeChoice::Overwrite;
    return box.clickedButton() == saveAs ? DiskChangeChoice::SaveAs : DiskChangeChoice::Cancel;
}

void Document::fileChangedOnDisk()
{
    if (QFileInfo::exists(filePath()) && !m_diskWatcher->files().contains(filePath()))
        m_diskWatcher->addPath(filePath());
    const QString change = changeOnDisk();
    // With unsaved edits the user decides at 保存, where nothing is lost either way.
    if (change.isEmpty() || m_askingAboutDisk || isEdited() || !FileStamp::of(filePath()).exists)
        return;
    offerReload(change);
}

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
    OpenedSubtitle opened = readSubtitleFile(filePath());
    if (!opened.ok()) {
        QMessageBox::warning(this, QStringLiteral("无法重新载入"),
                             QStringLiteral("无法读取“%1”：%2").arg(displayName(), opened.error));
        return;
    }
    adoptFile(filePath(), std::move(opened));
}
