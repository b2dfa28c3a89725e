#pragma once

#include "formats/outputencoding.h"
#include "formats/subtitleformat.h"

#include <QString>
#include <QStringView>

// What an open document knows about its file: where it is, its format, the
// character set it was read in and the encoding saving writes. A new document
// has no path, is UTF-8 and is saved as ASS unless the user picks SRT.
struct DocumentFile
{
    QString path; // absolute; empty until the document is first saved
    SubtitleFormat format = SubtitleFormat::Ass;
    QString charsetName = QStringLiteral("UTF-8"); // as detected, or chosen, when read
    OutputEncoding saveEncoding = OutputEncoding::Utf8;
    // The name an untitled document brought back from a recovery copy had.
    QString untitledName;

    // A file read from |path| in |charsetName|; saving keeps that encoding.
    static DocumentFile read(const QString &path, SubtitleFormat format,
                             const QString &charsetName);

    // The file name, or for an untitled document its name ("未命名" by default).
    QString displayName() const;

    bool operator==(const DocumentFile &) const = default;
};

// The encoding that saves a file read in |charsetName|: the same one when it is
// one of the five offered (GBK and GB2312 save as GBK, every UTF-16 as UTF-16),
// UTF-8 for any other.
OutputEncoding saveEncodingForCharset(QStringView charsetName);
