/*
 * Collects a search text and a direction and hands them out as a signal; the search itself is left
 * to the receiver, which reports back through ShowFound. Buttons and keys lead to the same two
 * signals, and the row hides itself before Closed is emitted.
 */
#include "gui/find_bar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kiran::gui {

FindBar::FindBar(QWidget* parent)
    : QWidget(parent),
      field_(new QLineEdit(this)),
      next_(new QPushButton(QStringLiteral("次を検索"), this)),
      previous_(new QPushButton(QStringLiteral("前を検索"), this)),
      status_(new QLabel(this)) {
    setObjectName(QStringLiteral("findBar"));
    field_->setObjectName(QStringLiteral("txtFind"));
    next_->setObjectName(QStringLiteral("comFindNext"));
    previous_->setObjectName(QStringLiteral("comFindPrevious"));
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("comFindClose"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("検索:"), this));
    layout->addWidget(field_, 1);
    layout->addWidget(next_);
    layout->addWidget(previous_);
    layout->addWidget(status_);
    layout->addWidget(close);
    // The filter sees Enter and Esc before the field does.
    field_->installEventFilter(this);
    connect(next_, &QPushButton::clicked, this,
            [this] { emit FindRequested(field_->text(), false); });
    connect(previous_, &QPushButton::clicked, this,
            [this] { emit FindRequested(field_->text(), true); });
    connect(close, &QPushButton::clicked, this, [this] {
        hide();
        emit Closed();
    });
    // textEdited fires for typing but not for setText; a count for the old text would no longer be
    // true.
    connect(field_, &QLineEdit::textEdited, this, [this] { status_->clear(); });
    // An explicit hide keeps the row from appearing together with its parent.
    hide();
}

void FindBar::Open() {
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::ShowFound(int number, int total) {
    // number is ignored when total is 0.
    status_->setText(total == 0 ? QStringLiteral("見つかりません")
                                : QStringLiteral("%1 / %2 件").arg(number).arg(total));
}

QString FindBar::Status() const { return status_->text(); }

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit FindRequested(field_->text(), key->modifiers() & Qt::ShiftModifier);
            // Returning true ends the key press here: it reaches neither the field nor a default
            // button of the window.
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hide();
            emit Closed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kiran::gui
