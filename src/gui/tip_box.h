// Tip sentences: resting the mouse on a control for 600 ms shows its sentence
// in a borderless yellow box near it; moving over the bare window hides it.
#pragma once

#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace kiran::gui {

class TipBox : public QObject {
    Q_OBJECT
  public:
    // Places the box from the control's rectangle (in window coordinates) and the box's width.
    using Placement = std::function<QPoint(const QRect& control, int tipWidth)>;

    // Below the control: top = top + 1.1 x height; left = control left.
    static QPoint BelowLeft(const QRect& control, int tipWidth);
    // Left edge at control left + factor x width - tip width (right-aligned variants).
    static Placement RightAt(double factor);
    // Left edge at control left + factor x width (factor may be negative).
    static Placement LeftAt(double factor);
    // Directly below a button: top = button height, left = button left.
    static QPoint UnderButton(const QRect& control, int tipWidth);

    // `window` is the top-level window; `bare` the widgets that count as its background.
    explicit TipBox(QWidget* window);

    // `blanks` full-width blanks are added to the sentence's width.
    void Add(QWidget* control, const QString& sentence, Placement placement = BelowLeft,
             int blanks = 1);
    // Moving over these hides the box.
    void AddBare(QWidget* area);

    QLabel* Box() const { return box_; }
    bool TimerActive() const { return timer_.isActive(); }
    // Shows the tip at once for a control, as the timer would (tests, screenshots).
    void ShowFor(QWidget* control);
    void Hide();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QString sentence;
        Placement placement;
        int blanks;
    };
    void Arm(QWidget* control);
    void Fire();
    QWidget* window_;
    QLabel* box_;
    QTimer timer_;
    QHash<QWidget*, Entry> entries_;
    QPointer<QWidget> hover_;
};

}  // namespace kiran::gui
