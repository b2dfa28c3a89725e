// The line effect panel's controls set from the line: the start block's values,
// and where it sets none, the line's style.

#include "currenteffectcontroller.h"

#include "ui_CurrentEffectController.h"

#include "effects/overridetags.h"
#include "model/leadinginteger.h"

#include <QLocale>
#include <QSignalBlocker>

namespace {

// Nothing comes back for a missing text as well as for one that is not a number, so callers can
// chain fallbacks. The C locale keeps the dot as the decimal sign whatever the user's locale is: "
// 2.5 " gives 2.5.
std::optional<double> numberOf(const std::optional<QString> &text)
{
    bool ok = false;
    const double number = text ? QLocale::c().toDouble(text->trimmed(), &ok) : 0;
    return ok ? std::optional(number) : std::nullopt;
}

// A line margin above 0 wins; otherwise the style's counts, with negative values raised to 0. With
// a style margin of 20, a line margin of 15 gives 15 and a line margin of 0 gives 20.
int marginOr(int lineMargin, const QString &styleMargin)
{
    return lineMargin > 0 ? lineMargin : qMax(0, leadingInteger(styleMargin));
}

} // namespace

void CurrentEffectController::showLineValues()
{
    showFont();
    showFontSize();
    showSwitches();
    showWidths();
    // The alignment comes first because its digit picks the anchor point for a line without a
    // position tag.
    showPosition(showAlignment());
    showRotations();
}

void CurrentEffectController::showFont()
{
    if (const std::optional<QString> name = OverrideTags::valueOf(m_stringEffect, u"\\fn"))
        m_ui->labeFont->setText(*name);
    else if (m_look.style)
        m_ui->labeFont->setText(m_look.style->fontName);
}

void CurrentEffectController::showFontSize()
{
    std::optional<QString> size = OverrideTags::valueOf(m_stringEffect, u"\\fs");
    if (!size && m_look.style)
        size = m_look.style->fontSize;
    // A size tag with an empty value ends here too: it does not fall back to the style, and the
    // box keeps its selection.
    if (!size || size->isEmpty())
        return;
    QComboBox *sizes = m_ui->popupFontSize;
    const QSignalBlocker quiet(sizes);
    // A size the list lacks is appended, so the lookup below finds an entry. A size already listed
    // is not added twice.
    if (sizes->findText(*size) < 0)
        sizes->addItem(*size);
    sizes->setCurrentIndex(sizes->findText(*size));
}

// A switch's state in the line's style; without a style, what the layout shows.
bool CurrentEffectController::styleSwitch(const QAbstractButton *box) const
{
    const Ui::CurrentEffectController &ui = *m_ui;
    // With no style only bold counts as on, matching the layout states described in
    // LineEffectLook.
    if (!m_look.style)
        return box == ui.buttonBold;
    const StyleControlValues &style = *m_look.style;
    if (box == ui.buttonBold)
        return style.bold;
    if (box == ui.buttonItalic)
        return style.italic;
    return box == ui.buttonUnderline ? style.underline : style.strikeOut;
}

void CurrentEffectController::showSwitches()
{
    const Ui::CurrentEffectController &ui = *m_ui;
    const std::pair<QAbstractButton *, QStringView> switches[] = {{ui.buttonBold, u"\\b"},
                                                                  {ui.buttonItalic, u"\\i"},
                                                                  {ui.buttonUnderline, u"\\u"},
                                                                  {ui.buttonStrickout, u"\\s"}};
    for (const auto &[box, name] : switches) {
        const std::optional<QString> tag = OverrideTags::valueOf(m_stringEffect, name);
        // Any number but 0 turns the switch on, so \b700 checks bold just as \b1 does. setChecked
        // emits toggled when the state changes, and nothing blocks it here, so a handler on
        // toggled would run while the panel is being filled.
        box->setChecked(tag ? leadingInteger(*tag) != 0 : styleSwitch(box));
    }
    ui.buttonSoft->setChecked(OverrideTags::holdsSoftEdge(m_stringEffect));
}

void CurrentEffectController::showWidths()
{
    // The order is tag, style, then the width already held. A tag or style text that is not a
    // number is passed over like a missing one.
    const auto width = [this](QStringView tag, const QString &styleWidth, double fallback) {
        if (const std::optional<double> w = numberOf(OverrideTags::valueOf(m_stringEffect, tag)))
            return *w;
        if (m_look.style)
            return numberOf(styleWidth).value_or(fallback);
        return fallback;
    };
    m_boderWidth = width(u"\\bord", m_look.style ? m_look.style->outline : QString(), m_boderWidth);
    m_shadowWidth =
        width(u"\\shad", m_look.style ? m_look.style->shadow : QString(), m_shadowWidth);
    m_ui->textBorderWidth->setText(OverrideTags::widthText(m_boderWidth));
    m_ui->textShadowWidth->setText(OverrideTags::widthText(m_shadowWidth));
}

// Checks the alignment cell of the block's \an, or the style's, and gives its
// numeric keypad digit.
int CurrentEffectController::showAlignment()
{
    // A digit outside 1 to 9 falls back to the style's alignment, and if that is out of range too,
    // to 2, the bottom centre. So \an8 gives 8, while \an0 takes the style's digit.
    int digit = leadingInteger(OverrideTags::valueOf(m_stringEffect, u"\\an").value_or(QString()));
    if ((digit < 1 || digit > 9) && m_look.style)
        digit = m_look.style->alignment.toField().toInt();
    if (digit < 1 || digit > 9)
        digit = 2;
    // The cells are found by object name, alignCell1 to alignCell9, so renaming one in the form
    // breaks this. The digit is returned even when no cell is found.
    if (auto *cell = m_ui->alignmentBox->findChild<QAbstractButton *>(
            QStringLiteral("alignCell%1").arg(digit)))
        cell->setChecked(true);
    return digit;
}

void CurrentEffectController::showPosition(int alignment)
{
    const PlayArea &area = m_look.area;
    QPointF pos;
    if (const std::optional<QPointF> tagged = OverrideTags::posOf(m_stringEffect)) {
        pos = *tagged;
    } else {
        // Without a style the margins of a default StyleControlValues stand in, so the anchor can
        // still be worked out.
        const StyleControlValues style = m_look.style.value_or(StyleControlValues());
        pos = area.anchor(alignment, marginOr(m_look.marginL, style.marginL),
                          marginOr(m_look.marginR, style.marginR),
                          marginOr(m_look.marginV, style.marginV));
    }
    m_posX = QString::number(pos.x());
    m_posY = QString::number(pos.y());
    const std::tuple<QSlider *, QLineEdit *, int, const QString &> axes[] = {
        {m_ui->posX, m_ui->textPosX, area.width, m_posX},
        {m_ui->posY, m_ui->textPosY, area.height, m_posY}};
    for (const auto &[slider, echo, length, shown] : axes) {
        const QSignalBlocker quiet(slider);
        // The range is set before the value, since the slider clamps to it. On an area 1920 wide,
        // x = 2000 puts the slider at 1920 while the field and m_posX keep 2000. A position of
        // 320.5 likewise shows 321 on the slider and 320.5 in the field.
        slider->setRange(0, length);
        slider->setValue(qRound(shown.toDouble()));
        echo->setText(shown);
    }
}

void CurrentEffectController::showRotations()
{
    // The z angle is taken from \frz, then \fr, then the style. The x and y angles have no style
    // value to fall back on.
    std::optional<double> z = numberOf(OverrideTags::valueOf(m_stringEffect, u"\\frz"));
    if (!z)
        z = numberOf(OverrideTags::valueOf(m_stringEffect, u"\\fr"));
    if (!z && m_look.style)
        z = numberOf(m_look.style->angle);
    const std::pair<QSlider *, QLineEdit *> axes[] = {{m_ui->circleX, m_ui->textCircleX},
                                                      {m_ui->circleY, m_ui->textCircleY},
                                                      {m_ui->circleZ, m_ui->textCircleZ}};
    const std::optional<double> angles[] = {
        numberOf(OverrideTags::valueOf(m_stringEffect, u"\\frx")),
        numberOf(OverrideTags::valueOf(m_stringEffect, u"\\fry")), z};
    for (int axis = 0; axis < 3; ++axis) {
        const auto &[slider, echo] = axes[axis];
        const QSignalBlocker quiet(slider);
        // Without an angle the slider stays where it is. The field reads the slider back, so it
        // shows the rounded and clamped angle: 12.6 appears as 13.
        slider->setValue(qRound(angles[axis].value_or(slider->value())));
        echo->setText(QString::number(slider->value()));
    }
}
