/*
 * Holds the help texts as UTF-8 character arrays and joins them into what is printed. The texts
 * for convert and info are each written once and used both in the program's full help and in that
 * of the single command. Both forms end with the exit codes.
 */
#include "commandhelp.h"

namespace CommandLine {

// Starts at the indented command with no heading, because the functions below put one in front.
// Its external linkage comes from the extern declaration in the header; a const array is otherwise
// private to its source file.
const char convertHelp[] =
    "  cueline convert INPUT -o OUTPUT [--format srt|ass|vtt|bcc|lrc|ttml]\n"
    "                  [--encoding utf-8|gbk|big5|gb18030|utf-16]\n"
    "                  [--input-encoding 字符集] [-n|--no-overwrite] [--lrc-last-duration 秒]\n"
    "                  [--fps-from A --fps-to B] [--sync \"行号=时间,行号=时间\"]\n"
    "                  [--shift-frames N --fps R]\n"
    "      按编辑器的方式读入 INPUT（按扩展名：.srt、.vtt、.bcc/.json、.lrc、.ttml/.xml，\n"
    "      不分大小写，其他按 ASS 读；非 ASS 文件带上设置中的 Default 样式），再按编辑器\n"
    "      保存的方式写出 OUTPUT。OUTPUT 的格式存不下的内容（样式、位置、注释行、特效标签）\n"
    "      会先在标准错误输出中警告。LRC 的最后一行持续 --lrc-last-duration 秒（默认 5）。\n"
    "      --format 默认取自 OUTPUT 的扩展名（.srt、.ass/.ssa、.vtt、.bcc/.json、.lrc、\n"
    "      .ttml/.xml）；其他扩展名的 OUTPUT 必须给出 --format。WebVTT、BCC 和 TTML 总是\n"
    "      UTF-8，对它们给出别的 --encoding 会被拒绝（退出码 2）。--encoding 默认为 utf-8；\n"
    "      utf-16 为小端序并带 FF FE 字节序标记。\n"
    "      --input-encoding 按给出的字符集（如 windows-1252、GBK）读 INPUT，不再自动识别。\n"
    "      -n 时 OUTPUT 已存在则不写，退出码 1。\n"
    "      INPUT 为 - 时读标准输入，OUTPUT 为 - 时写到标准输出；设备、管道等不是\n"
    "      普通文件的 INPUT 或 OUTPUT 会被拒绝。读不出的行会被跳过，并在标准错误\n"
    "      输出中说明（“跳过 N 行（第 … 行）”）。写到标准输出时必须给出 --format。\n"
    "      调整时间（依次进行，作用于所有字幕）：--fps-from/--fps-to 把按帧率 A 做的时间\n"
    "      换成帧率 B 的（23.976 即 24000/1001，29.97 即 30000/1001）；--sync 给出两行\n"
    "      （行号从 1 起）应有的开始时间，其余时间按这两点线性移动；--shift-frames 按\n"
    "      --fps 的帧率提前（负数）或推后 N 帧。会结束早于开始的字幕保持不变，并在标准\n"
    "      错误输出中说明条数。\n";
// Follows convertHelp directly in the full help, so each of these texts must end with a newline.
const char infoHelp[] =
    "  cueline info INPUT [--json] [--input-encoding 字符集]\n"
    "      显示 INPUT 检测到的字符集、字幕行数、注释行数、样式数和其他段落。\n"
    "      --json 时输出一个 JSON 对象：encoding、format（srt、ass、vtt、bcc、lrc\n"
    "      或 ttml）、lines、commentLines、styles（样式名）、otherSections、firstTime、lastTime、\n"
    "      duration（时间均为 00:00:00,000 格式）和 durationMs（毫秒）；\n"
    "      没有非注释字幕行时四个时间均为 null。INPUT 为 - 时读标准输入。\n";
// The leading newline sets this part off from whatever text comes before it. It is not declared in
// the header and so stays private.
const char exitCodesHelp[] =
    "\n"
    "出错时在标准错误输出一行说明：退出码 1 表示文件无法读取、解码、编码或写入，\n"
    "或其中找不到字幕行（空文件和没有字幕行的 ASS 脚本除外），\n"
    "2 表示命令行有误；此时 OUTPUT 不会被创建或改动。\n";
// Unlike the other texts it has no newline at the end, so whoever prints it has to add one.
const char usageLine[] =
    "用法：cueline [文件...] | cueline convert|info|batch|fonts|burn ... （见 cueline --help）";

// Places the two shared texts between the opening lines and the shorter entries, which only point
// to a command's own help.
QString helpText()
{
    return QStringLiteral(
               "用法：\n"
               "  cueline [文件...]                 打开编辑器（可同时打开多个字幕文件）\n") +
           QString::fromUtf8(convertHelp) + QString::fromUtf8(infoHelp) +
           QStringLiteral(
               "  cueline --batch-window            只打开批量文件工具窗口。\n"
               "  cueline batch ...\n"
               "      批量工具的操作，见 cueline batch --help。\n"
               "  cueline fonts check|collect|subset|embed FILE ...\n"
               "      脚本用到的字体：检查、收集、子集化、嵌入，见 cueline fonts --help。\n"
               "  cueline burn VIDEO SUBS -o OUT [--crf N] [--preset P] [--height N]\n"
               "      把字幕压制进视频画面，见 cueline burn --help。\n"
               "  cueline 命令 --help                显示该命令的说明。\n"
               "  cueline --help                    显示本说明。\n"
               "  cueline --version                 显示版本。\n") +
           QString::fromUtf8(exitCodesHelp);
}

// |text| must be UTF-8 and end with a zero byte, as fromUtf8() is given no length.
QString commandHelp(const char *text)
{
    return QStringLiteral("用法：\n") + QString::fromUtf8(text) + QString::fromUtf8(exitCodesHelp);
}

} // namespace CommandLine
