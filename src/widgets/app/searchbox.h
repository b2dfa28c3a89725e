#pragma once

#include <QObject>

class Document;
class QLineEdit;

// The document window's search field: Return finds the next line holding its
// text, after the current line, going on from the top past the last.
class SearchBox : public QObject
{
    Q_OBJECT

public:
    // Wires the window's search field; the window must outlive the box.
    explicit SearchBox(Document *window);

    // Selects the next line holding |field|'s text and says in the status bar when
    // the search went on from the top or found nothing.
    void findNext(QLineEdit *field);

private:
    Document *m_window;
};
