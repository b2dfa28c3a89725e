/*
 * Checks when the OpenCC library enters the process and how a configuration that cannot be opened
 * is reported.
 */
#include "chinese/chineseconverter.h"
#include "chinese/openccconversion.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <stdexcept>

namespace {

// Looks for the library's name among the files mapped into this process. Where /proc/self/maps
// cannot be opened the answer is false, as if nothing were loaded.
bool openccIsMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libopencc");
}

// In a fresh process, so that no conversion made by another test has loaded it.
TEST(OpenccLoading, MapsOpenccOnlyWhenTheFirstConverterIsMade)
{
    // The threadsafe style runs the test binary anew for the child; a plain fork would inherit the
    // libraries already mapped.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells which step failed: 1 for a library mapped too early, 2 for one not
    // mapped by the converter, 3 for a wrong conversion.
    EXPECT_EXIT(
        {
            if (openccIsMapped())
                std::_Exit(1);
            const ChineseConverter converter(ChineseConverter::Configuration::S2T);
            if (!openccIsMapped())
                std::_Exit(2);
            std::_Exit(converter.converted(QStringLiteral("简体")) == QStringLiteral("簡體") ? 0
                                                                                             : 3);
        },
        testing::ExitedWithCode(0), "");
}

TEST(OpenccLoading, AnUnknownConfigurationThrowsWithOpenccsReason)
{
    try {
        OpenccConversion conversion("no-such-configuration.json");
        // Reached only if the constructor returns normally.
        FAIL() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()), "");
    }
}

} // namespace
