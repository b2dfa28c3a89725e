/*
 * Turns an effect text such as "Scroll up;30;30;50;50" or "Banner;20;0;50" into a chosen form with
 * four values, and turns edits of these back into text. addEffectVar only stores the text, so
 * loadView has to follow before the form and values match it. EffectNew is the working text that
 * edits rewrite, and scrollEffectLine is the result that saveScrollEffect gives out. Sliders and
 * typed fields change a single field of the working text through replaceField, while choosing a
 * form rebuilds the whole text from the held values.
 */
#include "scrolleffectstate.h"

#include "model/leadinginteger.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// Indexed by Value, like the texts and slider positions: top margin, bottom margin, speed, fade. A
// banner has no margins, so its first two are off.
constexpr std::array<bool, 4> allValues{true, true, true, true};
constexpr std::array<bool, 4> noValues{false, false, false, false};
constexpr std::array<bool, 4> bannerValues{false, false, true, true};

const std::array<QString, 4> &defaultTexts()
{
    static const std::array<QString, 4> texts{QStringLiteral("30"), QStringLiteral("30"),
                                              QStringLiteral("50"), QStringLiteral("50")};
    return texts;
}

} // namespace

void ScrollEffectState::addEffectVar(const QString &effect)
{
    EffectNew = effect;
}

void ScrollEffectState::loadView()
{
    // Fields missing from a shortened form ("Banner;20") show their defaults; a
    // banner without its direction runs right to left, as ASS reads it.
    const QStringList fields = EffectNew.split(u';');
    const auto field = [&fields](int number, const QString &missing) {
        return number < fields.size() ? fields.at(number) : missing;
    };
    // Splitting an empty text still gives one empty field, so constFirst has something to read.
    const int form = formOf(fields.constFirst());
    if (form == 1 || form == 2) {
        showForm(form, allValues);
        // Field 0 is the form's name, so each value sits one field further on: "Scroll
        // up;40;80;10" gives 40, 80 and 10, and the fade falls back to 50.
        for (int value = TopMargin; value <= Fade; ++value)
            setValueText(Value(value), field(value + 1, defaultTexts()[value]));
        scrollEffectLine = EffectNew;
    } else if (form == 3) {
        // Field 2 is the banner's direction: "0" picks column 3, and other text picks column 4.
        showForm(field(2, QStringLiteral("0")) == u"0" ? 3 : 4, bannerValues);
        setValueText(TopMargin, QStringLiteral("30"));
        setValueText(BottomMargin, QStringLiteral("50"));
        setValueText(MoveSpeed, field(1, defaultTexts()[MoveSpeed]));
        setValueText(Fade, field(3, defaultTexts()[Fade]));
        scrollEffectLine = EffectNew;
    } else if (EffectNew.trimmed().isEmpty()) {
        showForm(0, noValues);
        fillDefaults();
        scrollEffectLine.clear();
    } else {
        // An effect of another kind (a karaoke effect, say) is shown as it stands,
        // with no form chosen, and stays unless the user picks one.
        showForm(NoForm, noValues);
        fillDefaults();
        scrollEffectLine = EffectNew;
    }
    // Has to come after the branches have set scrollEffectLine, since changed() compares against
    // this text.
    untouched = saveScrollEffect();
}

int ScrollEffectState::formOf(const QString &name)
{
    // Renderers take the form's name in any case.
    const QString form = name.trimmed();
    if (form.compare(u"Scroll down", Qt::CaseInsensitive) == 0)
        return 1;
    if (form.compare(u"Scroll up", Qt::CaseInsensitive) == 0)
        return 2;
    if (form.compare(u"Banner", Qt::CaseInsensitive) == 0)
        return 3;
    return NoForm;
}

// The tests on EffectNew describe the text before this choice, so they are taken before a build
// function overwrites it. Choosing no form empties the result but leaves EffectNew and the held
// values, which a later choice can use again.
void ScrollEffectState::activeScrollEffect(int chosen)
{
    const bool present = EffectNew.size() > 1;
    const bool scroll = EffectNew.contains(u"croll", Qt::CaseInsensitive);
    if (chosen <= 0) {
        showForm(0, noValues);
        scrollEffectLine.clear();
        return;
    }
    // Sets column before buildBanner reads it to pick the direction.
    showForm(chosen, chosen <= 2 ? allValues : bannerValues);
    if (!present) {
        fillDefaults();
    } else if (scroll) {
        copyFieldsToSliders();
    } else if (chosen == 1) {
        // Margins that a banner showed are not margins to keep.
        setValueText(TopMargin, QStringLiteral("30"));
        setValueText(BottomMargin, QStringLiteral("30"));
    }
    if (chosen == 1)
        buildScroll("Scroll down");
    else if (chosen == 2)
        buildScroll("Scroll up");
    else
        buildBanner();
}

void ScrollEffectState::activeTopMargin(double sliderValue)
{
    moveSlider(TopMargin, sliderValue);
}

void ScrollEffectState::activeBottomMargin(double sliderValue)
{
    moveSlider(BottomMargin, sliderValue);
}

void ScrollEffectState::activeMoveSpeend(double sliderValue)
{
    moveSlider(MoveSpeed, sliderValue);
}

void ScrollEffectState::activeSubtitleAlpha(double sliderValue)
{
    moveSlider(Fade, sliderValue);
}

void ScrollEffectState::changTopMargin(const QString &typed)
{
    typeInto(TopMargin, typed);
}

void ScrollEffectState::changBottomMargin(const QString &typed)
{
    typeInto(BottomMargin, typed);
}

void ScrollEffectState::changMoveSpeend(const QString &typed)
{
    typeInto(MoveSpeed, typed);
}

void ScrollEffectState::changSubtitleAlpha(const QString &typed)
{
    typeInto(Fade, typed);
}

QString ScrollEffectState::saveScrollEffect() const
{
    return scrollEffectLine.trimmed();
}

// Compares texts, not values. After loading "Banner;20", choosing the same banner form again
// writes "Banner;20;0;50", which counts as changed.
bool ScrollEffectState::changed() const
{
    return saveScrollEffect() != untouched;
}

// The field shows the text as given while the slider takes the number it starts with: "12px" puts
// the slider at 12, and a text without digits puts it at 0.
void ScrollEffectState::setValueText(Value value, const QString &text)
{
    fieldTexts[value] = text;
    sliderValues[value] = leadingInteger(text);
}

void ScrollEffectState::fillDefaults()
{
    for (int value = TopMargin; value <= Fade; ++value)
        setValueText(Value(value), defaultTexts()[value]);
}

void ScrollEffectState::copyFieldsToSliders()
{
    for (int value = TopMargin; value <= Fade; ++value)
        sliderValues[value] = leadingInteger(fieldTexts[value]);
}

void ScrollEffectState::showForm(int chosen, const std::array<bool, 4> &enabledValues)
{
    column = chosen;
    enabled = enabledValues;
}

void ScrollEffectState::buildScroll(const char *name)
{
    // The arg call with several strings fills the places in one pass, so a "%1" inside a field's
    // text is not replaced in turn.
    EffectNew = QStringLiteral("%1;%2;%3;%4;%5")
                    .arg(QLatin1String(name), fieldTexts[TopMargin], fieldTexts[BottomMargin],
                         fieldTexts[MoveSpeed], fieldTexts[Fade]);
    scrollEffectLine = EffectNew;
}

void ScrollEffectState::buildBanner()
{
    const QString format =
        column == 3 ? QStringLiteral("Banner;%1;0;%2") : QStringLiteral("Banner;%1;1;%2");
    EffectNew = format.arg(fieldTexts[MoveSpeed], fieldTexts[Fade]);
    scrollEffectLine = EffectNew;
}

void ScrollEffectState::moveSlider(Value value, double sliderValue)
{
    // A disabled slider has no field of the current form to write into.
    if (!enabled[value])
        return;
    const double whole = std::trunc(sliderValue);
    // Converting a double outside int's range, or NaN, to int is undefined, so NaN becomes 0 and
    // the rest is clamped first. Fractions are already cut towards zero: 12.9 gives 12 and -3.7
    // gives -3.
    const int number = std::isnan(whole)
                           ? 0
                           : int(qBound<double>(std::numeric_limits<int>::min(), whole,
                                                std::numeric_limits<int>::max()));
    const QString text = QString::number(number);
    replaceField(fieldNumber(value), text);
    fieldTexts[value] = text;
    sliderValues[value] = number;
    scrollEffectLine = EffectNew;
}

void ScrollEffectState::typeInto(Value value, const QString &typed)
{
    if (!enabled[value])
        return;
    // The effect text takes what was typed unchanged, while the panel's own field is reduced to
    // the number read from it: "12px" stays in the effect text and the field shows "12".
    replaceField(fieldNumber(value), typed);
    sliderValues[value] = leadingInteger(typed);
    fieldTexts[value] = QString::number(sliderValues[value]);
    scrollEffectLine = EffectNew;
}

bool ScrollEffectState::isScrollForm() const
{
    return EffectNew.contains(u"crol", Qt::CaseInsensitive);
}

// Scroll texts run name, top, bottom, speed, fade; banner texts run name, speed, direction, fade.
// Speed is therefore field 3 or 1, and fade is field 4 or 3. The margins have one place each, as
// their controls are off for a banner.
int ScrollEffectState::fieldNumber(Value value) const
{
    switch (value) {
    case TopMargin:
        return 1;
    case BottomMargin:
        return 2;
    case MoveSpeed:
        return isScrollForm() ? 3 : 1;
    case Fade:
        break;
    }
    return isScrollForm() ? 4 : 3;
}

// A field the effect text left out, filled with what the panel shows for it.
QString ScrollEffectState::missingField(int number) const
{
    // Field 0 is the name, so field 3 reads fieldTexts[2], the speed; the bound keeps the index
    // inside the array.
    if (isScrollForm())
        return fieldTexts[qBound(0, number - 1, 3)];
    // The banner's direction has no value of its own and is taken from the column.
    if (number == 2)
        return column >= 4 ? QStringLiteral("1") : QStringLiteral("0");
    return fieldTexts[number == 1 ? MoveSpeed : Fade];
}

void ScrollEffectState::replaceField(int number, const QString &text)
{
    // Splitting at every ";" and joining again keeps every other field as it was.
    QStringList fields = EffectNew.split(u';');
    // Fills the gap up to the wanted field so that the new text lands in its place. Setting the
    // fade of "Banner;20" to 80 with column 3 adds "0" and the shown fade, then overwrites the
    // latter: "Banner;20;0;80".
    while (fields.size() <= number)
        fields.append(missingField(int(fields.size())));
    fields[number] = text;
    EffectNew = fields.join(u';');
}
