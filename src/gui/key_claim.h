// One Alt key for one control where several captions carry it: the toolkit
// would find the key ambiguous and do nothing useful, so the window claims the
// key before any shortcut sees it and clicks the control that owns it.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace kiran::gui {

class KeyClaim : public QObject {
    Q_OBJECT
  public:
    // Alt + `key` anywhere in `window` focuses and clicks `owner`.
    KeyClaim(QWidget* window, Qt::Key key, QAbstractButton* owner);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    Qt::Key key_;
    QPointer<QAbstractButton> owner_;
};

}  // namespace kiran::gui
