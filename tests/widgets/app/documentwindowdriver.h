#pragma once

#include "app/document.h"
#include "model/subtitledata.h"
#include "table/subtitletablemodel.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <ostream>

// A shown, active document window over given lines, for tests that drive it with
// the mouse and the keyboard as a user would.
struct LineTimes
{
    QString from;
    QString to;
    QString text = QString();
    friend bool operator==(const LineTimes &, const LineTimes &) = default;
};

// GoogleTest finds this by argument lookup and prints it when a comparison fails.
inline void PrintTo(const LineTimes &line, std::ostream *os)
{
    *os << (line.from + QStringLiteral(" --> ") + line.to + u' ' + line.text).toStdString();
}

inline LineList linesWith(const QList<LineTimes> &times)
{
    LineList lines;
    for (const LineTimes &time : times) {
        SubtitleModel line;
        line.setFromTime(time.from);
        line.setToTime(time.to);
        line.setSubtitleString(time.text);
        line.setStyleName(QStringLiteral("Default"));
        line.setCurrentScroll(QString());
        lines.append(line);
    }
    return lines;
}

inline std::unique_ptr<Document> showDocumentWith(const LineList &lines)
{
    auto document = std::make_unique<Document>();
    // The unique_ptr owns the window; deleting on close as well would free it twice.
    document->setAttribute(Qt::WA_DeleteOnClose, false);
    document->windowControllerDidLoadNib();
    document->subtitles()->setArray(lines);
    document->show();
    document->activateWindow();
    // The offscreen platform may never report the window active; the tests drive it
    // all the same.
    (void)QTest::qWaitForWindowActive(document.get());
    return document;
}

inline QList<LineTimes> timesOf(const Document &document)
{
    QList<LineTimes> times;
    for (const SubtitleModel &line : document.subtitles()->array())
        times.append({line.FromTime(), line.ToTime(), line.SubtitleString()});
    return times;
}

inline void clickRow(Document &document, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableView *table = document.tableView();
    // The rectangle is in viewport coordinates, so the click goes to the viewport.
    const QRect cell =
        table->visualRect(document.tableModel()->index(row, SubtitleTableModel::TextColumn));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}
