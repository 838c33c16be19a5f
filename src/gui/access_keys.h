// Access keys of roman/kana caption pairs such as "(&R&ｽ)". The toolkit binds
// the roman letter of the first "&" itself; these bind the half-width kana of
// the same key on a Japanese keyboard, so the key works in kana input mode too.
#pragma once

#include <QChar>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <vector>

class QMenu;
class QShortcut;
class QWidget;

namespace kiran::gui {

// The half-width kana of the caption's roman/kana pair: the kana after a later
// "&" than the first. A null QChar when the caption has none ("&&" is a literal "&").
QChar KanaAccessKey(const QString& caption);

// The key a kana access key answers to: Alt and the key code the toolkit gives a
// kana key of a Japanese layout in kana mode (the kana character itself).
QKeySequence KanaShortcut(QChar kana);

// Binds the kana keys of one window: Alt + kana on its buttons, check boxes,
// option buttons, labels with a buddy and menu titles, and the bare kana inside
// its open menus. The target is looked up when the key comes, so captions may
// change; call Rebind() when a caption gains a kana the window had no key for.
class KanaAccessKeys : public QObject {
    Q_OBJECT
  public:
    explicit KanaAccessKeys(QWidget* window);
    void Rebind();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Activate(QChar kana);
    bool TriggerInMenu(QMenu* menu, QChar kana);

    QWidget* window_;
    std::vector<QShortcut*> shortcuts_;
};

}  // namespace kiran::gui
