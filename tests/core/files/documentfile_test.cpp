/*
 * Checks how a document's save encoding follows from the charset it was read with, and which name
 * it is shown under. A path gives its last part as the name; without one, the untitled name or its
 * default is shown.
 */
#include "files/documentfile.h"

#include <gtest/gtest.h>

TEST(DocumentFile, SavingKeepsTheEncodingReadWhenItIsOffered)
{
    // GB2312 saves as GBK, both UTF-16 byte orders map to one choice, and a charset with no
    // counterpart here, such as windows-1252, falls back to UTF-8.
    const struct
    {
        const char16_t *charset;
        OutputEncoding saved;
    } cases[] = {
        {u"UTF-8", OutputEncoding::Utf8},     {u"gb18030", OutputEncoding::Gb18030},
        {u"GBK", OutputEncoding::Gbk},        {u"GB2312", OutputEncoding::Gbk},
        {u"Big5", OutputEncoding::Big5},      {u"UTF-16LE", OutputEncoding::Utf16},
        {u"UTF-16BE", OutputEncoding::Utf16}, {u"windows-1252", OutputEncoding::Utf8},
        {u"未知", OutputEncoding::Utf8},
    };
    for (const auto &c : cases)
        EXPECT_EQ(saveEncodingForCharset(c.charset), c.saved)
            << QString::fromUtf16(c.charset).toStdString();
}

TEST(DocumentFile, ReadFileIsNamedByItsPathAndAnUntitledOneByItsName)
{
    const DocumentFile read =
        DocumentFile::read(u"/films/a.srt"_qs, SubtitleFormat::Srt, u"GBK"_qs);
    EXPECT_EQ(read.displayName(), u"a.srt");
    EXPECT_EQ(read.saveEncoding, OutputEncoding::Gbk);
    DocumentFile untitled;
    EXPECT_EQ(untitled.displayName(), u"未命名");
    untitled.untitledName = u"未命名 2"_qs;
    EXPECT_EQ(untitled.displayName(), u"未命名 2");
}
