/*
 * Draws a subtitle file into a video's picture from the command line. runBurnCommand() first
 * builds a checked request, then fills in the script and fonts folder from the subtitles, and only
 * then starts the burn. While it runs, a TerminalProgress shows how far it is and answers whether
 * to stop. The signal handlers and that observer share one atomic number, which also yields the
 * exit code after a stop.
 */
#include "burncommand.h"

#include "commandparser.h"

#include "burn/burnerlibrary.h"
#include "burn/burnscript.h"
#include "formats/openedsubtitle.h"
#include "model/defaultstylesetting.h"

#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {

// A burn stopped by a signal returns 128 plus the signal's number instead of one of these.
enum ExitCode { Success = 0, Failure = 1, Usage = 2 };

const char helpText[] =
    "用法：cueline burn VIDEO SUBS -o OUT [--crf N] [--preset P] [--height N]\n"
    "      把字幕 SUBS 压制进视频 VIDEO 的画面，写出 OUT（扩展名决定封装格式：\n"
    "      .mp4、.mkv 或 .mov）。SUBS 按编辑器的方式读入，用脚本里附带的字体和\n"
    "      SUBS 旁边 fonts 文件夹里的字体。画面用 libx264 编码为 H.264：\n"
    "      --crf 取 0 到 51（默认 20，越小画质越好），--preset 取 ultrafast、\n"
    "      superfast、veryfast、faster、fast、medium（默认）、slow、slower、veryslow；\n"
    "      --height 缩小到 N 行高（宽度按比例），默认保持原尺寸。声音原样复制。\n"
    "      写完后会读回检查时长、音视频流和第一帧，之后 OUT 才出现；\n"
    "      出错或按 Ctrl+C 中止时 OUT 保持原样。\n"
    "\n"
    "出错时在标准错误输出一行说明：退出码 1 表示文件无法读取或写入，\n"
    "2 表示命令行有误，被信号中止时为 128 加信号编号。\n";

// Writes UTF-8 whatever the locale, and flushes because a progress line has no newline to push it
// out.
void write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

int fail(int code, const QString &message)
{
    write(stderr, QStringLiteral("cueline: ") + message + u'\n');
    return code;
}

// Zero until a signal arrives, then the number of the latest one. It is atomic because a handler
// may write it at any moment while the burn reads it.
std::atomic<int> stopSignal{0};

// Only stores the number, as very little else is allowed inside a signal handler; the stopping
// itself happens when stopRequested() is asked.
void noteStop(int signalNumber)
{
    stopSignal = signalNumber;
}

// Prints progress on one line of a terminal, at most a few times a second.
class TerminalProgress : public BurnObserver
{
public:
    TerminalProgress() : m_shown(::isatty(STDERR_FILENO) == 1) {}
    // Ends the progress line if one was printed, so that the next message does not run on behind
    // it.
    ~TerminalProgress() override
    {
        if (m_shown && m_lastPercent >= 0)
            write(stderr, QStringLiteral("\n"));
    }

    void progressed(const BurnProgress &progress) override
    {
        // Without a known total there is no percentage, and the division below would be by zero.
        if (!m_shown || progress.totalMs <= 0)
            return;
        // 45000 of 90000 ms gives 50. The cap at 100 covers a position that runs past the stated
        // total.
        const int percent = int(qMin<qint64>(100, progress.doneMs * 100 / progress.totalMs));
        // Writes only when the whole percentage changes, however often the burn reports.
        if (percent == m_lastPercent)
            return;
        m_lastPercent = percent;
        // A negative estimate is shown as zero. 125000 ms becomes 125 seconds and is printed as
        // 2:05.
        const qint64 left = qMax<qint64>(0, progress.msLeft) / 1000;
        write(stderr, QStringLiteral("\r压制中 %1%，每秒 %2 帧，剩余约 %3:%4 ")
                          .arg(percent)
                          .arg(progress.framesPerSecond, 0, 'f', 1)
                          .arg(left / 60)
                          .arg(left % 60, 2, 10, QLatin1Char('0')));
    }

    bool stopRequested() const override { return stopSignal != 0; }

private:
    bool m_shown;
    // No percentage is negative, so -1 lets a first 0 be printed and tells the destructor whether
    // anything was.
    int m_lastPercent = -1;
};

// The request, and in |subtitlePath| the SUBS it draws from.
std::optional<BurnRequest> parseRequest(const QStringList &arguments, QString *subtitlePath,
                                        bool *help, QString *error)
{
    CommandParser parser({{{QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("OUT")},
                          {{QStringLiteral("crf")}, QStringLiteral("N")},
                          {{QStringLiteral("preset")}, QStringLiteral("P")},
                          {{QStringLiteral("height")}, QStringLiteral("N")}});
    if (!parser.parse(arguments, error))
        return std::nullopt;
    *help = parser.helpAsked();
    BurnRequest request;
    // Returned before the files are checked, so --help works alone; the caller must look at |help|
    // before using the request.
    if (*help)
        return request;
    const QStringList positional = parser.positional();
    if (positional.size() != 2) {
        *error = QStringLiteral("burn 需要 VIDEO 和 SUBS 两个文件");
        return std::nullopt;
    }
    request.videoPath = positional.at(0);
    *subtitlePath = positional.at(1);
    request.outputPath = parser.value(QStringLiteral("output"));
    // An empty value for -o is treated like a missing one.
    if (request.outputPath.isEmpty()) {
        *error = QStringLiteral("burn 需要 -o OUT");
        return std::nullopt;
    }
    // Burned over itself, the video would lose the picture without the lines.
    const QFileInfo video(request.videoPath);
    // Canonical paths see through links and relative spellings. They are empty for a file that
    // does not exist, so without the exists() test a missing VIDEO and a new OUT would compare
    // equal.
    if (video.exists() &&
        video.canonicalFilePath() == QFileInfo(request.outputPath).canonicalFilePath()) {
        *error = QStringLiteral("OUT 不能是 VIDEO 本身");
        return std::nullopt;
    }
    // Starts true so that an option not given passes with the request's default; toInt() clears it
    // for text that is no integer.
    bool ok = true;
    if (parser.isSet(QStringLiteral("crf")))
        request.crf = parser.value(QStringLiteral("crf")).toInt(&ok);
    // The message and the help text spell the range out, so they must change together with the two
    // constants.
    if (!ok || request.crf < burnLowestCrf || request.crf > burnHighestCrf) {
        *error = QStringLiteral("--crf 须为 0 到 51 的整数");
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("preset")))
        request.preset = parser.value(QStringLiteral("preset"));
    if (!burnPresets().contains(request.preset)) {
        *error = QStringLiteral("未知的预设 %1（可用 %2）")
                     .arg(request.preset, burnPresets().join(QStringLiteral("、")));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("height")))
        request.height = parser.value(QStringLiteral("height")).toInt(&ok);
    // |ok| can be used again without a reset, as a false value has already returned above.
    if (!ok || request.height < 0) {
        *error = QStringLiteral("--height 须为正整数");
        return std::nullopt;
    }
    return request;
}

// SUBS as the editor opens it, made the script the burn draws.
bool readSubtitles(const QString &path, BurnRequest *request, QString *error)
{
    OpenedSubtitle opened = readSubtitleFile(path);
    if (!opened.ok()) {
        *error = QStringLiteral("%1：%2").arg(path, opened.error);
        return false;
    }
    // SRT text brings no style definitions, so the Default style from the settings is added, and
    // this has to happen before the script is made.
    if (opened.format == SubtitleFormat::Srt)
        opened.data.arraStyle.append(
            StyleEntry{QStringLiteral("Default"), DefaultStyleSetting::load()});
    request->assScript = BurnScript::assScriptOf(opened.data);
    request->fontsFolder = BurnScript::fontsFolderBeside(path);
    return true;
}

} // namespace

int runBurnCommand(const QStringList &arguments)
{
    bool help = false;
    QString subtitlePath;
    QString error;
    std::optional<BurnRequest> request = parseRequest(arguments, &subtitlePath, &help, &error);
    if (!request)
        return fail(Usage, error + QStringLiteral("\n用法见 cueline burn --help"));
    if (help) {
        write(stdout, QString::fromUtf8(helpText));
        return Success;
    }
    // Read before the handlers are installed, so a signal during reading still has its usual
    // effect.
    if (!readSubtitles(subtitlePath, &*request, &error))
        return fail(Failure, error);
    // Stopped by a signal, the burn takes its temporary file away before the end.
    std::signal(SIGINT, noteStop);
    std::signal(SIGTERM, noteStop);
    std::signal(SIGHUP, noteStop);
    BurnOutcome outcome;
    {
        // The inner scope destroys the observer, which ends its line on the terminal, before a
        // message about the outcome is written.
        TerminalProgress progress;
        outcome = BurnerLibrary::burn(*request, progress);
    }
    // Ctrl+C raises SIGINT, number 2, and so gives 130; SIGTERM, number 15, gives 143.
    if (outcome.status == BurnOutcome::Stopped)
        return fail(128 + stopSignal,
                    QStringLiteral("已中止，没有写出 %1").arg(request->outputPath));
    if (outcome.status == BurnOutcome::Failed)
        return fail(Failure, outcome.error);
    return Success;
}
