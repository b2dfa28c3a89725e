// Every input a fuzzer once crashed, hung or failed a check on, replayed through the
// same entry point, so that the fault it found stays fixed without running a fuzzer.
#include "entries/fuzzentries.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace FuzzEntries {

void PrintTo(const Target &target, std::ostream *os)
{
    *os << target.name;
}

} // namespace FuzzEntries

namespace {

[[noreturn]] void throwFailure(const char *what)
{
    throw std::runtime_error(what);
}

class FuzzRegressions : public testing::TestWithParam<FuzzEntries::Target>
{
protected:
    void SetUp() override { FuzzEntries::setFailureHandler(throwFailure); }
    void TearDown() override { FuzzEntries::setFailureHandler(nullptr); }
};

} // namespace

TEST_P(FuzzRegressions, ReplaysEveryFoundInput)
{
    const FuzzEntries::Target target = GetParam();
    const QString folder = fixturePath(u"fuzz-regressions/"_qs + QString::fromLatin1(target.name));
    QDirIterator files(folder, QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        const QByteArray bytes = readFileBytes(path);
        try {
            target.run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        } catch (const std::runtime_error &failure) {
            ADD_FAILURE() << path.toStdString() << ": " << failure.what();
        }
    }
}

// The empty input and a few bytes of each kind reach every entry's early exits.
TEST_P(FuzzRegressions, TakesTrivialInputs)
{
    const FuzzEntries::Target target = GetParam();
    for (const QByteArray &bytes : {QByteArray(), QByteArray(1, '\0'), QByteArray("\xFF\xFE{"),
                                    QByteArray("00:00:01,000 --> 00:00:02,000")}) {
        try {
            target.run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        } catch (const std::runtime_error &failure) {
            ADD_FAILURE() << bytes.toHex().toStdString() << ": " << failure.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressions,
                         testing::ValuesIn(FuzzEntries::targets().begin(),
                                           FuzzEntries::targets().end()),
                         [](const testing::TestParamInfo<FuzzEntries::Target> &info) {
                             return std::string(info.param.name);
                         });
