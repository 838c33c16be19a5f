/*
 * Wraps Qt's Fusion style and widens two of its measures. The base style computes each result
 * first; the overrides then enlarge only the label rectangle of a group box and the size of a menu
 * item, leaving heights and all other elements as Fusion gives them. No state is kept between
 * calls.
 */
#include "gui/program_style.h"

#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <QWidget>

namespace kiran::gui {

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl part, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_GroupBox || part != SC_GroupBoxLabel) return rect;
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (box == nullptr || box->text.isEmpty()) return rect;
    // By advance, not by ink; bold as the title is drawn.
    QFont font = widget != nullptr ? widget->font() : QFont();
    font.setBold(true);
    const int wanted = QFontMetrics(font).size(Qt::TextShowMnemonic, box->text).width() + 4;
    if (rect.width() < wanted) {
        // setWidth() grows a rectangle to the right from its left edge, so a right-aligned title
        // needs that edge moved left first.
        if (box->textAlignment & Qt::AlignRight) rect.setLeft(rect.right() - wanted);
        rect.setWidth(wanted);
    }
    return rect;
}

QSize ProgramStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                     const QSize& contents, const QWidget* widget) const {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type == CT_MenuItem) {
        // One full-width cell of room: the elision test counts the kana key's "&".
        size.rwidth() += option->fontMetrics.horizontalAdvance(QChar(0x3000));
    }
    return size;
}

}  // namespace kiran::gui
