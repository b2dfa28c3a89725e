/*
 * Sorts a path into subtitle, video, audio or other by comparing the text after its last dot with
 * fixed lists, never touching the disk. Subtitle formats are asked first, then the video list,
 * then the audio list, and the first match decides.
 */
#include "filekind.h"

#include "formats/subtitleformat.h"

namespace {

bool hasExtensionIn(QStringView path, const QStringList &extensions)
{
    // The last dot must belong to the file name: in "/a.b/movie" a slash follows it, so there is
    // no extension. "movie." gives an empty extension, which matches nothing in either list.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || path.indexOf(u'/', dot) >= 0)
        return false;
    const QStringView extension = path.sliced(dot + 1);
    return std::any_of(extensions.begin(), extensions.end(), [extension](const QString &known) {
        return extension.compare(known, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

const QStringList &videoExtensions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList extensions{
        QStringLiteral("mkv"), QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("webm"),
        QStringLiteral("avi"), QStringLiteral("mov"), QStringLiteral("ts"),  QStringLiteral("m2ts"),
        QStringLiteral("flv"), QStringLiteral("wmv"), QStringLiteral("mpg"),
    };
    return extensions;
}

const QStringList &audioExtensions()
{
    static const QStringList extensions{
        QStringLiteral("wav"),  QStringLiteral("flac"), QStringLiteral("mp3"),
        QStringLiteral("m4a"),  QStringLiteral("aac"),  QStringLiteral("ogg"),
        QStringLiteral("opus"), QStringLiteral("mka"),  QStringLiteral("wma"),
        QStringLiteral("ac3"),  QStringLiteral("aiff"),
    };
    return extensions;
}

FileKind fileKindOfName(QStringView path)
{
    if (subtitleFormatOfName(path))
        return FileKind::Subtitle;
    if (hasExtensionIn(path, videoExtensions()))
        return FileKind::Video;
    if (hasExtensionIn(path, audioExtensions()))
        return FileKind::Audio;
    return FileKind::Other;
}
