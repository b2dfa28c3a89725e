// Reading the document's file again in a character set the user picks, for when
// detection guessed wrong.
#include "document.h"

#include "ui_Document.h"

#include "openprompt.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

void Document::setUpReopenAction()
{
    m_reopenAction = new QAction(QStringLiteral("以其他编码重新打开…"), this);
    m_reopenAction->setObjectName(QStringLiteral("actionReopenInCharset"));
    connect(m_reopenAction, &QAction::triggered, this, &Document::reopenInOtherCharset);
    // Beside 打开 and 最近打开, before the save group.
    QMenu *menu = m_ui->menuFile;
    const QList<QAction *> actions = menu->actions();
    menu->insertAction(actions.value(actions.indexOf(m_ui->menuRecent->menuAction()) + 1),
                       m_reopenAction);
    // Only a Unicode form is ever certain: any other set was detection's guess, and
    // the way to another is a click away from where it shows.
    m_charsetGuessButton = new QToolButton(this);
    m_charsetGuessButton->setObjectName(QStringLiteral("charsetGuessButton"));
    m_charsetGuessButton->setText(QStringLiteral("换编码…"));
    m_charsetGuessButton->setToolTip(
        QStringLiteral("字符集是自动识别的，可能有误：以其他编码重新打开"));
    m_charsetGuessButton->setAutoRaise(true);
    m_charsetGuessButton->hide();
    connect(m_charsetGuessButton, &QToolButton::clicked, this, &Document::reopenInOtherCharset);
    m_ui->topRow->insertWidget(m_ui->topRow->indexOf(m_ui->textTextEncoding) + 1,
                               m_charsetGuessButton);
}

void Document::reopenInOtherCharset()
{
    if (filePath().isEmpty() || !mayDropChangesToReopen())
        return;
    const std::optional<QString> charset =
        chooseCharset(this, filePath(), m_subtitles->file().charsetName);
    if (!charset)
        return;
    OpenedSubtitle opened = readSubtitleFile(filePath(), *charset);
    if (!opened.ok()) {
        QMessageBox::warning(
            this, QStringLiteral("无法重新打开"),
            QStringLiteral("无法以 %1 读取“%2”：%3").arg(*charset, displayName(), opened.error));
        return;
    }
    adoptFile(filePath(), std::move(opened));
}

// Saving first is not offered: text read in the wrong character set, once saved,
// would no longer read right in any.
bool Document::mayDropChangesToReopen()
{
    if (!isEdited())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("以其他编码重新打开"),
                    QStringLiteral("“%1”有未保存的更改。").arg(displayName()),
                    QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("以其他编码重新打开会丢掉这些更改。"));
    QPushButton *drop =
        box.addButton(QStringLiteral("放弃更改并重新打开"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.exec();
    return box.clickedButton() == drop;
}
