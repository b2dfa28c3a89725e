#pragma once

#include <QByteArray>
#include <QString>

// The folder of generated benchmark inputs: $CUELINE_BENCH_DATA, else ./subs-data.
QString benchDataPath(const QString &fileName);
// The bytes of a generated input; aborts the run with a message when it is missing.
QByteArray benchDataBytes(const QString &fileName);
