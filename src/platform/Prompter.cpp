#include "platform/Prompter.h"

QStringList qtFileDialogFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(u';')) {
            const QString pattern = p.trimmed();
            if (pattern.isEmpty())
                continue;
            // "*.*" is how the Windows dialogs spell "every file".
            if (pattern == QLatin1String("*.*")) {
                patterns << QStringLiteral("*");
                continue;
            }
            // Those dialogs also match without regard to case; a desktop's own
            // dialog here may not, and would hide "A.CPP" from "*.cpp".
            for (const QString& form : {pattern, pattern.toLower(), pattern.toUpper()}) {
                if (!patterns.contains(form))
                    patterns << form;
            }
        }
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return result;
}

bool isWholeNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}
