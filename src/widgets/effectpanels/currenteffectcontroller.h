#pragma once

#include "lineeffectlook.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class ColourWell;
class QAbstractButton;
class QDoubleSpinBox;
class QFont;
class QLineEdit;
class QSlider;

namespace Ui {
class CurrentEffectController;
}

// The line effect panel: edits the override block at the head of the selected
// line's text, one control per tag. The tag rules live in OverrideTags; each
// control hands its value to its rule and shows the resulting block in the block
// field, whose text is what the panel gives back.
//
// Colour and font dialogs open without blocking; the popover steps aside while
// they are open. The font chosen becomes the user font shared with the style
// editor.
class CurrentEffectController : public QWidget
{
    Q_OBJECT

public:
    explicit CurrentEffectController(QWidget *parent = nullptr);
    ~CurrentEffectController() override;

    // Takes the line's block ("{...}", or an empty text when the line has none)
    // and sets the block field and every control from it: each shows the block's
    // value, or where the block sets none, the value of |look|'s style (for the
    // position, where the line stands without one). The position sliders span
    // |look|'s play area. Setting the controls writes no tag.
    void initWithSubTextView(const QString &block, const LineEffectLook &look = {});

    // The block to put at the head of the line: the block field's text without
    // blanks at either end; an empty text means the line is to have no block.
    QString saveSubTextView() const;

    // Whether what the panel hands back differs from what it was given: a panel
    // closed without a change leaves the line as it is.
    bool changed() const { return saveSubTextView() != m_untouched; }

    QString stringEffect() const { return m_stringEffect; }
    double boderWidth() const { return m_boderWidth; }
    double shadowWidth() const { return m_shadowWidth; }

    Ui::CurrentEffectController *ui() const { return m_ui.get(); }

private:
    using ValueRule = QString (*)(const QString &block, const QString &value);
    using SwitchRule = std::optional<QString> (*)(const QString &block, bool checked);
    using NumberRule = QString (*)(const QString &block, qint64 value);

    void connectControls();
    void connectColour(ColourWell *well, ValueRule rule);
    void connectSwitch(QAbstractButton *box, SwitchRule rule);
    void connectStyledSwitch(QAbstractButton *box, QStringView name);
    void connectPosition(QSlider *slider, QLineEdit *echo, QString *coordinate);
    void takeTypedAngle(QSlider *slider, QLineEdit *echo, NumberRule rule);
    void takeTypedPosition(QSlider *slider, QLineEdit *echo, QString *coordinate);
    void writePosition();
    void connectSlider(QSlider *slider, QLineEdit *echo, NumberRule rule);
    void connectWidth(QDoubleSpinBox *stepper, QLineEdit *field, double *width, ValueRule rule);
    void numberAlignmentCells();
    void loadWells();

    // Setting the controls from the block and the look (currenteffectlinevalues.cpp).
    void showLineValues();
    void showFont();
    void showFontSize();
    void showSwitches();
    void showWidths();
    int showAlignment();
    void showPosition(int alignment);
    void showRotations();
    bool styleSwitch(const QAbstractButton *box) const;

    void apply(const std::optional<QString> &block);
    void setFont();
    void changeFont(const QFont &font);
    void stepWidth(QDoubleSpinBox *stepper, QLineEdit *field, double *width, ValueRule rule);
    void takeTypedWidth(QLineEdit *field, double *width);
    void takeTypedBlock(const QString &typed);

    std::unique_ptr<Ui::CurrentEffectController> m_ui;
    QString m_stringEffect = QStringLiteral("{}");
    QString m_untouched;
    double m_boderWidth = 1.0;
    double m_shadowWidth = 1.0;
    LineEffectLook m_look;
    // The position shown, as written into \pos when either coordinate changes.
    QString m_posX = QStringLiteral("0");
    QString m_posY = QStringLiteral("0");
};
