/*
 * Maps subtitle formats to file dialog filters and back through one table, and handles two
 * save-time matters: confirming losses and showing the encoding. The filter text is both what the
 * user sees and the key by which the chosen format is found again.
 */
#include "saveformatchoice.h"

#include "formats/formatlosses.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>

namespace SaveFormatChoice {
namespace {

struct Offered
{
    SubtitleFormat format;
    const char *filter;
};

// The order is the order in the dialogs. filterOf() also falls back on index 1, so the ASS entry
// must stay second.
const Offered offered[] = {
    {SubtitleFormat::Srt, "SRT 字幕 (*.srt)"},
    {SubtitleFormat::Ass, "ASS 字幕 (*.ass)"},
    {SubtitleFormat::WebVtt, "WebVTT 字幕 (*.vtt)"},
    {SubtitleFormat::Bcc, "B站字幕 (*.bcc *.json)"},
    {SubtitleFormat::Lrc, "LRC 歌词 (*.lrc)"},
    {SubtitleFormat::Ttml, "TTML 字幕 (*.ttml *.xml)"},
};

} // namespace

QStringList saveFilters()
{
    QStringList filters;
    for (const Offered &entry : offered)
        filters.append(QString::fromUtf8(entry.filter));
    return filters;
}

QString filterOf(SubtitleFormat format)
{
    for (const Offered &entry : offered) {
        if (entry.format == format)
            return QString::fromUtf8(entry.filter);
    }
    return QString::fromUtf8(offered[1].filter);
}

SubtitleFormat formatOfFilter(const QString &filter)
{
    // The whole text must match: "ASS 字幕 (*.ass)" is found, while a bare "*.ass" matches no entry
    // and reaches the fallback below.
    for (const Offered &entry : offered) {
        if (filter == QString::fromUtf8(entry.filter))
            return entry.format;
    }
    return SubtitleFormat::Ass;
}

QString openFilter()
{
    // Qt separates name filters with ";;", so the literals carry one at each joint and join() adds
    // those between the formats.
    return QStringLiteral(
               "字幕文件 (*.srt *.ass *.ssa *.vtt *.bcc *.json *.lrc *.ttml *.dfxp *.xml);;") +
           saveFilters().join(QStringLiteral(";;")) + QStringLiteral(";;所有文件 (*)");
}

bool confirmLosses(QWidget *parent, const SubtitleData &data, SubtitleFormat format)
{
    const QString warning = FormatLosses::warning(data, format);
    if (warning.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Cueline"),
                    QStringLiteral("%1 存不下这份字幕的全部内容。").arg(formatTitle(format)),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("formatLossBox"));
    box.setInformativeText(warning);
    QPushButton *goOn = box.addButton(QStringLiteral("继续保存"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(goOn);
    box.exec();
    // With custom buttons the result of exec() does not identify the choice, so the clicked button
    // is compared. Escape counts as 取消, the only button with the reject role, and gives false.
    return box.clickedButton() == goOn;
}

void showSaveEncoding(QComboBox *popup, SubtitleFormat format, OutputEncoding chosen)
{
    const bool onlyUtf8 = writesOnlyUtf8(format);
    // The enum value is used as the index, so the pop-up's items must stand in the order of
    // OutputEncoding.
    popup->setCurrentIndex(int(onlyUtf8 ? OutputEncoding::Utf8 : chosen));
    popup->setEnabled(!onlyUtf8);
    popup->setToolTip(onlyUtf8 ? QStringLiteral("%1 只用 UTF-8 编码").arg(formatTitle(format))
                               : QString());
}

} // namespace SaveFormatChoice
