/*
 * Cuts one face of a font file down to what some characters need, and measures how large a face is
 * by itself. Both functions let HarfBuzz read the caller's bytes in place and check the index
 * before opening the face. On failure subset writes to |error|, which must not be null, and
 * returns nothing.
 */
#include "fontsubset.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>

namespace {

template <auto destroy> struct Destroyer
{
    template <typename T> void operator()(T *object) const { destroy(object); }
};

using Blob = std::unique_ptr<hb_blob_t, Destroyer<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Destroyer<hb_face_destroy>>;
using Input = std::unique_ptr<hb_subset_input_t, Destroyer<hb_subset_input_destroy>>;

// Every value of |set|: an empty set inverted holds them all.
void keepAll(hb_subset_input_t *input, hb_subset_sets_t which)
{
    // The set belongs to |input| and comes filled with defaults; inverted without clearing, it
    // would lose exactly those.
    hb_set_t *set = hb_subset_input_set(input, which);
    hb_set_clear(set);
    hb_set_invert(set);
}

} // namespace

namespace FontSubset {

std::optional<QByteArray> subset(const QByteArray &font, int index,
                                 const QSet<char32_t> &characters, QString *error)
{
    const Blob blob(hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr));
    // HarfBuzz counts no faces in bytes that are not a font, so those fail here too.
    if (index < 0 || unsigned(index) >= hb_face_count(blob.get())) {
        *error = QStringLiteral("字体文件中没有第 %1 个字体").arg(index);
        return std::nullopt;
    }
    const Face face(hb_face_create(blob.get(), unsigned(index)));
    if (hb_face_get_glyph_count(face.get()) == 0) {
        *error = QStringLiteral("字体没有字形");
        return std::nullopt;
    }
    const Input input(hb_subset_input_create_or_fail());
    if (!input) {
        *error = QStringLiteral("内存不足");
        return std::nullopt;
    }
    hb_set_t *unicodes = hb_subset_input_unicode_set(input.get());
    // A character the font lacks is no error; it adds no glyph.
    for (char32_t c : characters)
        hb_set_add(unicodes, c);
    // HarfBuzz would otherwise drop names outside its defaults, such as the typographic family
    // (16) or names in languages other than English.
    keepAll(input.get(), HB_SUBSET_SETS_NAME_ID);
    keepAll(input.get(), HB_SUBSET_SETS_NAME_LANG_ID);
    // These keep name records in non-Unicode encodings and the outline of glyph 0, the one drawn
    // for missing characters.
    hb_subset_input_set_flags(input.get(),
                              HB_SUBSET_FLAGS_NAME_LEGACY | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    const Face result(hb_subset_or_fail(face.get(), input.get()));
    if (!result) {
        *error = QStringLiteral("HarfBuzz 无法为该字体生成子集");
        return std::nullopt;
    }
    const Blob bytes(hb_face_reference_blob(result.get()));
    unsigned length = 0;
    const char *data = hb_blob_get_data(bytes.get(), &length);
    if (length == 0) {
        *error = QStringLiteral("HarfBuzz 无法为该字体生成子集");
        return std::nullopt;
    }
    return QByteArray(data, qsizetype(length));
}

// Adds up the table lengths, leaving out header, directory and padding. A table shared by faces of
// a collection counts in full for each. A bad index gives 0.
qint64 faceSize(const QByteArray &font, int index)
{
    const Blob blob(hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr));
    if (index < 0 || unsigned(index) >= hb_face_count(blob.get()))
        return 0;
    const Face face(hb_face_create(blob.get(), unsigned(index)));
    qint64 size = 0;
    hb_tag_t tags[64];
    unsigned offset = 0;
    // Tags come in pages of 64, and a full page may have more after it: 70 tables give pages of 64
    // and 6, exactly 64 give 64 and 0.
    for (unsigned count = 64; count == 64; offset += count) {
        hb_face_get_table_tags(face.get(), offset, &count, tags);
        for (unsigned i = 0; i < count; ++i) {
            const Blob table(hb_face_reference_table(face.get(), tags[i]));
            size += hb_blob_get_length(table.get());
        }
    }
    return size;
}

} // namespace FontSubset
