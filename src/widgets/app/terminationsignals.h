#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a plain `kill`, a closed terminal or a logout,
// Ctrl+C) into an event of the main loop, so that the editor can keep the unsaved
// work before it exits instead of dying on the spot. The signal handler only
// writes the signal's number into a pipe; everything else happens in received().
// One object at a time; its destruction gives the signals their default handling
// back.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    static QList<int> handledSignals();

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
