#include "charsetguess.h"

#include "textdecoding.h"

#include <QSet>
#include <QString>

#include <algorithm>

namespace {

// The characters that make up most of any Chinese text, simplified and traditional.
const QSet<char16_t> &commonChineseCharacters()
{
    static const QSet<char16_t> characters = [] {
        const QString list = QStringLiteral(
            "的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过"
            "家学对可她里后小么心多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所"
            "本见经头面公同三已老从动两长知民样现分将外但身些与高意进把法此实回二理美点月明其种声全"
            "工己话儿者向情部正名定女问力机给等几很业最间新什打便位因重被走电四第门相次东政海口使教"
            "西再平真听世气信北少关并内加化由却代军产入先山五太水万市眼体别处总才场师书比住员九笑性"
            "通目华报立马命张活难神数件安表原车白应路期叫死常提感金何更反合放做系计或司利受光王果亲"
            "界及今京务制解各任至清物台象记边共风战干接它许八特觉望直服毛林题建南度统色字请交爱让认"
            "算论百吃义科怎元社术结六功指思非流每青管夫连远资队跟带花快条院变联言权往展该领"
            "传近留红治决周保达办运武半候七必城父强步完革深区即求品士转量空甚众技轻程告江语英基派满"
            "式李息写呢识极令黄德收脸钱党倒未持取设始版双历越史商千片容研像找友孩站广改议形委早房音"
            "火际则首单据导影失拿网香似斯专石若兵弟谁校读志飞观争究包组造落视济喜离虽坐集编宝谈府拉"
            "黑且随格尽剑讲布杀微怕母调局根曾准团段终乐切级克精哪官示冷域吗吧啊呀哦嗯谢妈爸哥姐妹叔"
            "姨朋這來國個說們為時會著過學對裡後麼發當無開見經頭動兩長樣現將與進實點種聲話兒問機給幾"
            "業間電門東聽氣關內軍產萬體別處總場師書員華報馬張難數車應親記邊風戰許覺題統請愛讓認論義"
            "術結連遠資隊帶條變聯權該領傳紅決達辦運強區轉眾輕語滿寫識極黃臉錢黨設雙歷廣議際則單據導"
            "網專誰讀飛觀爭組視濟離雖編寶談隨盡劍講殺調準團終樂級嗎謝媽");
        QSet<char16_t> set;
        for (const QChar c : list)
            set.insert(c.unicode());
        return set;
    }();
    return characters;
}

bool isSingleByteSet(const QByteArray &name)
{
    const QByteArray upper = name.toUpper();
    return upper.startsWith("ISO-8859-") || upper.startsWith("WINDOWS-125") ||
           upper.startsWith("MAC") || upper.startsWith("KOI8") || upper.startsWith("IBM") ||
           upper.startsWith("CP") || upper == "VISCII" || upper == "TIS-620";
}

bool isLatinBeyondAscii(QChar c)
{
    return c.unicode() >= 0xA0 && c.unicode() <= 0x24F;
}

bool isAsciiLetter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

// Punctuation and signs that real Latin text has beside its letters.
bool isUsualSign(QChar c)
{
    static const QString signs = QStringLiteral("\u00A0’‘“”„–—…«»‹›¡¿°·•§©®™€£¥¢´");
    return signs.contains(c);
}

bool isHan(QChar c)
{
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}

bool isChinesePunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF) || u == 0x2026 ||
           u == 0x2014 || u == 0x201C || u == 0x201D || u == 0x2018 || u == 0x2019 || u == 0xB7;
}

// Most characters of real Chinese text are among the common ones; bytes read in
// the wrong set give rare characters nearly always.
bool readsAsItsScript(const QByteArray &charset, const QString &text)
{
    if (charset != "GB18030" && charset != "Big5")
        return true;
    const QSet<char16_t> &common = commonChineseCharacters();
    qsizetype han = 0, usual = 0;
    for (const QChar c : text) {
        han += isHan(c);
        usual += common.contains(c.unicode());
    }
    return usual > 0 && usual * 5 >= han;
}

int implausibilityAt(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.unicode() < 0x80 || c.isSpace())
        return 0;
    const QChar before = i > 0 ? text.at(i - 1) : QChar(u' ');
    const QChar after = i + 1 < text.size() ? text.at(i + 1) : QChar(u' ');
    if (isHan(c))
        return commonChineseCharacters().contains(c.unicode()) ? 0 : 1;
    if (isChinesePunctuation(c))
        return 0;
    if (isUsualSign(c))
        return 0;
    if (!c.isLetter())
        return 2;
    if (isLatinBeyondAscii(c)) {
        const bool glued = (before.unicode() >= 0x80 && !before.isSpace()) ||
                           (after.unicode() >= 0x80 && !after.isSpace());
        if (glued)
            return 1;
        // Inside an ASCII word an accented letter is plausible only as often as it is
        // in French or Spanish; the same byte read as punctuation wins over it.
        return isAsciiLetter(before) && isAsciiLetter(after) ? 1 : 0;
    }
    return 0;
}

} // namespace

int implausibility(const QString &text)
{
    int score = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        score += implausibilityAt(text, i);
    return score;
}

QByteArray plausibleCharset(const QByteArray &bytes, const QByteArray &detected)
{
    if (!detected.isEmpty() && !isSingleByteSet(detected))
        return detected;
    // Ties go to the earlier set. A Windows or ISO code page of its own (Czech in
    // windows-1250 reads as letters in windows-1252 too) comes first; then Windows
    // Latin-1 and the Chinese sets, far more common in subtitles than a Mac set,
    // KOI8 or a DOS code page, which keep only what they read better.
    const QByteArray upper = detected.toUpper();
    const bool ownCodePage = upper.startsWith("WINDOWS-") || upper.startsWith("ISO-8859-");
    // Bytes uchardet could not place get no Latin-1 guess: nearly any bytes decode so.
    QList<QByteArray> candidates = {"GB18030", "Big5"};
    if (ownCodePage)
        candidates = {detected, "windows-1252", "GB18030", "Big5"};
    else if (!detected.isEmpty())
        candidates = {"windows-1252", "GB18030", "Big5", detected};
    QByteArray best = detected;
    int bestScore = -1;
    for (const QByteArray &candidate : std::as_const(candidates)) {
        const DecodedText decoded = decodeStrictlyAs(bytes, candidate);
        if (!decoded.ok || !readsAsItsScript(candidate, decoded.text))
            continue;
        const int score = implausibility(decoded.text);
        if (bestScore < 0 || score < bestScore) {
            best = candidate;
            bestScore = score;
        }
    }
    return best;
}

bool charsetIsAGuess(const QString &charsetName)
{
    return !charsetName.startsWith(QLatin1String("UTF-"), Qt::CaseInsensitive);
}
