/*
 * Reads a subtitle file, asking the user what to do each time the reading fails.
 * openSubtitleAsking() loops over readSubtitleFile(), reportFailure() and chooseCharset(),
 * carrying the picked character set into the next attempt. The loop ends with a file that opened,
 * or with nothing once the user declines either box.
 */
#include "openprompt.h"

#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

// True when the user asks to read the file again in another character set.
bool reportFailure(QWidget *parent, const QString &path, const OpenedSubtitle &opened)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("无法打开"),
                    QStringLiteral("无法打开“%1”。").arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("openFailure"));
    box.setInformativeText(opened.error);
    // Stays null when no other character set is worth trying; the box then has one button, 好, and
    // the result is false.
    QPushButton *reopen = nullptr;
    if (opened.tryOtherEncoding)
        reopen = box.addButton(QStringLiteral("以其他编码重新打开…"), QMessageBox::AcceptRole);
    box.addButton(reopen ? QStringLiteral("取消") : QStringLiteral("好"), QMessageBox::RejectRole);
    box.exec();
    return reopen && box.clickedButton() == reopen;
}

} // namespace

std::optional<OpenedSubtitle> openSubtitleAsking(QWidget *parent, const QString &path)
{
    QString charset;
    while (true) {
        OpenedSubtitle opened = readSubtitleFile(path, charset);
        if (opened.ok())
            return opened;
        if (!reportFailure(parent, path, opened))
            return std::nullopt;
        const std::optional<QString> next = chooseCharset(parent, path);
        if (!next)
            return std::nullopt;
        charset = *next;
    }
}

std::optional<QString> chooseCharset(QWidget *parent, const QString &path, const QString &current)
{
    const QStringList charsets = reopenCharsets();
    const auto isCurrent = [&current](const QString &charset) {
        return charset.compare(current, Qt::CaseInsensitive) == 0;
    };
    const auto found = std::find_if(charsets.begin(), charsets.end(), isCurrent);
    // The position of the entry to preselect: a match in the third place gives 2, and no match
    // falls back to 0, the top of the list.
    const int first = found == charsets.end() ? 0 : int(found - charsets.begin());
    bool chosen = false;
    const QString charset = QInputDialog::getItem(
        parent, QStringLiteral("以其他编码重新打开"),
        QStringLiteral("用哪种字符集读取“%1”？").arg(QFileInfo(path).fileName()), charsets, first,
        false, &chosen);
    // getItem() returns a text even after a cancel, so the flag decides, not the string.
    return chosen ? std::optional(charset) : std::nullopt;
}
