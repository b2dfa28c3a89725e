/*
 * Edits the two bilingual settings: the constructor fills the fields from the given values and
 * settings() reads them back. Nothing is stored here, so the caller decides what to do with the
 * result after the dialog was accepted.
 */
#include "bilingualsettingsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

BilingualSettingsDialog::BilingualSettingsDialog(const BilingualSettings &settings, QWidget *parent)
    : QDialog(parent), m_secondStyle(new QLineEdit(settings.secondStyle)),
      m_joinLayout(new QComboBox)
{
    setWindowTitle(QStringLiteral("双语设置"));
    setObjectName(QStringLiteral("bilingualSettingsDialog"));
    m_secondStyle->setObjectName(QStringLiteral("secondStyleEdit"));
    m_joinLayout->setObjectName(QStringLiteral("joinLayoutBox"));
    m_joinLayout->addItem(QStringLiteral("a) 同一事件：主字幕\\N{\\r样式}副字幕"));
    m_joinLayout->addItem(QStringLiteral("上下两行（SRT）"));
    // The comparison gives the index: false is 0, the single event with a style reset, and true is
    // 1, the stacked lines. The order of the two addItem calls must match this and the test in
    // settings().
    m_joinLayout->setCurrentIndex(settings.joinLayout == BilingualSettings::JoinLayout::Stacked);
    auto *note = new QLabel(QStringLiteral(
        "拆分双语后，每行成为时间相同、样式不同的两个事件，保存即为 b) 两个事件的格式；"
        "合并双语按上面的方式合并回一个事件。"));
    note->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Installing the layout on the dialog makes it the parent of the fields created without one.
    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("副字幕样式："), m_secondStyle);
    form->addRow(QStringLiteral("合并双语为："), m_joinLayout);
    form->addRow(note);
    form->addRow(buttons);
}

BilingualSettings BilingualSettingsDialog::settings() const
{
    BilingualSettings settings;
    const QString style = m_secondStyle->text().trimmed();
    // A blank name is ignored, so the result keeps the default style of a new BilingualSettings
    // rather than the one the dialog was opened with.
    if (!style.isEmpty())
        settings.secondStyle = style;
    settings.joinLayout = m_joinLayout->currentIndex() == 1
                              ? BilingualSettings::JoinLayout::Stacked
                              : BilingualSettings::JoinLayout::StyleReset;
    return settings;
}
