/*
 * Shows a sentence near a control once the mouse has rested on it. Add and AddBare make this
 * object the event filter of the widgets they are given, and the filter turns enter and move
 * events into Arm, which starts the timer, or Hide. When the timer runs out, Fire calls ShowFor,
 * which measures the sentence, asks the entry's placement for a corner and moves the label there.
 * hover_ ties these steps together: it names the control being waited on or shown, and is null
 * after Hide.
 */
#include "gui/tip_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>

#include "gui/gui_font.h"

namespace kiran::gui {

QPoint TipBox::BelowLeft(const QRect& control, int /*tipWidth*/) {
    return QPoint(control.left(), control.top() + static_cast<int>(1.1 * control.height()));
}

TipBox::Placement TipBox::RightAt(double factor) {
    return [factor](const QRect& control, int tipWidth) {
        // With factor 1.0, a control at left 100 and 80 wide and a tip of 50, x is 100 + 80 - 50 =
        // 130, so both right edges meet at 180.
        return QPoint(control.left() + static_cast<int>(factor * control.width()) - tipWidth,
                      control.top() + static_cast<int>(1.1 * control.height()));
    };
}

TipBox::Placement TipBox::LeftAt(double factor) {
    return [factor](const QRect& control, int /*tipWidth*/) {
        return QPoint(control.left() + static_cast<int>(factor * control.width()),
                      control.top() + static_cast<int>(1.1 * control.height()));
    };
}

QPoint TipBox::UnderButton(const QRect& control, int /*tipWidth*/) {
    return QPoint(control.left(), control.top() + control.height());
}

TipBox::TipBox(QWidget* window) : QObject(window), window_(window), box_(new QLabel(window)) {
    box_->setObjectName(QStringLiteral("txtToolTip"));
    box_->setFont(ProgramFont(9.0));
    box_->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFFC0; color: black; border: none; }"));
    // The label lies over its sibling controls; without this it would take the mouse events meant
    // for the one beneath it.
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
    box_->hide();
    timer_.setObjectName(QStringLiteral("Timer1"));
    timer_.setInterval(600);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TipBox::Fire);
    // A tip belongs to where the mouse rests: it goes when the user moves on
    // with the keyboard or leaves the window.
    connect(qApp, &QApplication::focusChanged, this, [this] { Hide(); });
    window_->installEventFilter(this);
}

void TipBox::Add(QWidget* control, const QString& sentence, Placement placement, int blanks) {
    entries_.insert(control, Entry{sentence, std::move(placement), blanks});
    control->installEventFilter(this);
}

void TipBox::AddBare(QWidget* area) {
    // Without tracking, Qt sends moves only while a mouse button is held.
    area->setMouseTracking(true);
    area->installEventFilter(this);
}

bool TipBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ &&
        (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)) {
        Hide();
        return QObject::eventFilter(watched, event);
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove ||
                   event->type() == QEvent::HoverMove)) {
        if (entries_.contains(widget)) {
            Arm(widget);
        } else if (event->type() == QEvent::MouseMove) {
            // A move over a control without mouse tracking reaches its parent: only the
            // background itself hides the tip.
            auto* move = static_cast<QMouseEvent*>(event);
            // childAt gives the deepest child, which may be a part of a registered control, so the
            // loop climbs until it meets an entry, the area itself or no parent.
            QWidget* under = widget->childAt(move->position().toPoint());
            while (under && !entries_.contains(under) && under != widget)
                under = under->parentWidget();
            if (under && entries_.contains(under)) {
                Arm(under);
            } else {
                Hide();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void TipBox::Arm(QWidget* control) {
    // Further moves over the same control must not restart the countdown, or a slightly trembling
    // mouse would put the tip off again and again.
    if (hover_ == control && (timer_.isActive() || box_->isVisible())) return;
    hover_ = control;
    timer_.start();
}

void TipBox::Hide() {
    timer_.stop();
    box_->hide();
    hover_ = nullptr;
}

void TipBox::Fire() {
    // Events still queued may move the mouse on or hide the tip, so they run first and hover_ is
    // tested only afterwards. It is a QPointer, hence also null if the control was destroyed.
    QCoreApplication::processEvents();
    if (hover_) ShowFor(hover_);
}

void TipBox::ShowFor(QWidget* control) {
    const auto it = entries_.constFind(control);
    if (it == entries_.constEnd()) return;
    timer_.stop();
    hover_ = control;
    const QFontMetrics fm(box_->font());
    const int width = fm.horizontalAdvance(it->sentence + QString(it->blanks, QChar(0x3000))) + 2;
    const QRect rect(control->mapTo(window_, QPoint(0, 0)), control->size());
    // The placement may point outside the window. With a window 300 wide and a tip of 120, x = 250
    // becomes 180; a tip wider than the window starts at 0.
    QPoint where = it->placement(rect, width);
    // Keep the box inside the window, which the old fixed layout guaranteed by hand.
    where.setX(std::clamp(where.x(), 0, std::max(0, window_->width() - width)));
    const int height = fm.height() + 4;
    // Below a control at the window's foot there is no room: above it instead.
    if (where.y() + height > window_->height() && rect.top() >= height)
        where.setY(rect.top() - height);
    box_->setText(it->sentence);
    box_->setGeometry(QRect(where, QSize(width, height)));
    box_->raise();
    box_->show();
}

}  // namespace kiran::gui
