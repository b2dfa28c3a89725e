/*
 * Turns a finished FontCheck into text for a reader or JSON for a program. Both forms walk the
 * same three lists (fonts, faces, missing glyphs) and look up file names in the catalog, which
 * must be the one the check was made with. FontChecks::inspectFaces has to run beforehand, since
 * licences and unreadable files are reported from the fields it fills. The small helpers build one
 * entry each, and text() and json() put them together.
 */
#include "fontcheckreport.h"

#include "fontfaceinspection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Plain requests (weight 400, upright, horizontal) give an empty string, so callers can append the
// result unconditionally. Weight 700 with italic gives "（粗体、斜体）", while weight 300 alone gives
// "（字重 300）".
QString styleOf(const FontRequest &request)
{
    QStringList parts;
    if (request.weight == 700)
        parts.append(QStringLiteral("粗体"));
    else if (request.weight != 400)
        parts.append(QStringLiteral("字重 %1").arg(request.weight));
    if (request.italic)
        parts.append(QStringLiteral("斜体"));
    if (request.vertical)
        parts.append(QStringLiteral("竖排"));
    return parts.isEmpty() ? QString() : QStringLiteral("（%1）").arg(parts.join(u'、'));
}

// "第 1、3 行"; a long list is cut after ten numbers: "第 1、7、…、55 行等 834 行".
QString lineList(const QList<qsizetype> &lines)
{
    constexpr qsizetype shown = 10;
    QStringList numbers;
    // first() must not be asked for more than the list holds, hence the minimum: 3 lines give 3
    // numbers, 834 lines give 10.
    for (qsizetype line : lines.first(std::min(shown, lines.size())))
        numbers.append(QString::number(line));
    if (lines.size() <= shown)
        return QStringLiteral("第 %1 行").arg(numbers.join(u'、'));
    return QStringLiteral("第 %1、… 行等 %2 行").arg(numbers.join(u'、')).arg(lines.size());
}

// These words are part of the JSON format that the header describes, so changing one changes what
// its readers see.
QString matchName(FontMatchKind kind)
{
    switch (kind) {
    case FontMatchKind::Exact:
        return QStringLiteral("exact");
    case FontMatchKind::OtherStyle:
        return QStringLiteral("otherStyle");
    case FontMatchKind::Substitute:
        return QStringLiteral("substitute");
    case FontMatchKind::None:
        break;
    }
    return QStringLiteral("missing");
}

QJsonObject fontJson(const UsedFont &font, const FontCatalog &catalog)
{
    QJsonArray lines;
    // QJsonValue takes int, qint64 or double, so a qsizetype is converted explicitly.
    for (qsizetype line : font.lines)
        lines.append(qint64(line));
    // This asks whether any face draws the font, not whether the font was found: a substitute has
    // a face too, and its file and family are reported. Only when there is no face do the three
    // fields become null.
    const bool served = font.match.face >= 0;
    const FontFace *face = served ? &catalog.face(font.match.face) : nullptr;
    return QJsonObject{
        {QStringLiteral("name"), font.request.scriptName()},
        {QStringLiteral("family"), font.request.family},
        {QStringLiteral("vertical"), font.request.vertical},
        {QStringLiteral("weight"), font.request.weight},
        {QStringLiteral("italic"), font.request.italic},
        {QStringLiteral("match"), matchName(font.match.kind)},
        {QStringLiteral("fauxBold"), font.match.fauxBold},
        {QStringLiteral("fauxItalic"), font.match.fauxItalic},
        {QStringLiteral("file"), face ? QJsonValue(face->file) : QJsonValue()},
        {QStringLiteral("index"), face ? QJsonValue(face->index) : QJsonValue()},
        {QStringLiteral("servedBy"), face ? QJsonValue(face->families.first()) : QJsonValue()},
        {QStringLiteral("lines"), lines},
    };
}

// Puts the bits into an otherwise blank FaceInspection so that the report applies the same two
// tests as the exporter. Embedding is tested first: a font that fails both tests is "forbidden",
// not "noSubsetting".
QString licenseOf(unsigned fsType)
{
    FaceInspection inspection;
    inspection.fsType = fsType;
    if (inspection.forbidsEmbedding())
        return QStringLiteral("forbidden");
    return inspection.forbidsSubsetting() ? QStringLiteral("noSubsetting")
                                          : QStringLiteral("allowed");
}

// Branches on the words licenseOf returns, so the two must change together; a word not matched
// here reads as embeddable. The bits are padded to four hex digits: an fsType of 8 is shown as
// 0x0008.
QString licenseText(unsigned fsType)
{
    const QString name = licenseOf(fsType);
    const QString bits = QStringLiteral("OS/2 fsType = 0x%1").arg(fsType, 4, 16, QLatin1Char('0'));
    if (name == u"forbidden")
        return QStringLiteral("许可禁止嵌入（%1）").arg(bits);
    if (name == u"noSubsetting")
        return QStringLiteral("许可禁止子集化（%1）").arg(bits);
    return QStringLiteral("可以嵌入");
}

// Gives the number of characters drawn in the face, not the characters themselves. An empty
// problem becomes null, so a reader can test for null instead of comparing strings.
QJsonObject faceJson(const UsedFace &used, const FontCatalog &catalog)
{
    const FontFace &face = catalog.face(used.face);
    return QJsonObject{
        {QStringLiteral("file"), face.file},
        {QStringLiteral("index"), face.index},
        {QStringLiteral("characters"), qint64(used.characters.size())},
        {QStringLiteral("vertical"), used.vertical},
        {QStringLiteral("problem"),
         used.problem.isEmpty() ? QJsonValue() : QJsonValue(used.problem)},
        {QStringLiteral("fsType"), int(used.fsType)},
        {QStringLiteral("embedding"), licenseOf(used.fsType)},
    };
}

QJsonObject missingJson(const MissingGlyphs &missing)
{
    QJsonArray characters;
    for (char32_t c : missing.characters)
        characters.append(QJsonObject{
            {QStringLiteral("code"), FontChecks::describeCharacter(c).section(u' ', 0, 0)},
            {QStringLiteral("character"), QString::fromUcs4(&c, 1)},
        });
    return QJsonObject{{QStringLiteral("line"), qint64(missing.line)},
                       {QStringLiteral("font"), missing.font.scriptName()},
                       {QStringLiteral("characters"), characters}};
}

} // namespace

namespace FontCheckReport {

QString requestName(const FontRequest &request)
{
    return request.scriptName() + styleOf(request);
}

// The fonts and missing-glyph parts say so in words when they are empty, while the font files part
// is left out altogether, heading included.
QString text(const FontCheck &check, const FontCatalog &catalog)
{
    QString out = QStringLiteral("字体：\n");
    for (const UsedFont &font : check.fonts) {
        // The three strings go into a single arg() call, which fills its placeholders in one pass,
        // so a percent sign in a font name is not taken for a placeholder.
        out += QStringLiteral("  %1%2：%3")
                   .arg(font.request.scriptName(), styleOf(font.request),
                        FontChecks::describeMatch(font.match, catalog));
        if (font.match.face >= 0) {
            const FontFace &face = catalog.face(font.match.face);
            out += QStringLiteral(" → %1 第 %2 个字体").arg(face.file).arg(face.index);
        }
        out += QStringLiteral("；%1\n").arg(lineList(font.lines));
    }
    if (check.fonts.isEmpty())
        out += QStringLiteral("  （没有要显示的字幕）\n");
    if (!check.faces.isEmpty())
        out += QStringLiteral("字体文件：\n");
    for (const UsedFace &used : check.faces) {
        const FontFace &face = catalog.face(used.face);
        // A file that cannot be read shows its problem in place of the licence.
        out +=
            QStringLiteral("  %1 第 %2 个字体：%3\n")
                .arg(face.file)
                .arg(face.index)
                .arg(used.problem.isEmpty() ? licenseText(used.fsType)
                                            : QStringLiteral("已损坏或无法读取：") + used.problem);
    }
    out += check.missing.isEmpty() ? QStringLiteral("缺字：无\n") : QStringLiteral("缺字：\n");
    for (const MissingGlyphs &missing : check.missing) {
        QStringList characters;
        for (char32_t c : missing.characters)
            characters.append(FontChecks::describeCharacter(c));
        // The line number goes in first, as digits cannot form a placeholder; the font name and
        // the characters then go in together.
        out += QStringLiteral("  第 %1 行（%2）：%3\n")
                   .arg(missing.line)
                   .arg(missing.font.scriptName(), characters.join(QStringLiteral("、")));
    }
    return out;
}

QByteArray json(const FontCheck &check, const FontCatalog &catalog)
{
    QJsonArray fonts;
    for (const UsedFont &font : check.fonts)
        fonts.append(fontJson(font, catalog));
    QJsonArray missing;
    for (const MissingGlyphs &line : check.missing)
        missing.append(missingJson(line));
    QJsonArray faces;
    for (const UsedFace &face : check.faces)
        faces.append(faceJson(face, catalog));
    // allFound speaks of font names only: it can be true while missingGlyphs has entries or a face
    // has a problem. QJsonObject keeps its keys sorted, so the order written here is not the order
    // in the output.
    const QJsonObject root{{QStringLiteral("allFound"), check.allFound()},
                           {QStringLiteral("fonts"), fonts},
                           {QStringLiteral("faces"), faces},
                           {QStringLiteral("missingGlyphs"), missing}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace FontCheckReport
