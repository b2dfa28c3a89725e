#pragma once

#include <QString>

#include <array>

// Everything the scroll effect panel shows, with one function per control action.
// The panel copies these values into its controls after each action and feeds
// nothing back except through the actions (and a hand edit of the effect line,
// which may be written into scrollEffectLine directly).
//
// The effect forms, by radio column:
//   0  no effect   (empty text)
//   1  "Scroll down;top;bottom;speed;fade"
//   2  "Scroll up;top;bottom;speed;fade"
//   3  "Banner;speed;0;fade"   (right to left)
//   4  "Banner;speed;1;fade"   (left to right; so is any higher column)
// An effect that is none of these is shown as it stands with no column chosen.
struct ScrollEffectState
{
    // The four values, in the order of their text fields and sliders.
    enum Value { TopMargin, BottomMargin, MoveSpeed, Fade };
    // The column of an effect the panel has no form for.
    static constexpr int NoForm = -1;

    QString EffectNew;                 // the working effect text, edited in place
    std::array<QString, 4> fieldTexts; // the text fields, by Value
    std::array<int, 4> sliderValues{}; // the sliders, by Value
    std::array<bool, 4> enabled{};     // a text field and its slider, together
    int column = 0;                    // the chosen radio column, or NoForm
    QString scrollEffectLine;          // the effect line; its text is the result
    QString untouched;                 // the result as loadView left it

    // Takes the line's effect text; loadView then sets the controls from it.
    void addEffectVar(const QString &effect);
    void loadView();

    // The radio group: builds the chosen form from the fields.
    void activeScrollEffect(int column);

    // The sliders: the value with its fraction dropped goes into the effect and
    // the text field.
    void activeTopMargin(double sliderValue);
    void activeBottomMargin(double sliderValue);
    void activeMoveSpeend(double sliderValue);
    void activeSubtitleAlpha(double sliderValue);

    // The text fields: the typed text goes into the effect as it stands, and the
    // field is rewritten as the whole number it starts with.
    void changTopMargin(const QString &typed);
    void changBottomMargin(const QString &typed);
    void changMoveSpeend(const QString &typed);
    void changSubtitleAlpha(const QString &typed);

    // The effect line without white space or line breaks at either end.
    QString saveScrollEffect() const;

    // Whether the result differs from what the panel showed on opening; an
    // unchanged effect is not written back.
    bool changed() const;

private:
    static int formOf(const QString &name);
    void setValueText(Value value, const QString &text);
    void fillDefaults();
    void copyFieldsToSliders();
    void showForm(int column, const std::array<bool, 4> &enabledValues);
    void buildScroll(const char *name);
    void buildBanner();
    void moveSlider(Value value, double sliderValue);
    void typeInto(Value value, const QString &typed);
    bool isScrollForm() const;
    int fieldNumber(Value value) const;
    QString missingField(int number) const;
    void replaceField(int number, const QString &text);
};
