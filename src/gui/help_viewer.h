// The program's own help: HTML pages compiled into the program, one per help
// context number, shown in one browser window.
#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>

namespace kiran::gui {

// Help context numbers of the windows.
enum HelpContext : int {
    kHelpMainWindow = 17,
    kHelpResultWindow = 18,
    kHelpSettings = 19,
    kHelpGeneration = 21,
    kHelpFileDialog = 25,
};

// Resource URL of a topic; the contents page for an unknown number.
QString HelpTopicUrl(int context);

class HelpViewer {
  public:
    HelpViewer() = default;
    ~HelpViewer() { delete browser_; }
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Shows the topic in the help window, which is created on first use.
    void ShowTopic(int context);
    int LastTopic() const { return lastTopic_; }
    QTextBrowser* Window() const { return browser_; }

  private:
    QPointer<QTextBrowser> browser_;
    int lastTopic_ = 0;
};

}  // namespace kiran::gui
