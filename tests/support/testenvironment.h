#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and HOME at fresh temporary folders so
// that no test reads or writes a real user's settings or desktop.
void isolateTestEnvironment();

// Paths of test inputs.
QString corpusPath(const QString &relative);   // a file of the shared real-world corpus
bool hasCorpus();                              // whether ../shared/corpus is beside the repository
QStringList corpusSubtitleFiles();             // its .srt, .ass and .ssa files, sorted
QStringList fixtureSubtitleFiles();            // the project's own subtitle files, sorted
QStringList subtitleTestFiles();               // the corpus files, if any, then the own ones
QString fixturePath(const QString &relative);  // a file under tests/fixtures
QByteArray readFileBytes(const QString &path); // the whole file; empty when unreadable

// A test that reads the shared corpus reports itself skipped in a plain clone.
#define SKIP_WITHOUT_CORPUS()                                                                      \
    if (!hasCorpus())                                                                              \
    GTEST_SKIP() << "../shared/corpus is not beside the repository"
