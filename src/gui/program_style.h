// The widget style of the program: the platform's style with two measures
// corrected for Japanese captions. A group box title was measured by the ink
// of its letters, so the closing "】" (ink at the left of its cell) was cut;
// a menu entry with a roman/kana key pair was measured a little short and
// drawn elided ("環境設…ﾗ)").
#pragma once

#include <QProxyStyle>

namespace kiran::gui {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT
  public:
    ProgramStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
};

}  // namespace kiran::gui
