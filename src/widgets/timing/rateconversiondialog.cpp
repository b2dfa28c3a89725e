/*
 * Asks for the two rates of a frame rate conversion and offers the common rates as a list. Both
 * getters parse the text of the boxes afresh on each call, and the OK button follows their result.
 */
#include "rateconversiondialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

QStringList commonFrameRates()
{
    return {u"23.976"_qs, u"24"_qs, u"25"_qs,    u"29.97"_qs,
            u"30"_qs,     u"50"_qs, u"59.94"_qs, u"60"_qs};
}

namespace {

// Made editable before the text is set: a fixed list would ignore a rate it does not contain, such
// as an unusual one taken from the video.
QComboBox *rateBox(const char *name, const QString &current, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->addItems(commonFrameRates());
    box->setCurrentText(current);
    return box;
}

} // namespace

RateConversionDialog::RateConversionDialog(std::optional<FrameRate> videoRate, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("rateConversionDialog"));
    setWindowTitle(QStringLiteral("帧率转换"));
    auto *form = new QFormLayout(this);
    m_from = rateBox("rateFromBox", u"25"_qs, this);
    // The new rate starts as that of the open video, since the times are to fit it. Without a
    // video the dialog opens as 25 to 23.976.
    m_to = rateBox("rateToBox", videoRate ? videoRate->text() : u"23.976"_qs, this);
    form->addRow(QStringLiteral("原帧率："), m_from);
    form->addRow(QStringLiteral("新帧率："), m_to);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("转换"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto refresh = [this, ok = buttons->button(QDialogButtonBox::Ok)] {
        ok->setEnabled(from() && to());
    };
    connect(m_from, &QComboBox::currentTextChanged, this, refresh);
    connect(m_to, &QComboBox::currentTextChanged, this, refresh);
    // The boxes got their first texts before the connections were made, so the button's state is
    // worked out once by hand.
    refresh();
}

std::optional<FrameRate> RateConversionDialog::from() const
{
    return FrameRate::parse(m_from->currentText());
}

std::optional<FrameRate> RateConversionDialog::to() const
{
    return FrameRate::parse(m_to->currentText());
}
