/*
 * Builds a question with a list of candidate styles and two buttons wired to the dialog's accept()
 * and reject(). The caller reads the choice through replacement() once accepted() fires.
 */
#include "stylereplacementdialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

StyleReplacementDialog::StyleReplacementDialog(const QString &deleted, qsizetype lineCount,
                                               const QStringList &others, QWidget *parent)
    : QDialog(parent), m_replacement(new QComboBox(this))
{
    setWindowTitle(QStringLiteral("删除样式"));
    // The style name is inserted last, so a "%1" inside it is not mistaken for the line count's
    // placeholder.
    auto *question = new QLabel(QStringLiteral("有 %1 行字幕使用样式“%2”。删除后这些字幕改用：")
                                    .arg(lineCount)
                                    .arg(deleted),
                                this);
    question->setWordWrap(true);
    m_replacement->setObjectName(QStringLiteral("replacementStyle"));
    m_replacement->addItems(others);
    // indexOf() gives -1 when there is no "Default", and qMax() turns that into 0, the first style
    // offered.
    m_replacement->setCurrentIndex(qMax(0, others.indexOf(QStringLiteral("Default"))));

    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("buttonCancelReplace"));
    auto *confirm = new QPushButton(QStringLiteral("删除"), this);
    confirm->setObjectName(QStringLiteral("buttonReplace"));
    // Return therefore confirms the deletion.
    confirm->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(m_replacement);
    layout->addLayout(buttons);
}

QString StyleReplacementDialog::replacement() const
{
    // Empty if no styles were offered; askAndDelete() is reached only with at least two styles, so
    // one remains.
    return m_replacement->currentText();
}
