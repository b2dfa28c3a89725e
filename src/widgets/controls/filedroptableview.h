#pragma once

#include <QStringList>
#include <QTableView>

class QMimeData;

// A table that takes drops of local files: a drag is accepted when takenPaths()
// gives it paths, which go to takeDroppedPaths() on the drop; any other drag is
// refused. Rows have a fixed height, which keeps a table of a million lines as
// fast as one of ten.
class FileDropTableView : public QTableView
{
    Q_OBJECT

public:
    explicit FileDropTableView(QWidget *parent = nullptr);

    // The local paths a drag of |mime| carries, in its order; empty when it carries
    // anything else too (a list mixing files with web addresses is not a list of files).
    static QStringList droppedPaths(const QMimeData *mime);

protected:
    // The paths a drop of |mime| would hand over; empty refuses the drag.
    virtual QStringList takenPaths(const QMimeData *mime) const = 0;
    virtual void takeDroppedPaths(const QStringList &paths) = 0;

    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};
