/*
 * Adds an export action to a document window and carries it out in one pass: ask for a path, have
 * the user accept the losses, turn the lines into bytes, write them. Backing out of either
 * question ends the run without a message, while a failed conversion or write shows a warning.
 * Nothing here changes the document's own path.
 */
#include "bccexport.h"

#include "document.h"
#include "saveformatchoice.h"
#include "ui_Document.h"

#include "files/safefilewrite.h"
#include "formats/bccformat.h"
#include "formats/subtitlefile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>

namespace BccExport {
namespace {

// Drops just the last suffix: /subs/talk.zh.srt becomes /subs/talk.zh.bcc. An untitled document
// yields a bare file name without a folder.
QString suggestedPath(const Document &document)
{
    const QString own = document.filePath();
    if (own.isEmpty())
        return QFileInfo(document.displayName()).completeBaseName() + QStringLiteral(".bcc");
    const QFileInfo file(own);
    return file.absolutePath() + u'/' + file.completeBaseName() + QStringLiteral(".bcc");
}

// The typed name, with ".bcc" added unless it already ends as a BCC file does.
std::optional<QString> askForPath(Document *document)
{
    QFileDialog dialog(document, QStringLiteral("导出为 B站字幕"));
    dialog.setObjectName(QStringLiteral("exportBccDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({SaveFormatChoice::filterOf(SubtitleFormat::Bcc)});
    const QString suggested = suggestedPath(*document);
    // The bare name of an untitled document is relative, so the dialog keeps its own starting
    // folder.
    if (QFileInfo(suggested).isAbsolute())
        dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString typed = dialog.selectedFiles().constFirst();
    if (subtitleFormatOfName(typed) == SubtitleFormat::Bcc)
        return typed;
    return typed + QStringLiteral(".bcc");
}

void tellFailure(Document *document, const QString &path, const QString &error)
{
    // open() returns at once, so the box must outlive this function; it deletes itself when
    // closed.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("无法导出"),
                                QStringLiteral("无法导出“%1”。").arg(QFileInfo(path).fileName()),
                                QMessageBox::Ok, document);
    box->setInformativeText(error);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

void install(Document *document)
{
    auto *action = new QAction(QStringLiteral("导出为 B站字幕(&B)…"), document);
    action->setObjectName(QStringLiteral("actionExportBcc"));
    QMenu *file = document->ui()->menuFile;
    const QList<QAction *> actions = file->actions();
    const qsizetype saveAs = actions.indexOf(document->ui()->actionSaveAs);
    // Inserting before the action that follows 另存为 puts this one right after it. With no such
    // neighbour the null makes insertAction() append.
    file->insertAction(
        saveAs >= 0 && saveAs + 1 < actions.size() ? actions.at(saveAs + 1) : nullptr, action);
    QObject::connect(action, &QAction::triggered, document, [document] { run(document); });
}

bool run(Document *document)
{
    const std::optional<QString> path = askForPath(document);
    if (!path)
        return false;
    const SubtitleData &data = document->subtitles()->data();
    if (!SaveFormatChoice::confirmLosses(document, data, SubtitleFormat::Bcc))
        return false;
    QString error;
    int removed = 0;
    const std::optional<QByteArray> bytes = BccFormat::write(data, &error, &removed);
    // Nothing is written unless the conversion gave bytes. Both steps report through the same
    // error string, so one message serves either failure.
    if (!bytes || !SafeFileWrite::writeFile(*path, *bytes, &error)) {
        tellFailure(document, *path, error);
        return false;
    }
    QString said = QStringLiteral("已导出 B站字幕：%1").arg(QFileInfo(*path).fileName());
    if (removed > 0)
        said += QStringLiteral("（删除了 %1 个特效标签）").arg(removed);
    document->statusBar()->showMessage(said);
    return true;
}

} // namespace BccExport
