/*
 * Turns every line break in a text into LF and sets the text on the application clipboard; with no
 * application object, it shows an error box instead.
 */
#include "tools/Clipboard.h"

#include "platform/Prompter.h"

#include <QClipboard>
#include <QGuiApplication>

bool CopyTextToClipboard(const QString& text, Prompter& prompter) {
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) {
        prompter.message(QStringLiteral("An error has occured while trying to copy the contents "
                                        "to the clipboard"),
                         PromptIcon::Error);
        return false;
    }
    QString native = text;
    // CR LF has to go first: turning lone CRs into LF first would make "a\r\nb" into two line
    // breaks.
    native.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    native.replace(u'\r', u'\n');
    clipboard->setText(native);
    return true;
}
