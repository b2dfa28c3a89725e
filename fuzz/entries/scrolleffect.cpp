// The scroll effect panel driven through a sequence of control actions.
#include "fuzzentries.h"
#include "fuzzinput.h"

#include "effects/scrolleffectstate.h"

#include <QStringList>

namespace FuzzEntries {
namespace {

bool isScrollOrBanner(const QString &effect)
{
    return effect.contains(u"down") || effect.contains(u"up") || effect.contains(u"Banner");
}

// After a slider moved, its value stands in the effect text where the form keeps it.
void checkSliderLanded(const ScrollEffectState &state, ScrollEffectState::Value value)
{
    if (!state.enabled[value] || !state.EffectNew.contains(u"crol", Qt::CaseInsensitive))
        return;
    const QStringList fields = state.EffectNew.split(u';');
    FUZZ_CHECK(fields.value(int(value) + 1) == state.fieldTexts[value]);
}

// One action: its first character picks the control, the rest is its argument.
void act(ScrollEffectState &state, const QString &action, qint64 number)
{
    using Value = ScrollEffectState::Value;
    const QString argument = action.mid(1);
    const double slider = double(number) + 0.75;
    switch (action.isEmpty() ? u'r' : action.at(0).unicode()) {
    case u'r':
        state.activeScrollEffect(int(qBound(qint64(-2), number, qint64(6))));
        if (state.column > 0)
            FUZZ_CHECK(isScrollOrBanner(state.saveScrollEffect()));
        break;
    case u't':
        state.activeTopMargin(slider);
        checkSliderLanded(state, Value::TopMargin);
        break;
    case u'b':
        state.activeBottomMargin(slider);
        checkSliderLanded(state, Value::BottomMargin);
        break;
    case u'm':
        state.activeMoveSpeend(slider);
        checkSliderLanded(state, Value::MoveSpeed);
        break;
    case u'f':
        state.activeSubtitleAlpha(slider);
        checkSliderLanded(state, Value::Fade);
        break;
    case u'T':
        state.changTopMargin(argument);
        break;
    case u'B':
        state.changBottomMargin(argument);
        break;
    case u'M':
        state.changMoveSpeend(argument);
        break;
    case u'F':
        state.changSubtitleAlpha(argument);
        break;
    case u'l':
        state.addEffectVar(argument);
        state.loadView();
        break;
    default:
        state.scrollEffectLine = argument; // a hand edit of the effect line
        break;
    }
}

} // namespace

void scrollEffect(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const QString effect = input.text(0);
    ScrollEffectState state;
    state.addEffectVar(effect);
    state.loadView();
    // Opening the panel shows any effect as it stands, and closing it untouched
    // changes nothing.
    FUZZ_CHECK(state.saveScrollEffect() == effect.trimmed());
    FUZZ_CHECK(!state.changed());
    for (qsizetype n = 1; n < input.count(); ++n)
        act(state, input.text(n), FuzzInput::leadingNumber(input.bytes(n).mid(1)));
    state.saveScrollEffect();
}

} // namespace FuzzEntries
