#pragma once

#include <QObject>

class DocumentSession;
class QLineEdit;

// The document window's search field: Return finds the next line holding its
// text, after the current line, going on from the top past the last.
class SearchBox : public QObject
{
    Q_OBJECT

public:
    // Searches |session|'s lines for what is typed into |field|; both must outlive
    // the box.
    SearchBox(DocumentSession *session, QLineEdit *field);

    // Selects the next line holding |field|'s text, and says when the search went
    // on from the top or found nothing.
    void findNext(QLineEdit *field);

signals:
    // What the status bar should say; an empty text clears it.
    void statusMessage(const QString &text, int ms);

private:
    DocumentSession *m_session;
};
