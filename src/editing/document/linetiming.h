#pragma once

#include "rules/timeshift.h"

#include <QString>

#include <optional>

class SubtitleDocument;

// The one rule for setting a line's start or end, whatever sets it: the 开始 and
// 结束 fields, the table's time cells, the playhead buttons and the waveform's
// handles. A time that would make the line end before it starts is refused; any
// other change is one undo step. Only a typed start moves the rest of its scope
// with it (a Propagation), never a time from the playhead or a drag.
class LineTiming
{
public:
    // How a typed start moves the rest of the scope: see TimeShift::editedStartChanges.
    struct Propagation
    {
        TimeShift::Scope scope;
        TimeShift::TableSelection selection;
        QString reference;
    };
    // What came of a time: one undo step, nothing (the same time, no such line), or
    // a refusal with its reason, to be shown to the user.
    struct Outcome
    {
        bool changed = false;
        QString refusal;
        bool refused() const { return !refusal.isEmpty(); }
    };

    explicit LineTiming(SubtitleDocument *document) : m_document(document) {}

    Outcome setStart(int row, const QString &time,
                     const std::optional<Propagation> &propagation = std::nullopt);
    Outcome setEnd(int row, const QString &time);
    Outcome setStart(int row, qint64 ms);
    Outcome setEnd(int row, qint64 ms);

    static QString endBeforeStartRefusal();

private:
    Outcome apply(int row, const TimeShift::TimeChanges &changes);

    SubtitleDocument *m_document;
};
