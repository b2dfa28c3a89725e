/*
 * Checks that a file's kind is judged from the extension of its name, without regard to case.
 */
#include "files/filekind.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct KindCase
{
    const char *path;
    FileKind kind;
    // GoogleTest prints a parameter through this operator; without it a failure would show the raw
    // bytes of the struct instead of the path.
    friend std::ostream &operator<<(std::ostream &out, const KindCase &c)
    {
        return out << '"' << c.path << '"';
    }
};

class FileKindOfName : public testing::TestWithParam<KindCase>
{
};

TEST_P(FileKindOfName, JudgesByTheExtensionInAnyCase)
{
    EXPECT_EQ(fileKindOfName(QString::fromUtf8(GetParam().path)), GetParam().kind);
}

// The last extension of the last path part decides: /folder.mkv/name has none and a.mkv.part ends
// in part, so both are Other, as is a bare mkv with no dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileKindOfName,
    testing::Values(KindCase{"/films/第一集.mkv", FileKind::Video},
                    KindCase{"/films/CLIP.MP4", FileKind::Video},
                    KindCase{"a.WebM", FileKind::Video}, KindCase{"a.m2ts", FileKind::Video},
                    KindCase{"a.mpg", FileKind::Video}, KindCase{"song.flac", FileKind::Audio},
                    KindCase{"song.MKA", FileKind::Audio}, KindCase{"song.m4a", FileKind::Audio},
                    KindCase{"song.opus", FileKind::Audio}, KindCase{"song.wav", FileKind::Audio},
                    KindCase{"a.srt", FileKind::Subtitle}, KindCase{"a.SSA", FileKind::Subtitle},
                    KindCase{"a.ass", FileKind::Subtitle}, KindCase{"notes.txt", FileKind::Other},
                    KindCase{"mkv", FileKind::Other}, KindCase{"/folder.mkv/name", FileKind::Other},
                    KindCase{"a.mkv.part", FileKind::Other}, KindCase{"", FileKind::Other}));

} // namespace
