#include "benchdata.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

QString benchDataPath(const QString &fileName)
{
    const QString folder = qEnvironmentVariableIsSet("CUELINE_BENCH_DATA")
                               ? qEnvironmentVariable("CUELINE_BENCH_DATA")
                               : QStringLiteral("subs-data");
    return folder + QLatin1Char('/') + fileName;
}

QByteArray benchDataBytes(const QString &fileName)
{
    QFile file(benchDataPath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing benchmark input %s: run scripts/bench\n",
                     qPrintable(file.fileName()));
        std::exit(2);
    }
    return file.readAll();
}
