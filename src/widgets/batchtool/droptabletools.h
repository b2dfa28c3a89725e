#pragma once

#include <QTableView>

class QMimeData;

// The batch tool's file list table. Takes drops of local files and folders,
// handing the dropped paths to its delegate at once, in the drag's order;
// refuses every other drag. Releasing Delete
// or Backspace asks the delegate to remove the selected entries.
class DropTableTools : public QTableView
{
    Q_OBJECT

public:
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        virtual void acceptFilenames(const QStringList &paths) = 0;
        virtual void removeData() = 0;
    };

    explicit DropTableTools(QWidget *parent = nullptr);

    // Without a delegate every drag is refused.
    void setDropDelegate(Delegate *delegate) { m_delegate = delegate; }

    // The local paths a drag of |mime| would add, in its order; empty when the
    // drag would be refused.
    static QStringList droppedPaths(const QMimeData *mime);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool accepts(const QMimeData *mime) const;

    Delegate *m_delegate = nullptr;
};
