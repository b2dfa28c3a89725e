// `cueline convert` of well-formed files whose lines have layer 0, no actor, margins
// 0, no comment rows and no header rows or sections beyond the editor's own: the
// bytes written, pinned to what the program wrote before it kept such values.
#include "cli/commandline.h"

#include "support/testenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ConvertPinned, everyFormatAndEncodingGivesTheSameBytes)
{
    const QDir pinned(fixturePath(u"formats/pinned"_qs));
    const QStringList outputs = pinned.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(outputs.size(), 18);
    QTemporaryDir folder;
    for (const QString &name : outputs) {
        // INPUT.EXTENSION.ENCODING.FORMAT
        const QStringList parts = name.split(u'.');
        ASSERT_EQ(parts.size(), 4) << name.toStdString();
        const QString input = fixturePath(u"formats/"_qs + parts[0] + u'.' + parts[1]);
        const QString output = folder.filePath(name);
        ASSERT_EQ(runCommandLine({u"convert"_qs, input, u"-o"_qs, output, u"--format"_qs, parts[3],
                                  u"--encoding"_qs, parts[2]}),
                  0)
            << name.toStdString();
        EXPECT_EQ(readFileBytes(output), readFileBytes(pinned.filePath(name)))
            << name.toStdString();
    }
}

} // namespace
