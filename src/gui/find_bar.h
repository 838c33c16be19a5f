// The find row under the listing: a text field with 次を検索 and 前を検索.
// Enter finds the next match, Shift+Enter the previous one, Esc closes the row.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kiran::gui {

class FindBar : public QWidget {
    Q_OBJECT
  public:
    explicit FindBar(QWidget* parent = nullptr);

    // Shows the row with the field's text selected and the focus in it.
    void Open();
    QLineEdit* Field() const { return field_; }
    // "3 / 12 件" for the third of twelve matches; "見つかりません" for none.
    void ShowFound(int number, int total);
    QString Status() const;

  signals:
    void FindRequested(const QString& text, bool backward);
    void Closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* field_;
    QPushButton* next_;
    QPushButton* previous_;
    QLabel* status_;
};

}  // namespace kiran::gui
