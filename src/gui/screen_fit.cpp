#include "gui/screen_fit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace kiran::gui {
namespace {

class FittingScrollArea : public QScrollArea {
  public:
    explicit FittingScrollArea(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // The whole content where there is room: no scroll bars on a normal screen.
    QSize sizeHint() const override {
        return widget() != nullptr ? widget()->sizeHint() : QScrollArea::sizeHint();
    }
    // The content's hint changes with its texts: the window's layout must ask again.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
    QSize minimumSizeHint() const override {
        if (widget() == nullptr) return QScrollArea::minimumSizeHint();
        const QSize content = widget()->minimumSizeHint();
        const int bar = verticalScrollBar()->sizeHint().width();
        return QSize(std::min(content.width() + bar, kSmallestWindow.width() - 20),
                     std::min(content.height(), kSmallestWindow.height() / 2));
    }
};

class ScreenKeeper : public QObject {
  public:
    explicit ScreenKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) Fit();
        return QObject::eventFilter(watched, event);
    }

  private:
    void Fit() {
        if (window_.isMaximized() || window_.isFullScreen()) return;
        const QScreen* screen = window_.screen();
        if (screen == nullptr) return;
        const QRect area = screen->availableGeometry();
        // The frame is not known before the first show; a title bar and borders at most.
        const QSize frame = window_.frameGeometry().size() - window_.size();
        const QSize room(area.width() - std::max(frame.width(), 8),
                         area.height() - std::max(frame.height(), 32));
        // Texts set just before showing have not reached the window's layout yet:
        // each level of nested layouts passes the change on by one posted event.
        for (int level = 0; level < 6; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (QLayout* layout = window_.layout()) layout->activate();
        // The size it asks for, as far as the screen allows: a top-level window is
        // otherwise given at most 2/3 of the screen, and one whose contents grew
        // since (a longer path in a caption) would scroll them needlessly.
        const QSize wanted = window_.sizeHint().expandedTo(window_.size());
        const QSize size = wanted.boundedTo(room).expandedTo(window_.minimumSize());
        if (size != window_.size()) window_.resize(size);
        QRect placed(window_.pos(), window_.frameGeometry().size().expandedTo(size));
        placed.moveRight(std::min(placed.right(), area.right()));
        placed.moveBottom(std::min(placed.bottom(), area.bottom()));
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
        if (placed.topLeft() != window_.pos()) window_.move(placed.topLeft());
    }
    QWidget& window_;
};

}  // namespace

QScrollArea* ScrollableArea(QWidget* content, QWidget* parent) {
    auto* area = new FittingScrollArea(parent);
    area->setObjectName(QStringLiteral("screenFitArea"));
    area->setWidget(content);
    return area;
}

void MakeContentsScrollable(QWidget& window) {
    QLayout* layout = window.layout();
    if (layout == nullptr) return;
    auto* content = new QWidget;
    content->setObjectName(window.objectName() + QStringLiteral("Contents"));
    // Taking the layout moves every control it holds into `content`.
    content->setLayout(layout);
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(ScrollableArea(content, &window));
}

void KeepOnScreen(QWidget& window) { new ScreenKeeper(window); }

}  // namespace kiran::gui
