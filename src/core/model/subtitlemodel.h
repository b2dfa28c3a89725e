#pragma once

#include "compactname.h"
#include "compacttext.h"
#include "linetime.h"
#include "sharedtext.h"

#include <QExplicitlySharedDataPointer>
#include <QSharedData>

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>

// One subtitle line: five texts, then what an ASS event adds (layer, actor, margins,
// and whether it is a comment row); plain value, no behaviour beyond storage.
// The accessors carry the property names used everywhere else ("Index", "FromTime", ...).
// A freshly made line holds no value (null texts) in the text properties, and
// layer 0, no actor, margins 0 and no comment mark.
class SubtitleModel
{
public:
    // The properties, in declaration order (the table shows them in its own order).
    // Every one can be read and set as text;
    // the numbers as decimal text, Comment as "1" or "0". Index is the line's number,
    // which its position in a list gives: a line holds none (null text), and setting
    // it does nothing.
    enum class Property {
        Index,
        FromTime,
        ToTime,
        SubtitleString,
        StyleName,
        CurrentScroll,
        Layer,
        Actor,
        MarginL,
        MarginR,
        MarginV,
        Comment
    };
    static constexpr int propertyCount = 12;

    // Layer and margins are kept from 0 to these; a number beyond is kept as the limit.
    static constexpr int maxLayer = 0x7fff;
    static constexpr int maxMargin = 0xffff;

    // A property's name as its accessor spells it ("Index", "FromTime", ...), and back.
    static QString propertyName(Property property);
    static std::optional<Property> propertyNamed(QStringView name);

    QString FromTime() const { return timeText(m_from, &ExactTimes::from); }
    QString ToTime() const { return timeText(m_to, &ExactTimes::to); }
    // FromTime()/ToTime() without the QString a call would allocate: a plain time is
    // written into |scratch|, which must outlive the view.
    QStringView fromTimeView(CompactText::Scratch &scratch) const
    {
        return timeView(m_from, &ExactTimes::from, scratch);
    }
    QStringView toTimeView(CompactText::Scratch &scratch) const
    {
        return timeView(m_to, &ExactTimes::to, scratch);
    }
    // The times as numbers where the texts are in the usual layout (see LineTime);
    // a time kept as other text is isExact() and is read from FromTime()/ToTime().
    LineTime start() const { return m_from; }
    LineTime end() const { return m_to; }
    // The start or end in milliseconds: a plain time's number, or what |parse| reads
    // from the text of any other (which gives the same for a plain time's text).
    template <typename Parse> auto startMs(Parse parse) const
    {
        return m_from.isPlain() ? decltype(parse(QString()))(m_from.ms()) : parse(FromTime());
    }
    template <typename Parse> auto endMs(Parse parse) const
    {
        return m_to.isPlain() ? decltype(parse(QString()))(m_to.ms()) : parse(ToTime());
    }
    const QString &SubtitleString() const { return m_subtitleString; }
    const QString &StyleName() const { return m_styleName.toString(); }
    const QString &CurrentScroll() const { return m_currentScroll.toString(); }

    // A text in the usual layout is held as a number, any other as written.
    void setFromTime(QStringView text) { setTime(m_from, &ExactTimes::from, text); }
    void setToTime(QStringView text) { setTime(m_to, &ExactTimes::to, text); }
    // For a reader or a pass that has the time as a number already.
    void setStart(LineTime time) { setPlainTime(m_from, &ExactTimes::from, time); }
    void setEnd(LineTime time) { setPlainTime(m_to, &ExactTimes::to, time); }
    void setSubtitleString(const QString &text) { m_subtitleString = text; }
    void setSubtitleString(QString &&text) { m_subtitleString = std::move(text); }
    void setStyleName(const QString &text) { m_styleName = text; }
    void setCurrentScroll(const QString &text) { m_currentScroll = text; }
    // For a reader that hands many lines one shared text.
    void setStyleName(const SharedText &text) { m_styleName = text; }
    void setCurrentScroll(const SharedText &text) { m_currentScroll = text; }

    int layer() const { return m_layer; }
    QString actor() const { return m_actor.toString(); }
    int marginL() const { return m_marginL; }
    int marginR() const { return m_marginR; }
    int marginV() const { return m_marginV; }
    bool isComment() const { return m_comment; }
    bool hasActor() const { return !m_actor.isEmpty(); }

    void setLayer(qint64 layer) { m_layer = quint16(std::clamp<qint64>(layer, 0, maxLayer)); }
    void setActor(const QString &actor) { m_actor = CompactName(actor); }
    // For a reader that hands many lines one shared name.
    void setActor(const CompactName &actor) { m_actor = actor; }
    void setMarginL(qint64 margin) { m_marginL = clampedMargin(margin); }
    void setMarginR(qint64 margin) { m_marginR = clampedMargin(margin); }
    void setMarginV(qint64 margin) { m_marginV = clampedMargin(margin); }
    void setComment(bool comment) { m_comment = comment; }

    QString value(Property property) const;
    void setValue(Property property, const QString &text);

    friend bool operator==(const SubtitleModel &, const SubtitleModel &) = default;

private:
    // The times that are not in the usual layout, as they were given; shared by
    // copies of a line, and absent (a null pointer) for nearly every line.
    struct ExactTimes : QSharedData
    {
        QString from;
        QString to;
    };
    struct ExactTimesPointer : QExplicitlySharedDataPointer<ExactTimes>
    {
        friend bool operator==(const ExactTimesPointer &a, const ExactTimesPointer &b)
        {
            if (a.data() == b.data())
                return true;
            return a && b && a->from == b->from && a->to == b->to;
        }
    };
    using ExactText = QString ExactTimes::*;

    QString timeText(LineTime time, ExactText exact) const
    {
        return time.isExact() ? (*m_exact).*exact : time.toString();
    }
    QStringView timeView(LineTime time, ExactText exact, CompactText::Scratch &scratch) const
    {
        if (time.isExact())
            return (*m_exact).*exact;
        if (time.isNull())
            return {};
        return QStringView(scratch.data(), time.put(scratch.data()));
    }
    void setTime(LineTime &time, ExactText exact, QStringView text);
    void setPlainTime(LineTime &time, ExactText exact, LineTime value);

    static quint16 clampedMargin(qint64 margin)
    {
        return quint16(std::clamp<qint64>(margin, 0, maxMargin));
    }

    LineTime m_from;
    LineTime m_to;
    ExactTimesPointer m_exact;
    QString m_subtitleString;
    SharedText m_styleName;
    SharedText m_currentScroll;
    // The ASS event values take sixteen bytes together.
    CompactName m_actor;
    quint16 m_layer : 15 = 0;
    quint16 m_comment : 1 = 0;
    quint16 m_marginL = 0;
    quint16 m_marginR = 0;
    quint16 m_marginV = 0;
};
