#pragma once

#include "window/dragdroptableview.h"

#include <QObject>

class QWidget;

// Lets a whole window take a dropped file, not only its table: a file dropped on
// the video, the waveform or any part that takes no drops itself goes to the same
// delegate as a drop on the table.
class WindowFileDrop : public QObject
{
    Q_OBJECT

public:
    // Watches |window|, which owns this; |delegate| must outlive it.
    WindowFileDrop(QWidget *window, DragDropTableView::Delegate *delegate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DragDropTableView::Delegate *m_delegate;
};
