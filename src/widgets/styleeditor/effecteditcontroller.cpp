/*
 * Runs the style dialog on a StyleListDraft built from the document, so edits stay local until
 * doSave(). transPortValue() comes before edit(), whose first call fills the popup and the
 * controls from that draft. The controls show one style, the one at m_shownStyleIndex, and
 * keepValuesOnScreen() writes them back when another style is picked or the editor is saved. Two
 * buttons serve two modes told apart by m_createOrConfirm: create and delete, or confirm and
 * cancel while a name is being typed. Changes to the look also flow through test() to the preview.
 */
#include "effecteditcontroller.h"

#include "ui_EffectEditController.h"

#include "document/subtitledocument.h"
#include "stylereplacementdialog.h"
#include "styles/styleeditorrules.h"
#include "stylevalues/fontnametransformer.h"
#include "stylevalues/userfont.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QSignalBlocker>

namespace {

// The label on screen doubles as state: createStyle() and controlTextDidChange() search it for
// creatingMark to tell a new style from a rename, so new wording must keep that difference.
const QString newStyleLabel = QStringLiteral("创建新样式");
const QString renameStyleLabel = QStringLiteral("修改样式名");
// The entry label of a new style holds this; a rename's label does not.
const QString creatingMark = QStringLiteral("创建");

void setLevel(QSlider *level, const QString &alphaText)
{
    // Without the blocker, valueChanged would reach the matching alpha slot, which would rewrite
    // the field while the user is still typing in it.
    const QSignalBlocker quiet(level);
    level->setValue(StyleEditorRules::levelFromAlphaText(alphaText));
}

} // namespace

EffectEditController::EffectEditController(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::EffectEditController>())
{
    m_ui->setupUi(this);
    // The ranges are set before the signals are connected, because a range that moves a slider's
    // value would otherwise write into its alpha field.
    for (QSlider *level : {m_ui->levelMainAlpha, m_ui->levelBorderAlpha, m_ui->levelShadowAlpha})
        level->setRange(StyleEditorRules::minimumLevel, StyleEditorRules::maximumLevel);
    connectControls();
}

// Defined here, where the Ui class is complete, since unique_ptr needs the full type to delete it.
EffectEditController::~EffectEditController() = default;

void EffectEditController::connectControls()
{
    Ui::EffectEditController &ui = *m_ui;
    // activated fires only for a choice by the user. The setCurrentIndex() in showStyle()
    // therefore does not come back here and store the controls a second time.
    connect(ui.popStyle, &QComboBox::activated, this, &EffectEditController::changPopSelectedIndex);
    connect(ui.buttonCreate, &QPushButton::clicked, this, &EffectEditController::createStyle);
    connect(ui.buttonDel, &QPushButton::clicked, this, &EffectEditController::delStyle);
    connect(ui.buttonRename, &QPushButton::clicked, this, &EffectEditController::doRenameStyle);
    connect(ui.buttonFont, &QPushButton::clicked, this, &EffectEditController::setFont);
    connect(ui.buttonSave, &QPushButton::clicked, this, &EffectEditController::doSave);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &EffectEditController::doCancel);
    connect(ui.textStyle, &QLineEdit::textEdited, this,
            &EffectEditController::controlTextDidChange);
    // The button's state carries the name check made by controlTextDidChange(), so Return does
    // nothing while the typed name cannot be used.
    connect(ui.textStyle, &QLineEdit::returnPressed, this, [this] {
        if (m_ui->buttonCreate->isEnabled())
            createStyle();
    });

    connect(ui.levelMainAlpha, &QSlider::valueChanged, this, &EffectEditController::doMainAlpha);
    connect(ui.levelBorderAlpha, &QSlider::valueChanged, this,
            &EffectEditController::doBorderAlpha);
    connect(ui.levelShadowAlpha, &QSlider::valueChanged, this,
            &EffectEditController::doShadowAlpha);
    // The levels follow what is typed into their fields; the fields stay as typed.
    for (QLineEdit *alpha :
         {ui.valueFontMainAlpha, ui.valueFontBorderAlpha, ui.valueFontShadowAlpha})
        connect(alpha, &QLineEdit::textEdited, this, &EffectEditController::followAlphaText);

    connectPreview();
}

// Every value the preview draws redraws it as it changes.
void EffectEditController::connectPreview()
{
    Ui::EffectEditController &ui = *m_ui;
    // textChanged, unlike textEdited, also fires for setText(), so values set by a slider or the
    // font panel redraw too. Margins and alignment are not connected, so changing them alone draws
    // nothing new.
    for (QLineEdit *field :
         {ui.valueFontName, ui.valueFontMainAlpha, ui.valueFontBorderAlpha, ui.valueFontShadowAlpha,
          ui.valueFontScaleX, ui.valueFontScaleY, ui.valueFontSpacing, ui.valueFontRotation,
          ui.valueFontBorderWidth, ui.valueFontShadowWidth})
        connect(field, &QLineEdit::textChanged, this, &EffectEditController::test);
    for (ColourWell *well : {ui.valueFontColorFist, ui.valueFontColorSecond,
                             ui.valueFontColorBorder, ui.valueFontColorShdow})
        connect(well, &ColourWell::colourChanged, this, &EffectEditController::test);
    for (QCheckBox *box :
         {ui.valueFontBold, ui.valueFontItalic, ui.valueFontUnderline, ui.valueFontStrikethrough})
        connect(box, &QCheckBox::toggled, this, &EffectEditController::test);
    for (QComboBox *choice : {ui.valueFontSize, ui.valueFontStyle})
        connect(choice, &QComboBox::currentTextChanged, this, &EffectEditController::test);
    connect(ui.previewSample, &QLineEdit::textChanged, ui.fontRender,
            &fontRenderView::setSampleText);
}

void EffectEditController::transPortValue(SubtitleDocument *document, const QString &popIndex)
{
    m_document = document;
    m_draft = StyleListDraft(document->arraStyle(), document->array());
    // Text that is not a number gives 0, the first style. An index outside the list is handled in
    // windowDidLoad().
    m_shownStyleIndex = popIndex.toLongLong();
}

void EffectEditController::edit(int, QWidget *window)
{
    // The flags are passed along because setParent() with a parent alone resets them, which would
    // turn the dialog into a child widget inside the window.
    if (window && parentWidget() != window)
        setParent(window, windowFlags());
    // The controls are filled on the first call only; a later call shows the dialog as it was
    // left.
    if (!m_loaded) {
        m_loaded = true;
        windowDidLoad();
    }
    m_cancelled = true;
    open();
}

void EffectEditController::windowDidLoad()
{
    m_createOrConfirm = true;
    hiddenStyleEdit();
    reloadStyles();
    if (m_shownStyleIndex < 0 || m_shownStyleIndex >= arrayStyle().size())
        m_shownStyleIndex = 0;
    // What a list without styles, or a style too short to fill every control, shows.
    showValues(StyleControlValues::builtInDefault());
    // Comes after the defaults, because changPopBindValue() lays the style over what the controls
    // already hold. With an empty list it changes nothing and the defaults stay.
    showStyle(m_shownStyleIndex);
}

void EffectEditController::changPopSelectedIndex()
{
    // Must run before showStyle(): m_shownStyleIndex still names the style being left, although
    // the popup already shows the new one. The other way round, the old style's edits would be
    // lost.
    keepValuesOnScreen();
    showStyle(m_ui->popStyle->currentIndex());
}

void EffectEditController::showStyle(qsizetype index)
{
    // The index is set first, since changPopBindValue() and shownValue() read it. Edits on screen
    // are not stored here; a caller that wants them kept calls keepValuesOnScreen() beforehand.
    m_shownStyleIndex = index;
    m_ui->popStyle->setCurrentIndex(int(index));
    changPopBindValue();
}

// The draft's value of the style shown, which the controls were filled from.
QString EffectEditController::shownValue() const
{
    if (m_shownStyleIndex < 0 || m_shownStyleIndex >= arrayStyle().size())
        return QString();
    return arrayStyle().at(m_shownStyleIndex).value;
}

void EffectEditController::keepValuesOnScreen()
{
    // The style's present value text goes in as the base for the new one, so the index must still
    // be that of the style the controls were filled from.
    m_draft.setValue(m_shownStyleIndex, valuesOnScreen().toValueText(shownValue()));
}

void EffectEditController::changPopBindValue()
{
    if (m_shownStyleIndex < 0 || m_shownStyleIndex >= arrayStyle().size())
        return;
    // Starting from the values on screen gives every control a value even if the style's text has
    // too few fields for all of them.
    StyleControlValues values = valuesOnScreen();
    values.fromValueText(arrayStyle().at(m_shownStyleIndex).value);
    showValues(values);
}

StyleControlValues EffectEditController::valuesOnScreen() const
{
    const Ui::EffectEditController &ui = *m_ui;
    // Texts are taken as typed, with no check or conversion here, so a half-typed number reaches
    // the draft and the preview as it stands.
    StyleControlValues values;
    values.fontName = ui.valueFontName->text();
    values.fontSize = ui.valueFontSize->currentText();
    values.primaryColour = ui.valueFontColorFist->colour();
    values.primaryAlpha = ui.valueFontMainAlpha->text();
    values.secondaryColour = ui.valueFontColorSecond->colour();
    values.outlineColour = ui.valueFontColorBorder->colour();
    values.outlineAlpha = ui.valueFontBorderAlpha->text();
    values.backColour = ui.valueFontColorShdow->colour();
    values.backAlpha = ui.valueFontShadowAlpha->text();
    values.bold = ui.valueFontBold->isChecked();
    values.italic = ui.valueFontItalic->isChecked();
    values.underline = ui.valueFontUnderline->isChecked();
    values.strikeOut = ui.valueFontStrikethrough->isChecked();
    values.scaleX = ui.valueFontScaleX->text();
    values.scaleY = ui.valueFontScaleY->text();
    values.spacing = ui.valueFontSpacing->text();
    values.angle = ui.valueFontRotation->text();
    values.borderStyleItem = ui.valueFontStyle->currentIndex();
    values.outline = ui.valueFontBorderWidth->text();
    values.shadow = ui.valueFontShadowWidth->text();
    values.alignment = ui.valueFontAlignment->cell();
    values.marginL = ui.valueFontLeftMargin->text();
    values.marginR = ui.valueFontRightMargin->text();
    values.marginV = ui.valueFontVerticalMargin->text();
    return values;
}

void EffectEditController::showValues(const StyleControlValues &values)
{
    Ui::EffectEditController &ui = *m_ui;
    ui.valueFontName->setText(values.fontName);
    ui.valueFontSize->setCurrentText(values.fontSize);
    ui.valueFontColorFist->setColour(values.primaryColour);
    ui.valueFontMainAlpha->setText(values.primaryAlpha);
    ui.valueFontColorSecond->setColour(values.secondaryColour);
    ui.valueFontColorBorder->setColour(values.outlineColour);
    ui.valueFontBorderAlpha->setText(values.outlineAlpha);
    ui.valueFontColorShdow->setColour(values.backColour);
    ui.valueFontShadowAlpha->setText(values.backAlpha);
    ui.valueFontBold->setChecked(values.bold);
    ui.valueFontItalic->setChecked(values.italic);
    ui.valueFontUnderline->setChecked(values.underline);
    ui.valueFontStrikethrough->setChecked(values.strikeOut);
    ui.valueFontScaleX->setText(values.scaleX);
    ui.valueFontScaleY->setText(values.scaleY);
    ui.valueFontSpacing->setText(values.spacing);
    ui.valueFontRotation->setText(values.angle);
    ui.valueFontStyle->setCurrentIndex(values.borderStyleItem);
    ui.valueFontBorderWidth->setText(values.outline);
    ui.valueFontShadowWidth->setText(values.shadow);
    ui.valueFontAlignment->setCell(values.alignment);
    ui.valueFontLeftMargin->setText(values.marginL);
    ui.valueFontRightMargin->setText(values.marginR);
    ui.valueFontVerticalMargin->setText(values.marginV);
    // setText() does not emit textEdited, so the levels have to be moved by hand here.
    followAlphaText();
    // The fields set above have already caused redraws with old and new values mixed; this last
    // one draws the full set, and also runs when no field changed.
    test();
}

void EffectEditController::followAlphaText()
{
    setLevel(m_ui->levelMainAlpha, m_ui->valueFontMainAlpha->text());
    setLevel(m_ui->levelBorderAlpha, m_ui->valueFontBorderAlpha->text());
    setLevel(m_ui->levelShadowAlpha, m_ui->valueFontShadowAlpha->text());
}

void EffectEditController::doSave()
{
    // First of all, so that both the default style stored below and the draft handed over include
    // the latest edits.
    keepValuesOnScreen();
    // The list can be empty, and then there is no style to look at.
    if (m_shownStyleIndex >= 0 && m_shownStyleIndex < arrayStyle().size()) {
        const StyleEntry &shown = arrayStyle().at(m_shownStyleIndex);
        StyleEditorRules::storeIfDefaultStyle(shown.key, shown.value);
    }
    applyDraft();
    accept();
}

// Hands the draft to the document: one undo step when lines (their style or the
// resets in their texts) follow a renamed or deleted style; otherwise the styles
// alone, which have no undo.
void EffectEditController::applyDraft()
{
    if (!m_document)
        return;
    // Each change names a row and one property, so a line whose style and text both change gets
    // two entries. All of them go to the document in one call.
    std::vector<LineValueChange> lineChanges;
    for (const StyleListDraft::LineStyle &line : m_draft.lineStyleChanges())
        lineChanges.push_back({line.row, SubtitleModel::Property::StyleName, {}, line.styleName});
    for (const StyleListDraft::LineText &line : m_draft.lineTextChanges())
        lineChanges.push_back({line.row, SubtitleModel::Property::SubtitleString, {}, line.text});
    if (!lineChanges.empty()) {
        m_document->replaceStyles(arrayStyle(), std::move(lineChanges), m_draft.lineStepName());
    } else if (m_draft.changesStyles()) {
        // Reached only when no line changes. A draft without any change calls neither setter, and
        // the signal is sent for this branch alone.
        m_document->setStyles(arrayStyle());
        emit styleListEdited();
    }
}

void EffectEditController::doCancel()
{
    m_cancelled = false;
    // The qualified call is needed: reject() is overridden below to call doCancel(), and a plain
    // call would recurse without end.
    QDialog::reject();
}

void EffectEditController::reject()
{
    // Escape and closing the window arrive here, so they take the same way out as the cancel
    // button.
    doCancel();
}

void EffectEditController::createStyle()
{
    // The first click only opens the name entry, which clears m_createOrConfirm; the next click,
    // or Return, passes this point and uses the name.
    if (m_createOrConfirm) {
        showStyleEdit(newStyleLabel);
        return;
    }
    const QString name = m_ui->textStyle->text();
    // A rename passes the index of its own style to the name check, while a new style has none and
    // passes -1. The label is read before the entry is hidden and cleared.
    const bool creating = m_ui->textStyleName->text().contains(creatingMark);
    if (!m_draft.isNameAvailable(name, creating ? -1 : m_shownStyleIndex))
        return;
    hiddenStyleEdit();
    if (creating) {
        // The new style takes the values on screen; the style shown before keeps
        // what it held.
        const qsizetype index = m_draft.create(name, valuesOnScreen().toValueText(shownValue()));
        m_ui->textStyleName->clear();
        m_ui->textStyle->clear();
        // The popup needs the new item before showStyle() can select it by index.
        reloadStyles();
        showStyle(index);
        return;
    }
    m_draft.rename(m_shownStyleIndex, name);
    // The number of styles is unchanged, so reloadStyles() selects the same position, now under
    // its new name.
    reloadStyles();
}

void EffectEditController::doRenameStyle()
{
    // The entry opened here is confirmed by createStyle(), which finds no creatingMark in this
    // label and renames. Without a style there is nothing to rename.
    if (!arrayStyle().isEmpty())
        showStyleEdit(renameStyleLabel);
}

void EffectEditController::delStyle()
{
    // While a name is being typed this button reads as cancel, so it closes the entry and leaves
    // the styles alone.
    if (!m_createOrConfirm) {
        hiddenStyleEdit();
        m_ui->textStyle->clear();
        return;
    }
    if (arrayStyle().size() < 2 || m_shownStyleIndex < 0 ||
        m_shownStyleIndex >= arrayStyle().size())
        return; // the last style stays
    askAndDelete(m_shownStyleIndex);
}

void EffectEditController::askAndDelete(qsizetype index)
{
    const qsizetype lineCount = m_draft.linesUsing(index);
    if (lineCount == 0) {
        // No line needs another style, so the replacement is empty and no question is asked.
        deleteStyle(index, QString());
        return;
    }
    QStringList others;
    for (qsizetype i = 0; i < arrayStyle().size(); ++i) {
        if (i != index)
            others.append(arrayStyle().at(i).key);
    }
    auto *question =
        new StyleReplacementDialog(arrayStyle().at(index).key, lineCount, others, this);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the deletion waits for this signal. The question is modal over
    // the editor, which keeps the user from changing the list and making the captured index stale.
    connect(question, &QDialog::accepted, this,
            [this, question, index] { deleteStyle(index, question->replacement()); });
    question->open();
}

void EffectEditController::deleteStyle(qsizetype index, const QString &replacement)
{
    m_draft.remove(index, replacement);
    reloadStyles();
    // The style that moved up into the gap is shown, or the new last one: deleting index 2 of 3
    // shows 1, deleting index 0 shows 0 again. The controls are not stored first, as they still
    // hold the deleted style's values.
    showStyle(qMin(index, arrayStyle().size() - 1));
}

void EffectEditController::controlTextDidChange()
{
    const bool creating = m_ui->textStyleName->text().contains(creatingMark);
    // Checked at each keystroke; text set or cleared by the program does not come through here.
    m_ui->buttonCreate->setEnabled(
        m_draft.isNameAvailable(m_ui->textStyle->text(), creating ? -1 : m_shownStyleIndex));
}

void EffectEditController::reloadStyles()
{
    QComboBox *popup = m_ui->popStyle;
    // Read before clear(), which resets it. With 3 styles left, a former index of 4 becomes 2, and
    // the -1 of a popup not yet filled becomes 0.
    const int current = popup->currentIndex();
    const QSignalBlocker quiet(popup);
    popup->clear();
    for (const StyleEntry &style : arrayStyle())
        popup->addItem(style.key);
    // Without styles there is no range to keep the choice in (qBound needs min <= max).
    popup->setCurrentIndex(popup->count() ? qBound(0, current, popup->count() - 1) : -1);
}

void EffectEditController::showStyleEdit(const QString &label)
{
    Ui::EffectEditController &ui = *m_ui;
    m_createOrConfirm = false;
    ui.textStyleName->setText(label);
    ui.textStyleName->show();
    ui.textStyle->show();
    ui.popStyle->hide();
    ui.buttonRename->hide();
    ui.buttonCreate->setText(QStringLiteral("确定"));
    // Confirming stays off until the first edit, when controlTextDidChange() checks the name.
    ui.buttonCreate->setEnabled(false);
    ui.buttonDel->setText(QStringLiteral("取消"));
    ui.textStyle->setFocus();
}

void EffectEditController::hiddenStyleEdit()
{
    Ui::EffectEditController &ui = *m_ui;
    m_createOrConfirm = true;
    ui.textStyle->hide();
    ui.textStyleName->hide();
    ui.popStyle->show();
    ui.buttonRename->show();
    ui.buttonCreate->setText(QStringLiteral("创建样式"));
    // The entry may have left the button disabled over a name that could not be used, and opening
    // the entry again needs it enabled.
    ui.buttonCreate->setEnabled(true);
    ui.buttonDel->setText(QStringLiteral("删除样式"));
}

void EffectEditController::setFont()
{
    // One panel at a time: a second click brings the open one forward.
    if (m_fontPanel) {
        m_fontPanel->raise();
        return;
    }
    m_fontPanel = new QFontDialog(fontOnScreen(), this);
    m_fontPanel->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_fontPanel, &QFontDialog::fontSelected, this, &EffectEditController::changeFont);
    // The panel deletes itself on closing, so the pointer is cleared here; otherwise the next
    // click would raise a deleted object.
    connect(m_fontPanel, &QObject::destroyed, this, [this] { m_fontPanel = nullptr; });
    m_fontPanel->open();
}

namespace {

// The face of |family| that is bold and italic as asked, the weight nearest the
// regular or bold one among several ("Book" rather than "ExtraLight"), the plainest
// name among faces of one weight.
QString faceFor(const QString &family, bool bold, bool italic)
{
    const int wanted = bold ? QFont::Bold : QFont::Normal;
    QString best;
    int bestDistance = 0;
    for (const QString &face : QFontDatabase::styles(family)) {
        // Oblique faces are not italic to the database, but slanted all the same.
        const bool slanted = QFontDatabase::font(family, face, 12).style() != QFont::StyleNormal;
        if (slanted != italic)
            continue;
        // With a wanted weight of 400, faces of 200 and 500 are 200 and 100 away, so the second
        // wins. If no face has the wanted slant, the result stays empty and the caller keeps its
        // own font.
        const int distance = qAbs(QFontDatabase::weight(family, face) - wanted);
        // Among equals the plainest name: "Book" before "Condensed".
        if (best.isEmpty() || distance < bestDistance ||
            (distance == bestDistance && face.size() < best.size())) {
            best = face;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

// The style's font as the dialog knows fonts: the name field is a family, or a family
// and a face ("DejaVu Sans Bold"); a name no installed font has keeps the name, which
// the dialog then shows as its nearest match. Bold and italic come from the boxes
// when the name gives no face.
QFont EffectEditController::fontOnScreen() const
{
    const QString name = m_ui->valueFontName->text().trimmed();
    const bool bold = m_ui->valueFontBold->isChecked();
    const bool italic = m_ui->valueFontItalic->isChecked();
    QFont font(name);
    font.setBold(bold);
    font.setItalic(italic);
    const QStringList families = QFontDatabase::families();
    if (families.contains(name)) {
        if (const QString face = faceFor(name, bold, italic); !face.isEmpty())
            font = QFontDatabase::font(name, face, 12);
    } else {
        for (const QString &family : families) {
            // For "DejaVu Sans Bold" and the family "DejaVu Sans" of 11 characters, mid(12) skips
            // the space and leaves "Bold". The test below accepts it only if the family really has
            // that face.
            const QString face = name.mid(family.size() + 1);
            if (name.startsWith(family + u' ') && QFontDatabase::styles(family).contains(face)) {
                font = QFontDatabase::font(family, face, 12);
                break;
            }
        }
    }
    bool sized = false;
    const double size = m_ui->valueFontSize->currentText().toDouble(&sized);
    // Replaces the 12 points used for the lookups above. Text that is no number, zero or less
    // leaves the size the font already has.
    if (sized && size > 0)
        font.setPointSizeF(size);
    return font;
}

void EffectEditController::changeFont(const QFont &font)
{
    UserFont::store(font);
    m_ui->valueFontName->setText(FontNameTransformer::displayName(font));
    // Needed when the name equals the one already shown, as setText() then emits nothing.
    test();
}

void EffectEditController::test()
{
    // Both calls only mark the picture stale and ask for a repaint, so Qt can merge them into one
    // drawing. setFontFillColor() also supplies the sample text, without which nothing is painted.
    m_ui->fontRender->setStyleValue(valuesOnScreen().toValueText(shownValue()));
    m_ui->fontRender->setFontFillColor(m_ui->valueFontColorFist->colour(),
                                       m_ui->valueFontColorBorder->colour(),
                                       m_ui->valueFontName->text());
}

void EffectEditController::doMainAlpha()
{
    // setText() emits textChanged but not textEdited: the preview follows, while followAlphaText()
    // is not called and cannot move the level back.
    m_ui->valueFontMainAlpha->setText(
        StyleEditorRules::alphaTextFromLevel(m_ui->levelMainAlpha->value()));
}

void EffectEditController::doBorderAlpha()
{
    m_ui->valueFontBorderAlpha->setText(
        StyleEditorRules::alphaTextFromLevel(m_ui->levelBorderAlpha->value()));
}

void EffectEditController::doShadowAlpha()
{
    m_ui->valueFontShadowAlpha->setText(
        StyleEditorRules::alphaTextFromLevel(m_ui->levelShadowAlpha->value()));
}
