#include "gui/key_claim.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kiran::gui {

KeyClaim::KeyClaim(QWidget* window, Qt::Key key, QAbstractButton* owner)
    : QObject(window), window_(window), key_(key), owner_(owner) {
    // Before any control of the window: a text field would take Alt+H as "h".
    qApp->installEventFilter(this);
}

bool KeyClaim::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (target == nullptr || target->window() != window_)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ours =
        key->key() == key_ && (key->modifiers() & ~Qt::ShiftModifier) == Qt::AltModifier;
    if (!ours || owner_ == nullptr || !owner_->isEnabled() || !owner_->isVisible())
        return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Accepted here, the key comes as a key press instead of a shortcut.
        key->accept();
        return true;
    }
    owner_->setFocus(Qt::ShortcutFocusReason);
    owner_->click();
    return true;
}

}  // namespace kiran::gui
