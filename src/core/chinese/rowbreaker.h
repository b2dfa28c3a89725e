#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// 智能断行: a row wider than the limit is broken into as few rows as its width
// needs, at the places ICU's line breaker allows (UAX #14 for Chinese text):
// after punctuation or a blank, or between Han, never inside a Latin word and
// never after a hyphen; no row starts with closing punctuation; the rows come out
// as even in width as those places allow, a break after punctuation or at a blank
// preferred to one between two Han. Widths are ReadingWidth's. A blank at the
// break gives way to the row break. Override blocks and drawings are kept (see
// VisibleText); a row within the limit, and a row with no place to break, stay
// as they are.
class RowBreaker
{
public:
    RowBreaker(double maxRowWidth, double latinWidth = 0.5);
    ~RowBreaker();
    RowBreaker(const RowBreaker &) = delete;
    RowBreaker &operator=(const RowBreaker &) = delete;

    // |text| with its wide rows broken by |rowBreak| ("\N" in ASS, a line end in SRT);
    // the very same text when no row is too wide.
    QString broken(const QString &text, QStringView rowBreak) const;
    // The same, breaking as the text already does: with its own line end, else with
    // CR LF, as the editor holds the row breaks of both formats (an ASS "\N" too).
    QString broken(const QString &text) const;

    // A place a row may break at (rowbreaker.cpp).
    struct Place;

private:
    struct IcuBreaker;
    std::vector<Place> placesIn(QStringView row) const;

    double m_maxWidth;
    double m_latinWidth;
    std::unique_ptr<IcuBreaker> m_breaker;
};
