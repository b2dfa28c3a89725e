#include "installreport.h"

#include <QApplication>
#include <QFileDialog>
#include <QGlyphRun>
#include <QPushButton>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <QTimer>

#include <cstdio>

namespace {

// A line with the window's most common characters, menu titles among them.
const char16_t *const chineseLine = u"文件 编辑 字幕 视频 工具 帮助 保存编码 字符集";

void printLine(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

QList<QGlyphRun> glyphRunsOf(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// Lays each character out as a label would and looks at the glyphs Qt picked,
// fallback fonts included: glyph 0 is the empty box a font draws for a character
// it lacks.
QString glyphReport(const QFont &font)
{
    QStringList fonts;
    QString missing;
    for (const QChar character : QString::fromUtf16(chineseLine)) {
        if (character.isSpace())
            continue;
        for (const QGlyphRun &run : glyphRunsOf(character, font)) {
            if (run.glyphIndexes().contains(0u) && !missing.contains(character))
                missing.append(character);
            const QString family = run.rawFont().familyName();
            if (!fonts.contains(family))
                fonts.append(family);
        }
    }
    if (!missing.isEmpty())
        return QStringLiteral("chinese-glyphs missing ") + missing;
    return QStringLiteral("chinese-glyphs ok ") + fonts.join(u", ");
}

QString saveDialogButtons()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList texts;
    for (const QPushButton *button : dialog.findChildren<QPushButton *>())
        if (!button->text().isEmpty())
            texts.append(button->text().remove(u'&'));
    return QStringLiteral("save-dialog ") + texts.join(u' ');
}

} // namespace

void reportInstallIfAsked()
{
    if (!qEnvironmentVariableIsSet("CUELINE_REPORT_INSTALL"))
        return;
    QTimer::singleShot(0, [] {
        const QFont font = QApplication::font();
        printLine(QStringLiteral("font ") + font.family());
        printLine(glyphReport(font));
        printLine(saveDialogButtons());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
