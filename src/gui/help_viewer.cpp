/*
 * Maps a help context number to a page in the compiled-in resources and loads it into one reused
 * browser window, so asking for another topic replaces the page shown.
 */
#include "gui/help_viewer.h"
#include "gui/screen_fit.h"

#include <QUrl>

#include "gui/gui_font.h"

// Stands outside the namespace because Q_INIT_RESOURCE declares a function that has to be found at
// global scope.
static void InitHelpResources() { Q_INIT_RESOURCE(kiran_help); }

namespace kiran::gui {

QString HelpTopicUrl(int context) {
    switch (context) {
        case kHelpMainWindow:
            return QStringLiteral("qrc:/help/main-window.html");
        case kHelpResultWindow:
            return QStringLiteral("qrc:/help/result-window.html");
        case kHelpSettings:
            return QStringLiteral("qrc:/help/settings.html");
        case kHelpGeneration:
            return QStringLiteral("qrc:/help/generation.html");
        case kHelpFileDialog:
            return QStringLiteral("qrc:/help/file-dialog.html");
        default:
            return QStringLiteral("qrc:/help/index.html");
    }
}

void HelpViewer::ShowTopic(int context) {
    InitHelpResources();
    lastTopic_ = context;
    if (!browser_) {
        browser_ = new QTextBrowser;
        // Closing the window deletes it, which sets the QPointer browser_ to null, so the next
        // request builds a new one.
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->setObjectName(QStringLiteral("kiranHelp"));
        browser_->setWindowTitle(QStringLiteral("キラン ヘルプ"));
        browser_->setFont(ProgramFont(10.5));
        browser_->setOpenLinks(true);
        browser_->resize(640, 560);
        KeepOnScreen(*browser_);
    }
    browser_->setSource(QUrl(HelpTopicUrl(context)));
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
}

}  // namespace kiran::gui
