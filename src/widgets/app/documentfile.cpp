// The document window's file: a new untitled document, a file opened into it, a
// file dropped onto its table.
#include "document.h"

#include "ui_Document.h"

#include "app/documentmedia.h"
#include "document/documentrecovery.h"
#include "openprompt.h"
#include "session/documentsession.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QUndoStack>

void Document::windowControllerDidLoadNib()
{
    m_subtitles->replaceContents(newSubtitleData(), DocumentFile());
}

bool Document::openFile(const QString &path, QString *error)
{
    OpenedSubtitle opened = readSubtitleFile(path);
    if (!opened.ok()) {
        if (error)
            *error = opened.error;
        return false;
    }
    adoptFile(path, std::move(opened));
    return true;
}

void Document::acceptFilenameDrag(const QString &path)
{
    // A video or a sound goes to the media panel and leaves the lines alone.
    if (m_media->openIfMedia(path))
        return;
    // The dropped file becomes this window's file, so the lines shown now must be
    // saved or given up first.
    if (!maybeSave())
        return;
    std::optional<OpenedSubtitle> opened = openSubtitleAsking(this, path);
    if (!opened)
        return;
    adoptFile(path, std::move(*opened));
    emit fileOpened(filePath());
}

void Document::adoptFile(const QString &path, OpenedSubtitle opened)
{
    SubtitleData &data = opened.data;
    m_session->adopt(path, std::move(opened));
}
