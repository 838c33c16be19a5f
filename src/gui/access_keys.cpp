/*
 * Lets the half-width kana in a caption work like its roman access key. Rebind gathers the kanas
 * from the captions of one window and makes one Alt shortcut for each; when it fires, Activate
 * searches the captions again, acts on a single match and cycles the focus among several. Menus
 * take another path: the event filter sees the bare kana and TriggerInMenu runs the matching
 * entry. Both paths match through KanaAccessKey, so a caption means the same in either.
 */
#include "gui/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>
#include <functional>
#include <set>

namespace kiran::gui {
namespace {

// ｦ to ﾝ: the kana a key of a Japanese keyboard can give; the sound marks and
// the punctuation of the half-width block are never access keys.
bool IsKanaKey(char16_t code) { return code >= 0xFF66 && code <= 0xFF9D; }

// Tries the key code first and then the first character of the typed text, so the kana is found
// whichever of the two carries it. A null QChar means that the key is no kana key.
QChar KanaOfKeyEvent(const QKeyEvent& key) {
    if (IsKanaKey(static_cast<char16_t>(key.key()))) return QChar(static_cast<char16_t>(key.key()));
    if (!key.text().isEmpty() && IsKanaKey(key.text().at(0).unicode())) return key.text().at(0);
    return {};
}

// One control that answers to the kana. Menu titles have a null focus and so take no part in the
// cycling.
struct Target {
    QWidget* focus;  // what the key moves to when several controls share it
    std::function<void()> act;
};

}  // namespace

// In "(&R&ｽ)" the first mark counts 1 and is passed over, the second counts 2 and ｽ is returned. A
// caption with a single mark before a kana gives null, and "&&" is skipped without counting. The
// loop stops one short of the end, so a trailing "&" has no next character to read.
QChar KanaAccessKey(const QString& caption) {
    int marks = 0;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (++marks >= 2 && IsKanaKey(caption[i + 1].unicode())) return caption[i + 1];
    }
    return {};
}

QKeySequence KanaShortcut(QChar kana) {
    return QKeySequence(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(kana.unicode())));
}

// The window is also the parent and so deletes this object. The keys are bound at once, so
// captions should be in place before construction.
KanaAccessKeys::KanaAccessKeys(QWidget* window) : QObject(window), window_(window) { Rebind(); }

void KanaAccessKeys::Rebind() {
    // A set, because two shortcuts with the same key are ambiguous to Qt and would no longer send
    // activated.
    std::set<char16_t> kanas;
    auto note = [&](const QString& caption) {
        const QChar kana = KanaAccessKey(caption);
        if (!kana.isNull()) kanas.insert(kana.unicode());
    };
    for (auto* button : window_->findChildren<QAbstractButton*>()) note(button->text());
    for (auto* label : window_->findChildren<QLabel*>()) note(label->text());
    for (auto* bar : window_->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) note(action->text());
    }
    // Qt keeps a filter only once per object, so calling Rebind again does not handle a key twice.
    // Menus added later need another Rebind.
    for (auto* menu : window_->findChildren<QMenu*>()) menu->installEventFilter(this);

    // The old shortcuts must go before the new ones are made, or the same key would be bound
    // twice.
    for (QShortcut* shortcut : shortcuts_) delete shortcut;
    shortcuts_.clear();
    for (char16_t code : kanas) {
        auto* shortcut = new QShortcut(KanaShortcut(QChar(code)), window_);
        shortcut->setObjectName(QStringLiteral("kanaKey"));
        // Only the kana is captured, not a control, so controls may come and go between two
        // presses.
        connect(shortcut, &QShortcut::activated, this, [this, code] { Activate(QChar(code)); });
        shortcuts_.push_back(shortcut);
    }
}

void KanaAccessKeys::Activate(QChar kana) {
    std::vector<Target> targets;
    for (auto* button : window_->findChildren<QAbstractButton*>()) {
        // findChildren also reaches into child windows such as dialogs; the window() test leaves
        // their buttons out.
        if (button->window() != window_ || !button->isVisible() || !button->isEnabled() ||
            KanaAccessKey(button->text()) != kana) {
            continue;
        }
        targets.push_back({button, [button] {
                               // What the toolkit does for the roman letter.
                               if (button->focusPolicy() != Qt::NoFocus)
                                   button->setFocus(Qt::ShortcutFocusReason);
                               button->animateClick();
                           }});
    }
    for (auto* label : window_->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (label->window() != window_ || !label->isVisible() || !buddy || !buddy->isEnabled() ||
            KanaAccessKey(label->text()) != kana) {
            continue;
        }
        targets.push_back({buddy, [buddy] { buddy->setFocus(Qt::ShortcutFocusReason); }});
    }
    for (auto* bar : window_->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isVisible() && action->isEnabled() && KanaAccessKey(action->text()) == kana)
                targets.push_back({nullptr, [bar, action] { bar->setActiveAction(action); }});
        }
    }
    if (targets.size() == 1) {
        targets.front().act();
        return;
    }
    // Shared by several controls: like a shared roman letter, the key only moves
    // the focus on to the next of them.
    std::vector<QWidget*> cycle;
    for (const Target& target : targets) {
        if (target.focus) cycle.push_back(target.focus);
    }
    // Several menu titles sharing a kana, with no other control, do nothing.
    if (cycle.empty()) return;
    std::size_t next = 0;
    // With three controls and the focus on the third, next is (2 + 1) % 3 = 0, the first again.
    // When the focus is elsewhere, next stays 0. Buttons come before the buddies of labels.
    for (std::size_t i = 0; i < cycle.size(); ++i) {
        if (cycle[i] == window_->focusWidget()) next = (i + 1) % cycle.size();
    }
    cycle[next]->setFocus(Qt::ShortcutFocusReason);
}

bool KanaAccessKeys::TriggerInMenu(QMenu* menu, QChar kana) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled() ||
            KanaAccessKey(action->text()) != kana) {
            continue;
        }
        // Choosing it as Enter would: the menu closes up to the menu bar first.
        menu->setActiveAction(action);
        // sendEvent runs at once and takes no ownership, so the event can live on the stack. It
        // passes through eventFilter again, where Return is no kana and goes on to the menu.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
        return true;
    }
    return false;
}

bool KanaAccessKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const QChar kana = KanaOfKeyEvent(*static_cast<QKeyEvent*>(event));
            // Swallowed only when an entry was run; an unmatched kana goes on to the menu as
            // usual.
            if (!kana.isNull() && TriggerInMenu(menu, kana)) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kiran::gui
