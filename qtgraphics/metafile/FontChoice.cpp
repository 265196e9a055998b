/*
 * Maps a metafile face name and weight to a QFont from one of three fixed families, found by
 * searching the name for words. Monospace words are tested before serif words, and serif loses to
 * "sans".
 */
#include "qtgraphics/metafile/FontChoice.h"

#include <array>

namespace pixmoor::gdi {

namespace {

// Weights from 600 up draw bold, so 600 and 700 are bold while 400 and 500 are book.
constexpr int BoldWeight = 600;

// Words in the names of common fixed-pitch and serif faces.
constexpr std::array<const char*, 6> MonospaceWords{"courier", "mono",     "console",
                                                    "fixed",   "terminal", "typewriter"};
constexpr std::array<const char*, 9> SerifWords{
    "times", "serif", "roman", "georgia", "garamond", "book", "palatino", "bodoni", "cambria"};

// True if any listed word occurs anywhere in the name, ignoring case. So "Courier New" matches
// "courier" and "Bookman" matches "book".
template <std::size_t Count>
bool Mentions(const QString& name, const std::array<const char*, Count>& words) {
    for (const char* word : words) {
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// A name holding both kinds of word, such as "Serif Mono", gets the monospace family because that
// test comes first.
QString FamilyFor(const QString& faceName) {
    if (Mentions(faceName, MonospaceWords)) {
        return QStringLiteral("DejaVu Sans Mono");
    }
    // "Sans Serif" names a sans face despite its second word.
    if (Mentions(faceName, SerifWords) &&
        !faceName.contains(QLatin1String("sans"), Qt::CaseInsensitive)) {
        return QStringLiteral("DejaVu Serif");
    }
    return QStringLiteral("DejaVu Sans");
}

}  // namespace

// The style name picks the exact face within the family; the weight is set as well.
QFont ChooseFont(const QString& faceName, int weight) {
    QFont font(FamilyFor(faceName));
    const bool bold = weight >= BoldWeight;
    font.setStyleName(bold ? QStringLiteral("Bold") : QStringLiteral("Book"));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Characters the chosen face lacks are not taken from any other font.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

}  // namespace pixmoor::gdi
