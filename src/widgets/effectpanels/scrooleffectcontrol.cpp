/*
 * Connects radio buttons, sliders and number fields to one ScrollEffectState, m_state. A user
 * action is passed to the state, which works out the consequences, and showState() then writes the
 * whole state back to the controls. That writing must not be taken for user input, so slider
 * signals are blocked and number fields are read only when their text was typed. The numbered
 * controls are reached through control(), which pairs a slider and a field with the state's
 * methods for them.
 */
#include "scrooleffectcontrol.h"

#include "ui_scroolEffectControl.h"

#include "window/popover.h"

#include <QSignalBlocker>

scroolEffectControl::scroolEffectControl(QWidget *window)
    : m_ui(std::make_unique<Ui::scroolEffectControl>()), m_scrollPop(new Popover(window))
{
    m_ui->setupUi(this);
    m_scrollPop->setContent(this);
    // The columns of the radio row, left to right, are the effect forms.
    QAbstractButton *const columns[] = {m_ui->radioNone, m_ui->radioScrollDown, m_ui->radioScrollUp,
                                        m_ui->radioBannerLeft, m_ui->radioBannerRight};
    // The button ids 0 to 4 are the column numbers handed to the state, and showColumn() uses them
    // to find the button again.
    for (int column = 0; column < int(std::size(columns)); ++column)
        m_ui->radioScrollActived->setId(columns[column], column);
    connect(m_ui->radioScrollActived, &QButtonGroup::idClicked, this,
            &scroolEffectControl::activeScrollEffect);
    // The loops here and below need the Value enumerators from TopMargin to Fade to be
    // consecutive, since they also index the state's arrays.
    for (int value = Value::TopMargin; value <= Value::Fade; ++value)
        connectValue(value);
    connect(m_ui->scrollEffectLine, &QLineEdit::textEdited, this,
            [this](const QString &typed) { m_state.scrollEffectLine = typed; });
}

scroolEffectControl::~scroolEffectControl() = default;

scroolEffectControl::ValueControl scroolEffectControl::control(int value) const
{
    const Ui::scroolEffectControl &ui = *m_ui;
    switch (Value(value)) {
    case Value::TopMargin:
        return {ui.sliderTopMargin, ui.textTopMargin, &ScrollEffectState::activeTopMargin,
                &ScrollEffectState::changTopMargin};
    case Value::BottomMargin:
        return {ui.sliderBottomMargin, ui.textBottomMargin, &ScrollEffectState::activeBottomMargin,
                &ScrollEffectState::changBottomMargin};
    case Value::MoveSpeed:
        return {ui.sliderMoveSpeend, ui.TextMoveSpeend, &ScrollEffectState::activeMoveSpeend,
                &ScrollEffectState::changMoveSpeend};
    case Value::Fade:
        break;
    }
    // Fade is answered after the switch, so that the function returns a value on every path.
    return {ui.sliderSubtitleAlpha, ui.TextSubtitleAlpha, &ScrollEffectState::activeSubtitleAlpha,
            &ScrollEffectState::changSubtitleAlpha};
}

void scroolEffectControl::connectValue(int value)
{
    const ValueControl c = control(value);
    connect(c.slider, &QSlider::valueChanged, this, [this, value] { sliderMoved(value); });
    connect(c.field, &QLineEdit::editingFinished, this, [this, value] { fieldTyped(value); });
}

void scroolEffectControl::addEffectVar(const QString &effect)
{
    // The state must have the text before loadView(), and the controls are filled last.
    m_state.addEffectVar(effect);
    m_state.loadView();
    showState();
}

QString scroolEffectControl::saveScrollEffect()
{
    // Takes in a number still being edited, for which editingFinished has not come yet. Fields
    // nobody typed in are passed over.
    for (int value = Value::TopMargin; value <= Value::Fade; ++value)
        fieldTyped(value);
    return m_state.saveScrollEffect();
}

void scroolEffectControl::activeScrollEffect(int column)
{
    m_state.activeScrollEffect(column);
    showState();
}

void scroolEffectControl::sliderMoved(int value)
{
    const ValueControl c = control(value);
    (m_state.*c.moved)(c.slider->value());
    showState();
}

void scroolEffectControl::fieldTyped(int value)
{
    // Only what the user typed counts; the panel's own rewriting of a field does not.
    const ValueControl c = control(value);
    // setText() clears the modified flag, so after showState() a repeated editingFinished finds
    // nothing more to do.
    if (!c.field->isModified())
        return;
    (m_state.*c.typed)(c.field->text());
    showState();
}

bool scroolEffectControl::changed()
{
    // Brings pending typing into the state first, which is why asking for changes can itself alter
    // the state.
    saveScrollEffect();
    return m_state.changed();
}

void scroolEffectControl::showColumn()
{
    QButtonGroup *columns = m_ui->radioScrollActived;
    if (QAbstractButton *chosen = columns->button(m_state.column)) {
        chosen->setChecked(true);
        return;
    }
    // An effect of no form the panel knows: no column is chosen.
    columns->setExclusive(false);
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and then restored.
    for (QAbstractButton *column : columns->buttons())
        column->setChecked(false);
    columns->setExclusive(true);
}

void scroolEffectControl::showState()
{
    showColumn();
    for (int value = Value::TopMargin; value <= Value::Fade; ++value) {
        const ValueControl c = control(value);
        c.field->setText(m_state.fieldTexts[value]);
        c.field->setEnabled(m_state.enabled[value]);
        // Without the block, setValue() would run sliderMoved() and feed the slider's whole,
        // range-limited number back into the state over the one typed.
        const QSignalBlocker quiet(c.slider);
        c.slider->setValue(m_state.sliderValues[value]);
        c.slider->setEnabled(m_state.enabled[value]);
    }
    // Setting even the same text would move the cursor to the end and drop the undo history.
    if (m_ui->scrollEffectLine->text() != m_state.scrollEffectLine)
        m_ui->scrollEffectLine->setText(m_state.scrollEffectLine);
}
