// The toolkit's own texts in Japanese: はい/いいえ/キャンセル in message boxes,
// the printer and file dialogs.
#pragma once

class QCoreApplication;

namespace kiran::gui {

// Installs the toolkit's Japanese translations into `app`; false when they are
// not installed (the stock dialogs then stay in English).
bool LoadJapaneseTranslations(QCoreApplication& app);

}  // namespace kiran::gui
