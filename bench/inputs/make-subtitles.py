#!/usr/bin/env python3
"""Writes the benchmarks' large subtitle files, the same bytes on every machine.

For each count N given with --sizes:
  subs_<N>.srt   SRT in UTF-8 with CR LF rows, one or two text rows a line,
                 some in <i>…</i>
  subs_<N>.ass   the same lines as an ASS script with two styles and override
                 blocks ({\\an8}, {\\fs20}, {\\pos(…)}, {\\i1}) on some of them
and for each N given with --gbk, GBK copies subs_<N>.gbk.srt and .gbk.ass
(every character used is in GB2312).

Usage: make-subtitles.py [--out DIR] [--sizes 100000,1000000] [--gbk 100000]
"""
import argparse
import os

WHO = ["我", "你", "他们", "我们", "老王", "那个医生", "她妈妈", "队长", "大家", "这位先生",
       "我的同学", "警官", "小李", "公司老板", "你哥哥", "那个孩子"]
HOW = ["", "", "已经", "马上", "真的", "一直", "还是", "终于", "突然", "不能", "应该", "刚刚"]
DO = ["看到了", "忘记了", "需要", "找不到", "告诉我", "相信", "离开了", "想知道", "带来了",
      "打开", "记得", "准备好", "担心", "接受了", "解决了", "回到"]
WHAT = ["那封信", "这个地方", "他的名字", "真正的原因", "回家的路", "最后的机会", "那辆车",
        "我们的计划", "所有的照片", "新的工作", "她的电话号码", "今天的报纸", "这个问题",
        "那扇门", "晚上的火车", "医院的结果"]
STOP = ["。", "！", "？", "……", "吧。", "吗？", "了。", "呢？"]
SHORT = ["等等！", "快跑！", "怎么回事？", "没事的。", "对不起。", "谢谢。", "你去哪儿？",
         "小心点！", "谁在那儿？", "我不知道。", "是吗？", "走吧。", "别怕。", "听着。"]
EN_WHO = ["I", "You", "We", "They", "She", "The doctor", "My sister", "Nobody", "The captain"]
EN_DO = ["found", "lost", "need", "remember", "opened", "saw", "checked", "believe", "want"]
EN_WHAT = ["the letter", "this place", "his name", "the real reason", "the way home",
           "the last chance", "that car", "our plan", "the photos", "the new job"]
EN_STOP = [".", ".", "?", "!", "..."]


class Numbers:
    """A 64-bit xorshift* sequence: small, fast enough and the same everywhere."""

    def __init__(self, seed):
        self.state = seed or 1

    def next(self):
        x = self.state
        x ^= (x >> 12)
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27)
        self.state = x
        return (x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF

    def below(self, n):
        return (self.next() >> 11) % n

    def pick(self, items):
        return items[self.below(len(items))]


def chinese(n):
    if n.below(5) == 0:
        return n.pick(SHORT)
    clause = n.pick(WHO) + n.pick(HOW) + n.pick(DO) + n.pick(WHAT)
    if n.below(4) == 0:
        clause += "，" + n.pick(WHO) + n.pick(DO) + n.pick(WHAT)
    return clause + n.pick(STOP)


def english(n):
    return "%s %s %s%s" % (n.pick(EN_WHO), n.pick(EN_DO), n.pick(EN_WHAT), n.pick(EN_STOP))


def rows_of_line(n):
    kind = n.below(20)
    if kind < 10:
        return [chinese(n)], "Default"
    if kind < 13:
        return ["- " + chinese(n), "- " + chinese(n)], "Default"
    if kind < 17:
        return [chinese(n), english(n)], "Default"
    return [english(n)], "EN"


def srt_time(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)


def ass_time(ms):
    cs = ms // 10
    return "%d:%02d:%02d.%02d" % (cs // 360000, cs // 6000 % 60, cs // 100 % 60, cs % 100)


ASS_HEAD = """[Script Info]
; Made by the benchmarks' input maker
Title: Benchmark {count}
ScriptType: v4.00+
WrapStyle: 0
ScaledBorderAndShadow: yes
PlayResX: 1920
PlayResY: 1080

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, \
Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, \
Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,WenQuanYi Micro Hei,70,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,\
0,0,0,0,100,100,0,0,1,3,1,2,30,30,40,1
Style: EN,DejaVu Sans,46,&H00F0F0F0,&H000000FF,&H00101010,&H80000000,\
0,0,0,0,100,100,0,0,1,2,1,2,30,30,30,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
""".replace("\n", "\r\n")

ASS_BLOCKS = ["{\\an8}", "{\\fs20}", "{\\pos(960,90)}", "{\\fad(150,150)}"]


def write_files(count, folder):
    n = Numbers(0x5EED + count)
    # Lines spread over about 80 hours at a million lines, a film at a thousand.
    spacing = min(2800, 290000000 // count)
    srt_rows, ass_rows = [], []
    clock = 1000
    for number in range(1, count + 1):
        rows, style = rows_of_line(n)
        start = clock + n.below(spacing // 4 + 1)
        end = start + spacing // 2 + n.below(spacing + 1)
        clock = start + spacing // 2 + n.below(spacing + 1)
        italic = n.below(20) == 0
        srt_text = "\r\n".join("<i>%s</i>" % r if italic else r for r in rows)
        srt_rows.append("%d\r\n%s --> %s\r\n%s\r\n\r\n" % (number, srt_time(start), srt_time(end), srt_text))
        ass_text = "\\N".join(rows)
        if italic:
            ass_text = "{\\i1}" + ass_text + "{\\i0}"
        if n.below(8) == 0:
            ass_text = n.pick(ASS_BLOCKS) + ass_text
        ass_rows.append("Dialogue: 0,%s,%s,%s,,0,0,0,,%s\r\n" % (ass_time(start), ass_time(end), style, ass_text))
    paths = []
    for suffix, text in ((".srt", "".join(srt_rows)), (".ass", ASS_HEAD.format(count=count) + "".join(ass_rows))):
        path = os.path.join(folder, "subs_%d%s" % (count, suffix))
        with open(path, "w", encoding="utf-8", newline="") as out:
            out.write(text)
        paths.append((path, text))
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default="bench-data")
    parser.add_argument("--sizes", default="100000,1000000")
    parser.add_argument("--gbk", default="100000", help="counts that also get GBK copies")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    gbk = {int(c) for c in options.gbk.split(",") if c}
    for count in (int(c) for c in options.sizes.split(",") if c):
        for path, text in write_files(count, options.out):
            print(path)
            if count in gbk:
                root, suffix = os.path.splitext(path)
                with open(root + ".gbk" + suffix, "wb") as out:
                    out.write(text.encode("gbk"))
                print(root + ".gbk" + suffix)


if __name__ == "__main__":
    main()
