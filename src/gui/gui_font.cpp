/*
 * Picks one font family from a list of preferences and builds the fonts from it in the size and
 * weight asked for.
 */
#include "gui/gui_font.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace kiran::gui {
namespace {

QString ProgramFamily() {
    // The order is the preference. Some fonts stand here twice because the font database may list
    // them under a Japanese or an English name.
    static const QStringList preferred = {QStringLiteral("ＭＳ ゴシック"),
                                          QStringLiteral("MS Gothic"),
                                          QStringLiteral("IPAGothic"),
                                          QStringLiteral("IPAゴシック"),
                                          QStringLiteral("Noto Sans Mono CJK JP"),
                                          QStringLiteral("Noto Sans CJK JP")};
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred) {
        if (installed.contains(family)) return family;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

}  // namespace

QFont ProgramFont(double pointSize, bool bold) {
    QFont font(ProgramFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // If the family cannot be matched, the hint steers Qt towards a fixed-pitch substitute.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont ListingFont() { return ProgramFont(10.8, true); }

}  // namespace kiran::gui
