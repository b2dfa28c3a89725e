// The document window's file: a new untitled document, a file opened into it, a
// file dropped onto its table.
#include "document.h"

#include "ui_Document.h"

#include "documentrecovery.h"
#include "openprompt.h"

#include "formats/subtitlefile.h"
#include "model/defaultstylesetting.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QUndoStack>

void Document::windowControllerDidLoadNib()
{
    m_subtitles->arraStyle().append({QStringLiteral("Default"), DefaultStyleSetting::load()});
    m_textEncodingStr = QStringLiteral("UTF-8");
    m_ui->textTextEncoding->setText(m_textEncodingStr);
    refreshStyles();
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
    // The dropped file becomes this window's file, so the lines shown now must be
    // saved or given up first.
    if (!maybeSave())
        return;
    std::optional<OpenedSubtitle> opened = openSubtitleAsking(this, path);
    if (!opened)
        return;
    adoptFile(path, std::move(*opened));
    emit fileOpened(m_filePath);
}

void Document::adoptFile(const QString &path, OpenedSubtitle opened)
{
    const bool srt = opened.format == SubtitleFormat::Srt;
    m_filePath = QFileInfo(path).absoluteFilePath();
    m_fileTypeStr = srt ? SubtitleFile::srtTypeName() : SubtitleFile::assTypeName();
    m_displayName.clear();
    m_textEncodingStr = opened.charsetName;
    m_ui->textTextEncoding->setText(m_textEncodingStr);
    chooseEncodingFor(m_textEncodingStr);

    SubtitleData &data = opened.data;
    if (srt)
        data.arraStyle.append({QStringLiteral("Default"), DefaultStyleSetting::load()});
    m_subtitles->arraStyle() = std::move(data.arraStyle);
    m_subtitles->scriptInfo() = std::move(data.scriptInfo);
    m_subtitles->keptSections() = std::move(data.keptSections);
    m_subtitles->setArray(std::move(data.array));
    // Undo steps refer to the lines they replaced, so they go with them.
    m_subtitles->undoStack()->clear();
    m_editedWithoutUndo = false;
    m_recovery->discard();
    watchFile();
    refreshStyles();
    refreshTitle();
    refreshLineActions();
    if (!opened.skippedRows.isEmpty())
        statusBar()->showMessage(
            QStringLiteral("读取时%1：这些行无法识别。").arg(opened.skippedRows));
}

void Document::chooseEncodingFor(const QString &charsetName)
{
    // Saving keeps the file's own encoding when it is one of the five offered.
    const QString name = charsetName.toUpper();
    int position = 0;
    if (name == u"GB18030" || name == u"GBK" || name == u"GB2312")
        position = name == u"GB18030" ? 3 : 1;
    else if (name == u"BIG5")
        position = 2;
    else if (name.startsWith(u"UTF-16"))
        position = 4;
    m_ui->encodeingPopButton->setCurrentIndex(position);
}
