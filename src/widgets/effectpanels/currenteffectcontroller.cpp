/*
 * Edits one override block through a panel of controls. m_stringEffect holds the block; a
 * control's signal passes it with the new value to an OverrideTags rule, and apply() stores the
 * block that comes back and shows it in the text field. Typing in that field feeds the block in
 * turn, as long as the text is one whole block. initWithSubTextView() loads a block and
 * saveSubTextView() hands back what the field shows, so the two can differ from m_stringEffect
 * while a block is half typed.
 */
#include "currenteffectcontroller.h"

#include "ui_CurrentEffectController.h"

#include "controls/colourwell.h"
#include "effects/overrideblock.h"
#include "effects/overridetags.h"
#include "stylevalues/asscolour.h"
#include "stylevalues/fontnametransformer.h"
#include "stylevalues/userfont.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QLocale>

namespace {

// Tags come without their backslash; whatever is neither 1c nor 3c gets the back colour, which in
// loadWells() is 4c.
QColor styleColour(const StyleControlValues &style, QStringView tag)
{
    if (tag == u"1c")
        return style.primaryColour;
    return tag == u"3c" ? style.outlineColour : style.backColour;
}

} // namespace

CurrentEffectController::CurrentEffectController(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CurrentEffectController>())
{
    m_ui->setupUi(this);
    // Needs the grid that setupUi() builds, and must come before a cell can be clicked, since the
    // click handler decodes the ids set here.
    numberAlignmentCells();
    connectControls();
    m_ui->labeFont->setText(FontNameTransformer::displayName(UserFont::load()));
    m_ui->textBorderWidth->setText(OverrideTags::widthText(m_boderWidth));
    m_ui->textShadowWidth->setText(OverrideTags::widthText(m_shadowWidth));
}

CurrentEffectController::~CurrentEffectController() = default;

void CurrentEffectController::numberAlignmentCells()
{
    // A cell's id is its place in the grid, row * 3 + column, rows from the top.
    QGridLayout *grid = m_ui->alignmentGrid;
    // Row 1, column 2 gets id 5, which connectControls() turns back into 5 / 3 = 1 and 5 % 3 = 2.
    // Grid items that hold no button are skipped.
    for (int at = 0; at < grid->count(); ++at) {
        int row, column, rows, columns;
        grid->getItemPosition(at, &row, &column, &rows, &columns);
        if (auto *cell = qobject_cast<QAbstractButton *>(grid->itemAt(at)->widget()))
            m_ui->textAlignment->setId(cell, row * 3 + column);
    }
}

void CurrentEffectController::connectControls()
{
    Ui::CurrentEffectController &ui = *m_ui;
    connect(ui.buttonFont, &QPushButton::clicked, this, &CurrentEffectController::setFont);
    connectColour(ui.colorWell, &OverrideTags::setColor);
    connectColour(ui.borderColorWell, &OverrideTags::setborderColor);
    connectColour(ui.shasowColor, &OverrideTags::setShadowColor);
    // activated comes from the user's choice only, also when the same size is chosen again, so
    // setting the box from code writes no tag.
    connect(ui.popupFontSize, &QComboBox::activated, this, [this] {
        apply(OverrideTags::setFontSize(m_stringEffect, m_ui->popupFontSize->currentText()));
    });
    connectStyledSwitch(ui.buttonItalic, u"\\i");
    connectStyledSwitch(ui.buttonBold, u"\\b");
    connectStyledSwitch(ui.buttonUnderline, u"\\u");
    connectStyledSwitch(ui.buttonStrickout, u"\\s");
    connectSwitch(ui.buttonSoft, &OverrideTags::setSoft);
    connectWidth(ui.stepperBorderWidth, ui.textBorderWidth, &m_boderWidth,
                 &OverrideTags::setboderWidth);
    connectWidth(ui.stepperShadowWidth, ui.textShadowWidth, &m_shadowWidth,
                 &OverrideTags::setshadowWidth);
    connect(ui.textAlignment, &QButtonGroup::idClicked, this, [this](int cell) {
        apply(OverrideTags::setAlignment(m_stringEffect, cell / 3, cell % 3));
    });
    connectPosition(ui.posX, ui.textPosX, &m_posX);
    connectPosition(ui.posY, ui.textPosY, &m_posY);
    connectSlider(ui.circleX, ui.textCircleX, &OverrideTags::setCircleXX);
    connectSlider(ui.circleY, ui.textCircleY, &OverrideTags::setCircly);
    connectSlider(ui.circleZ, ui.textCircleZ, &OverrideTags::setCircz);
    connect(ui.buttonClear, &QPushButton::clicked, this,
            [this] { apply(OverrideTags::clearEffectLine()); });
    // textEdited is sent for typing but not for setText(), so the text apply() writes doesn't come
    // back in through here.
    connect(ui.textEffectLine, &QLineEdit::textEdited, this,
            &CurrentEffectController::takeTypedBlock);
}

void CurrentEffectController::connectColour(ColourWell *well, ValueRule rule)
{
    // Every pick counts, also one of the colour the well already shows: the block
    // may not hold that colour yet.
    connect(well, &QPushButton::clicked, this, [this, well, rule] {
        // The dialog exists only while a pick is under way, so it is connected anew on each click.
        // This relies on the well having opened it earlier in the same click. colorSelected comes
        // when the dialog is accepted, so colours merely tried in it write nothing.
        if (QColorDialog *dialog = well->colourDialog()) {
            connect(dialog, &QColorDialog::colorSelected, this, [this, rule](const QColor &colour) {
                apply(rule(m_stringEffect,
                           AssColour::changeUIColorToRGB(colour, AssColour::Form::Tag)));
            });
        }
    });
}

// clicked, unlike toggled, isn't sent when code sets the box, so showing a line's values writes no
// tag.
void CurrentEffectController::connectSwitch(QAbstractButton *box, SwitchRule rule)
{
    connect(box, &QAbstractButton::clicked, this,
            [this, rule](bool checked) { apply(rule(m_stringEffect, checked)); });
}

// The slot keeps name as a view, so its characters must outlive the connection; the callers pass
// string literals.
void CurrentEffectController::connectStyledSwitch(QAbstractButton *box, QStringView name)
{
    connect(box, &QAbstractButton::clicked, this, [this, box, name](bool checked) {
        apply(OverrideTags::setSwitch(m_stringEffect, name, checked, styleSwitch(box)));
    });
}

// The coordinate pointer is used by the slots later on, so it must point to something that lives
// as long as the panel, as m_posX and m_posY do.
void CurrentEffectController::connectPosition(QSlider *slider, QLineEdit *echo, QString *coordinate)
{
    echo->setText(*coordinate);
    connect(slider, &QSlider::valueChanged, this, [this, echo, coordinate](int value) {
        *coordinate = QString::number(value);
        echo->setText(*coordinate);
        writePosition();
    });
    connect(echo, &QLineEdit::editingFinished, this,
            [=, this] { takeTypedPosition(slider, echo, coordinate); });
}

void CurrentEffectController::takeTypedPosition(QSlider *slider, QLineEdit *echo,
                                                QString *coordinate)
{
    // A typed coordinate may lie off the screen, where the slider cannot follow.
    if (!echo->isModified())
        return;
    bool ok = false;
    // The C locale takes a point as decimal sign whatever the system's language.
    const double typed = QLocale::c().toDouble(echo->text().trimmed(), &ok);
    if (!ok) {
        echo->setText(*coordinate);
        return;
    }
    const QString text = QString::number(typed);
    {
        // Unblocked, the slider's own slot would replace the typed value by the slider's: 12.5
        // moves the slider to 13, and 13 would then be written as the coordinate.
        const QSignalBlocker quiet(slider);
        slider->setValue(qRound(typed));
    }
    echo->setText(text);
    *coordinate = text;
    writePosition();
}

void CurrentEffectController::writePosition()
{
    // Both coordinates go into the tag together, so moving one slider also writes the other's last
    // value.
    apply(OverrideTags::setPos(m_stringEffect, m_posX, m_posY));
}

void CurrentEffectController::takeTypedAngle(QSlider *slider, QLineEdit *echo, NumberRule rule)
{
    if (!echo->isModified())
        return;
    bool ok = false;
    // Angles are whole numbers: 44.6 becomes 45. Kept in 64 bits, since the slider's range limits
    // only the slider below.
    const qint64 angle = qRound64(QLocale::c().toDouble(echo->text().trimmed(), &ok));
    // Text that is no number gives way to the slider's value. Either way setText() clears the
    // modified flag, so a second editingFinished does nothing.
    echo->setText(QString::number(ok ? angle : slider->value()));
    if (!ok)
        return;
    {
        const QSignalBlocker quiet(slider);
        // Only the slider is held to its range; the rule gets the angle as typed. On a slider
        // ending at 360, a typed 400 shows 360 on the slider and writes 400.
        slider->setValue(int(qBound(qint64(slider->minimum()), angle, qint64(slider->maximum()))));
    }
    apply(rule(m_stringEffect, angle));
}

void CurrentEffectController::connectSlider(QSlider *slider, QLineEdit *echo, NumberRule rule)
{
    echo->setText(QString::number(slider->value()));
    connect(slider, &QSlider::valueChanged, this, [this, echo, rule](int value) {
        echo->setText(QString::number(value));
        apply(rule(m_stringEffect, value));
    });
    connect(echo, &QLineEdit::editingFinished, this,
            [=, this] { takeTypedAngle(slider, echo, rule); });
}

// The stepper works as a pair of up and down buttons for the width, which lives in *width and is
// shown in the field; the stepper's own number is only the last step.
void CurrentEffectController::connectWidth(QDoubleSpinBox *stepper, QLineEdit *field, double *width,
                                           ValueRule rule)
{
    connect(stepper, &QDoubleSpinBox::valueChanged, this,
            [=, this] { stepWidth(stepper, field, width, rule); });
    connect(field, &QLineEdit::editingFinished, this, [=, this] { takeTypedWidth(field, width); });
}

void CurrentEffectController::initWithSubTextView(const QString &block, const LineEffectLook &look)
{
    // Set first, because loadWells() takes from it the colours the block doesn't give.
    m_look = look;
    m_stringEffect = OverrideBlock::fromEditorInput(block);
    m_ui->textEffectLine->setText(OverrideBlock::fieldText(m_stringEffect));
    // Taken after the field is filled, so it holds what an unedited block hands back, including
    // what the conversion to field text does to it.
    m_untouched = saveSubTextView();
    loadWells();
    showLineValues();
}

void CurrentEffectController::loadWells()
{
    // Setting a well from the block writes no tag; only the user's pick does.
    const std::pair<ColourWell *, QStringView> wells[] = {
        {m_ui->colorWell, u"1c"}, {m_ui->borderColorWell, u"3c"}, {m_ui->shasowColor, u"4c"}};
    for (const auto &[well, tag] : wells) {
        // The block's own colour wins over the style's; with neither, the well keeps the colour it
        // has.
        if (const std::optional<QString> colour = OverrideTags::colourOf(m_stringEffect, tag))
            well->setColour(AssColour::colorWithHexString(*colour, AssColour::Form::Tag));
        else if (m_look.style)
            well->setColour(styleColour(*m_look.style, tag));
    }
}

QString CurrentEffectController::saveSubTextView() const
{
    // Reads the field and not m_stringEffect, so typed text that is not a whole block is handed
    // back too.
    return OverrideBlock::handBack(m_ui->textEffectLine->text());
}

void CurrentEffectController::apply(const std::optional<QString> &block)
{
    // No value means the rule has nothing to write; the block and the field then stay as they are.
    if (!block)
        return;
    m_stringEffect = *block;
    m_ui->textEffectLine->setText(OverrideBlock::fieldText(m_stringEffect));
}

void CurrentEffectController::setFont()
{
    // open() returns at once and the font arrives later in changeFont(), so the dialog lives on
    // the heap and deletes itself on closing.
    auto *dialog = new QFontDialog(UserFont::load(), m_ui->buttonFont);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFontDialog::fontSelected, this, &CurrentEffectController::changeFont);
    dialog->open();
}

void CurrentEffectController::changeFont(const QFont &font)
{
    // Storing the font makes it the one the next dialog starts from. The tag takes its name from
    // the label, so the two agree.
    UserFont::store(font);
    m_ui->labeFont->setText(FontNameTransformer::displayName(font));
    apply(OverrideTags::changeFont(m_stringEffect, m_ui->labeFont->text()));
}

void CurrentEffectController::stepWidth(QDoubleSpinBox *stepper, QLineEdit *field, double *width,
                                        ValueRule rule)
{
    // The stepper rests at 0, so its value is the signed distance of this step.
    const double step = stepper->value();
    if (step == 0)
        return; // the stepper being set back
    {
        // Back to 0 for the next step, with signals blocked. If it stayed at 0.5, the next click
        // would read 1 and count the first step twice.
        const QSignalBlocker quiet(stepper);
        stepper->setValue(0);
    }
    // No value means the step is refused; width, field and block stay unchanged.
    const std::optional<double> stepped = OverrideTags::stepWidth(*width, step);
    if (!stepped)
        return;
    *width = *stepped;
    field->setText(OverrideTags::widthText(*width));
    // The rule gets the text just shown, so the tag carries the same rounding as the field.
    apply(rule(m_stringEffect, field->text()));
}

// Writes no tag by itself; the next step of the stepper starts from the typed width.
void CurrentEffectController::takeTypedWidth(QLineEdit *field, double *width)
{
    // The field shows the width; a typed number becomes the width, anything else
    // is taken back.
    bool ok = false;
    const double typed = QLocale::c().toDouble(field->text().trimmed(), &ok);
    if (ok)
        *width = typed;
    field->setText(OverrideTags::widthText(*width));
}

void CurrentEffectController::takeTypedBlock(const QString &typed)
{
    // A block typed by hand is what the controls work on from then on, so that the
    // next control used adds to it instead of throwing the typing away. Text that
    // is not one whole block is only handed back as it stands.
    const QString text = typed.trimmed();
    // An emptied field becomes an empty block, so the rules still have a pair of braces to write
    // into. Otherwise the block found must span the whole trimmed text: {\b1} fits Span{0, 5} and
    // is taken, while {\b1}abc leaves m_stringEffect at the last whole block.
    if (text.isEmpty())
        m_stringEffect = QStringLiteral("{}");
    else if (OverrideBlock::find(text) == OverrideBlock::Span{0, text.size()})
        m_stringEffect = text;
}
