// Saving the document window's file: 保存, 另存为, the question before closing,
// and the recovery copy.
#include "document.h"

#include "ui_Document.h"

#include "document/documentrecovery.h"
#include "saveformatchoice.h"
#include "session/documentsession.h"
#include "windowplacement.h"

#include "formats/subtitlefile.h"

#include <QFileDialog>
#include <QMessageBox>

// Nothing goes to disk here. The lines are encoded in the given format but in the encoding the
// file is set to save in, so the result matches what a save in that format would use.
EncodedText Document::encodedAs(SubtitleFormat format) const
{
    return SubtitleFile::write(m_subtitles->data(), format, m_subtitles->file().saveEncoding);
}

void Document::restoreFrom(const RecoverySnapshot &snapshot, const QString &recoveryId)
{
    m_recovery->takeOver(recoveryId);
    DocumentRecovery::restore(m_subtitles, snapshot);
}

// The cell editor is closed first, so that text still being typed into a cell is in the document
// when the copy is written.
bool Document::writeRecoveryCopy()
{
    closeCellEditor();
    return m_recovery->writeNow();
}

void Document::closeKeepingRecoveryCopy()
{
    // Must be set before close(), which delivers closeEvent before it returns. There the flag
    // skips both the question and the discarding of the copy.
    m_keepRecoveryOnClose = true;
    close();
}

void Document::closeCellEditor()
{
    // A cell's editor writes its text into the line as it closes.
    QWidget *focused = focusWidget();
    // Moving the focus to the table is what closes the editor. isAncestorOf is false for the table
    // itself, so a focused table, or a field elsewhere in the window, is left alone.
    if (focused && tableView()->isAncestorOf(focused))
        tableView()->setFocus();
}

// Returns true only when the session has written the file. On failure it returns false at once,
// while the box giving the reason is still open.
bool Document::saveToPath(const QString &path, SubtitleFormat format)
{
    closeCellEditor();
    QString error;
    if (m_session->save(path, format, &error))
        return true;
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("无法保存"),
                                QStringLiteral("无法保存“%1”。").arg(QFileInfo(path).fileName()),
                                QMessageBox::Ok, this);
    box->setInformativeText(error);
    // Reasons such as an unencodable character with its line are long: the box
    // is made wide enough to show them on a few rows rather than a narrow column.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 30em; }"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not wait for an answer, so the box must outlive this call: it is on the heap and
    // deletes itself when closed.
    box->open();
    return false;
}

bool Document::save()
{
    if (filePath().isEmpty())
        return saveAs();
    // Asked before saving, because a successful save puts the file back. A removed file skips the
    // question about changes on disk.
    const bool removed = m_session->fileRemovedFromDisk();
    const QString change = removed ? QString() : m_session->changeOnDisk();
    if (!change.isEmpty()) {
        switch (askAboutChangeOnDisk(change)) {
        case DiskChangeChoice::Overwrite:
            break;
        case DiskChangeChoice::SaveAs:
            return saveAs();
        case DiskChangeChoice::Cancel:
            return false;
        }
    }
    const bool saved = saveToPath(filePath(), m_subtitles->file().format);
    if (saved && removed)
        tellFileWrittenAgain();
    return saved;
}

bool Document::saveAs()
{
    // Qt's own dialog, so that it speaks the application's language on every desktop.
    QFileDialog dialog(this, QStringLiteral("另存为"));
    dialog.setObjectName(QStringLiteral("saveAsDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(SaveFormatChoice::saveFilters());
    dialog.selectNameFilter(SaveFormatChoice::filterOf(m_subtitles->file().format));
    if (filePath().isEmpty())
        dialog.selectFile(displayName());
    else {
        dialog.setDirectory(QFileInfo(filePath()).absolutePath());
        dialog.selectFile(QFileInfo(filePath()).fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const SubtitleFormat filter = SaveFormatChoice::formatOfFilter(dialog.selectedNameFilter());
    // The target carries its own format, which is the one compared and saved below, not the
    // filter's. The question about losses comes only when it differs from the file's present
    // format.
    const SaveTarget target = saveTargetFor(dialog.selectedFiles().constFirst(), filter);
    if (target.format != m_subtitles->file().format &&
        !SaveFormatChoice::confirmLosses(this, m_subtitles->data(), target.format))
        return false;
    return saveToPath(target.path, target.format);
}

// True means the document may go: it was unedited, was saved, or its changes were given up. A save
// that fails or is cancelled gives false, and the window stays.
bool Document::maybeSave()
{
    // Before isEdited(), since closing the editor may itself be what changes the document.
    closeCellEditor();
    if (!isEdited())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Cueline"),
                    QStringLiteral("是否保存对“%1”的更改？").arg(displayName()),
                    QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("如果不保存，你的更改将会丢失。"));
    QPushButton *saveButton = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton *discardButton =
        box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(saveButton);
    box.exec();
    if (box.clickedButton() == saveButton)
        return save();
    // Esc and the box's close button count as 取消, the only button with the reject role, and so
    // give false.
    return box.clickedButton() == discardButton;
}

void Document::closeEvent(QCloseEvent *event)
{
    if (m_keepRecoveryOnClose)
        event->accept();
    else if (maybeSave()) {
        // Only once the user has agreed to close: after a cancelled close the recovery copy is
        // still needed.
        m_recovery->discard();
        event->accept();
    } else
        event->ignore();
    if (event->isAccepted())
        WindowPlacement::remember(this);
}
