#pragma once

#include "controls/filedroptableview.h"

// The batch tool's file list table. Takes drops of local files and folders,
// handing the dropped paths to its delegate at once, in the drag's order;
// refuses every other drag. Releasing Delete or Backspace asks the delegate to
// remove the selected entries.
class DropTableTools : public FileDropTableView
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

protected:
    QStringList takenPaths(const QMimeData *mime) const override;
    void takeDroppedPaths(const QStringList &paths) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    Delegate *m_delegate = nullptr;
};
