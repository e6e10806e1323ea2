// Qt's own texts in the user's language: the buttons of message boxes and the standard
// items of the window menu come from Qt's translation catalogues (qtbase), as the
// desktop's own dialogs do. The program's own texts are not translated.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>


#include "platform/qt/internal.h"

namespace platform::qt {

void InstallTranslations(const QLocale& locale)
{
    // The translator lives as a child of the application object, and goes with it.
    static QPointer<QTranslator> installed;
    delete installed.data();
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries the locale's languages in order (zh_CN: qtbase_zh_CN, then qtbase_zh, ...);
    // a language without a catalogue keeps Qt's English texts.
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        installed = translator;
    else
        delete translator;
}

}  // namespace platform::qt
